#pragma once

#include <deque>
#include <optional>

namespace ws::web {

// What happened on the page, to one of the program's elements.
enum class PageEventKind {
  // A click, or another activation of the element (an access key, a screen
  // reader's press).
  Click = 1,
  // A key that the element handles itself (PageElement::TakeKeys); the
  // browser does nothing else with it.
  KeyDown = 2,
  KeyUp = 3,
  FocusIn = 4,
  FocusOut = 5,
  // The primary pointer was pressed on the element.
  PointerDown = 6,
  // It was released (or the press was cancelled), reported to the element
  // it was pressed on, as a window with the mouse capture gets it.
  PointerUp = 7,
  // A dialog closed: Escape, or the program closing it.
  Close = 8,
};

// The modifier keys held during an event, and whether a key event repeats
// a key that is held down.
enum PageEventFlag : unsigned {
  kShiftKey = 1,
  kControlKey = 2,
  kAltKey = 4,
  kMetaKey = 8,
  kRepeat = 16,
};

struct PageEvent {
  PageEventKind Kind = PageEventKind::Click;
  // The handle of the element (PageElement::Handle).
  int Target = 0;
  // For key events, the key's code (keyboard events' keyCode; Keys.h).
  int Key = 0;
  // For pointer events and clicks, the button: 0 the main one, -1 for a
  // cancelled press.
  int Button = 0;
  unsigned Flags = 0;

  bool Has(PageEventFlag flag) const { return (Flags & flag) != 0; }
  bool HasModifier() const { return (Flags & (kShiftKey | kControlKey | kAltKey | kMetaKey)) != 0; }
};

// The page's events for one widget set, oldest first: the page's
// counterpart of a windowing system's message queue. Listen installs the
// page's listeners, which post the events of the program's elements (those
// that carry a handle) through the one door into the program
// (PostPageEvent) with the address of the widget set that owns the queue;
// destroying the queue removes them. The page posts while the program
// waits and also while it runs (focusing an element posts its focus
// events), so takers take one event at a time and look again.
class PageEventQueue {
 public:
  PageEventQueue() = default;
  ~PageEventQueue();
  PageEventQueue(const PageEventQueue&) = delete;
  PageEventQueue& operator=(const PageEventQueue&) = delete;

  // Has the page post its events through the door with `owner`, the
  // address the door hands back to the owner's Post; once.
  void Listen(void* owner);

  bool HasEvent() const { return !events_.empty(); }
  // The oldest waiting event; call only when HasEvent().
  PageEvent Take();
  // Suspends the program until the page has posted an event, without a
  // time limit. The page stays responsive, and nothing runs meanwhile: the
  // wait is a Promise that the door resolves, not a poll. Only one wait
  // can be in progress, since the program has one stack.
  void Wait() const;
  // Queues an event from the door and wakes the wait. It only queues: the
  // program handles the event once it takes it, so no second C++ stack
  // ever runs while the first one waits.
  void Post(const PageEvent& event) noexcept;

 private:
  std::deque<PageEvent> events_;
  void* owner_ = nullptr;
};

// The door's event kind as the page gives it, or nothing for a number that
// names no kind.
std::optional<PageEventKind> PageEventKindOf(int kind);

}  // namespace ws::web
