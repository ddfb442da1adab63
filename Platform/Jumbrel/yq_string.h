// Immutable string objects, for C and C++.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef struct YqString YqString;
typedef struct YqAllocator YqAllocator;

// Both encodings take one byte a character.
typedef uint32_t YqEncoding;
enum { kYqEncodingAscii = 0x0600, kYqEncodingLatin1 = 0x0601 };

// The heap.
extern const YqAllocator* const kYqAllocatorDefault;

// A new string, which the caller releases. Null if `text` is null or not in `encoding`, or if
// there is no memory.
YqString* YqStringCreateWithCString(const YqAllocator* allocator, const char* text,
                                    YqEncoding encoding);

// Frees a string. Null is allowed.
void YqStringRelease(YqString* string);

// The number of characters.
int64_t YqStringGetLength(const YqString* string);

// The most bytes that `length` characters can take, without a closing NUL.
int64_t YqStringGetMaximumSizeForEncoding(int64_t length, YqEncoding encoding);

// Copies the string and a closing NUL into `buffer`. False if they do not fit, or if `encoding`
// lacks one of the characters.
bool YqStringGetCString(const YqString* string, char* buffer, int64_t bufferSize,
                        YqEncoding encoding);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
