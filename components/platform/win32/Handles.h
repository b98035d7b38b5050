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
struct MemoryContextDeleter {
  void operator()(HDC context) const noexcept { DeleteDC(context); }
};
struct LibraryFreer {
  void operator()(HMODULE library) const noexcept { FreeLibrary(library); }
};
// A COM object's reference, released once.
struct ComReleaser {
  template <class Interface>
  void operator()(Interface* object) const noexcept {
    object->Release();
  }
};

using UniqueHandle = std::unique_ptr<void, HandleCloser>;
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniquePen = std::unique_ptr<std::remove_pointer_t<HPEN>, GdiObjectDeleter>;
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;
// A drawing context of its own in memory, such as CreateCompatibleDC makes.
using UniqueMemoryContext = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryContextDeleter>;
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;
template <class Interface>
using UniqueCom = std::unique_ptr<Interface, ComReleaser>;

// A window's drawing context, or the screen's for no window, given back to
// the system when it ends.
class WindowContext {
 public:
  explicit WindowContext(HWND window) : window_(window), context_(GetDC(window)) {}
  WindowContext(const WindowContext&) = delete;
  WindowContext& operator=(const WindowContext&) = delete;
  ~WindowContext() {
    if (context_ != nullptr) ReleaseDC(window_, context_);
  }

  HDC Handle() const { return context_; }

 private:
  HWND window_;
  HDC context_;
};

// A drawing object (pen, font, brush) selected into a context for the
// scope's lifetime; the object selected before comes back when it ends, so
// the context never keeps an object that is about to be deleted.
class SelectedObject {
 public:
  SelectedObject(HDC context, HGDIOBJ object) : context_(context), previous_(SelectObject(context, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(context_, previous_);
  }

 private:
  HDC context_;
  HGDIOBJ previous_;
};

}  // namespace platform::win32
