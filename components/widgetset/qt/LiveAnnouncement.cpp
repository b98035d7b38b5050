#include "components/widgetset/qt/LiveAnnouncement.h"

namespace ws::qt {

LiveAnnouncement::LiveAnnouncement(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("LiveAnnouncement"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
  hide();
}

// The notification appears with the text as its name and hides again: a
// screen reader reads it as it appears, and finds nothing left over later.
void LiveAnnouncement::Announce(const QString& text) {
  setAccessibleName(text);
  show();
  hide();
}

}  // namespace ws::qt
