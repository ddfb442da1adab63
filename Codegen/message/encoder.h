#pragma once

#include <cstdint>
#include <string>

#include "Codegen/message/list_run.h"
#include "Codegen/message/message_list.h"
#include "Codegen/message/record.h"
#include "Codegen/message/tag.h"
#include "Codegen/message/varint.h"

namespace qel::message {

// Writes the fields of one record, to an array or a stream alike. It computes no size: every
// length is the one that sizing cached. A stream keeps its own errors.
//
// The short members are always inlined, so that the position stays in a register and the tags
// become constant bytes. The longer ones are shared, and take the encoder by value for that reason.
class Encoder {
 public:
  Encoder(std::uint8_t* ptr, pb::io::EpsCopyOutputStream* stream) : ptr_(ptr), stream_(stream) {}

  // The position after the last byte written.
  std::uint8_t* result() const { return ptr_; }

  template <typename T>
  [[gnu::always_inline]] void writeNumber(int number, T value) {
    writeTagged(varintTag(number), toVarint(value));
  }

  [[gnu::always_inline]] void writeString(int number, const std::string& value,
                                          const char* fieldName) {
    writeLength(number, static_cast<int>(value.size()));
    ptr_ = writeText(*this, value, fieldName);
  }

  template <typename T>
  [[gnu::always_inline]] void writeUnpacked(int number, const pb::RepeatedField<T>& list) {
    for (const T value : list) writeNumber(number, value);
  }

  template <typename T>
  [[gnu::always_inline]] void writePacked(int number, const pb::RepeatedField<T>& list,
                                          int cachedLength) {
    if (list.empty()) return;
    writeLength(number, cachedLength);
    ptr_ = writeValues(*this, list);
  }

  template <typename T>
  [[gnu::always_inline]] void writeElements(int number, const MessageList& list) {
    for (int i = 0; i < list.size(); ++i) {
      const T& element = list.get<T>(i);
      writeLength(number, element.GetCachedSize());
      ptr_ = element._InternalSerialize(ptr_, stream_);
    }
  }

  // Writes the lists by ascending field number, which need not be their order in the run.
  template <int kCount>
  [[gnu::always_inline]] void writeRun(const int (&numbers)[kCount], const ListRun<kCount>& run) {
    int occupied[kCount];
    int count = 0;
    run.forEachOccupied([&](int index) { occupied[count++] = index; });
    sortByNumber(occupied, occupied + count, numbers);
    for (int i = 0; i < count; ++i) writeElements<Record>(numbers[occupied[i]], run[occupied[i]]);
  }

  [[gnu::always_inline]] void writeUnknownFields(const Record& record) {
    if (!record.hasUnknownFields()) return;
    ptr_ =
        WireFormat::InternalSerializeUnknownFieldsToArray(record.unknown_fields(), ptr_, stream_);
  }

 private:
  // EnsureSpace gives room for 16 bytes: enough for any tag and any varint.
  template <typename Unsigned>
  [[gnu::always_inline]] void writeTagged(Tag tag, Unsigned varint) {
    ptr_ = writeVarint(varint, writeTag(tag, stream_->EnsureSpace(ptr_)));
  }

  [[gnu::always_inline]] void writeLength(int number, int length) {
    writeTagged(delimitedTag(number), static_cast<std::uint32_t>(length));
  }

  // Nearly every metric's tag takes four bytes, which one store can write.
  [[gnu::always_inline]] static std::uint8_t* writeTag(Tag tag, std::uint8_t* ptr) {
    if (tag < (1U << 21) || tag >= (1U << 28)) return writeVarint(tag, ptr);
    const std::uint32_t bytes = (tag & 0x7F) | ((tag << 1) & 0x7F00) | ((tag << 2) & 0x7F0000) |
                                ((tag << 3) & 0x7F000000) | 0x808080;
    return pb::io::CodedOutputStream::WriteLittleEndian32ToArray(bytes, ptr);
  }

  static void sortByNumber(int* first, int* last, const int* numbers);

  static std::uint8_t* writeText(Encoder out, const std::string& text, const char* fieldName);

  template <typename T>
  [[gnu::noinline]] static std::uint8_t* writeValues(Encoder out,
                                                     const pb::RepeatedField<T>& list) {
    for (const T value : list) {
      out.ptr_ = writeVarint(toVarint(value), out.stream_->EnsureSpace(out.ptr_));
    }
    return out.ptr_;
  }

  std::uint8_t* ptr_;
  pb::io::EpsCopyOutputStream* stream_;
};

}  // namespace qel::message
