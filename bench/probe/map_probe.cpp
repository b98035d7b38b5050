// Reports when a window is mapped on the screen, on the same clock
// (CLOCK_MONOTONIC) as the benchmark that starts the program.
//
// It listens to the root window's substructure. Under a reparenting window
// manager the first window mapped there, apart from override-redirect ones,
// is the frame of the new top-level window: the client inside it becomes
// viewable at that moment. Prints "ready" once it listens, then the time of
// that mapping in nanoseconds, and exits.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "map_probe: cannot connect to the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  // A round trip: once it returns the server applies the mask.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  std::printf("ready\n");
  std::fflush(stdout);

  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const long long at = MonotonicNanoseconds();
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
    if (mapped->override_redirect) continue;
    std::printf("%lld 0x%x\n", at, mapped->window);
    std::fflush(stdout);
    xcb_disconnect(connection);
    return 0;
  }
  xcb_disconnect(connection);
  return 1;
}
