#pragma once

#include "components/widgetset/win32/Win32Native.h"

namespace ws::win32 {

// A transparent one-line caption in plain text, aligned top-left, that
// never wraps and never takes the focus.
class Win32Label final : public Win32Native<NativeLabel> {
 public:
  Win32Label(HWND parent, int id, ControlEvents& events, Win32WidgetSet& widgetSet);

  Size PreferredSize() const override;
  // Windows names a control for screen readers from the label before it;
  // the component's association changes nothing here.
  void SetFocusControl(NativeControl*) override {}
};

}  // namespace ws::win32
