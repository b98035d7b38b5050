#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "components/widgetset/WidgetSet.h"

namespace ws {

// A widget set with no windowing system, for tests of what runs above it:
// each turn of the message loop runs what the test gives it, turns and
// waits for messages are counted, the screen's resolution is what the test
// sets, creating a window fails, and released mouse captures are counted. A test derives
// from it for the dialog it needs, and for forms where it wants them.
class WindowlessWidgetSet : public WidgetSet {
 public:
  void AppInit() override {}
  void AppProcessMessages() override {
    ++turns;
    if (processMessages) processMessages();
  }
  void AppWaitMessage() override { ++waits; }
  void AppTerminate() override {}
  void AppSetIcon(std::span<const std::uint8_t>) override {}
  int ScreenPixelsPerInch() const override { return pixelsPerInch; }
  std::unique_ptr<NativeControl> CreateControl(const ControlState&, ControlEvents&) override {
    throw EWidgetSetError("no windows");
  }
  void CancelMouseCapture() override { ++captureCancels; }

  std::function<void()> processMessages;
  int pixelsPerInch = 96;
  int turns = 0;
  int waits = 0;
  int captureCancels = 0;
};

}  // namespace ws
