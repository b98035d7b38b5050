#include "components/widgetset/web/PageEvents.h"

#include <emscripten.h>

#include <deque>

namespace ws::web {

namespace {

// The queue belongs to the page, as a message queue belongs to the
// windowing system: the door, a plain function the page calls, has no
// other way to reach it.
std::deque<PageEvent>& Queue() {
  static std::deque<PageEvent> queue;
  return queue;
}

// JavaScript inside EM_JS is read by the preprocessor first: it keeps to
// double quotes, no backslashes and balanced brackets, and clang-format
// stays out of it.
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

// The page's listeners: capturing at the document, before the elements'
// own handling. A key event reaches the program only for a key that its
// element named in data-own-keys, and then the browser's own handling of
// it is cancelled. A press on an element marked data-keeps-focus (a form's
// background) leaves the focus where it is, as on a desktop window.
EM_JS(void, InstallPageListeners, (), {
  const kinds = {click: 1, keydown: 2, keyup: 3, focusin: 4, focusout: 5, pointerdown: 6, pointerup: 7, close: 8};
  const elementOf = (node) => (node instanceof Element ? node.closest("[data-handle]") : null);
  const post = (type, element, event, key, button) => {
    const flags = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
                  (event.metaKey ? 8 : 0) | (event.repeat ? 16 : 0);
    _PostPageEvent(kinds[type], Number(element.dataset.handle), key, button, flags);
  };
  const onKey = (event) => {
    const element = elementOf(event.target);
    if (!element || !(element.dataset.ownKeys || "").split(" ").includes(String(event.keyCode))) return;
    event.preventDefault();
    post(event.type, element, event, event.keyCode, 0);
  };
  document.addEventListener("keydown", onKey, true);
  document.addEventListener("keyup", onKey, true);
  for (const type of ["click", "focusin", "focusout", "close"]) {
    document.addEventListener(type, (event) => {
      const element = elementOf(event.target);
      if (element) post(type, element, event, 0, event.button || 0);
    }, true);
  }
  document.addEventListener("mousedown", (event) => {
    if (event.target instanceof Element && "keepsFocus" in event.target.dataset) event.preventDefault();
  }, true);
  let pressed = null;
  document.addEventListener("pointerdown", (event) => {
    if (!event.isPrimary) return;
    pressed = elementOf(event.target);
    if (pressed) post("pointerdown", pressed, event, 0, event.button);
  }, true);
  const release = (event) => {
    if (!event.isPrimary || !pressed) return;
    const element = pressed;
    pressed = null;
    if (element.isConnected) post("pointerup", element, event, 0, event.type == "pointerup" ? event.button : -1);
  };
  document.addEventListener("pointerup", release, true);
  document.addEventListener("pointercancel", release, true);
});

// clang-format on

}  // namespace

bool HasPageEvent() { return !Queue().empty(); }

PageEvent TakePageEvent() {
  const PageEvent event = Queue().front();
  Queue().pop_front();
  return event;
}

void WaitForPageEvent() {
  while (!HasPageEvent()) SuspendUntilPageEvent();
}

void ListenToPage() {
  static bool listening = false;
  if (listening) return;
  InstallPageListeners();
  listening = true;
}

}  // namespace ws::web

// The one door from the page into the program: the page's listeners call
// it for every event of the program's elements. It only queues the event
// and wakes the wait; the program handles the event once it takes it, so
// no second C++ stack ever runs while the first one waits.
extern "C" EMSCRIPTEN_KEEPALIVE void PostPageEvent(int kind, int target, int key, int button, unsigned flags) {
  using ws::web::PageEventKind;
  if (kind < static_cast<int>(PageEventKind::Click) || kind > static_cast<int>(PageEventKind::Close)) return;
  try {
    ws::web::Queue().push_back({static_cast<PageEventKind>(kind), target, key, button, flags});
  } catch (...) {
    // Out of memory: the event is lost, as a full message queue loses one.
    return;
  }
  ws::web::WakeWaiter();
}
