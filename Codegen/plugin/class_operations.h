#pragma once

#include "Codegen/plugin/check_sites.h"
#include "Codegen/plugin/class_layout.h"
#include "Codegen/plugin/code_writer.h"

namespace qel::plugin {

// Writes the definitions of one class's members.
void writeClassOperations(CodeWriter& out, const ClassLayout& layout, const CheckSites& sites);

}  // namespace qel::plugin
