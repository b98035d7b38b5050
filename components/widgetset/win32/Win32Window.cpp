#include "components/widgetset/win32/Win32Window.h"

#include <string>

#include "components/platform/win32/ErrorText.h"
#include "components/widgetset/win32/Win32WidgetSet.h"

namespace ws::win32 {

using platform::win32::ErrorText;

Win32Window::Win32Window(Win32WidgetSet& widgetSet) : widgetSet_(widgetSet) {}

Win32Window::~Win32Window() {
  if (!window_) return;
  widgetSet_.UnregisterWindow(Handle());
  // The window's last messages find no object any more and get the
  // system's default handling.
  if (entry_ == Entry::Dialog) {
    SetWindowLongPtrW(Handle(), DWLP_USER, 0);
    return;
  }
  if (entry_ == Entry::Subclass) {
    SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProcedure_));
  }
  SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
}

Win32Window* Win32Window::FromHandle(HWND window) const { return widgetSet_.WindowOf(window); }

void Win32Window::Own(HWND window) {
  window_.reset(window);
  widgetSet_.RegisterWindow(window, *this);
}

void Win32Window::AdoptControl(HWND window) {
  if (window == nullptr) throw EWidgetSetError("Cannot create a control: " + ErrorText(GetLastError()));
  Own(window);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  controlProcedure_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProcedure)));
  // A control whose messages bypass the widget set would take input that
  // never reaches its component; the control goes with the error.
  if (controlProcedure_ == nullptr) throw EWidgetSetError("Cannot route the messages of a control to the widget set");
  entry_ = Entry::Subclass;
}

void Win32Window::AdoptWindow(HWND window) {
  if (window == nullptr) {
    // A window whose creation failed after its first message is gone
    // already.
    if (window_) widgetSet_.UnregisterWindow(window_.release());
    throw EWidgetSetError("Cannot create a window: " + ErrorText(GetLastError()));
  }
  // The procedure took ownership at the window's first message.
  if (window_.get() != window) Own(window);
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT Win32Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (entry_) {
    case Entry::Subclass:
      return CallWindowProcW(controlProcedure_, Handle(), message, wParam, lParam);
    case Entry::Dialog:
      return FALSE;
    case Entry::Window:
      break;
  }
  return DefWindowProcW(Handle(), message, wParam, lParam);
}

void Win32Window::HandleEscapedError() noexcept { widgetSet_.HandleDeliveryError(); }

LRESULT Win32Window::HandleCaught(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  // A window the system destroys on its own, such as a dialog that ended,
  // leaves its handle free for another window.
  if (message == WM_NCDESTROY) widgetSet_.UnregisterWindow(Handle());
  try {
    return HandleMessage(message, wParam, lParam);
  } catch (...) {
    HandleEscapedError();
    return 0;
  }
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // The handle is owned from its first message on, so that messages sent
    // during creation already reach the object.
    self->Own(window);
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleCaught(message, wParam, lParam);
}

INT_PTR CALLBACK Win32Window::DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<Win32Window*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    self->entry_ = Entry::Dialog;
    self->Own(dialog);
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (self == nullptr) return FALSE;
  return self->HandleCaught(message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The object is set before the procedure and stays until the control's
  // own procedure is back in place.
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self->HandleCaught(message, wParam, lParam);
}

}  // namespace ws::win32
