#include "Codegen/message/checks.h"

#include <cstdlib>

namespace qel::message {

void failCheck(CheckSite site, const char* condition) {
  LogFinisher() = LogMessage(pb::LOGLEVEL_FATAL, site.path, site.line)
                  << "CHECK failed: " << condition << ": ";
  std::abort();  // A fatal log does not return, but the compiler cannot know.
}

}  // namespace qel::message
