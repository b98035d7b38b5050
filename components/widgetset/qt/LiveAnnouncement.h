#pragma once

#include <QString>
#include <QWidget>

namespace ws::qt {

// An invisible, empty child of a window that screen readers are told about
// as a notification: Announce() makes it appear, named after the text, and
// a screen reader says a notification's name when it appears. Orca 43
// speaks neither a label's new text nor Qt's announcement events (Qt 6.8),
// but it does speak this. It takes no room, no pointer and no focus, and
// stays hidden between announcements, so the window looks and reads as
// before.
class LiveAnnouncement final : public QWidget {
 public:
  explicit LiveAnnouncement(QWidget* window);

  void Announce(const QString& text);
};

}  // namespace ws::qt
