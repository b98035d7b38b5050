#include "components/widgetset/win32/Win32Edit.h"

#include "components/widgetset/win32/Keys.h"
#include "components/widgetset/win32/MeasuringContext.h"

namespace ws::win32 {

namespace {

// The frame of a sunken edit box and the margins inside it, above and below
// the text: twice two pixels each.
constexpr int kVerticalFrame = 8;

}  // namespace

Win32Edit::Win32Edit(HWND parent, int id, ControlEvents& events, Win32WidgetSet& widgetSet)
    : Win32Native(events, widgetSet) {
  AdoptControl(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0, 0, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr));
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
