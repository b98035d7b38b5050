#include "components/platform/win32/ErrorText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <string_view>

#include "components/platform/win32/Utf16.h"

namespace platform::win32 {

namespace {

// The system's codes in decimal, HRESULTs (with the severity or facility
// bits set) in eight upper-case hexadecimal digits. Written out rather than
// printed with snprintf, whose formatter would be a tenth of the program.
std::string Number(DWORD code) {
  const bool hresult = code > 0xFFFF;
  char text[16];
  std::string digits(text, std::to_chars(std::begin(text), std::end(text), code, hresult ? 16 : 10).ptr);
  if (!hresult) return digits;
  std::ranges::transform(digits, digits.begin(),
                         [](char digit) { return static_cast<char>(std::toupper(static_cast<unsigned char>(digit))); });
  return "0x" + std::string(8 - digits.size(), '0') + digits;
}

// The system's text for `code`, without the line break and the full stop
// that end it; empty when there is none.
std::wstring SystemText(DWORD code) {
  wchar_t buffer[512];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
  std::wstring_view text(buffer, length);
  while (!text.empty() &&
         (text.back() == L'\r' || text.back() == L'\n' || text.back() == L'.' || text.back() == L' ')) {
    text.remove_suffix(1);
  }
  return std::wstring(text);
}

}  // namespace

std::string ErrorText(DWORD code) {
  std::string text = "error " + Number(code);
  if (const std::wstring system = SystemText(code); !system.empty()) text += " (" + ToUtf8(system) + ")";
  return text;
}

}  // namespace platform::win32
