#pragma once

#include <string>
#include <vector>

#include "Codegen/message/export.h"

namespace qel::testing {

// What a library saw when it used the records from its static initializer.
struct EarlyUse {
  bool ranFirst = false;
  std::vector<const char*> unsetStrings;
  std::string written;
  std::string decodedText;
};

QEL_EXPORT extern const EarlyUse earlyUse;

}  // namespace qel::testing
