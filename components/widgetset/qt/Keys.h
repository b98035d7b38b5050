#pragma once

#include <QKeyEvent>

namespace ws::qt {

inline bool IsEnterKey(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// Enter or Return, with no modifier besides the keypad's own.
inline bool IsPlainEnter(const QKeyEvent& event) {
  return IsEnterKey(event) && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace ws::qt
