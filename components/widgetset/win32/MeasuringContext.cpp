#include "components/widgetset/win32/MeasuringContext.h"

namespace ws::win32 {

namespace {

// A window that was given no font draws with the system's default one.
HGDIOBJ FontOf(HWND window) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  return font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT);
}

}  // namespace

MeasuringContext::MeasuringContext(HWND window) : context_(window), font_(context_.Handle(), FontOf(window)) {}

FontMeasuringContext::FontMeasuringContext(HGDIOBJ font)
    : context_(CreateCompatibleDC(nullptr)),
      font_(context_.get(), font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT)) {}

}  // namespace ws::win32
