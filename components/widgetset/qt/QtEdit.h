#pragma once

#include <QLineEdit>

#include "components/widgetset/qt/QtNative.h"

namespace ws::qt {

// A one-line edit box with no length limit. Enter selects its text; it
// selects all of its text when it gets the focus, except by a left click,
// after which it selects all at the release of that click.
class QtEdit final : public QtNative<QLineEdit, NativeControl> {
 public:
  QtEdit(QWidget* parent, const ControlState& state, ControlEvents& events, WidgetSet& widgetSet);

  void SetText(std::string_view utf8) override { setText(ToQString(utf8)); }
  std::string Text() const override { return ToUtf8(text()); }
  Size PreferredSize() const override { return {width(), sizeHint().height()}; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool selectAllOnRelease_ = false;
};

}  // namespace ws::qt
