#pragma once

#include <cstddef>

// Makes the next allocation through operator new of at least `bytes` bytes
// throw std::bad_alloc, once; smaller ones go on as usual. For tests of what
// happens when the error report itself fails part way.
void FailNextAllocationOfAtLeast(std::size_t bytes);
