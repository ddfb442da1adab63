/*
 * Converts between byte strings and hexadecimal text with spaces.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace qel::testing {

// "0A 01 78" gives those three bytes.
inline std::string fromHex(std::string_view hex) {
  std::istringstream words{std::string(hex)};
  std::string bytes;
  // Reading stops at the end or at the first word that is not hexadecimal.
  for (unsigned byte = 0; words >> std::hex >> byte;) bytes += static_cast<char>(byte);
  return bytes;
}

inline std::string toHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  // As unsigned, AC is 172 and gives digits 10 and 12; a negative char would index outside
  // kDigits.
  for (const unsigned char byte : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += {kDigits[byte / 16], kDigits[byte % 16]};
  }
  return hex;
}

}  // namespace qel::testing
