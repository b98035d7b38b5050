#include "components/widgetset/win32/Win32Native.h"

#include "components/platform/win32/Utf16.h"
#include "components/widgetset/win32/MeasuringContext.h"

namespace ws::win32 {

using platform::win32::ToUtf16;
using platform::win32::ToUtf8;
using platform::win32::UniqueFont;

namespace {

// The face of the system's default GUI font: the font of message boxes.
LOGFONTW MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return font;
  }
  return metrics.lfMessageFont;
}

}  // namespace

std::wstring WindowTextUtf16(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

std::string WindowTextUtf8(HWND window) { return ToUtf8(WindowTextUtf16(window)); }

void SetWindowTextUtf8(HWND window, std::string_view utf8) { SetWindowTextW(window, ToUtf16(utf8).c_str()); }

UniqueFont CreateFontOfHeight(int height) {
  LOGFONTW font = MessageFont();
  font.lfHeight = height;
  font.lfWidth = 0;
  return UniqueFont(CreateFontIndirectW(&font));
}

UniqueFont CreateDefaultFont() {
  const LOGFONTW font = MessageFont();
  return UniqueFont(CreateFontIndirectW(&font));
}

namespace {

Size ExtentIn(HDC context, std::wstring_view text) {
  SIZE extent{};
  GetTextExtentPoint32W(context, text.data(), static_cast<int>(text.size()), &extent);
  return {extent.cx, extent.cy};
}

}  // namespace

Size TextExtent(HWND window, std::wstring_view text) { return ExtentIn(MeasuringContext(window).Handle(), text); }

Size TextExtentIn(HFONT font, std::wstring_view text) { return ExtentIn(FontMeasuringContext(font).Handle(), text); }

int LineHeightIn(HFONT font) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(FontMeasuringContext(font).Handle(), &metrics);
  return metrics.tmHeight;
}

HWND CreateChildWindow(const ChildWindow& child, HWND parent, int id) {
  const Rect& bounds = child.Bounds;
  return CreateWindowExW(child.ExtendedStyle, child.WindowClass, child.Text.c_str(), child.Style, bounds.Left,
                         bounds.Top, bounds.Width, bounds.Height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace ws::win32
