#include "components/forms/tests/AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

// The size from which the next allocation fails; 0 while none is to fail.
std::size_t failingSize = 0;

}  // namespace

void FailNextAllocationOfAtLeast(std::size_t bytes) { failingSize = bytes; }

// This test program's own allocation functions, which can fail on request.
void* operator new(std::size_t size) {
  if (failingSize != 0 && size >= failingSize) {
    failingSize = 0;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

// The library's temporary buffers (std::stable_sort's, say) ask without
// exceptions; they must come from the same heap as the others, since they
// are given back through the sized delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
