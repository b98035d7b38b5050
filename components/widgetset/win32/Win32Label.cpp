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

Size Win32Label::PreferredSize() const { return TextExtent(Handle(), ToUtf16(Text())); }

}  // namespace ws::win32
