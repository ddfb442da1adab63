// Uses the description interface as a C program would.

#include "support/description.h"

int64_t descriptionLengthFromC(const char* path) {
  setupQELConnection();
  YqString* pathObject = YqStringCreateWithCString(kYqAllocatorDefault, path, kYqEncodingAscii);
  YqString* description = createDescriptionForMetriclogFile(pathObject);
  const int64_t length = YqStringGetLength(description);
  YqStringRelease(description);
  YqStringRelease(pathObject);
  teardownQELConnection();
  return length;
}
