/*
 * Selects the whole text on Enter and on gaining the focus; for a left click, focusInEvent only
 * sets selectAllOnRelease_ and mouseReleaseEvent does the selecting.
 */
#include "components/widgetset/qt/QtEdit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <limits>

#include "components/widgetset/qt/Keys.h"

namespace ws::qt {

QtEdit::QtEdit(QWidget* parent, const ControlState& state, ControlEvents& events, WidgetSet& widgetSet)
    : QtNative(parent, state, events, widgetSet) {
  // Qt limits edit boxes to 32767 characters unless told otherwise.
  setMaxLength(std::numeric_limits<int>::max());
  setText(ToQString(state.Text));
  Place(state);
}

void QtEdit::keyPressEvent(QKeyEvent* event) {
  if (IsPlainEnter(*event)) {
    selectAll();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void QtEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The focus arrives before the press itself is handled, and that press would place the cursor
  // and drop a selection made now.
  const bool byLeftClick =
      event->reason() == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
  if (byLeftClick) {
    selectAllOnRelease_ = true;
  } else {
    selectAll();
  }
}

void QtEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (selectAllOnRelease_ && event->button() == Qt::LeftButton) {
    // One use per focus gain: later clicks place the cursor or drag a selection as usual.
    selectAllOnRelease_ = false;
    selectAll();
  }
}

}  // namespace ws::qt
