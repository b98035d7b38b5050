#include "components/widgetset/win32/DialogText.h"

#include "components/widgetset/win32/Utf16.h"

namespace ws::win32 {

std::wstring WithCrLf(std::wstring_view text) {
  std::wstring result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c != L'\r' && c != L'\n') {
      result += c;
      continue;
    }
    result += L"\r\n";
    const wchar_t partner = c == L'\r' ? L'\n' : L'\r';
    if (i + 1 < text.size() && text[i + 1] == partner) ++i;
  }
  return result;
}

std::wstring DialogTitle(std::string_view caption) { return caption.empty() ? L"Error" : ToUtf16(caption); }

}  // namespace ws::win32
