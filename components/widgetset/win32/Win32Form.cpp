#include "components/widgetset/win32/Win32Form.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "components/platform/win32/Utf16.h"
#include "components/widgetset/win32/ApplicationWindow.h"
#include "components/widgetset/win32/Win32Button.h"
#include "components/widgetset/win32/Win32Label.h"
#include "components/widgetset/win32/Win32WidgetSet.h"

namespace ws::win32 {

using platform::win32::ToUtf16;

namespace {

// As a dialog's window, it does not clip its controls out of its own
// drawing: with WS_CLIPCHILDREN, showing it makes Wine erase every control
// on its own before the first paint, two requests to its server for each.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExtendedStyle = 0;

// The window's bounds for the client area `bounds`: the frame and title bar
// lie outside it.
RECT OuterBounds(const Rect& bounds) {
  RECT outer{bounds.Left, bounds.Top, bounds.Left + bounds.Width, bounds.Top + bounds.Height};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExtendedStyle);
  return outer;
}

}  // namespace

Win32Form::Win32Form(const wchar_t* windowClass, const ControlState& state, ControlEvents& events,
                     Win32WidgetSet& widgetSet)
    : Win32Native(events, widgetSet) {
  const RECT outer = OuterBounds(state.Bounds);
  AdoptWindow(CreateWindowExW(kExtendedStyle, windowClass, ToUtf16(state.Text).c_str(), kStyle, outer.left, outer.top,
                              outer.right - outer.left, outer.bottom - outer.top, widgetSet.Application().Handle(),
                              nullptr, GetModuleHandleW(nullptr), static_cast<Win32Window*>(this)));
  widgetSet.Application().AddForm(Handle());
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(widgetSet.DefaultFont()), FALSE);
  // A class registered before the application had its icons has none.
  if (GetClassLongPtrW(Handle(), GCLP_HICON) == 0) widgetSet.Application().ApplyIcons(Handle());
}

Win32Form::~Win32Form() { WidgetSet().Application().RemoveForm(Handle()); }

void Win32Form::SetBounds(const Rect& bounds) {
  const RECT outer = OuterBounds(bounds);
  SetWindowPos(Handle(), nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect Win32Form::Bounds() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  POINT origin{0, 0};
  ClientToScreen(Handle(), &origin);
  return {origin.x, origin.y, client.right, client.bottom};
}

Size Win32Form::PreferredSize() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return {client.right, client.bottom};
}

void Win32Form::LinkControls(std::span<NativeControl* const> tabOrder, std::span<const LabelLink> labels) {
  tabOrder_.clear();
  for (NativeControl* control : tabOrder) {
    if (const auto* window = dynamic_cast<Win32Window*>(control)) tabOrder_.push_back(window->Handle());
  }
  if (!MadeInTabOrder()) StackInTabOrder();
  for (const LabelLink& link : labels) {
    auto* label = dynamic_cast<Win32Label*>(link.Label);
    const auto* control = dynamic_cast<const Win32Window*>(link.Control);
    if (label == nullptr) continue;
    label->SetCaptioned(control != nullptr ? control->Handle() : nullptr);
    // Screen readers name a control after the static text right before it.
    if (control != nullptr && !MadeRightBefore(label->Handle(), control->Handle())) label->StandBeforeCaptioned();
  }
}

std::vector<HWND>::const_iterator Win32Form::MadeAt(HWND control) const {
  const auto found = std::ranges::find(stacking_.rbegin(), stacking_.rend(), control);
  return found == stacking_.rend() ? stacking_.end() : std::prev(found.base());
}

bool Win32Form::MadeInTabOrder() const {
  auto previous = stacking_.begin();
  for (const HWND control : tabOrder_) {
    const auto at = MadeAt(control);
    if (at == stacking_.end() || at < previous) return false;
    previous = at;
  }
  return true;
}

void Win32Form::StackInTabOrder() {
  HWND previous = HWND_TOP;
  for (const HWND window : tabOrder_) {
    SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  }
  // The Tab order's controls now stand first, in that order, and the rest
  // after them as they were.
  std::vector<HWND> stacking = tabOrder_;
  for (const HWND control : stacking_) {
    if (std::ranges::find(tabOrder_, control) == tabOrder_.end()) stacking.push_back(control);
  }
  stacking_ = std::move(stacking);
}

bool Win32Form::MadeRightBefore(HWND label, HWND control) const {
  const auto at = MadeAt(control);
  return at != stacking_.begin() && at != stacking_.end() && *std::prev(at) == label;
}

void Win32Form::Show(NativeControl* focus) {
  if (auto* window = dynamic_cast<Win32Window*>(focus)) focusToRestore_ = window->Handle();
  WidgetSet().Application().ShowForForms();
  ShowWindow(Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(Handle());
  SetActiveWindow(Handle());
  if (focusToRestore_ != nullptr) SetFocus(focusToRestore_);
}

void Win32Form::MoveFocus(HWND from, FocusDirection direction) {
  const auto at = std::ranges::find(tabOrder_, from);
  if (at == tabOrder_.end()) return;
  const auto index = static_cast<std::size_t>(at - tabOrder_.begin());
  SetFocus(tabOrder_[NextInTabRing(index, tabOrder_.size(), direction)]);
}

void Win32Form::HandleCommand(WPARAM wParam, LPARAM lParam) {
  // Notifications from controls carry the control's window; the keyboard
  // navigation's IDOK and IDCANCEL (Enter and Esc) carry none and do
  // nothing here, as the window has no default or cancel button.
  if (lParam == 0 || HIWORD(wParam) != BN_CLICKED) return;
  if (auto* button = dynamic_cast<Win32Button*>(FromHandle(reinterpret_cast<HWND>(lParam)))) button->NotifyClicked();
}

void Win32Form::HandleActivation(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(Handle(), focus)) focusToRestore_ = focus;
    return;
  }
  if (focusToRestore_ != nullptr && IsWindow(focusToRestore_) && IsWindowEnabled(Handle())) SetFocus(focusToRestore_);
}

LRESULT Win32Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      HandleCommand(wParam, lParam);
      return 0;
    case WM_CLOSE:
      Deliver([](ControlEvents& target) { target.CloseRequested(); });
      return 0;
    case WM_ACTIVATE:
      HandleActivation(wParam);
      return 0;
    case WM_PARENTNOTIFY:
      // A control that goes leaves the window order.
      if (LOWORD(wParam) == WM_DESTROY) std::erase(stacking_, reinterpret_cast<HWND>(lParam));
      break;
    case WM_SETFOCUS:
      // The window itself takes no keys: the focus goes on to its control.
      if (focusToRestore_ != nullptr && IsWindow(focusToRestore_)) SetFocus(focusToRestore_);
      return 0;
    case WM_SYSCOMMAND:
      // Minimised, the window goes with the application window, which
      // carries the taskbar button.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        WidgetSet().Application().Minimize();
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      // Labels are transparent: the window's own colour shows through.
      if (dynamic_cast<Win32Label*>(FromHandle(reinterpret_cast<HWND>(lParam))) != nullptr) {
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace ws::win32
