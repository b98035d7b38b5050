#pragma once

#include "components/platform/win32/Win32.h"

namespace ws::win32 {

// A window's drawing context with the window's own font selected, for
// measuring its text; the font and the context are given back when it ends.
class MeasuringContext {
 public:
  explicit MeasuringContext(HWND window);
  MeasuringContext(const MeasuringContext&) = delete;
  MeasuringContext& operator=(const MeasuringContext&) = delete;
  ~MeasuringContext();

  HDC Handle() const { return context_; }

 private:
  HWND window_;
  HDC context_;
  HGDIOBJ previousFont_;
};

}  // namespace ws::win32
