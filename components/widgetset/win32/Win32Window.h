#pragma once

#include "components/platform/win32/Handles.h"
#include "components/platform/win32/Win32.h"

namespace ws::win32 {

class Win32WidgetSet;

// What every native window of this widget set shares: it owns its window,
// finds itself again from the window's handle, and handles the window's
// messages in a member function. Every window class, subclassed control and
// dialog of this widget set enters through one of the procedures below and
// one catch-all, so no error ever unwinds through the system's code; an
// error goes where HandleEscapedError sends it.
class Win32Window {
 public:
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;
  virtual ~Win32Window();

  HWND Handle() const { return window_.get(); }

  // The window procedure of this widget set's own window classes. It finds
  // the object from the pointer passed to CreateWindowExW as its
  // creation parameter.
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The dialog procedure of this widget set's dialogs. It finds the object
  // from the pointer passed to the dialog's creation as its parameter,
  // which arrives with WM_INITDIALOG.
  static INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  explicit Win32Window(Win32WidgetSet& widgetSet);

  // Takes ownership of a control of one of the system's classes, and routes
  // its messages through HandleMessage first (subclassing): the control's
  // window procedure becomes ControlProcedure, which hands on what
  // HandleMessage leaves to the control's own procedure.
  void AdoptControl(HWND window);
  // Takes ownership of a window of a class of this widget set, whose window
  // procedure is WindowProcedure, or of a dialog whose dialog procedure is
  // DialogProcedure.
  void AdoptWindow(HWND window);

  // A message for the window; what it does not handle goes to
  // DefaultHandling.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The system's handling: the control's own for a subclassed control, the
  // default window procedure for a window, and for a dialog FALSE, which
  // leaves the message to the system's dialog code.
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);
  // Runs inside the catch when an error escapes HandleMessage: by default
  // the error goes to the widget set's delivery error handler.
  virtual void HandleEscapedError() noexcept;

  Win32WidgetSet& WidgetSet() const { return widgetSet_; }
  // The object of a window of this widget set's own classes, of a
  // subclassed control or of a dialog; null for any other window.
  Win32Window* FromHandle(HWND window) const;

 private:
  enum class Entry { Window, Subclass, Dialog };

  // Owns the window from now on and makes it known to the widget set.
  void Own(HWND window);

  // The window procedure of a subclassed control. It finds the object from
  // the window's user data, which Wine keeps in the process, where the
  // common controls' subclassing looks up a window property, a round trip
  // to Wine's server, for every message.
  static LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The one catch-all every message of every window goes through.
  LRESULT HandleCaught(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

  Win32WidgetSet& widgetSet_;
  Entry entry_ = Entry::Window;
  // A subclassed control's own window procedure.
  WNDPROC controlProcedure_ = nullptr;
  platform::win32::UniqueWindow window_;
};

}  // namespace ws::win32
