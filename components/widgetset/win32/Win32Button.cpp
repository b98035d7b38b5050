#include "components/widgetset/win32/Win32Button.h"

#include "components/platform/win32/Utf16.h"
#include "components/widgetset/win32/Keys.h"
#include "components/widgetset/win32/Win32Form.h"

namespace ws::win32 {

using platform::win32::ToUtf16;

namespace {

// An arrow key that moves the focus from a button.
bool IsFocusArrow(const MSG* message) {
  return message != nullptr && message->message == WM_KEYDOWN && ArrowFocusMove(message->wParam).has_value();
}

}  // namespace

Win32Button::Win32Button(Win32Form& form, const ControlState& state, ControlEvents& events, Win32WidgetSet& widgetSet)
    : Win32Native(events, widgetSet) {
  UseFontOf(state);
  CreateOn(form, state.Place,
           {.WindowClass = L"BUTTON",
            .Text = ToUtf16(state.Text),
            .Bounds = state.Bounds,
            .Style = WS_CHILD | WS_VISIBLE | TabStopStyle(state) | BS_PUSHBUTTON,
            .ExtendedStyle = 0});
}

// A button keeps the size it is given.
Size Win32Button::PreferredSize() const {
  RECT bounds{};
  GetWindowRect(Handle(), &bounds);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void Win32Button::NotifyClicked() {
  Deliver([](ControlEvents& target) { target.Clicked(); });
}

// Every click, by the mouse, Space or Enter, arrives as the system's click
// notification at the parent window, which hands it back to the button.
void Win32Button::Click() const {
  SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), BN_CLICKED),
               reinterpret_cast<LPARAM>(Handle()));
}

// A held Enter shows the button pressed, as a held Space does.
void Win32Button::SetEnterDown(bool down) {
  if (enterDown_ == down) return;
  enterDown_ = down;
  SendMessageW(Handle(), BM_SETSTATE, down ? TRUE : FALSE, 0);
}

bool Win32Button::HandleKeyDown(WPARAM key, LPARAM keyData) {
  if (HasModifier()) return false;
  if (key == VK_RETURN) {
    if (!IsRepeat(keyData)) SetEnterDown(true);
    return true;
  }
  const auto direction = ArrowFocusMove(key);
  if (!direction) return false;
  if (auto* form = dynamic_cast<Win32Form*>(FromHandle(GetParent(Handle())))) form->MoveFocus(Handle(), *direction);
  return true;
}

LRESULT Win32Button::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter and the arrow keys stay with the button instead of going to
      // the window's keyboard navigation.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      const LRESULT code = DefaultHandling(message, wParam, lParam);
      if (IsPlainEnter(key)) return code | DLGC_WANTMESSAGE;
      if (IsFocusArrow(key)) return code | DLGC_WANTARROWS;
      return code;
    }
    case WM_KEYDOWN:
      if (HandleKeyDown(wParam, lParam)) return 0;
      break;
    case WM_KEYUP:
      if (wParam == VK_RETURN && enterDown_) {
        SetEnterDown(false);
        Click();
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r') return 0;
      break;
    case WM_KILLFOCUS:
      SetEnterDown(false);
      break;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace ws::win32
