#pragma once

#include <QObject>
#include <QTimer>

namespace ws::qt {

// Puts the application to rest a few seconds after the last key press or
// click: the text caret stops blinking and stays solid, as desktops do to
// save power, and Qt's pixmap cache is emptied, which stops its periodic
// flush. An idle application then wakes up for nothing. The next key press,
// click or focus change starts the caret blinking again.
class IdleMode final : public QObject {
 public:
  static constexpr int kTimeoutMs = 5000;

  IdleMode();
  ~IdleMode() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Wake();
  void Rest();

  int flashTime_;
  bool resting_ = false;
  QTimer timeout_;
};

}  // namespace ws::qt
