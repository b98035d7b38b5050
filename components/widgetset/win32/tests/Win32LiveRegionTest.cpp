#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "components/widgetset/win32/tests/WidgetSetWithForm.h"

// A label that names no control raises EVENT_OBJECT_LIVEREGIONCHANGED once
// for each text set once its form shows, for screen readers to read it; a
// caption and the texts set before the form shows raise nothing. (The same
// text again never reaches the widget set: the control skips it.) (Under Wine the live-region marking itself answers
// E_NOTIMPL, so these tests also show that its failure changes nothing.)
namespace ws::win32 {
namespace {

constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

// The hook's callback gets no pointer of ours, so the windows it saw are
// kept here, for the one test that runs at a time.
std::vector<HWND>& SeenEvents() {
  static std::vector<HWND> seen;
  return seen;
}

void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (event == kLiveRegionChanged && object == OBJID_CLIENT && child == CHILDID_SELF) SeenEvents().push_back(window);
}

class Win32LiveRegionTest : public testing::Test, public WidgetSetWithForm {
 protected:
  Win32LiveRegionTest() : WidgetSetWithForm("TWin32LiveRegionTestForm") {
    caption = MakeLabel(*form);
    edit = MakeControl(widgetSet, ControlKind::Edit, *form, events);
    value = MakeLabel(*form);
    NativeControl* const tabOrder[] = {edit.get()};
    const LabelLink labels[] = {{caption.get(), edit.get()}};
    form->LinkControls(tabOrder, labels);
    SeenEvents().clear();
    hook = SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, Record, GetCurrentProcessId(), 0,
                           WINEVENT_OUTOFCONTEXT);
  }
  ~Win32LiveRegionTest() override { UnhookWinEvent(hook); }

  std::unique_ptr<NativeLabel> MakeLabel(NativeForm& parent) {
    std::unique_ptr<NativeControl> made = MakeControl(widgetSet, ControlKind::Label, parent, events);
    auto* label = dynamic_cast<NativeLabel*>(made.get());
    if (label == nullptr) throw EWidgetSetError("a label was made as another kind of control");
    made.release();
    return std::unique_ptr<NativeLabel>(label);
  }

  // The events the hook has seen since the last call: an out-of-context
  // hook hears of them through the thread's messages.
  std::vector<HWND> Seen() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) DispatchMessageW(&message);
    return std::exchange(SeenEvents(), {});
  }

  std::unique_ptr<NativeLabel> caption;
  std::unique_ptr<NativeControl> edit;
  std::unique_ptr<NativeLabel> value;
  HWINEVENTHOOK hook = nullptr;
};

TEST_F(Win32LiveRegionTest, EachValueSetOnAShownFormRaisesOneEvent) {
  ASSERT_NE(hook, nullptr);
  value->SetText("0");
  caption->SetText("AB");
  form->Show(edit.get());
  EXPECT_EQ(Seen(), std::vector<HWND>{}) << "texts set before the form shows";
  value->SetText("9");
  EXPECT_EQ(Seen(), std::vector<HWND>{NativeHandle(*value)});
  value->SetText("27");
  EXPECT_EQ(Seen(), std::vector<HWND>{NativeHandle(*value)});
  EXPECT_EQ(value->Text(), "27");
}

TEST_F(Win32LiveRegionTest, ACaptionRaisesNothing) {
  ASSERT_NE(hook, nullptr);
  form->Show(edit.get());
  Seen();
  caption->SetText("BC");
  EXPECT_EQ(Seen(), std::vector<HWND>{});
  EXPECT_EQ(caption->Text(), "BC");
}

}  // namespace
}  // namespace ws::win32
