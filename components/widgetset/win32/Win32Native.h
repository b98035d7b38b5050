#pragma once

#include <string>
#include <string_view>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/ControlState.h"
#include "components/widgetset/NativeControl.h"
#include "components/widgetset/win32/Win32WidgetSet.h"
#include "components/widgetset/win32/Win32Window.h"

namespace ws::win32 {

// The window's text: as the system keeps it (UTF-16), or converted to and
// from UTF-8.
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
// The extent of `text` on one line, and the height of a line, in `font`,
// or in the default GUI font for none: measured before the window exists.
Size TextExtentIn(HFONT font, std::wstring_view text);
int LineHeightIn(HFONT font);

// What a control's one CreateWindowExW takes: a window of the system's
// class `WindowClass`, with its text, final bounds and styles.
struct ChildWindow {
  const wchar_t* WindowClass = nullptr;
  std::wstring Text;
  Rect Bounds;
  DWORD Style = 0;
  DWORD ExtendedStyle = 0;
};
HWND CreateChildWindow(const ChildWindow& child, HWND parent, int id);
// The style that makes the system's keyboard navigation stop at a control
// of `state`, or none.
constexpr DWORD TabStopStyle(const ControlState& state) { return state.TabStop ? WS_TABSTOP : 0; }

// A native window that is also the native control of one component: the
// parts every kind of control shares. `Interface` is the widget-set
// interface it implements.
template <class Interface>
class Win32Native : public Win32Window, public Interface {
 public:
  // The system keeps no name for a control; the component keeps its own.
  void SetName(std::string_view) override {}
  void SetBounds(const Rect& bounds) override {
    bounds_ = bounds;
    MoveWindow(Handle(), bounds.Left, bounds.Top, bounds.Width, bounds.Height, OnScreen());
  }
  // Only the widget set moves a control, so it is where it was put last.
  Rect Bounds() const override { return bounds_; }
  void SetText(std::string_view utf8) override { SetWindowTextUtf8(Handle(), utf8); }
  std::string Text() const override { return WindowTextUtf8(Handle()); }
  void SetFontHeight(int height) override {
    font_ = CreateFontOfHeight(height);
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), OnScreen());
  }

 protected:
  Win32Native(ControlEvents& events, Win32WidgetSet& widgetSet) : Win32Window(widgetSet), events_(events) {}

  // The font a control of `state` is made with: its own, or none for the
  // system's default.
  HFONT UseFontOf(const ControlState& state) {
    if (state.FontHeight) font_ = CreateFontOfHeight(*state.FontHeight);
    return font_.get();
  }
  // Makes the control on `form` in one CreateWindowExW, at its final
  // bounds, with its text and styles, and gives it its font while its form
  // is still hidden, so that nothing is drawn twice.
  template <class Form>
  void CreateOn(Form& form, int place, const ChildWindow& child) {
    bounds_ = child.Bounds;
    AdoptControl(CreateChildWindow(child, form.Handle(), Form::ControlId(place)));
    form.AddControl(Handle());
    if (font_) SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }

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
  Rect bounds_;
};

}  // namespace ws::win32
