#include "components/widgetset/CommandLine.h"

#include <memory>

#include "components/widgetset/win32/Utf16.h"
#include "components/widgetset/win32/Win32.h"

#include <shellapi.h>

namespace ws {

using win32::ToUtf16;
using win32::ToUtf8;

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  const std::unique_ptr<LPWSTR, decltype(&LocalFree)> arguments(CommandLineToArgvW(GetCommandLineW(), &count),
                                                                &LocalFree);
  std::vector<std::string> result;
  if (!arguments) return result;
  for (int i = 0; i < count; ++i) result.push_back(ToUtf8(arguments.get()[i]));
  return result;
}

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

}  // namespace ws
