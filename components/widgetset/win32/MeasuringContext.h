#pragma once

#include "components/platform/win32/Handles.h"

namespace ws::win32 {

// A window's drawing context with the window's own font selected, for
// measuring its text; the font and the context are given back when it ends.
class MeasuringContext {
 public:
  explicit MeasuringContext(HWND window);

  HDC Handle() const { return context_.Handle(); }

 private:
  platform::win32::WindowContext context_;
  platform::win32::SelectedObject font_;
};

// A context in memory with `font` selected, for measuring text in it before
// any window exists; unlike a window's context it asks Wine's server
// nothing.
class FontMeasuringContext {
 public:
  explicit FontMeasuringContext(HGDIOBJ font);

  HDC Handle() const { return context_.get(); }

 private:
  platform::win32::UniqueMemoryContext context_;
  platform::win32::SelectedObject font_;
};

}  // namespace ws::win32
