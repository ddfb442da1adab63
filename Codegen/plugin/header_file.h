#pragma once

#include <google/protobuf/descriptor.h>

#include <vector>

#include "Codegen/plugin/class_layout.h"
#include "Codegen/plugin/code_writer.h"

namespace qel::plugin {

// Writes a schema's .pb.h.
void writeHeaderFile(CodeWriter& out, const pb::FileDescriptor& file,
                     const std::vector<ClassLayout>& classes);

}  // namespace qel::plugin
