#pragma once

#include <memory>
#include <type_traits>

#include "components/platform/win32/Win32.h"

namespace platform::win32 {

// Owners of the system's handles: each frees its handle with the function
// that belongs to its kind.
struct HandleCloser {
  void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
struct WindowDestroyer {
  void operator()(HWND window) const noexcept { DestroyWindow(window); }
};
struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct IconDestroyer {
  void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};

using UniqueHandle = std::unique_ptr<void, HandleCloser>;
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

}  // namespace platform::win32
