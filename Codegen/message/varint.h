// Base-128 integers: seven bits a byte, lowest first, the top bit set on all bytes but the last.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace qel::message {

constexpr int kMaxVarintSize = 10;

// A number as it travels. A negative one is sign-extended, and takes ten bytes.
constexpr std::uint64_t toVarint(std::uint64_t value) { return value; }
constexpr std::uint32_t toVarint(std::uint32_t value) { return value; }
constexpr std::uint64_t toVarint(std::int32_t value) { return static_cast<std::uint64_t>(value); }
constexpr std::uint32_t toVarint(bool value) { return value ? 1 : 0; }

// A number as it is stored. All but uint64 look at the low 32 bits only, bool too.
template <typename T>
constexpr T fromVarint(std::uint64_t varint) {
  if constexpr (sizeof(T) == sizeof(varint)) return varint;
  return static_cast<T>(static_cast<std::uint32_t>(varint));
}

constexpr std::size_t varintSize(std::uint64_t value) {
  // Up to 64 bits, 9/64 is close enough to 1/7, and needs no division.
  return (static_cast<unsigned>(std::bit_width(value | 1)) * 9 + 64) / 64;
}

// Writes at most kMaxVarintSize bytes, and returns the position after them.
template <typename Unsigned>
[[gnu::always_inline]] inline std::uint8_t* writeVarint(Unsigned value, std::uint8_t* ptr) {
  // Every field has a copy of this loop. Unrolled, they are too much code to run fast.
#pragma GCC unroll 1
  for (; value >= 0x80; value >>= 7) *ptr++ = static_cast<std::uint8_t>(value | 0x80);
  *ptr++ = static_cast<std::uint8_t>(value);
  return ptr;
}

struct Varint {
  const char* end;  // Null if the varint is longer than kMaxVarintSize.
  std::uint64_t value;
};

namespace detail {

// Adds bytes `kFirst` to `kEnd` - 1 to the `value` of those before them, which ends with a
// continuation bit. Taking 1 from each byte cancels the bit before it.
template <int kFirst, int kEnd>
[[gnu::always_inline]] inline Varint continueVarint(const char* ptr, std::uint64_t value) {
#pragma GCC unroll 5
  for (int i = kFirst; i < kEnd; ++i) {
    const std::uint64_t byte = static_cast<std::uint8_t>(ptr[i]);
    value += (byte - 1) << (7 * i);
    if (byte < 0x80) return {ptr + i + 1, value};
  }
  return {nullptr, value};
}

[[gnu::noinline]] inline Varint finishLongVarint(const char* ptr, std::uint64_t value) {
  return continueVarint<5, kMaxVarintSize>(ptr, value);
}

}  // namespace detail

// Reads at most kMaxVarintSize bytes. The five that hold 32 bits are read inline.
[[gnu::always_inline]] inline Varint readVarint(const char* ptr) {
  const auto first = static_cast<std::uint8_t>(*ptr);
  if (first < 0x80) return {ptr + 1, first};
  const Varint varint = detail::continueVarint<1, 5>(ptr, first);
  return varint.end != nullptr ? varint : detail::finishLongVarint(ptr, varint.value);
}

}  // namespace qel::message
