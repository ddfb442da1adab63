#pragma once

#include <google/protobuf/descriptor.h>

#include "Codegen/plugin/names.h"

namespace qel::plugin {

// Throws std::runtime_error, naming the message and field, if the file uses any part of the
// language that our schemas do not, or a name that would not compile.
void checkSupported(const pb::FileDescriptor& file);

}  // namespace qel::plugin
