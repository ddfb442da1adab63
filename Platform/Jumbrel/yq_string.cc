/*
 * Keeps each string in one block: a header, then its characters, with no closing NUL. The header
 * remembers its allocator, so release needs only the string. Encodings are checked when a string
 * is made and again when it is copied out, and an encoding other than the two known ones is
 * refused.
 */
#include "Jumbrel/yq_string.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string_view>

struct YqAllocator {
  void* (*allocate)(std::size_t size);
  void (*free)(void* block);
};

// The characters follow in the same block, as Latin-1.
struct YqString {
  const YqAllocator* allocator;
  std::string_view text;
};

namespace {

constexpr YqAllocator kHeap = {std::malloc, std::free};

bool canEncode(std::string_view text, YqEncoding encoding) {
  // The parameter is unsigned because a plain char may be signed, and 0xE9 would then be negative
  // and pass as ASCII.
  const auto isAscii = [](unsigned char c) { return c < 0x80; };
  return encoding == kYqEncodingLatin1 ||
         (encoding == kYqEncodingAscii && std::ranges::all_of(text, isAscii));
}

}  // namespace

const YqAllocator* const kYqAllocatorDefault = &kHeap;

YqString* YqStringCreateWithCString(const YqAllocator* allocator, const char* text,
                                    YqEncoding encoding) {
  if (text == nullptr) return nullptr;
  const std::string_view source = text;
  if (!canEncode(source, encoding)) return nullptr;
  void* block = allocator->allocate(sizeof(YqString) + source.size());
  if (block == nullptr) return nullptr;
  char* characters = static_cast<char*>(block) + sizeof(YqString);
  source.copy(characters, source.size());
  // The view points into this same block, so freeing the block once releases everything.
  return new (block) YqString{allocator, {characters, source.size()}};
}

void YqStringRelease(YqString* string) {
  if (string != nullptr) string->allocator->free(string);
}

int64_t YqStringGetLength(const YqString* string) { return std::ssize(string->text); }

int64_t YqStringGetMaximumSizeForEncoding(int64_t length, YqEncoding /*encoding*/) {
  return length;
}

bool YqStringGetCString(const YqString* string, char* buffer, int64_t bufferSize,
                        YqEncoding encoding) {
  // Both checks come before any write, so a refused call leaves the buffer as it was. "abc" needs
  // a size of 4.
  if (bufferSize <= YqStringGetLength(string) || !canEncode(string->text, encoding)) return false;
  buffer[string->text.copy(buffer, string->text.size())] = '\0';
  return true;
}
