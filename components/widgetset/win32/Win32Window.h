#pragma once

#include <functional>

#include "components/widgetset/ControlEvents.h"
#include "components/platform/win32/Handles.h"
#include "components/platform/win32/Win32.h"

namespace ws::win32 {

class Win32WidgetSet;

// What every native window of this widget set shares: it owns its window,
// finds itself again from the window's handle, and handles the window's
// messages in a member function. Every message is handled inside the widget
// set's catch-all, so no error ever unwinds through the system's code; an
// error goes to the delivery error handler, or waits for the message loop.
class Win32Window {
 public:
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;
  virtual ~Win32Window();

  HWND Handle() const { return window_.get(); }
  // The object of a window of this widget set; null for any other window.
  static Win32Window* FromHandle(HWND window);

  // The window procedure of this widget set's own window classes. It finds
  // the object from the pointer passed to CreateWindowExW as its
  // creation parameter.
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  Win32Window(ControlEvents& events, Win32WidgetSet& widgetSet);

  // Takes ownership of a control of one of the system's classes, and routes
  // its messages through HandleMessage first (subclassing).
  void AdoptControl(HWND window);
  // Takes ownership of a window of a class of this widget set, whose window
  // procedure is WindowProcedure.
  void AdoptWindow(HWND window);

  // A message for the window; what it does not handle goes to
  // DefaultHandling.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

  // Reports to the component inside the widget set's catch-all.
  void Deliver(const std::function<void(ControlEvents&)>& report);

  Win32WidgetSet& WidgetSet() const { return widgetSet_; }

 private:
  static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR self);
  LRESULT HandleCaught(UINT message, WPARAM wParam, LPARAM lParam);

  ControlEvents& events_;
  Win32WidgetSet& widgetSet_;
  bool subclassed_ = false;
  platform::win32::UniqueWindow window_;
};

}  // namespace ws::win32
