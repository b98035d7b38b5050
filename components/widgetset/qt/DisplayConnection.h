#pragma once

#include <string>

namespace ws::qt {

// Chooses the windowing system Qt is to use and raises EWidgetSetError when
// it cannot be reached; Qt itself would end the process on the spot instead
// of raising an error. Returns the Qt platform to start, or an empty text
// when the user named one in QT_QPA_PLATFORM, which Qt then reads itself.
//
// Without the user's choice the program runs on X11 whenever an X display
// is named, even within a Wayland session (through XWayland): only X11 lets
// the window take its stored position. With a Wayland display alone it runs
// on Wayland, and the compositor places the window.
std::string RequireDisplay();

}  // namespace ws::qt
