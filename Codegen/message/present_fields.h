#pragma once

#include <algorithm>
#include <vector>

#include "Codegen/message/runtime.h"

namespace qel::message {

// A struct only so that the classes can befriend it.
struct PresentFields {
  // The fields that Reflection::ListFields gives, by ascending number, but without its cost of
  // asking every empty list in turn.
  template <typename T>
  static std::vector<const pb::FieldDescriptor*> of(const T& record) {
    const pb::Descriptor& type = *T::descriptor();
    std::vector<const pb::FieldDescriptor*> fields;
    record.forEachPresent([&](int index) { fields.push_back(type.field(index)); });
    std::ranges::sort(fields, {}, &pb::FieldDescriptor::number);
    return fields;
  }
};

}  // namespace qel::message
