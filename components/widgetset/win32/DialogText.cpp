#include "components/widgetset/win32/DialogText.h"

#include "components/platform/win32/Utf16.h"
#include "components/widgetset/LineBreaks.h"

namespace ws::win32 {

using platform::win32::ToUtf16;

std::wstring DialogText(std::string_view text) { return ToUtf16(WithLineBreaks(text, "\r\n")); }

}  // namespace ws::win32
