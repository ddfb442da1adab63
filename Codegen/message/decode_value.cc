#include "Codegen/message/decode_value.h"

#include <algorithm>

#include "Codegen/message/decoder.h"
#include "Codegen/message/unknown_fields.h"
#include "Codegen/message/utf8.h"
#include "Codegen/message/varint.h"

namespace qel::message {
namespace {

// The context reserves all that it is asked for before it knows that the bytes are there.
constexpr int kLargestPiece = 4096;

// Replaces `bytes` by the next `left` bytes, or empties it if there are fewer.
const char* readBytes(std::string& bytes, int left, const char* ptr, ParseContext* context) {
  bytes.clear();
  while (left > 0) {
    const int piece = std::min(left, kLargestPiece);
    ptr = context->AppendString(ptr, piece, &bytes);
    if (!isWhole(ptr, context)) {
      bytes.clear();
      return nullptr;
    }
    left -= piece;
  }
  return ptr;
}

// Reads a varint of a packed run at the end of a buffer, and takes its size from `left`.
// ParseContext::Done cannot fetch the next buffer here, because it would take values for tags.
[[gnu::noinline]] Varint readVarintAcrossBuffers(const char* ptr, int& left,
                                                 ParseContext* context) {
  char bytes[kMaxVarintSize] = {};
  for (char& byte : bytes) {
    if (left-- == 0) break;
    ptr = context->Skip(ptr, 1);
    if (!isWhole(ptr, context)) break;
    byte = ptr[-1];
    if (static_cast<std::uint8_t>(byte) < 0x80) return {ptr, readVarint(bytes).value};
  }
  return {nullptr, 0};
}

// The content of a group, in the shape that ParseContext::ParseGroup calls.
struct UnknownGroup {
  const char* _InternalParse(const char* ptr, ParseContext* context) {
    Decoder in(ptr, context);
    while (in.nextField() && in.readOther(fields)) {
    }
    return in.result();
  }
  pb::UnknownFieldSet& fields;
};

}  // namespace

const char* decodeString(StringField& field, const char* fieldName, const char* ptr,
                         ParseContext* context) {
  std::string& text = field.own();
  const int length = readLength(ptr, context);
  if (length < 0) return nullptr;
  if (length <= kLargestPiece && context->DataAvailable(ptr + length - 1)) [[likely]] {
    // Checks the input rather than the copy, which would first have to be stored.
    verifyUtf8({ptr, static_cast<std::size_t>(length)}, WireFormatLite::PARSE, fieldName);
    text.clear();
    text.append(ptr, length);
    return ptr + length;
  }
  ptr = readBytes(text, length, ptr, context);
  verifyUtf8(text, WireFormatLite::PARSE, fieldName);
  return ptr;
}

template <typename T>
const char* decodePacked(pb::RepeatedField<T>& list, const char* ptr, ParseContext* context) {
  int left = readLength(ptr, context);
  if (left < 0) return nullptr;
  while (left > 0) {
    Varint varint;
    if (context->DataAvailable(ptr)) [[likely]] {
      varint = readVarint(ptr);
      if (!isWhole(varint.end, context) || varint.end - ptr > left) return nullptr;
      left -= static_cast<int>(varint.end - ptr);
    } else {
      varint = readVarintAcrossBuffers(ptr, left, context);
      if (varint.end == nullptr) return nullptr;
    }
    list.Add(fromVarint<T>(varint.value));
    ptr = varint.end;
  }
  return ptr;
}

template const char* decodePacked(pb::RepeatedField<std::int32_t>&, const char*, ParseContext*);
template const char* decodePacked(pb::RepeatedField<std::uint32_t>&, const char*, ParseContext*);

const char* decodeUnknown(pb::UnknownFieldSet& fields, Tag tag, const char* ptr,
                          ParseContext* context) {
  const int number = numberOf(tag);
  if (number == 0) return nullptr;
  switch (wireTypeOf(tag)) {
    case WireType::kVarint: {
      const Varint varint = readVarint(ptr);
      if (!isWhole(varint.end, context)) return nullptr;
      fields.AddVarint(number, varint.value);
      return varint.end;
    }
    case WireType::kFixed64:
      if (!isWhole(ptr + 8, context)) return nullptr;
      fields.AddFixed64(number, UnalignedLoad<std::uint64_t>(ptr));
      return ptr + 8;
    case WireType::kFixed32:
      if (!isWhole(ptr + 4, context)) return nullptr;
      fields.AddFixed32(number, UnalignedLoad<std::uint32_t>(ptr));
      return ptr + 4;
    case WireType::kDelimited: {
      const int length = readLength(ptr, context);
      if (length < 0) return nullptr;
      ptr = readBytes(addUnknownBytes(fields, number), length, ptr, context);
      if (ptr == nullptr) fields.DeleteSubrange(fields.field_count() - 1, 1);
      return ptr;
    }
    case WireType::kStartGroup: {
      UnknownGroup group{addUnknownGroup(fields, number)};
      return context->ParseGroup(&group, ptr, tag);
    }
    default:
      return nullptr;
  }
}

// A record that claims more bytes than there are has failed already, but it gets those that are
// there, and none that belong to what follows. ParseGroup serves to count the depth.
void detail::decodeUpToLimit(Record& record, const char* ptr, ParseContext* context) {
  [[maybe_unused]] const char* end = context->ParseGroup(&record, ptr, 0);
}

}  // namespace qel::message
