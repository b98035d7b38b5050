#pragma once

#include "components/widgetset/WidgetSet.h"
#include "components/widgetset/web/PageElement.h"

namespace ws::web {

// The widget set on the page's own elements, in the browser. The page's
// events come in through one door into the widget set's own queue
// (PageEvents.h), from listeners it installs in AppInit and removes when
// it is destroyed; the message loop and the dialogs' modal loops take them
// from there and deliver each one through the catch-all, to the element's
// owner, which the widget set's own map of handles finds.
class WebWidgetSet final : public WidgetSet {
 public:
  WebWidgetSet() = default;
  ~WebWidgetSet() override = default;
  WebWidgetSet(const WebWidgetSet&) = delete;
  WebWidgetSet& operator=(const WebWidgetSet&) = delete;

  void AppInit() override;
  void AppProcessMessages() override;
  void AppWaitMessage() override;
  void AppTerminate() override {}
  void AppSetIcon(std::span<const std::uint8_t> iconGroup) override;
  int ScreenPixelsPerInch() const override;

  std::unique_ptr<NativeControl> CreateControl(const ControlState& state, ControlEvents& events) override;

  ModalResult MessageBox(std::string_view text, std::string_view caption, MessageBoxFlags flags) override;
  void CancelMouseCapture() override {}

  // For modal loops: waits for a page event when none is waiting, then
  // delivers the oldest one.
  void HandleNextPageEvent();

  PageEventTargets& Targets() { return targets_; }

  // For the door from the page (PostPageEvent): queues an event of this
  // widget set's page.
  void Post(const PageEvent& event) noexcept { events_.Post(event); }

 private:
  void Deliver(const PageEvent& event);
  // Tells the page, once, that the program shows its window and waits for
  // the user.
  void AnnounceReady();

  PageEventTargets targets_;
  // After the map of handles, so that it is destroyed first: the page's
  // listeners go before the map they deliver through.
  PageEventQueue events_;
  bool initialized_ = false;
  bool readyAnnounced_ = false;
};

}  // namespace ws::web
