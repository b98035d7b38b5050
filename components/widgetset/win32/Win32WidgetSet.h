#pragma once

#include <memory>
#include <unordered_map>

#include "components/platform/win32/Handles.h"
#include "components/widgetset/WidgetSet.h"

namespace ws::win32 {

class ApplicationWindow;
class Win32Form;
class Win32Window;

// The widget set over the native Windows controls.
class Win32WidgetSet final : public WidgetSet {
 public:
  Win32WidgetSet();
  ~Win32WidgetSet() override;

  void AppInit() override;
  void AppProcessMessages() override;
  void AppProcessMessagesBeforeWait() override;
  void AppWaitMessage() override;
  void AppTerminate() override;
  void AppSetIcon(std::span<const std::uint8_t> iconGroup) override;
  int ScreenPixelsPerInch() const override;

  std::unique_ptr<NativeControl> CreateControl(const ControlState& state, ControlEvents& events) override;

  ModalResult MessageBox(std::string_view text, std::string_view caption, MessageBoxFlags flags) override;
  void CancelMouseCapture() override;

  ApplicationWindow& Application() const;
  HFONT DefaultFont() const { return defaultFont_.get(); }

  // The object of each window of this widget set's own classes, subclassed
  // control and dialog, by handle. Finding it here asks the system nothing:
  // the handles of other windows, whose properties Wine would fetch from its
  // server, are simply not found.
  void RegisterWindow(HWND window, Win32Window& object) { windows_[window] = &object; }
  void UnregisterWindow(HWND window) { windows_.erase(window); }
  Win32Window* WindowOf(HWND window) const;

 private:
  // The top-level window `message` is for, when it is one of this widget
  // set's forms.
  Win32Form* FormOf(const MSG& message) const;
  // Hands one message to its window, through the keyboard navigation of
  // the form it belongs to.
  void Dispatch(MSG& message);

  platform::win32::UniqueFont defaultFont_;
  std::unordered_map<HWND, Win32Window*> windows_;
  std::unique_ptr<ApplicationWindow> application_;
};

}  // namespace ws::win32
