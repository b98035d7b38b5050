#include "components/widgetset/qt/CaretBlink.h"

#include <QApplication>
#include <QEvent>

namespace ws::qt {

CaretBlink::CaretBlink() : flashTime_(QApplication::cursorFlashTime()) {
  timeout_.setSingleShot(true);
  timeout_.setInterval(kBlinkTimeoutMs);
  QObject::connect(&timeout_, &QTimer::timeout, this, [this] { Stop(); });
  qApp->installEventFilter(this);
  timeout_.start();
}

CaretBlink::~CaretBlink() { qApp->removeEventFilter(this); }

bool CaretBlink::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
      Restart();
      break;
    default:
      break;
  }
  return false;
}

void CaretBlink::Restart() {
  if (!blinking_) {
    blinking_ = true;
    QApplication::setCursorFlashTime(flashTime_);
  }
  timeout_.start();
}

void CaretBlink::Stop() {
  blinking_ = false;
  QApplication::setCursorFlashTime(0);
}

}  // namespace ws::qt
