#include "components/platform/LogFile.h"

#include <fcntl.h>

#include <string>

#include "components/platform/posix/BrokenPipeGuard.h"
#include "components/platform/posix/DescriptorWrites.h"
#include "components/platform/posix/UniqueDescriptor.h"

namespace platform {

bool AppendToFile(std::string_view path, std::string_view bytes) noexcept {
  try {
    // With O_NONBLOCK, opening a named pipe that nobody reads fails at once
    // instead of waiting for a reader, and a full pipe or paused terminal
    // refuses a write instead of holding it; regular files are not affected.
    const posix::UniqueDescriptor file(
        ::open(std::string(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file) return false;
    const posix::BrokenPipeGuard guard;
    WriteWithoutWaiting(bytes, posix::kPieceSize, posix::PlainWrites(file.Get()));
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace platform
