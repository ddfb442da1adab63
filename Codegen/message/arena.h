#pragma once

#include "Codegen/message/record.h"

namespace qel::message {

// Hands a new record to `arena`, if there is one, and returns it. Its contents stay on the heap.
[[gnu::noinline]] inline Record* giveTo(pb::Arena* arena, Record* record) {
  if (arena != nullptr) arena->Own(record);
  return record;
}

template <typename T>
T* newRecord(pb::Arena* arena) {
  return static_cast<T*>(giveTo(arena, new T));
}

}  // namespace qel::message
