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
  std::unique_ptr<NativeForm> CreateForm(ControlEvents&, std::string_view) override { return NoWindows<NativeForm>(); }
  std::unique_ptr<NativeControl> CreateEdit(NativeControl&, ControlEvents&) override {
    return NoWindows<NativeControl>();
  }
  std::unique_ptr<NativeControl> CreateButton(NativeControl&, ControlEvents&) override {
    return NoWindows<NativeControl>();
  }
  std::unique_ptr<NativeLabel> CreateLabel(NativeControl&, ControlEvents&) override { return NoWindows<NativeLabel>(); }
  void CancelMouseCapture() override { ++captureCancels; }

  std::function<void()> processMessages;
  int pixelsPerInch = 96;
  int turns = 0;
  int waits = 0;
  int captureCancels = 0;

 private:
  template <class Native>
  static std::unique_ptr<Native> NoWindows() {
    throw EWidgetSetError("no windows");
  }
};

}  // namespace ws
