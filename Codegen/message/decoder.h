#pragma once

#include <cstdint>

#include "Codegen/message/decode_value.h"
#include "Codegen/message/has_bits.h"
#include "Codegen/message/message_list.h"
#include "Codegen/message/record.h"
#include "Codegen/message/string_field.h"
#include "Codegen/message/tag.h"
#include "Codegen/message/varint.h"

namespace qel::message {

// Walks the fields of one record. After nextField() or follows() has found a tag, one read takes
// its value. A read returns false on bad input, and then only result() may be called.
//
// The members are always inlined, so that the position stays in a register and the expected tags
// become constant bytes.
class Decoder {
 public:
  Decoder(const char* ptr, ParseContext* context) : ptr_(ptr), context_(context) {}

  // The position after the record, or null after a failure.
  const char* result() const { return ptr_; }

  // The tag that nextField() read.
  Tag tag() const { return tag_; }

  // Reads a tag. False at the end of the record, and if the tag is malformed or cut off.
  [[gnu::always_inline]] bool nextField() {
    return !context_->Done(&ptr_) && advance(ReadTag(ptr_, &tag_));
  }

  // Takes `tag`, of one or two bytes, if it comes next. This spares fields that arrive in order
  // the way through nextField(), and changes no result.
  [[gnu::always_inline]] bool follows(Tag tag) {
    const int size = tag < 0x80 ? 1 : 2;
    if (!context_->DataAvailable(ptr_ + size - 1)) return false;
    const bool found =
        size == 1 ? UnalignedLoad<std::uint8_t>(ptr_) == tag
                  : UnalignedLoad<std::uint16_t>(ptr_) == ((tag & 0x7F) | 0x80 | ((tag >> 7) << 8));
    if (found) ptr_ += size;
    return found;
  }

  // The field becomes present only if the read succeeds.
  template <typename T, int kFieldCount>
  [[gnu::always_inline]] bool readNumber(T& field, HasBits<kFieldCount>& has, int index) {
    const Varint varint = readVarint(ptr_);
    if (!advance(varint.end)) return false;
    field = fromVarint<T>(varint.value);
    has.set(index);
    return true;
  }

  // The field becomes present even if the read fails.
  template <int kFieldCount>
  [[gnu::always_inline]] bool readString(StringField& field, HasBits<kFieldCount>& has, int index,
                                         const char* fieldName) {
    has.set(index);
    return moveTo(decodeString(field, fieldName, ptr_, context_));
  }

  template <typename T>
  [[gnu::always_inline]] bool readUnpacked(pb::RepeatedField<T>& list) {
    const Varint varint = readVarint(ptr_);
    if (!advance(varint.end)) return false;
    list.Add(fromVarint<T>(varint.value));
    return true;
  }

  template <typename T>
  [[gnu::always_inline]] bool readPacked(pb::RepeatedField<T>& list) {
    return moveTo(decodePacked(list, ptr_, context_));
  }

  template <typename T>
  [[gnu::always_inline]] bool readElement(MessageList& list) {
    return moveTo(decodeElement<T>(list, ptr_, context_));
  }

  [[gnu::always_inline]] bool readNested(Record& record) {
    return moveTo(decodeNested(record, ptr_, context_));
  }

  // Keeps a field that the schema does not know. Also false at a zero tag or an end-group tag:
  // these end the record without failure, and the caller judges whether they may stand there.
  [[gnu::always_inline]] bool readOther(pb::UnknownFieldSet& fields) {
    return !endsRecord() && moveTo(decodeUnknown(fields, tag_, ptr_, context_));
  }
  [[gnu::always_inline]] bool readOther(Record& record) {
    return !endsRecord() && readOther(*record.mutable_unknown_fields());
  }

 private:
  [[gnu::always_inline]] bool moveTo(const char* end) {
    ptr_ = end;
    return end != nullptr;
  }

  [[gnu::always_inline]] bool advance(const char* end) {
    return moveTo(isWhole(end, context_) ? end : nullptr);
  }

  [[gnu::always_inline]] bool endsRecord() {
    if (tag_ != 0 && wireTypeOf(tag_) != WireType::kEndGroup) return false;
    context_->SetLastTag(tag_);
    return true;
  }

  const char* ptr_;
  ParseContext* context_;
  Tag tag_ = 0;
};

}  // namespace qel::message
