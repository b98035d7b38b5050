#pragma once

#include "components/widgetset/win32/Win32Native.h"

namespace ws::win32 {

class Win32Form;

// A push button that reports each click once. Besides the mouse and Space,
// Enter clicks it, at its release on the button where it was pressed, and
// the arrow keys move the focus on through the Tab order.
class Win32Button final : public Win32Native<NativeControl> {
 public:
  Win32Button(Win32Form& form, const ControlState& state, ControlEvents& events, Win32WidgetSet& widgetSet);

  Size PreferredSize() const override;

  // The system's click notification for this button arrived.
  void NotifyClicked();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Click() const;
  bool HandleKeyDown(WPARAM key, LPARAM keyData);
  void SetEnterDown(bool down);

  bool enterDown_ = false;
};

}  // namespace ws::win32
