#include "components/widgetset/win32/Win32Edit.h"

#include "components/platform/win32/Utf16.h"
#include "components/widgetset/win32/Keys.h"
#include "components/widgetset/win32/MeasuringContext.h"
#include "components/widgetset/win32/Win32Form.h"

namespace ws::win32 {

using platform::win32::ToUtf16;

namespace {

// The frame of a sunken edit box and the margins inside it, above and below
// the text: twice two pixels each.
constexpr int kVerticalFrame = 8;

}  // namespace

Win32Edit::Win32Edit(Win32Form& form, const ControlState& state, ControlEvents& events, Win32WidgetSet& widgetSet)
    : Win32Native(events, widgetSet) {
  const HFONT font = UseFontOf(state);
  const Rect bounds =
      state.Sizing == SizeRule::AsGiven
          ? state.Bounds
          : Fitted(state.Bounds, state.Sizing, {state.Bounds.Width, LineHeightIn(font) + kVerticalFrame});
  CreateOn(form, state.Place,
           {.WindowClass = L"EDIT",
            .Text = ToUtf16(state.Text),
            .Bounds = bounds,
            .Style = WS_CHILD | WS_VISIBLE | TabStopStyle(state) | ES_LEFT | ES_AUTOHSCROLL,
            .ExtendedStyle = WS_EX_CLIENTEDGE});
  // The system's limit otherwise is 32767 characters.
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

Size Win32Edit::PreferredSize() const {
  RECT bounds{};
  GetWindowRect(Handle(), &bounds);
  TEXTMETRICW metrics{};
  GetTextMetricsW(MeasuringContext(Handle()).Handle(), &metrics);
  return {bounds.right - bounds.left, metrics.tmHeight + kVerticalFrame};
}

void Win32Edit::SelectAll() const { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

LRESULT Win32Edit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter stays with the edit box rather than going to the window.
      const LRESULT code = DefaultHandling(message, wParam, lParam);
      return IsPlainEnter(reinterpret_cast<const MSG*>(lParam)) ? code | DLGC_WANTMESSAGE : code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN && !HasModifier()) {
        SelectAll();
        return 0;
      }
      break;
    case WM_CHAR:
      // The line break Enter types has no place in a one-line box, and the
      // box would beep at it.
      if (wParam == L'\r' || wParam == L'\n') return 0;
      break;
    case WM_LBUTTONDOWN: {
      leftClickFocusing_ = GetFocus() != Handle();
      const LRESULT result = DefaultHandling(message, wParam, lParam);
      selectAllOnRelease_ = leftClickFocusing_ && GetFocus() == Handle();
      leftClickFocusing_ = false;
      return result;
    }
    case WM_LBUTTONUP: {
      const LRESULT result = DefaultHandling(message, wParam, lParam);
      if (selectAllOnRelease_) SelectAll();
      selectAllOnRelease_ = false;
      return result;
    }
    case WM_SETFOCUS: {
      const LRESULT result = DefaultHandling(message, wParam, lParam);
      if (!leftClickFocusing_) SelectAll();
      return result;
    }
    case WM_KILLFOCUS:
      selectAllOnRelease_ = false;
      break;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace ws::win32
