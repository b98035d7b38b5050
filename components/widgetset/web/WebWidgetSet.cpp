#include "components/widgetset/web/WebWidgetSet.h"

#include <emscripten.h>

#include <utility>

#include "components/platform/CommandLine.h"
#include "components/platform/FileName.h"
#include "components/widgetset/web/PageDom.h"
#include "components/widgetset/web/WebButton.h"
#include "components/widgetset/web/WebEdit.h"
#include "components/widgetset/web/WebForm.h"
#include "components/widgetset/web/WebLabel.h"
#include "components/widgetset/web/WebMessageDialog.h"

namespace ws {

std::unique_ptr<WidgetSet> CreateWidgetSet() { return std::make_unique<web::WebWidgetSet>(); }

}  // namespace ws

namespace ws::web {

namespace {

// CSS pixels: 96 to the inch, whatever the display.
constexpr int kPixelsPerInch = 96;

}  // namespace

void WebWidgetSet::AppInit() {
  if (initialized_) return;
  if (!dom::HasDocument()) throw EWidgetSetError("There is no page to show the program on");
  events_.Listen(this);
  initialized_ = true;
}

void WebWidgetSet::AppProcessMessages() {
  RequireInitialized(initialized_);
  while (events_.HasEvent()) Deliver(events_.Take());
  RaisePendingError();
}

void WebWidgetSet::AppWaitMessage() {
  RequireInitialized(initialized_);
  if (!events_.HasEvent()) {
    AnnounceReady();
    events_.Wait();
  }
  while (events_.HasEvent()) Deliver(events_.Take());
  RaisePendingError();
}

// The page's icon is the site's favicon, made from the same icon group when
// the site is built: a page cannot point its icon at bytes in memory under
// a strict content security policy.
void WebWidgetSet::AppSetIcon(std::span<const std::uint8_t>) {}

int WebWidgetSet::ScreenPixelsPerInch() const {
  RequireInitialized(initialized_);
  return kPixelsPerInch;
}

// Each element is made whole, in one call into the page (WebControl).
std::unique_ptr<NativeControl> WebWidgetSet::CreateControl(const ControlState& state, ControlEvents& events) {
  RequireInitialized(initialized_);
  switch (state.Kind) {
    case ControlKind::Form:
      return std::make_unique<WebForm>(targets_, events, state);
    case ControlKind::Edit:
      return std::make_unique<WebEdit>(ParentForm<WebForm>(state.Parent), targets_, events, state);
    case ControlKind::Button:
      return std::make_unique<WebButton>(ParentForm<WebForm>(state.Parent), targets_, events, state);
    case ControlKind::Label:
      return std::make_unique<WebLabel>(ParentForm<WebForm>(state.Parent), targets_, events, state);
  }
  RaiseUnknownKind(state.Kind);
}

ModalResult WebWidgetSet::MessageBox(std::string_view text, std::string_view caption, MessageBoxFlags flags) {
  RequireInitialized(initialized_);
  // The page has no other window to activate: the focus goes back to the
  // control that had it.
  const dom::FocusKeeper focus;
  return WebMessageDialog(*this, text, caption, flags).Ask();
}

void WebWidgetSet::HandleNextPageEvent() {
  events_.Wait();
  Deliver(events_.Take());
}

void WebWidgetSet::Deliver(const PageEvent& event) {
  PageEventHandler* handler = targets_.Find(event.Target);
  if (handler == nullptr) return;
  DeliverMessage([&] { handler->HandlePageEvent(event); });
}

void WebWidgetSet::AnnounceReady() {
  if (std::exchange(readyAnnounced_, true)) return;
  const std::string name = platform::FileNameWithoutExtension(platform::ExecutablePath());
  dom::Announce("ready", name + "-ready");
}

}  // namespace ws::web

// The one door from the page into the program: the page's listeners call
// it for every event of the program's elements, with the address of the
// widget set that installed them (PageEventQueue::Listen).
extern "C" EMSCRIPTEN_KEEPALIVE void PostPageEvent(ws::web::WebWidgetSet* widgetSet, int kind, int target, int key,
                                                   int button, unsigned flags) {
  const auto known = ws::web::PageEventKindOf(kind);
  if (widgetSet == nullptr || !known) return;
  widgetSet->Post({*known, target, key, button, flags});
}
