#pragma once

#include <typeinfo>

#include "Codegen/message/checks.h"
#include "Codegen/message/record.h"
#include "Codegen/message/runtime.h"
#include "Codegen/message/unknown_fields.h"

namespace qel::message {

// Merges from a message of any class. One with another descriptor is fatal in the runtime.
template <typename T>
void mergeAnyMessage(T& to, const pb::Message& from, CheckSite selfMergeSite) {
  checkNotSelf(to, from, selfMergeSite);
  if (typeid(from) == typeid(T)) {
    to.MergeFrom(static_cast<const T&>(from));
  } else {
    ReflectionOps::Merge(from, &to);
  }
}

// The same for all classes without fields, in one piece of code.
void mergeFieldless(Record& to, const pb::Message& from, CheckSite selfMergeSite);

inline void mergeUnknownFields(Record& to, const Record& from) {
  if (!from.hasUnknownFields()) return;
  appendUnknownFields(*to.mutable_unknown_fields(), from.unknown_fields());
}

}  // namespace qel::message
