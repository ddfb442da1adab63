// Describes a stored metric file or metric log as text. For C and C++.
//
// A path that contains "consolidated", anywhere, is read as a MetricFile, and any other as a
// MetricLog. The description is the protocol-buffers text format, and is always ASCII. It is empty
// if the file cannot be opened or decoded. Several threads may describe at once.
#pragma once

#include "Codegen/message/export.h"
#include "Jumbrel/yq_string.h"

#ifdef __cplusplus
#include <string>

// Also empty if `path` is null. Running out of memory after the file is open throws.
QEL_EXPORT std::string _QELgetDescriptionForFilename(const char* path);

extern "C" {
#endif

// The same, as a new string that the caller releases. Null if `path` is null or not ASCII, or if
// there is no memory for a copy of the path or of the text.
QEL_EXPORT YqString* createDescriptionForMetriclogFile(const YqString* path);

// These do nothing: describing needs no connection.
QEL_EXPORT void setupQELConnection(void);
QEL_EXPORT void teardownQELConnection(void);

#ifdef __cplusplus
}
#endif
