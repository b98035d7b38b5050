// Reports when a window is mapped on the screen, on the same clock
// (CLOCK_MONOTONIC) as the benchmark that starts the program.
//
// It listens to the root window's substructure. Under a reparenting window
// manager the first window mapped there, apart from override-redirect ones,
// is the frame of the new top-level window: the client inside it becomes
// viewable at that moment. Prints "ready" once it listens, then the time of
// that mapping in nanoseconds, and exits.
//
// With a title as its argument it waits for the frame of the window with
// that title (_NET_WM_NAME), skipping others such as the zero-size owner
// window that Wine maps for a Windows program.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>

namespace {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
                            nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool HasTitle(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name_atom, std::string_view title) {
  const ReplyPtr<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name_atom, XCB_ATOM_ANY, 0, 1024),
                             nullptr),
      &std::free);
  if (!reply) return false;
  const auto length = static_cast<size_t>(xcb_get_property_value_length(reply.get()));
  return std::string_view(static_cast<const char*>(xcb_get_property_value(reply.get())), length) == title;
}

// Whether the window or a window inside it, two levels down at most (a
// frame holds the client, perhaps inside a wrapper), has the title.
bool HoldsTitle(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name_atom, std::string_view title,
                int depth = 2) {
  if (HasTitle(connection, window, name_atom, title)) return true;
  if (depth == 0) return false;
  const ReplyPtr<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    if (HoldsTitle(connection, children[i], name_atom, title, depth - 1)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "map_probe: cannot connect to the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::string_view title = argc > 1 ? argv[1] : "";
  const xcb_atom_t name_atom = title.empty() ? xcb_atom_t{XCB_ATOM_NONE} : Atom(connection, "_NET_WM_NAME");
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
    if (!title.empty() && !HoldsTitle(connection, mapped->window, name_atom, title)) continue;
    std::printf("%lld 0x%x\n", at, mapped->window);
    std::fflush(stdout);
    xcb_disconnect(connection);
    return 0;
  }
  xcb_disconnect(connection);
  return 1;
}
