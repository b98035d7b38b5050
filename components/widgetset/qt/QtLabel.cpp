#include "components/widgetset/qt/QtLabel.h"

namespace ws::qt {

QtLabel::QtLabel(QWidget* parent, ControlEvents& events, WidgetSet& widgetSet) : QtNative(parent, events, widgetSet) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  setMargin(0);
  setIndent(0);
  setFocusPolicy(Qt::NoFocus);
}

void QtLabel::SetFocusControl(NativeControl* control) { setBuddy(dynamic_cast<QWidget*>(control)); }

}  // namespace ws::qt
