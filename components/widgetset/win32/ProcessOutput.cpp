#include "components/widgetset/ProcessOutput.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "components/widgetset/WriteWithoutWaiting.h"
#include "components/widgetset/win32/Utf16.h"
#include "components/widgetset/win32/Win32.h"

namespace ws {

namespace {

// Pieces of whole lines of this size go out whole while a pipe has room
// for them.
constexpr std::size_t kPieceSize = 4096;

struct HandleCloser {
  void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Writes on a handle whose writes never wait: a disk file, a console, or a
// pipe switched to nonblocking mode, which takes what fits and reports the
// rest as not written.
auto PlainWrites(HANDLE output) {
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

bool AppendToFile(std::string_view path, std::string_view bytes) noexcept {
  try {
    // Opening never waits: a named pipe with no free instance fails at once
    // (ERROR_PIPE_BUSY), and whatever opens is used only when it is a file
    // on a disk, whose writes wait for nobody.
    const HANDLE opened =
        CreateFileW(win32::ToUtf16(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const UniqueHandle file(opened);
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return false;
    WriteWithoutWaiting(bytes, kPieceSize, PlainWrites(file.get()));
    return true;
  } catch (...) {
    return false;
  }
}

void WriteToStandardOutput(std::string_view bytes) noexcept {
  try {
    WriteToHandle(STD_OUTPUT_HANDLE, stdout, bytes);
  } catch (...) {
    // Out of memory: the bytes are lost, the caller goes on.
  }
}

void WriteToStandardError(std::string_view bytes) noexcept {
  try {
    WriteToHandle(STD_ERROR_HANDLE, stderr, bytes);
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

}  // namespace ws
