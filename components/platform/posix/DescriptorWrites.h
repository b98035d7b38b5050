#pragma once

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "components/platform/WriteWithoutWaiting.h"

namespace platform::posix {

// A pipe takes a write of up to PIPE_BUF bytes whole or not at all.
inline constexpr std::size_t kPieceSize = PIPE_BUF;

inline WriteOutcome OutcomeOf(ssize_t result) {
  if (result >= 0) return {WriteOutcome::Kind::Written, static_cast<std::size_t>(result)};
  if (errno == EINTR) return {WriteOutcome::Kind::Interrupted};
  if (errno == EAGAIN || errno == EWOULDBLOCK) return {WriteOutcome::Kind::Full};
  return {WriteOutcome::Kind::Failed};
}

// Writes to a descriptor that never waits: a regular file, or one whose own
// open file description has O_NONBLOCK.
inline auto PlainWrites(int descriptor) {
  return [descriptor](std::string_view piece) { return OutcomeOf(::write(descriptor, piece.data(), piece.size())); };
}

}  // namespace platform::posix
