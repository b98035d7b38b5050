#include "components/widgetset/ProcessOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "components/widgetset/posix/BrokenPipeGuard.h"

namespace ws {

namespace {

bool DescriptorOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Whatever the program printed to `stream` before comes first.
void WriteToStream(std::FILE* stream, int descriptor, std::string_view bytes) {
  if (!DescriptorOpen(descriptor)) return;
  const posix::BrokenPipeGuard guard;
  std::fflush(stream);
  WriteAll(descriptor, bytes);
}

}  // namespace

bool AppendToFile(std::string_view path, std::string_view bytes) noexcept {
  try {
    const posix::BrokenPipeGuard guard;
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(std::string(path).c_str(), "ab"),
                                                                  &std::fclose);
    if (!file) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    return true;
  } catch (...) {
    return false;
  }
}

void WriteToStandardOutput(std::string_view bytes) noexcept { WriteToStream(stdout, STDOUT_FILENO, bytes); }

void WriteToStandardError(std::string_view bytes) noexcept { WriteToStream(stderr, STDERR_FILENO, bytes); }

}  // namespace ws
