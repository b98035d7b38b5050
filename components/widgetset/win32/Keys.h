#pragma once

#include <optional>

#include "components/platform/win32/Win32.h"
#include "components/widgetset/FocusMove.h"

namespace ws::win32 {

inline bool IsKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Shift, Ctrl or Alt is held.
inline bool HasModifier() { return IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU); }

// A key message of Enter, or the character it types, with no modifier.
inline bool IsPlainEnter(const MSG* message) {
  if (message == nullptr || HasModifier()) return false;
  switch (message->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      return message->wParam == VK_RETURN;
    case WM_CHAR:
      return message->wParam == L'\r';
    default:
      return false;
  }
}

// The modifier keys held now.
inline HeldModifiers HeldNow() {
  return {.Shift = IsKeyDown(VK_SHIFT),
          .Control = IsKeyDown(VK_CONTROL),
          .Alt = IsKeyDown(VK_MENU),
          .Meta = IsKeyDown(VK_LWIN) || IsKeyDown(VK_RWIN)};
}

// The virtual key `key` as the focus rule knows it.
inline NavigationKey NavigationKeyOf(WPARAM key) {
  switch (key) {
    case VK_TAB:
      return NavigationKey::Tab;
    case VK_LEFT:
      return NavigationKey::Left;
    case VK_UP:
      return NavigationKey::Up;
    case VK_RIGHT:
      return NavigationKey::Right;
    case VK_DOWN:
      return NavigationKey::Down;
    default:
      return NavigationKey::Other;
  }
}

// Where an arrow key moves the focus from a button (ws::FocusMove). Tab is
// left to the window's own keyboard navigation.
inline std::optional<FocusDirection> ArrowFocusMove(WPARAM key) {
  const NavigationKey navigation = NavigationKeyOf(key);
  if (navigation == NavigationKey::Tab) return std::nullopt;
  return FocusMove(navigation, HeldNow(), FocusKeys::TabAndArrows);
}

// A key-down message that repeats a key already held.
inline bool IsRepeat(LPARAM keyData) { return (keyData & (LPARAM{1} << 30)) != 0; }

}  // namespace ws::win32
