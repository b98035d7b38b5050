#pragma once

#include "components/platform/win32/Win32.h"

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

// A key-down message that repeats a key already held.
inline bool IsRepeat(LPARAM keyData) { return (keyData & (LPARAM{1} << 30)) != 0; }

}  // namespace ws::win32
