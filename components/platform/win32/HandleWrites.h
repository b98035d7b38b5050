#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "components/platform/WriteWithoutWaiting.h"
#include "components/platform/win32/Win32.h"

namespace platform::win32 {

// Pieces of whole lines of this size go out whole while a pipe has room
// for them.
inline constexpr std::size_t kPieceSize = 4096;

// Writes on a handle whose writes never wait: a disk file, a console, or a
// pipe switched to nonblocking mode, which takes what fits and reports the
// rest as not written.
inline auto PlainWrites(HANDLE output) {
  return [output](std::string_view piece) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(piece.size(), MAXDWORD));
    if (WriteFile(output, piece.data(), size, &written, nullptr) == FALSE) {
      return WriteOutcome{WriteOutcome::Kind::Failed};
    }
    if (written == 0) return WriteOutcome{WriteOutcome::Kind::Full};
    return WriteOutcome{WriteOutcome::Kind::Written, written};
  };
}

}  // namespace platform::win32
