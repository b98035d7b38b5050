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

}  // namespace ws::qt
