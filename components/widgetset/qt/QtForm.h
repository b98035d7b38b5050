#pragma once

#include <QWidget>

#include "components/widgetset/qt/QtNative.h"

namespace ws::qt {

// A sizeable top-level window placed by its client area. A request to
// close it goes to its component, which decides; the window itself stays.
class QtForm final : public QtNative<QWidget, NativeForm> {
 public:
  QtForm(const ControlState& state, ControlEvents& events, WidgetSet& widgetSet);

  void SetText(std::string_view utf8) override { setWindowTitle(ToQString(utf8)); }
  std::string Text() const override { return ToUtf8(windowTitle()); }
  Size PreferredSize() const override { return {width(), height()}; }
  void LinkControls(std::span<NativeControl* const> tabOrder, std::span<const LabelLink> labels) override;
  void Show(NativeControl* focus) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace ws::qt
