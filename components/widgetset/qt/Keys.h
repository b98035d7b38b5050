#pragma once

#include <QKeyEvent>

#include <optional>

#include "components/widgetset/FocusMove.h"

namespace ws::qt {

inline bool IsEnterKey(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// Enter or Return, with no modifier besides the keypad's own.
inline bool IsPlainEnter(const QKeyEvent& event) {
  return IsEnterKey(event) && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The key of `event` as the focus rule knows it: Shift+Tab comes as Backtab.
inline NavigationKey NavigationKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return NavigationKey::Tab;
    case Qt::Key_Left:
      return NavigationKey::Left;
    case Qt::Key_Up:
      return NavigationKey::Up;
    case Qt::Key_Right:
      return NavigationKey::Right;
    case Qt::Key_Down:
      return NavigationKey::Down;
    default:
      return NavigationKey::Other;
  }
}

// Where the key of `event` moves the focus (ws::FocusMove). The keypad's
// own modifier, which its arrow keys carry, is no modifier held.
inline std::optional<FocusDirection> FocusMove(const QKeyEvent& event, FocusKeys keys) {
  const Qt::KeyboardModifiers held = event.modifiers();
  return ws::FocusMove(NavigationKeyOf(event),
                       {.Shift = held.testFlag(Qt::ShiftModifier),
                        .Control = held.testFlag(Qt::ControlModifier),
                        .Alt = held.testFlag(Qt::AltModifier),
                        .Meta = held.testFlag(Qt::MetaModifier)},
                       keys);
}

}  // namespace ws::qt
