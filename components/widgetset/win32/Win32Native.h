#pragma once

#include <string>
#include <string_view>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/NativeControl.h"
#include "components/widgetset/win32/Win32WidgetSet.h"
#include "components/widgetset/win32/Win32Window.h"

namespace ws::win32 {

// The window's text: as the system keeps it (UTF-16), or converted to and
// from UTF-8. Setting the text the window has already changes nothing.
std::wstring WindowTextUtf16(HWND window);
std::string WindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view utf8);
// A font of the default face with the character height `height` (negative)
// or cell height (positive) in pixels.
platform::win32::UniqueFont CreateFontOfHeight(int height);
// The system's default GUI font, the font of message boxes.
platform::win32::UniqueFont CreateDefaultFont();
// The extent of `text` on one line in the window's current font.
Size TextExtent(HWND window, std::wstring_view text);

// A native window that is also the native control of one component: the
// parts every kind of control shares. `Interface` is the widget-set
// interface it implements.
template <class Interface>
class Win32Native : public Win32Window, public Interface {
 public:
  // The system keeps no name for a control; the component keeps its own.
  void SetName(std::string_view) override {}
  void SetBounds(const Rect& bounds) override {
    MoveWindow(Handle(), bounds.Left, bounds.Top, bounds.Width, bounds.Height, OnScreen());
  }
  void SetText(std::string_view utf8) override { SetWindowTextUtf8(Handle(), utf8); }
  std::string Text() const override { return WindowTextUtf8(Handle()); }
  void SetFontHeight(int height) override {
    font_ = CreateFontOfHeight(height);
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), OnScreen());
  }

 protected:
  Win32Native(ControlEvents& events, Win32WidgetSet& widgetSet) : Win32Window(widgetSet), events_(events) {}

  // Whether the window and every window around it are shown. Until then a
  // change needs no redraw, which under Wine costs round trips to its
  // server: showing the form draws everything once. The system answers
  // from the process's own window data.
  bool OnScreen() const { return IsWindowVisible(Handle()) != FALSE; }

  // Reports an event to the component inside the widget set's catch-all:
  // `report` is called with the component's events.
  template <class Report>
  void Deliver(Report&& report) {
    WidgetSet().DeliverMessage([&] { report(events_); });
  }

 private:
  ControlEvents& events_;
  platform::win32::UniqueFont font_;
};

}  // namespace ws::win32
