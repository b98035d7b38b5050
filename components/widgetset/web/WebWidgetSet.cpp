#include "components/widgetset/web/WebWidgetSet.h"

#include <emscripten/val.h>

#include <utility>

#include "components/platform/CommandLine.h"
#include "components/platform/FileName.h"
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

using emscripten::val;

namespace {

// CSS pixels: 96 to the inch, whatever the display.
constexpr int kPixelsPerInch = 96;

}  // namespace

void WebWidgetSet::AppInit() {
  if (initialized_) return;
  if (val::global("document").isUndefined()) throw EWidgetSetError("There is no page to show the program on");
  ListenToPage();
  initialized_ = true;
}

void WebWidgetSet::AppProcessMessages() {
  RequireInitialized(initialized_);
  while (HasPageEvent()) Deliver(TakePageEvent());
  RaisePendingError();
}

void WebWidgetSet::AppWaitMessage() {
  RequireInitialized(initialized_);
  if (!HasPageEvent()) {
    AnnounceReady();
    WaitForPageEvent();
  }
  while (HasPageEvent()) Deliver(TakePageEvent());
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

std::unique_ptr<NativeForm> WebWidgetSet::CreateForm(ControlEvents& events, std::string_view) {
  RequireInitialized(initialized_);
  return std::make_unique<WebForm>(targets_, events);
}

std::unique_ptr<NativeControl> WebWidgetSet::CreateEdit(NativeControl& parent, ControlEvents& events) {
  RequireInitialized(initialized_);
  return std::make_unique<WebEdit>(ParentForm<WebForm>(parent), targets_, events);
}

std::unique_ptr<NativeControl> WebWidgetSet::CreateButton(NativeControl& parent, ControlEvents& events) {
  RequireInitialized(initialized_);
  return std::make_unique<WebButton>(ParentForm<WebForm>(parent), targets_, events);
}

std::unique_ptr<NativeLabel> WebWidgetSet::CreateLabel(NativeControl& parent, ControlEvents& events) {
  RequireInitialized(initialized_);
  return std::make_unique<WebLabel>(ParentForm<WebForm>(parent), targets_, events);
}

ModalResult WebWidgetSet::MessageBox(std::string_view text, std::string_view caption, MessageBoxFlags flags) {
  RequireInitialized(initialized_);
  val focus = val::global("document")["activeElement"];
  const ModalResult answer = WebMessageDialog(*this, text, caption, flags).Ask();
  // The page has no other window to activate: the focus goes back to the
  // control that had it.
  if (!focus.isNull() && focus["isConnected"].as<bool>()) focus.call<void>("focus");
  return answer;
}

void WebWidgetSet::HandleNextPageEvent() {
  WaitForPageEvent();
  Deliver(TakePageEvent());
}

void WebWidgetSet::Deliver(const PageEvent& event) {
  PageEventHandler* handler = targets_.Find(event.Target);
  if (handler == nullptr) return;
  DeliverMessage([&] { handler->HandlePageEvent(event); });
}

void WebWidgetSet::AnnounceReady() {
  if (std::exchange(readyAnnounced_, true)) return;
  const std::string name = platform::FileNameWithoutExtension(platform::ExecutablePath());
  val::global("performance").call<void>("mark", name + "-ready");
  val::global("document")["documentElement"]["dataset"].set("state", "ready");
}

}  // namespace ws::web
