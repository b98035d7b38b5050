#pragma once

#include <memory>
#include <string_view>

#include "components/widgetset/tests/MadeControls.h"
#include "components/widgetset/win32/Win32WidgetSet.h"
#include "components/widgetset/win32/Win32Window.h"

namespace ws::win32 {

// The window of a control or form of the Win32 widget set.
inline HWND NativeHandle(const NativeControl& control) { return dynamic_cast<const Win32Window&>(control).Handle(); }

// What most tests of the Win32 widget set start from: the widget set,
// started, and one hidden form of the window class `formClass`, whose
// events, and those of the controls made with `events`, go nowhere. The
// form goes before the widget set, and a test's own controls, members of a
// class derived from this one, before the form.
struct WidgetSetWithForm {
  explicit WidgetSetWithForm(std::string_view formClass, const Rect& bounds = {}, std::string_view text = {}) {
    widgetSet.AppInit();
    form = MakeForm(widgetSet, events, formClass, bounds, text);
  }

  NoEvents events;
  Win32WidgetSet widgetSet;
  std::unique_ptr<NativeForm> form;
};

}  // namespace ws::win32
