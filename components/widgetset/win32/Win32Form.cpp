#include "components/widgetset/win32/Win32Form.h"

#include <algorithm>

#include "components/widgetset/win32/ApplicationWindow.h"
#include "components/widgetset/win32/Win32Button.h"
#include "components/widgetset/win32/Win32Label.h"
#include "components/widgetset/win32/Win32WidgetSet.h"

namespace ws::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = 0;

}  // namespace

Win32Form::Win32Form(const wchar_t* windowClass, ControlEvents& events, Win32WidgetSet& widgetSet)
    : Win32Native(events, widgetSet) {
  AdoptWindow(CreateWindowExW(kExtendedStyle, windowClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, widgetSet.Application().Handle(), nullptr, GetModuleHandleW(nullptr),
                              static_cast<Win32Window*>(this)));
  widgetSet.Application().AddForm(Handle());
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(widgetSet.DefaultFont()), FALSE);
  widgetSet.Application().ApplyIcons(Handle());
}

Win32Form::~Win32Form() { WidgetSet().Application().RemoveForm(Handle()); }

void Win32Form::SetBounds(const Rect& bounds) {
  // The bounds are the client area's; the frame and title bar lie outside.
  RECT outer{bounds.Left, bounds.Top, bounds.Left + bounds.Width, bounds.Top + bounds.Height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
  SetWindowPos(Handle(), nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

Size Win32Form::PreferredSize() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return {client.right, client.bottom};
}

void Win32Form::SetTabOrder(std::span<NativeControl* const> controls) {
  tabOrder_.clear();
  for (NativeControl* control : controls) {
    if (const auto* window = dynamic_cast<Win32Window*>(control)) tabOrder_.push_back(window->Handle());
  }
  // The system's keyboard navigation visits controls in their stacking
  // order, so that order becomes the Tab order. Controls already stacked in
  // it, as a stored form creates them, stay where they are: each move is a
  // round trip to the window server with messages of its own.
  if (!StackedInTabOrder()) {
    HWND previous = HWND_TOP;
    for (const HWND window : tabOrder_) {
      SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      previous = window;
    }
  }
  StackLabelsBeforeTheirControls();
}

bool Win32Form::StackedInTabOrder() const {
  auto next = tabOrder_.begin();
  for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr && next != tabOrder_.end();
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == *next) {
      ++next;
    } else if (std::ranges::find(next, tabOrder_.end(), child) != tabOrder_.end()) {
      return false;
    }
  }
  return next == tabOrder_.end();
}

void Win32Form::StackLabelsBeforeTheirControls() const {
  std::vector<const Win32Label*> labels;
  for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (const auto* label = dynamic_cast<const Win32Label*>(FromHandle(child))) labels.push_back(label);
  }
  for (const Win32Label* label : labels) label->StandBeforeCaptioned();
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
  const std::size_t count = tabOrder_.size();
  const std::size_t next = direction == FocusDirection::Forward ? (index + 1) % count : (index + count - 1) % count;
  SetFocus(tabOrder_[next]);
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
