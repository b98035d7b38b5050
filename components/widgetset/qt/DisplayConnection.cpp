#include "components/widgetset/qt/DisplayConnection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "components/widgetset/WidgetSet.h"

namespace ws::qt {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Qt connects to an X server unless told to use another platform.
bool UsesX11(std::string_view platform) { return platform.empty() || platform.starts_with("xcb"); }

}  // namespace

void RequireDisplay() {
  if (!UsesX11(Environment("QT_QPA_PLATFORM"))) return;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error != 0) {
    const std::string display = Environment("DISPLAY");
    throw EWidgetSetError(display.empty() ? "Cannot open a window: no display is set (DISPLAY is empty)"
                                          : "Cannot open a window: cannot connect to the display " + display);
  }
}

}  // namespace ws::qt
