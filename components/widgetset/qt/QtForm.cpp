#include "components/widgetset/qt/QtForm.h"

#include <QCloseEvent>

namespace ws::qt {

QtForm::QtForm(ControlEvents& events, WidgetSet& widgetSet) : QtNative(nullptr, events, widgetSet) {}

void QtForm::SetTabOrder(std::span<NativeControl* const> controls) {
  for (std::size_t i = 1; i < controls.size(); ++i) {
    setTabOrder(dynamic_cast<QWidget*>(controls[i - 1]), dynamic_cast<QWidget*>(controls[i]));
  }
}

void QtForm::Show(NativeControl* focus) {
  // Focusing a control of a hidden window makes it the one that gets the
  // focus when the window is activated.
  if (auto* widget = dynamic_cast<QWidget*>(focus)) widget->setFocus(Qt::ActiveWindowFocusReason);
  show();
  raise();
  activateWindow();
}

void QtForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  Deliver([](ControlEvents& target) { target.CloseRequested(); });
}

}  // namespace ws::qt
