#pragma once

#include <QLabel>

#include "components/widgetset/qt/QtNative.h"

namespace ws::qt {

// A transparent one-line caption in plain text, aligned top-left, that
// never takes the focus. The control it names gets its text as its name
// for screen readers.
class QtLabel final : public QtNative<QLabel, NativeLabel> {
 public:
  QtLabel(QWidget* parent, const ControlState& state, ControlEvents& events, WidgetSet& widgetSet);

  void SetText(std::string_view utf8) override { setText(ToQString(utf8)); }
  std::string Text() const override { return ToUtf8(text()); }
  Size PreferredSize() const override { return {sizeHint().width(), sizeHint().height()}; }
  void SetFocusControl(NativeControl* control) override;
};

}  // namespace ws::qt
