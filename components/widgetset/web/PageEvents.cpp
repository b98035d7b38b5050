#include "components/widgetset/web/PageEvents.h"

// The page's side, in PageEvents.js.
extern "C" {
void SuspendUntilPageEvent();
void WakeWaiter();
void InstallPageListeners(void* owner, int click, int keyDown, int keyUp, int focusIn, int focusOut, int pointerDown,
                          int pointerUp, int close, int shift, int control, int alt, int meta, int repeat);
void RemovePageListeners(void* owner);
}

namespace ws::web {

namespace {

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
