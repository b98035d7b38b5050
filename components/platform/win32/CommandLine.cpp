#include "components/platform/CommandLine.h"

#include "components/platform/WindowsCommandLine.h"
#include "components/platform/win32/Utf16.h"
#include "components/platform/win32/Win32.h"

namespace platform {

using win32::ToUtf16;
using win32::ToUtf8;

// Split here rather than by the shell's CommandLineToArgvW: the shell's
// library, and the two it needs, would load at every start.
std::vector<std::string> CommandLineArguments() { return SplitWindowsCommandLine(ToUtf8(GetCommandLineW())); }

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return ToUtf8(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string EnvironmentVariable(std::string_view name) {
  const std::wstring wideName = ToUtf16(name);
  std::wstring value(64, L'\0');
  for (;;) {
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return {};
    if (length < value.size()) {
      value.resize(length);
      return ToUtf8(value);
    }
    // Too small: the length is the size needed, with the terminating NUL.
    value.resize(length);
  }
}

}  // namespace platform
