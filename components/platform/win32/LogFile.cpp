#include "components/platform/LogFile.h"

#include "components/platform/win32/HandleWrites.h"
#include "components/platform/win32/Handles.h"
#include "components/platform/win32/Utf16.h"

namespace platform {

bool AppendToFile(std::string_view path, std::string_view bytes) noexcept {
  try {
    // Opening never waits: a named pipe with no free instance fails at once
    // (ERROR_PIPE_BUSY), and whatever opens is used only when it is a file
    // on a disk, whose writes wait for nobody.
    const HANDLE opened =
        CreateFileW(win32::ToUtf16(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const win32::UniqueHandle file(opened);
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return false;
    WriteWithoutWaiting(bytes, win32::kPieceSize, win32::PlainWrites(file.get()));
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace platform
