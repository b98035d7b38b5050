#include "components/widgetset/qt/QtForm.h"

#include <QCloseEvent>

namespace ws::qt {

QtForm::QtForm(const ControlState& state, ControlEvents& events, WidgetSet& widgetSet)
    : QtNative(nullptr, state, events, widgetSet) {
  setWindowTitle(ToQString(state.Text));
  Place(state);
}

void QtForm::LinkControls(std::span<NativeControl* const> tabOrder, std::span<const LabelLink> labels) {
  for (std::size_t i = 1; i < tabOrder.size(); ++i) {
    setTabOrder(dynamic_cast<QWidget*>(tabOrder[i - 1]), dynamic_cast<QWidget*>(tabOrder[i]));
  }
  for (const LabelLink& link : labels) link.Label->SetFocusControl(link.Control);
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
