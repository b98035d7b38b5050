#include "components/widgetset/qt/DisplayConnection.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <string_view>

#include "components/platform/CommandLine.h"
#include "components/widgetset/WidgetSet.h"

namespace ws::qt {

namespace {

enum class Platform { X11, Wayland, Other };

constexpr const char* kX11Platform = "xcb";
constexpr const char* kWaylandPlatform = "wayland";

Platform PlatformNamed(std::string_view name) {
  if (name.starts_with(kX11Platform)) return Platform::X11;
  if (name.starts_with(kWaylandPlatform)) return Platform::Wayland;
  return Platform::Other;
}

void RequireX11Display() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error == 0) return;
  const std::string display = platform::EnvironmentVariable("DISPLAY");
  throw EWidgetSetError(display.empty() ? "Cannot open a window: no display is set (DISPLAY is empty)"
                                        : "Cannot open a window: cannot connect to the display " + display);
}

void RequireWaylandDisplay() {
  wl_display* display = wl_display_connect(nullptr);
  if (display != nullptr) {
    wl_display_disconnect(display);
    return;
  }
  const std::string name = platform::EnvironmentVariable("WAYLAND_DISPLAY");
  throw EWidgetSetError("Cannot open a window: cannot connect to the Wayland display " +
                        (name.empty() ? std::string("wayland-0") : name));
}

void RequireReachable(Platform platform) {
  if (platform == Platform::X11) RequireX11Display();
  if (platform == Platform::Wayland) RequireWaylandDisplay();
}

}  // namespace

std::string RequireDisplay() {
  const std::string chosen = platform::EnvironmentVariable("QT_QPA_PLATFORM");
  if (!chosen.empty()) {
    RequireReachable(PlatformNamed(chosen));
    return {};
  }
  const bool waylandOnly =
      !platform::EnvironmentVariable("WAYLAND_DISPLAY").empty() && platform::EnvironmentVariable("DISPLAY").empty();
  const Platform platform = waylandOnly ? Platform::Wayland : Platform::X11;
  RequireReachable(platform);
  return platform == Platform::Wayland ? kWaylandPlatform : kX11Platform;
}

}  // namespace ws::qt
