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

}  // namespace ws::win32
