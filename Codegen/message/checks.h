// Programming errors. They are fatal in every build type.
#pragma once

#include "Codegen/message/runtime.h"

namespace qel::message {

// Where a failed check says that it stands.
struct CheckSite {
  const char* path;
  int line;
};

// Logs "CHECK failed: <condition>: " at fatal level, on which the runtime throws FatalException.
[[noreturn, gnu::cold]] void failCheck(CheckSite site, const char* condition);

inline void checkNotSelf(const pb::Message& to, const pb::Message& from, CheckSite site) {
  if (&from == &to) failCheck(site, "(&from) != (this)");
}

}  // namespace qel::message
