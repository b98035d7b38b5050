#include "components/platform/ProcessOutput.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "components/platform/WriteWithoutWaiting.h"
#include "components/platform/win32/HandleWrites.h"
#include "components/platform/win32/Win32.h"

namespace platform {

namespace {

using win32::kPieceSize;
using win32::PlainWrites;

// While it lives, writes to the pipe `pipe` return at once with what fits
// (PIPE_NOWAIT). The wait mode belongs to the pipe end, which this process
// may share with its parent and siblings, so it is switched back as soon as
// the writes are done. A handle that refuses the switch (a socket, a pipe
// end without the right) is not written to at all.
class PipeWritesNotWaiting {
 public:
  explicit PipeWritesNotWaiting(HANDLE pipe) : pipe_(pipe) {
    // The write end that CreatePipe gives may not be asked for its state;
    // it is then in byte-read, blocking mode, as CreatePipe makes it.
    DWORD state = 0;
    if (GetNamedPipeHandleStateW(pipe, &state, nullptr, nullptr, nullptr, nullptr, 0) != FALSE) previousMode_ = state;
    if ((previousMode_ & PIPE_NOWAIT) != 0) {
      active_ = true;
      return;
    }
    DWORD notWaiting = (previousMode_ & PIPE_READMODE_MESSAGE) | PIPE_NOWAIT;
    active_ = switched_ = SetNamedPipeHandleState(pipe, &notWaiting, nullptr, nullptr) != FALSE;
  }
  ~PipeWritesNotWaiting() {
    if (switched_) SetNamedPipeHandleState(pipe_, &previousMode_, nullptr, nullptr);
  }
  PipeWritesNotWaiting(const PipeWritesNotWaiting&) = delete;
  PipeWritesNotWaiting& operator=(const PipeWritesNotWaiting&) = delete;

  bool Active() const { return active_; }

 private:
  HANDLE pipe_;
  DWORD previousMode_ = PIPE_READMODE_BYTE | PIPE_WAIT;
  bool switched_ = false;
  bool active_ = false;
};

void WriteToHandle(DWORD which, std::FILE* stream, std::string_view bytes) {
  const HANDLE output = GetStdHandle(which);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;  // a GUI program usually has none
  switch (GetFileType(output)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_CHAR:  // a console, or NUL
      std::fflush(stream);
      WriteWithoutWaiting(bytes, kPieceSize, PlainWrites(output));
      return;
    case FILE_TYPE_PIPE: {
      const PipeWritesNotWaiting notWaiting(output);
      if (!notWaiting.Active()) return;
      // What the program printed earlier goes first, and cannot wait either.
      std::fflush(stream);
      WriteWithoutWaiting(bytes, kPieceSize, PlainWrites(output));
      return;
    }
    default:
      return;
  }
}

}  // namespace

void WriteToStandard(StandardOutput output, std::string_view bytes) noexcept {
  try {
    if (output == StandardOutput::Output) {
      WriteToHandle(STD_OUTPUT_HANDLE, stdout, bytes);
    } else {
      WriteToHandle(STD_ERROR_HANDLE, stderr, bytes);
    }
  } catch (...) {
    // Out of memory: the bytes are lost, the caller goes on.
  }
}

void ReserveStandardOutputs() noexcept {
  // A standard handle is a value the process was given at its start. When
  // it names no open handle, a handle the program opens later may get that
  // value; forgetting it keeps the log out of that file.
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE output = GetStdHandle(which);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) continue;
    DWORD flags = 0;
    if (GetHandleInformation(output, &flags) == FALSE && GetLastError() == ERROR_INVALID_HANDLE) {
      SetStdHandle(which, nullptr);
    }
  }
}

}  // namespace platform
