// Which members a message's class has, and what its templates call them.
#pragma once

#include <google/protobuf/descriptor.h>

#include <string_view>
#include <vector>

#include "Codegen/plugin/code_writer.h"
#include "Codegen/plugin/field_kinds.h"
#include "Codegen/plugin/names.h"

namespace qel::plugin {

// A field, or a run of message lists, with the templates and variables that write its code.
struct Item {
  const pb::FieldDescriptor* field;  // Of a run, the first.
  const FieldKind* kind;
  Variables variables;
};

struct ClassLayout {
  const pb::Descriptor* message;
  Variables variables;
  // Both in declaration order. A run of lists is many fields but one member.
  std::vector<Item> fields;
  std::vector<Item> members;
};

// The variables that every template of the file may use.
Variables fileVariables(const pb::FileDescriptor& file);

// The file must have passed checkSupported().
std::vector<ClassLayout> layOutClasses(const pb::FileDescriptor& file);

std::vector<Item> byNumber(std::vector<Item> items);

// Writes one template of each item's kind.
void writeEach(CodeWriter& out, const std::vector<Item>& items, std::string_view FieldKind::*piece);

}  // namespace qel::plugin
