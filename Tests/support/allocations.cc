/*
 * Counts heap use by building the global operator new and delete on malloc and free. The array,
 * nothrow and sized forms forward to the plain pair, so a block is counted once and a planned
 * failure reaches them too.
 */
#include "Tests/support/allocations.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

// Constant initialization lets allocations made by other files' initializers count from the start.
constinit qel::testing::Allocations qel::testing::allocations;

using qel::testing::allocations;

void* operator new(std::size_t size) {
  // With spared at 2, two allocations pass and the third calls fail, which is cleared first so
  // that it may allocate itself.
  if (allocations.fail != nullptr && allocations.spared-- == 0) {
    std::exchange(allocations.fail, nullptr)();
  }
  void* block = std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  ++allocations.calls;
  // The usable size can exceed the request, but delete can ask for the same figure again.
  allocations.liveBytes += malloc_usable_size(block);
  allocations.peakBytes = std::max(allocations.peakBytes, allocations.liveBytes);
  return block;
}

void operator delete(void* block) noexcept {
  // This must be read before the block is freed. For a null pointer it is 0.
  allocations.liveBytes -= malloc_usable_size(block);
  std::free(block);
}

// The sanitizers would not lead the other forms to those two.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { operator delete(block); }
