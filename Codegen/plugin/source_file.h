#pragma once

#include <google/protobuf/descriptor.h>

#include <vector>

#include "Codegen/plugin/check_sites.h"
#include "Codegen/plugin/class_layout.h"
#include "Codegen/plugin/code_writer.h"

namespace qel::plugin {

// Writes a schema's .pb.cc: its registration, then its classes.
void writeSourceFile(CodeWriter& out, const pb::FileDescriptor& file,
                     const std::vector<ClassLayout>& classes, const CheckSites& sites);

}  // namespace qel::plugin
