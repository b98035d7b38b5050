#include "components/widgetset/qt/QtLabel.h"

namespace ws::qt {

QtLabel::QtLabel(QWidget* parent, const ControlState& state, ControlEvents& events, WidgetSet& widgetSet)
    : QtNative(parent, state, events, widgetSet) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  setMargin(0);
  setIndent(0);
  setFocusPolicy(Qt::NoFocus);
  setText(ToQString(state.Text));
  Place(state);
}

void QtLabel::SetFocusControl(NativeControl* control) { setBuddy(dynamic_cast<QWidget*>(control)); }

// Each new text of a label that names no control is announced once its
// window shows; captions, and texts set before the window shows, are not.
// (The same text again never gets here: the control skips it.)
void QtLabel::SetText(std::string_view utf8) {
  const QString text = ToQString(utf8);
  setText(text);
  if (buddy() != nullptr || !isVisible()) return;
  if (announcement_ == nullptr) announcement_ = new LiveAnnouncement(window());
  announcement_->Announce(text);
}

}  // namespace ws::qt
