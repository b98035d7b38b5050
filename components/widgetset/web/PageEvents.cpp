#include "components/widgetset/web/PageEvents.h"

#include <emscripten.h>

namespace ws::web {

namespace {

// JavaScript inside EM_JS is read by the preprocessor first: it keeps to
// double quotes, no backslashes and balanced brackets, and clang-format
// stays out of it. The Closure Compiler renames the properties it does not
// know, so the elements' data-* values, the newer events' properties and
// the kinds looked up by the event's type are written as strings.
// clang-format off

// The program's one wait: it suspends until WakeWaiter resolves it. Its
// name is the only import that Asyncify is told may suspend (CMakeLists.txt).
EM_ASYNC_JS(void, SuspendUntilPageEvent, (), {
  await new Promise((resolve) => { Module.pageEventWaiter = resolve; });
});

EM_JS(void, WakeWaiter, (), {
  const wake = Module.pageEventWaiter;
  Module.pageEventWaiter = null;
  if (wake) wake();
});

// The page's listeners for `owner`, kept under its address so that they
// can be removed: capturing at the document, before the elements' own
// handling. A key event reaches the program only for a key that its
// element named in data-own-keys, and then the browser's own handling of
// it is cancelled. A press on an element marked data-keeps-focus (a form's
// background) leaves the focus where it is, as on a desktop window. The
// event kinds and flags come from PageEvents.h as arguments.
EM_JS(void, InstallPageListeners, (void* owner, int click, int keyDown, int keyUp, int focusIn, int focusOut,
                                   int pointerDown, int pointerUp, int close, int shift, int control, int alt,
                                   int meta, int repeat), {
  const kinds = {"click": click, "keydown": keyDown, "keyup": keyUp, "focusin": focusIn, "focusout": focusOut,
                 "pointerdown": pointerDown, "pointerup": pointerUp, "close": close};
  const elementOf = (node) => (node instanceof Element ? node.closest("[data-handle]") : null);
  const post = (type, element, event, key, button) => {
    const flags = (event.shiftKey ? shift : 0) | (event.ctrlKey ? control : 0) | (event.altKey ? alt : 0) |
                  (event.metaKey ? meta : 0) | (event["repeat"] ? repeat : 0);
    _PostPageEvent(owner, kinds[type], Number(element.dataset["handle"]), key, button, flags);
  };
  const listeners = [];
  const listen = (type, listener) => {
    document.addEventListener(type, listener, true);
    listeners.push([type, listener]);
  };
  const onKey = (event) => {
    const element = elementOf(event.target);
    if (!element || !(element.dataset["ownKeys"] || "").split(" ").includes(String(event.keyCode))) return;
    event.preventDefault();
    post(event.type, element, event, event.keyCode, 0);
  };
  listen("keydown", onKey);
  listen("keyup", onKey);
  for (const type of ["click", "focusin", "focusout", "close"]) {
    listen(type, (event) => {
      const element = elementOf(event.target);
      if (element) post(type, element, event, 0, event.button || 0);
    });
  }
  listen("mousedown", (event) => {
    if (event.target instanceof Element && "keepsFocus" in event.target.dataset) event.preventDefault();
  });
  let pressed = null;
  listen("pointerdown", (event) => {
    if (!event["isPrimary"]) return;
    pressed = elementOf(event.target);
    if (pressed) post("pointerdown", pressed, event, 0, event.button);
  });
  const release = (event) => {
    if (!event["isPrimary"] || !pressed) return;
    const element = pressed;
    pressed = null;
    if (element["isConnected"]) post("pointerup", element, event, 0, event.type == "pointerup" ? event.button : -1);
  };
  listen("pointerup", release);
  listen("pointercancel", release);
  (Module.pageListeners || (Module.pageListeners = new Map())).set(owner, listeners);
});

EM_JS(void, RemovePageListeners, (void* owner), {
  const listeners = Module.pageListeners && Module.pageListeners.get(owner);
  if (!listeners) return;
  for (const listener of listeners) document.removeEventListener(listener[0], listener[1], true);
  Module.pageListeners.delete(owner);
});

// clang-format on

constexpr int Number(PageEventKind kind) { return static_cast<int>(kind); }

}  // namespace

PageEventQueue::~PageEventQueue() {
  if (owner_ != nullptr) RemovePageListeners(owner_);
}

void PageEventQueue::Listen(void* owner) {
  if (owner_ != nullptr) return;
  InstallPageListeners(owner, Number(PageEventKind::Click), Number(PageEventKind::KeyDown),
                       Number(PageEventKind::KeyUp), Number(PageEventKind::FocusIn), Number(PageEventKind::FocusOut),
                       Number(PageEventKind::PointerDown), Number(PageEventKind::PointerUp),
                       Number(PageEventKind::Close), kShiftKey, kControlKey, kAltKey, kMetaKey, kRepeat);
  owner_ = owner;
}

PageEvent PageEventQueue::Take() {
  const PageEvent event = events_.front();
  events_.pop_front();
  return event;
}

void PageEventQueue::Wait() const {
  while (events_.empty()) SuspendUntilPageEvent();
}

void PageEventQueue::Post(const PageEvent& event) noexcept {
  try {
    events_.push_back(event);
  } catch (...) {
    // Out of memory: the event is lost, as a full message queue loses one.
    return;
  }
  WakeWaiter();
}

std::optional<PageEventKind> PageEventKindOf(int kind) {
  if (kind < Number(PageEventKind::Click) || kind > Number(PageEventKind::Close)) return std::nullopt;
  return static_cast<PageEventKind>(kind);
}

}  // namespace ws::web
