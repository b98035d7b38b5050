/*
 * Makes a plain Enter act in two steps: keyPressEvent shows the button down, and keyReleaseEvent
 * clicks it unless focusOutEvent has cancelled the press. The clicked signal then reports it, as
 * for the mouse.
 */
#include "components/widgetset/qt/QtButton.h"

#include <QKeyEvent>

#include "components/widgetset/qt/Keys.h"

namespace ws::qt {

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
    // Repeats of a held Enter are swallowed, so holding it gives one click.
    if (!event->isAutoRepeat()) {
      enterDown_ = true;
      setDown(true);
    }
    event->accept();
    return;
  }
  if (const auto direction = FocusMove(*event, FocusKeys::TabAndArrows)) {
    focusNextPrevChild(*direction == FocusDirection::Forward);
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void QtButton::keyReleaseEvent(QKeyEvent* event) {
  // Modifiers are not checked here: Shift pressed while Enter is held must not leave the button
  // stuck down.
  if (IsEnterKey(*event) && enterDown_ && !event->isAutoRepeat()) {
    // Cleared before click(), whose handler may move the focus and so run focusOutEvent.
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
