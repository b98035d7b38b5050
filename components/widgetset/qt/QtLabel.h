#pragma once

#include <QLabel>
#include <QPointer>

#include "components/widgetset/qt/LiveAnnouncement.h"
#include "components/widgetset/qt/QtNative.h"

namespace ws::qt {

// A transparent one-line caption in plain text, aligned top-left, that
// never takes the focus. The control it names gets its text as its name
// for screen readers. A label that names no control shows a value the
// program sets, such as a result: screen readers are told each new text
// it gets once its window shows.
class QtLabel final : public QtNative<QLabel, NativeLabel> {
 public:
  QtLabel(QWidget* parent, const ControlState& state, ControlEvents& events, WidgetSet& widgetSet);

  void SetText(std::string_view utf8) override;
  std::string Text() const override { return ToUtf8(text()); }
  Size PreferredSize() const override { return {sizeHint().width(), sizeHint().height()}; }
  void SetFocusControl(NativeControl* control) override;

 private:
  // Made at the first text to announce, so that start-up pays nothing for
  // it; owned by the window, which may outlive the label.
  QPointer<LiveAnnouncement> announcement_;
};

}  // namespace ws::qt
