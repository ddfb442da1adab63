#pragma once

#include <cstdint>
#include <string_view>

#include "Codegen/message/runtime.h"

namespace qel::message {

[[gnu::always_inline]] inline bool isAscii(std::string_view text) {
  using Word = std::uint64_t;
  const auto hasTopBit = [](const char* ptr) {
    return (UnalignedLoad<Word>(ptr) & 0x8080808080808080) != 0;
  };
  if (text.size() < sizeof(Word)) {
    for (const unsigned char c : text) {
      if (c >= 0x80) return false;
    }
    return true;
  }
  const char* lastWord = text.data() + text.size() - sizeof(Word);
  for (const char* word = text.data(); word < lastWord; word += sizeof(Word)) {
    if (hasTopBit(word)) return false;
  }
  return !hasTopBit(lastWord);
}

// Lets the runtime log a string that is not UTF-8. The string is carried unchanged all the same.
[[gnu::always_inline]] inline void verifyUtf8(std::string_view text,
                                              WireFormatLite::Operation operation,
                                              const char* fieldName) {
  if (!isAscii(text)) [[unlikely]] {
    WireFormatLite::VerifyUtf8String(text.data(), static_cast<int>(text.size()), operation,
                                     fieldName);
  }
}

}  // namespace qel::message
