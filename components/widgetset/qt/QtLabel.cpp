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

// The same text again says nothing new, and the captions set while the form
// is built, before its window shows, are not announced.
void QtLabel::SetText(std::string_view utf8) {
  const QString text = ToQString(utf8);
  if (text == this->text()) return;
  setText(text);
  if (buddy() != nullptr || !isVisible()) return;
  if (announcement_ == nullptr) announcement_ = new LiveAnnouncement(window());
  announcement_->Announce(text);
}

}  // namespace ws::qt
