#include "components/widgetset/win32/Win32Label.h"

#include <utility>

#include "components/platform/win32/Utf16.h"
#include "components/widgetset/win32/Win32Form.h"

namespace ws::win32 {

using platform::win32::ToUtf16;

Win32Label::Win32Label(Win32Form& form, const ControlState& state, ControlEvents& events, Win32WidgetSet& widgetSet)
    : Win32Native(events, widgetSet) {
  const HFONT font = UseFontOf(state);
  std::wstring text = ToUtf16(state.Text);
  const Rect bounds =
      state.Sizing == SizeRule::AsGiven ? state.Bounds : Fitted(state.Bounds, state.Sizing, TextExtentIn(font, text));
  // No prefix: an ampersand in a caption is shown as it is.
  CreateOn(form, state.Place,
           {.WindowClass = L"STATIC",
            .Text = std::move(text),
            .Bounds = bounds,
            .Style = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
            .ExtendedStyle = 0});
}

void Win32Label::SetFocusControl(NativeControl* control) {
  const auto* window = dynamic_cast<Win32Window*>(control);
  captioned_ = window != nullptr ? window->Handle() : nullptr;
  StandBeforeCaptioned();
}

void Win32Label::StandBeforeCaptioned() const {
  if (captioned_ == nullptr) return;
  const HWND before = GetWindow(captioned_, GW_HWNDPREV);
  if (before == Handle()) return;
  SetWindowPos(Handle(), before != nullptr ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Each new text of a label that names no control is announced once its
// window shows; captions, and texts set before the window shows, are not.
// (The same text again never gets here: the control skips it.)
void Win32Label::SetText(std::string_view utf8) {
  const bool announce = captioned_ == nullptr && OnScreen();
  Win32Native::SetText(utf8);
  if (!announce) return;
  if (liveRegion_ == nullptr) liveRegion_ = std::make_unique<LiveRegion>(Handle());
  liveRegion_->Announce();
}

Size Win32Label::PreferredSize() const { return TextExtent(Handle(), ToUtf16(Text())); }

}  // namespace ws::win32
