#include "components/widgetset/ProcessOutput.h"

#include <cstdio>
#include <string>

#include "components/widgetset/win32/Utf16.h"
#include "components/widgetset/win32/Win32.h"

namespace ws {

namespace {

void WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    if (WriteFile(file, bytes.data(), chunk, &written, nullptr) == FALSE || written == 0) return;
    bytes.remove_prefix(written);
  }
}

void WriteToHandle(DWORD which, std::FILE* stream, std::string_view bytes) {
  const HANDLE output = GetStdHandle(which);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
  std::fflush(stream);
  WriteAll(output, bytes);
}

}  // namespace

bool AppendToFile(std::string_view path, std::string_view bytes) noexcept {
  try {
    const HANDLE file = CreateFileW(win32::ToUtf16(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    WriteAll(file, bytes);
    CloseHandle(file);
    return true;
  } catch (...) {
    return false;
  }
}

void WriteToStandardOutput(std::string_view bytes) noexcept { WriteToHandle(STD_OUTPUT_HANDLE, stdout, bytes); }

void WriteToStandardError(std::string_view bytes) noexcept { WriteToHandle(STD_ERROR_HANDLE, stderr, bytes); }

}  // namespace ws
