#pragma once

#include <QPushButton>

#include "components/widgetset/qt/QtNative.h"

namespace ws::qt {

// A push button that reports each click once. Besides the mouse and Space,
// Enter clicks it, at its release on the button where it was pressed, and
// the arrow keys move the focus on through the Tab order.
class QtButton final : public QtNative<QPushButton, NativeControl> {
 public:
  QtButton(QWidget* parent, const ControlState& state, ControlEvents& events, WidgetSet& widgetSet);

  void SetText(std::string_view utf8) override { setText(ToQString(utf8)); }
  std::string Text() const override { return ToUtf8(text()); }
  Size PreferredSize() const override { return {sizeHint().width(), sizeHint().height()}; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool enterDown_ = false;
};

}  // namespace ws::qt
