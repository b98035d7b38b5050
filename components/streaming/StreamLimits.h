#pragma once

#include <cstddef>

// Bounds every component stream keeps within. The reader, the writer and the
// text parser share them, so whatever one of them accepts the others accept.

// Names and texts are stored after a single length byte.
inline constexpr std::size_t kMaxNameLength = 255;
inline constexpr std::size_t kMaxTextLength = 255;

// A record whose first byte is 0xF0 or above starts with a flags prefix, so a
// class name stored right at the start of a record must be shorter than that.
inline constexpr std::size_t kMaxClassNameLength = 0xEF;

// The root counts as the first level.
inline constexpr std::size_t kMaxNestingDepth = 32;
