/*
 * Opens the file a path names and lets the path alone choose which record reader decodes it. The C
 * entry point converts its string object to a C string, calls the C++ one and wraps the result.
 */
#include "support/description.h"

#include <exception>
#include <fstream>
#include <memory>
#include <new>
#include <string_view>

#include "support/record_text.h"

std::string _QELgetDescriptionForFilename(const char* path) {
  if (path == nullptr) return {};
  std::ifstream input;
  try {
    input.open(path, std::ios::binary);
  } catch (const std::exception&) {
    // Only opening is guarded; an exception while reading reaches the caller.
    return {};
  }
  if (input.fail()) return {};

  const bool isMetricFile = std::string_view(path).find("consolidated") != std::string_view::npos;
  return isMetricFile ? qel::support::metricFileText(input) : qel::support::metricLogText(input);
}

YqString* createDescriptionForMetriclogFile(const YqString* path) {
  if (path == nullptr) return nullptr;
  const int64_t size =
      YqStringGetMaximumSizeForEncoding(YqStringGetLength(path), kYqEncodingAscii) + 1;
  const std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
  // A path with a byte above 0x7F fails here, before a file is opened.
  if (buffer == nullptr || !YqStringGetCString(path, buffer.get(), size, kYqEncodingAscii)) {
    return nullptr;
  }
  const std::string text = _QELgetDescriptionForFilename(buffer.get());
  return YqStringCreateWithCString(kYqAllocatorDefault, text.c_str(), kYqEncodingAscii);
}

void setupQELConnection() {}

void teardownQELConnection() {}
