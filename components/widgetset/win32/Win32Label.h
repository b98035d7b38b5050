#pragma once

#include <memory>

#include "components/widgetset/win32/LiveRegion.h"
#include "components/widgetset/win32/Win32Native.h"

namespace ws::win32 {

class Win32Form;

// A transparent one-line caption in plain text, aligned top-left, that
// never wraps and never takes the focus. A label that names no control
// shows a value the program sets, such as a result: screen readers are told
// each new text it gets once its window shows (a live region).
class Win32Label final : public Win32Native<NativeLabel> {
 public:
  Win32Label(Win32Form& form, const ControlState& state, ControlEvents& events, Win32WidgetSet& widgetSet);

  Size PreferredSize() const override;
  void SetText(std::string_view utf8) override;
  // Screen readers name a control after the static text right before it in
  // the window order, so the label moves there.
  void SetFocusControl(NativeControl* control) override;
  // Names `control` as made: right before it in the window order already.
  void SetCaptioned(HWND control) { captioned_ = control; }
  // Stands directly before the control it names, if any, in the window
  // order. Statics are no tab stops, so the Tab order stays as it is.
  void StandBeforeCaptioned() const;

 private:
  HWND captioned_ = nullptr;
  // Made at the first text to announce, so that start-up pays nothing for
  // it.
  std::unique_ptr<LiveRegion> liveRegion_;
};

}  // namespace ws::win32
