// The encoded sizes of fields, tags included. Sizing a record caches the size of everything in it,
// and the encoder relies on that.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

#include "Codegen/message/checks.h"
#include "Codegen/message/list_run.h"
#include "Codegen/message/message_list.h"
#include "Codegen/message/record.h"
#include "Codegen/message/tag.h"
#include "Codegen/message/varint.h"

namespace qel::message {

constexpr std::size_t kMaxRecordSize = std::numeric_limits<int>::max();

// Stores `size` in `cache` and returns it. The runtime refuses to write what does not fit.
inline std::size_t cacheSize(std::size_t size, int& cache) {
  cache = static_cast<int>(std::min(size, kMaxRecordSize));
  return size;
}

// A record too large for an int is fatal: a wrapped size would overrun the caller's buffer.
inline int checkedSize(std::size_t size) {
  if (size > kMaxRecordSize) failCheck({"Codegen/message/size.h", __LINE__}, "(size) <= (INT_MAX)");
  return static_cast<int>(size);
}

constexpr std::size_t tagSize(int number) { return varintSize(varintTag(number)); }

constexpr std::size_t delimitedSize(int number, std::size_t length) {
  return tagSize(number) + varintSize(length) + length;
}

template <typename T>
constexpr std::size_t numberSize(int number, T value) {
  return tagSize(number) + varintSize(toVarint(value));
}

template <typename T>
std::size_t valuesSize(const pb::RepeatedField<T>& list) {
  std::size_t size = 0;
  for (const T value : list) size += varintSize(toVarint(value));
  return size;
}

template <typename T>
std::size_t unpackedSize(int number, const pb::RepeatedField<T>& list) {
  return tagSize(number) * static_cast<std::size_t>(list.size()) + valuesSize(list);
}

template <typename T>
[[gnu::noinline]] std::size_t packedSize(int number, const pb::RepeatedField<T>& list,
                                         int& cachedLength) {
  const std::size_t length = cacheSize(valuesSize(list), cachedLength);
  return length == 0 ? 0 : delimitedSize(number, length);
}

template <typename T>
std::size_t elementsSize(int number, const MessageList& list) {
  std::size_t size = 0;
  for (int i = 0; i < list.size(); ++i)
    size += delimitedSize(number, list.get<T>(i).ByteSizeLong());
  return size;
}

// `numbers` holds the field number of each list of the run.
template <int kCount>
std::size_t runSize(const int (&numbers)[kCount], const ListRun<kCount>& run) {
  std::size_t size = 0;
  run.forEachOccupied([&](int index) { size += elementsSize<Record>(numbers[index], run[index]); });
  return size;
}

inline std::size_t unknownFieldsSize(const Record& record) {
  if (!record.hasUnknownFields()) return 0;
  return WireFormat::ComputeUnknownFieldsSize(record.unknown_fields());
}

}  // namespace qel::message
