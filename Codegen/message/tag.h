#pragma once

#include <bit>
#include <cstdint>

namespace qel::message {

enum class WireType : std::uint32_t {
  kVarint = 0,
  kFixed64 = 1,
  kDelimited = 2,
  kStartGroup = 3,
  kEndGroup = 4,
  kFixed32 = 5,
};

// What precedes a value on the wire: a field number and a wire type.
using Tag = std::uint32_t;

constexpr Tag makeTag(int number, WireType type) {
  return (static_cast<Tag>(number) << 3) | static_cast<Tag>(type);
}
constexpr Tag varintTag(int number) { return makeTag(number, WireType::kVarint); }
constexpr Tag delimitedTag(int number) { return makeTag(number, WireType::kDelimited); }

constexpr int numberOf(Tag tag) { return static_cast<int>(tag >> 3); }
constexpr WireType wireTypeOf(Tag tag) { return static_cast<WireType>(tag & 7); }

// A tag with its number in the low bits, so that a switch over neighbouring fields is dense.
constexpr std::uint32_t caseOf(Tag tag) { return std::rotr(tag, 3); }

}  // namespace qel::message
