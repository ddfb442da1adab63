// Readers for the value that follows a tag. Each returns the position after the value, or null if
// the value is malformed or cut off by a limit or by the end of the input.
//
// The parse context lets us read 16 bytes past both, so a cut-off value shows only afterwards.
// Nothing from beyond is ever stored, and no allocation is sized by a declared length.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "Codegen/message/fieldless_record.h"
#include "Codegen/message/message_list.h"
#include "Codegen/message/record.h"
#include "Codegen/message/runtime.h"
#include "Codegen/message/string_field.h"
#include "Codegen/message/tag.h"

namespace qel::message {

// Whether a read that ended at `end` succeeded and stayed within the input.
[[gnu::always_inline]] inline bool isWhole(const char* end, ParseContext* context) {
  return end != nullptr && !context->IsExceedingLimit(end);
}

// Reads a length and moves `ptr` past it. Negative if the length itself is malformed or cut off.
[[gnu::always_inline]] inline int readLength(const char*& ptr, ParseContext* context) {
  const auto length = static_cast<int>(ReadSize(&ptr));
  return isWhole(ptr, context) ? length : -1;
}

// Gives the field a string of its own, even on failure. A cut-off value leaves it empty.
const char* decodeString(StringField& field, const char* fieldName, const char* ptr,
                         ParseContext* context);

// Appends a packed run of int32 or uint32. On failure its whole values stay appended.
template <typename T>
const char* decodePacked(pb::RepeatedField<T>& list, const char* ptr, ParseContext* context);

// Adds a field of any wire type to `fields`. The tag must not be one that ends a record.
const char* decodeUnknown(pb::UnknownFieldSet& fields, Tag tag, const char* ptr,
                          ParseContext* context);

namespace detail {

// The context calls a message through its virtual table, but anything else directly.
template <typename T>
struct DirectCall {
  const char* _InternalParse(const char* ptr, ParseContext* context) {
    return record._InternalParse(ptr, context);
  }
  T& record;
};

[[gnu::cold]] void decodeUpToLimit(Record& record, const char* ptr, ParseContext* context);

}  // namespace detail

// Merges a length-delimited record into `record`. On failure it is filled as far as decoding got.
template <typename T>
[[gnu::noinline]] const char* decodeNested(T& record, const char* ptr, ParseContext* context) {
  const char* body = ptr;
  const int length = readLength(body, context);
  if (length < 0) return nullptr;
  if (length > context->BytesUntilLimit(body)) {
    detail::decodeUpToLimit(record, body, context);
    return nullptr;
  }
  detail::DirectCall<T> call{record};
  return context->ParseMessage(&call, ptr);
}

// Appends an element and decodes it. On failure the element stays in the list.
template <typename T>
[[gnu::noinline]] const char* decodeElement(MessageList& list, const char* ptr,
                                            ParseContext* context) {
  using Codec = std::conditional_t<std::is_base_of_v<FieldlessRecord, T>, FieldlessRecord, T>;
  return decodeNested<Codec>(list.add<T>(), ptr, context);
}

}  // namespace qel::message
