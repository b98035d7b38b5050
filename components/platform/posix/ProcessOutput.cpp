#include "components/platform/ProcessOutput.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdio_ext.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "components/platform/WriteWithoutWaiting.h"
#include "components/platform/posix/BrokenPipeGuard.h"
#include "components/platform/posix/DescriptorWrites.h"
#include "components/platform/posix/UniqueDescriptor.h"

namespace platform {

namespace {

using posix::kPieceSize;
using posix::OutcomeOf;
using posix::PlainWrites;
using posix::UniqueDescriptor;

// Sends on a socket without waiting, whatever the flags that the socket's
// other users share say.
auto SendsWithoutWaiting(int descriptor) {
  return [descriptor](std::string_view piece) {
    return OutcomeOf(::send(descriptor, piece.data(), piece.size(), MSG_DONTWAIT | MSG_NOSIGNAL));
  };
}

bool WritableNow(int descriptor) {
  pollfd request{.fd = descriptor, .events = POLLOUT, .revents = 0};
  return ::poll(&request, 1, 0) == 1 && (request.revents & POLLOUT) != 0;
}

// The last resort for a pipe or terminal that cannot be opened afresh (no
// /proc, or it belongs to another user): write only when the output says it
// has room, and no more than a pipe takes whole. Only another writer of the
// same pipe, taking that room between the question and the write, could
// make the write wait.
auto WritesWhenReady(int descriptor) {
  return [descriptor](std::string_view piece) {
    if (!WritableNow(descriptor)) return WriteOutcome{WriteOutcome::Kind::Full};
    return OutcomeOf(::write(descriptor, piece.data(), std::min(piece.size(), kPieceSize)));
  };
}

// A new open file description of the pipe or device behind `descriptor`,
// with an O_NONBLOCK of its own. The description that the process shares
// with its parent and siblings keeps its flags: switching them there would
// change how every other writer of the output behaves. Opening a pipe that
// has lost its reader fails, which is as good: nothing could be written.
UniqueDescriptor ReopenedWithoutWaiting(int descriptor) {
  const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
  return UniqueDescriptor(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

// Hands what the program printed to `stream` earlier to the output, unless
// the output cannot take it now. False when some of it is left waiting in
// the stream: a line written now would overtake it.
bool FlushEarlierOutput(std::FILE* stream, int descriptor) {
  if (__fpending(stream) == 0) return true;
  return WritableNow(descriptor) && std::fflush(stream) == 0;
}

void WriteToStream(std::FILE* stream, int descriptor, std::string_view bytes) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return;  // the process has no such stream
  const posix::BrokenPipeGuard guard;
  if (!FlushEarlierOutput(stream, descriptor)) return;
  if (S_ISREG(status.st_mode)) {
    WriteWithoutWaiting(bytes, kPieceSize, PlainWrites(descriptor));
  } else if (S_ISSOCK(status.st_mode)) {
    WriteWithoutWaiting(bytes, kPieceSize, SendsWithoutWaiting(descriptor));
  } else if (const UniqueDescriptor reopened = ReopenedWithoutWaiting(descriptor)) {
    WriteWithoutWaiting(bytes, kPieceSize, PlainWrites(reopened.Get()));
  } else {
    WriteWithoutWaiting(bytes, kPieceSize, WritesWhenReady(descriptor));
  }
}

}  // namespace

void WriteToStandard(StandardOutput output, std::string_view bytes) noexcept {
  try {
    if (output == StandardOutput::Output) {
      WriteToStream(stdout, STDOUT_FILENO, bytes);
    } else {
      WriteToStream(stderr, STDERR_FILENO, bytes);
    }
  } catch (...) {
    // Out of memory: the bytes are lost, the caller goes on.
  }
}

void ReserveStandardOutputs() noexcept {
  // A closed standard output's number goes to the next file opened; the
  // null device takes it first.
  for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // Inherited like any standard stream, hence no O_CLOEXEC.
    const int discarding = ::open("/dev/null", O_WRONLY);
    if (discarding < 0 || discarding == descriptor) continue;
    ::dup2(discarding, descriptor);
    ::close(discarding);
  }
}

}  // namespace platform
