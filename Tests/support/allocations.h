// Linking allocations.cc replaces operator new, to count its calls and to make one fail.
// For programs with one thread.
#pragma once

#include <cstddef>

namespace qel::testing {

struct Allocations {
  std::size_t calls = 0;
  std::size_t liveBytes = 0;
  std::size_t peakBytes = 0;

  // If `fail` is set, it is called, once, in place of the allocation that follows `spared` others.
  void (*fail)() = nullptr;
  int spared = 0;
};

extern constinit Allocations allocations;

}  // namespace qel::testing
