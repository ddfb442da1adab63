// All that differs between the kinds of field: one template for each place where a field appears.
#pragma once

#include <google/protobuf/descriptor.h>

#include <string_view>

#include "Codegen/plugin/names.h"

namespace qel::plugin {

struct FieldKind {
  // In the class definition.
  std::string_view accessors = {};
  std::string_view member = {};
  std::string_view visitPresent = {};
  // At namespace scope in the source file.
  std::string_view statics = {};
  // In the operations. Those of a singular field are guarded by its has-bit group.
  std::string_view construct = {};
  std::string_view destroy = {};
  std::string_view clear = {};
  std::string_view merge = {};
  std::string_view swap = {};
  std::string_view size = {};
  std::string_view encode = {};
  // The function that makes the tag that is written, and the read of a value after that tag.
  std::string_view tag = {};
  std::string_view decode = {};
  // A list of numbers is also read in the encoding that it is not written in.
  std::string_view otherTag = {};
  std::string_view otherDecode = {};
};

// Null if the field's label and type are not supported.
const FieldKind* kindOf(const pb::FieldDescriptor& field);

// The member that holds a run of message lists. Its fields keep their own accessors and reads.
const FieldKind& listRunKind();

}  // namespace qel::plugin
