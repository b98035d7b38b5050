#pragma once

#include <QObject>
#include <QTimer>

namespace ws::qt {

// Lets the text caret blink only for a while after the last key press or
// click, then keeps it solid, so an idle application wakes up for nothing.
class CaretBlink final : public QObject {
 public:
  static constexpr int kBlinkTimeoutMs = 5000;

  CaretBlink();
  ~CaretBlink() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restart();
  void Stop();

  int flashTime_;
  bool blinking_ = true;
  QTimer timeout_;
};

}  // namespace ws::qt
