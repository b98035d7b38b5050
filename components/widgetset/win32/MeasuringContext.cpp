#include "components/widgetset/win32/MeasuringContext.h"

namespace ws::win32 {

namespace {

// A window that was given no font draws with the system's default one.
HGDIOBJ FontOf(HWND window) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  return font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT);
}

}  // namespace

MeasuringContext::MeasuringContext(HWND window)
    : window_(window), context_(GetDC(window)), previousFont_(SelectObject(context_, FontOf(window))) {}

MeasuringContext::~MeasuringContext() {
  SelectObject(context_, previousFont_);
  ReleaseDC(window_, context_);
}

}  // namespace ws::win32
