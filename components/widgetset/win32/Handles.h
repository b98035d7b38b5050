#pragma once

#include <memory>
#include <type_traits>

#include "components/widgetset/win32/Win32.h"

namespace ws::win32 {

// Owners of the system's handles: each frees its handle with the function
// that belongs to its kind.
struct WindowDestroyer {
  void operator()(HWND window) const noexcept { DestroyWindow(window); }
};
struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct IconDestroyer {
  void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};

using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

}  // namespace ws::win32
