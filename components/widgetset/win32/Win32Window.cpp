#include "components/widgetset/win32/Win32Window.h"

#include <string>

#include "components/widgetset/win32/Win32WidgetSet.h"

#include <commctrl.h>

namespace ws::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

Win32Window::Win32Window(ControlEvents& events, Win32WidgetSet& widgetSet)
    : events_(events), widgetSet_(widgetSet) {}

Win32Window::~Win32Window() {
  if (!window_) return;
  // The window's last messages find no object any more and get the
  // system's default handling.
  SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
  if (subclassed_) RemoveWindowSubclass(Handle(), &SubclassProcedure, kSubclassId);
}

Win32Window* Win32Window::FromHandle(HWND window) {
  if (window == nullptr) return nullptr;
  const auto procedure = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
  // Standard controls keep their user data free, and this widget set's own
  // classes store the object there.
  if (procedure != &WindowProcedure && GetWindowSubclass(window, &SubclassProcedure, kSubclassId, nullptr) == FALSE) {
    return nullptr;
  }
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Window::AdoptControl(HWND window) {
  if (window == nullptr) throw EWidgetSetError("Cannot create a control: error " + std::to_string(GetLastError()));
  window_.reset(window);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  subclassed_ = SetWindowSubclass(window, &SubclassProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

void Win32Window::AdoptWindow(HWND window) {
  if (window == nullptr) {
    // A window whose creation failed after its first message is gone
    // already.
    static_cast<void>(window_.release());
    throw EWidgetSetError("Cannot create a window: error " + std::to_string(GetLastError()));
  }
  // The window procedure took ownership at the window's first message.
  if (window_.get() != window) window_.reset(window);
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT Win32Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return subclassed_ ? DefSubclassProc(Handle(), message, wParam, lParam)
                     : DefWindowProcW(Handle(), message, wParam, lParam);
}

void Win32Window::Deliver(const std::function<void(ControlEvents&)>& report) {
  widgetSet_.DeliverMessage([&] { report(events_); });
}

LRESULT Win32Window::HandleCaught(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  widgetSet_.DeliverMessage([&] { result = HandleMessage(message, wParam, lParam); });
  return result;
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // The handle is owned from its first message on, so that messages sent
    // during creation already reach the object.
    self->window_.reset(window);
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleCaught(message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR self) {
  if (self == 0) return DefSubclassProc(window, message, wParam, lParam);
  return reinterpret_cast<Win32Window*>(self)->HandleCaught(message, wParam, lParam);
}

}  // namespace ws::win32
