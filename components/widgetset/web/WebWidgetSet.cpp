#include "components/widgetset/web/WebWidgetSet.h"

#include <emscripten.h>

#include <utility>

#include "components/platform/CommandLine.h"
#include "components/platform/FileName.h"
#include "components/widgetset/web/PageDom.h"
#include "components/widgetset/web/PageEvents.h"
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

// The element given the state's name, text, font and bounds, in that
// order: its size is measured with its text and font in, at the given
// width.
std::unique_ptr<NativeControl> WithState(std::unique_ptr<NativeControl> control, const ControlState& state) {
  control->SetName(state.Name);
  control->SetText(state.Text);
  if (state.FontHeight) control->SetFontHeight(*state.FontHeight);
  control->SetBounds(state.Bounds);
  if (state.Sizing != SizeRule::AsGiven) control->SetBounds(Fitted(state.Bounds, state.Sizing, control->PreferredSize()));
  return control;
}

}  // namespace

void WebWidgetSet::AppInit() {
  if (initialized_) return;
  ConnectToPage();
  // The runtime's start-up has had this task of the page; reading and
  // building the forms, which takes longer, begins in the next.
  EndPageTurn();
}

void WebWidgetSet::ConnectToPage() {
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

// Before each window and control is made, the page may run: making,
// placing and measuring a window's elements at start-up would otherwise
// hold the page in one long task, in which it takes no input.
std::unique_ptr<NativeControl> WebWidgetSet::CreateControl(const ControlState& state, ControlEvents& events) {
  RequireInitialized(initialized_);
  LetThePageRun();
  switch (state.Kind) {
    case ControlKind::Form:
      return WithState(std::make_unique<WebForm>(targets_, events), state);
    case ControlKind::Edit:
      return WithState(std::make_unique<WebEdit>(ParentForm<WebForm>(state.Parent), targets_, events), state);
    case ControlKind::Button:
      return WithState(std::make_unique<WebButton>(ParentForm<WebForm>(state.Parent), targets_, events), state);
    case ControlKind::Label:
      return WithState(std::make_unique<WebLabel>(ParentForm<WebForm>(state.Parent), targets_, events), state);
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
