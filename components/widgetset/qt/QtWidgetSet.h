#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/widgetset/WidgetSet.h"

class QApplication;

namespace ws::qt {

class AccessibleRoles;
class AccessibleScreenPixels;
class IdleMode;

// The widget set over Qt Widgets.
class QtWidgetSet final : public WidgetSet {
 public:
  QtWidgetSet();
  ~QtWidgetSet() override;

  void AppInit() override;
  void AppProcessMessages() override;
  void AppWaitMessage() override;
  void AppTerminate() override;
  void AppSetIcon(std::span<const std::uint8_t> iconGroup) override;
  int ScreenPixelsPerInch() const override;

  std::unique_ptr<NativeControl> CreateControl(const ControlState& state, ControlEvents& events) override;

  ModalResult MessageBox(std::string_view text, std::string_view caption, MessageBoxFlags flags) override;
  void CancelMouseCapture() override;

 private:
  // QApplication keeps references to argc and argv for its lifetime.
  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
  int argc_ = 0;
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<IdleMode> idleMode_;
  std::unique_ptr<AccessibleRoles> accessibleRoles_;
  std::unique_ptr<AccessibleScreenPixels> accessibleScreenPixels_;
};

}  // namespace ws::qt
