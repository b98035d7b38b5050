#include "components/widgetset/qt/QtButton.h"

#include <QKeyEvent>

#include "components/widgetset/qt/Keys.h"

namespace ws::qt {

namespace {

// +1 for the keys that move the focus forward, -1 backward, 0 for others.
int FocusStep(const QKeyEvent& event) {
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
  switch (event.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      return 1;
    case Qt::Key_Left:
    case Qt::Key_Up:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

QtButton::QtButton(QWidget* parent, const ControlState& state, ControlEvents& events, WidgetSet& widgetSet)
    : QtNative(parent, state, events, widgetSet) {
  setText(ToQString(state.Text));
  Place(state);
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QAbstractButton::clicked, this, [this] { Deliver([](ControlEvents& target) { target.Clicked(); }); });
}

void QtButton::keyPressEvent(QKeyEvent* event) {
  if (IsPlainEnter(*event)) {
    if (!event->isAutoRepeat()) {
      enterDown_ = true;
      setDown(true);
    }
    event->accept();
    return;
  }
  if (const int step = FocusStep(*event); step != 0) {
    focusNextPrevChild(step > 0);
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void QtButton::keyReleaseEvent(QKeyEvent* event) {
  if (IsEnterKey(*event) && enterDown_ && !event->isAutoRepeat()) {
    enterDown_ = false;
    setDown(false);
    click();
    event->accept();
    return;
  }
  QPushButton::keyReleaseEvent(event);
}

void QtButton::focusOutEvent(QFocusEvent* event) {
  // Enter pressed here and released elsewhere clicks nothing.
  if (enterDown_) {
    enterDown_ = false;
    setDown(false);
  }
  QPushButton::focusOutEvent(event);
}

}  // namespace ws::qt
