/*
 * A single-shot timer, restarted by each key press, click or focus gain in the application, ends
 * in Rest(), which the next such event undoes through Wake().
 */
#include "components/widgetset/qt/IdleMode.h"

#include <QApplication>
#include <QEvent>
#include <QPixmapCache>

namespace ws::qt {

IdleMode::IdleMode() : flashTime_(QApplication::cursorFlashTime()) {
  timeout_.setSingleShot(true);
  timeout_.setInterval(kTimeoutMs);
  QObject::connect(&timeout_, &QTimer::timeout, this, [this] { Rest(); });
  qApp->installEventFilter(this);
  timeout_.start();
}

IdleMode::~IdleMode() { qApp->removeEventFilter(this); }

bool IdleMode::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
      Wake();
      break;
    default:
      break;
  }
  // False lets the event travel on to its receiver; true would swallow the user's input.
  return false;
}

void IdleMode::Wake() {
  // Ordinary typing only restarts the timer.
  if (resting_) {
    resting_ = false;
    QApplication::setCursorFlashTime(flashTime_);
  }
  timeout_.start();
}

void IdleMode::Rest() {
  resting_ = true;
  QApplication::setCursorFlashTime(0);
  QPixmapCache::clear();
}

}  // namespace ws::qt
