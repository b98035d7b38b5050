#pragma once

#include <memory>

#include "components/platform/win32/Handles.h"
#include "components/widgetset/WidgetSet.h"

namespace ws::win32 {

class ApplicationWindow;

// The widget set over the native Windows controls.
class Win32WidgetSet final : public WidgetSet {
 public:
  Win32WidgetSet();
  ~Win32WidgetSet() override;

  void AppInit() override;
  void AppProcessMessages() override;
  void AppWaitMessage() override;
  void AppTerminate() override;
  void AppSetIcon(std::span<const std::uint8_t> iconGroup) override;
  int ScreenPixelsPerInch() const override;

  std::unique_ptr<NativeForm> CreateForm(ControlEvents& events, std::string_view className) override;
  std::unique_ptr<NativeControl> CreateEdit(NativeControl& parent, ControlEvents& events) override;
  std::unique_ptr<NativeControl> CreateButton(NativeControl& parent, ControlEvents& events) override;
  std::unique_ptr<NativeLabel> CreateLabel(NativeControl& parent, ControlEvents& events) override;

  ModalResult MessageBox(std::string_view text, std::string_view caption, MessageBoxFlags flags) override;
  void CancelMouseCapture() override;

  ApplicationWindow& Application() const;
  HFONT DefaultFont() const { return defaultFont_.get(); }

 private:
  // Hands one message to its window, through the keyboard navigation of
  // the form it belongs to.
  void Dispatch(MSG& message);

  platform::win32::UniqueFont defaultFont_;
  std::unique_ptr<ApplicationWindow> application_;
};

}  // namespace ws::win32
