#pragma once

#include "components/widgetset/win32/Win32Native.h"

namespace ws::win32 {

class Win32Form;

// A one-line edit box with no length limit. Enter selects its text; it
// selects all of its text when it gets the focus, except by a left click,
// after which it selects all at the release of that click.
class Win32Edit final : public Win32Native<NativeControl> {
 public:
  Win32Edit(Win32Form& form, const ControlState& state, ControlEvents& events, Win32WidgetSet& widgetSet);

  Size PreferredSize() const override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void SelectAll() const;

  bool leftClickFocusing_ = false;
  bool selectAllOnRelease_ = false;
};

}  // namespace ws::win32
