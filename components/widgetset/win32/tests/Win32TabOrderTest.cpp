#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/tests/MadeControls.h"
#include "components/widgetset/win32/Win32WidgetSet.h"
#include "components/widgetset/win32/Win32Window.h"

// The Tab order becomes the stacking order of the form's controls, which
// the system's keyboard navigation follows; controls already stacked in it
// stay where they are.
namespace ws::win32 {
namespace {

class NoEvents final : public ControlEvents {};

struct TabOrderCase {
  const char* what;
  std::vector<int> tabOrder;  // indexes of the edits, in the order Tab visits them
};

class Win32TabOrderTest : public testing::TestWithParam<TabOrderCase> {
 public:
  static HWND Handle(const NativeControl& control) { return dynamic_cast<const Win32Window&>(control).Handle(); }

 protected:
  Win32TabOrderTest() {
    widgetSet.AppInit();
    form = MakeForm(widgetSet, events, "TWin32TabOrderTestForm");
    // Three edits with a label between the first two, as a form may
    // create them.
    for (const ControlKind kind : {ControlKind::Edit, ControlKind::Label, ControlKind::Edit, ControlKind::Edit}) {
      controls.push_back(MakeControl(widgetSet, kind, *form, events));
    }
  }

  NativeControl& Edit(int index) const { return *controls[index == 0 ? 0 : index + 1]; }

  std::vector<HWND> Stacking() const {
    std::vector<HWND> children;
    const HWND parent = dynamic_cast<Win32Window&>(*form).Handle();
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      children.push_back(child);
    }
    return children;
  }

  NoEvents events;
  Win32WidgetSet widgetSet;
  std::unique_ptr<NativeForm> form;
  std::vector<std::unique_ptr<NativeControl>> controls;
};

TEST_P(Win32TabOrderTest, TheEditsStackInTheTabOrder) {
  const std::vector<HWND> created = Stacking();
  std::vector<NativeControl*> tabOrder;
  std::vector<HWND> expected;
  for (const int index : GetParam().tabOrder) {
    tabOrder.push_back(&Edit(index));
    expected.push_back(Handle(Edit(index)));
  }
  form->LinkControls(tabOrder, {});
  std::vector<HWND> edits;
  for (const HWND child : Stacking()) {
    if (std::ranges::find(expected, child) != expected.end()) edits.push_back(child);
  }
  EXPECT_EQ(edits, expected);
  // In the order they were created, nothing moves, not even the label
  // between them.
  if (GetParam().tabOrder == std::vector<int>{0, 1, 2}) {
    EXPECT_EQ(Stacking(), created);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, Win32TabOrderTest,
                         testing::Values(TabOrderCase{"as created", {0, 1, 2}}, TabOrderCase{"reversed", {2, 1, 0}},
                                         TabOrderCase{"last first", {2, 0, 1}}),
                         [](const testing::TestParamInfo<TabOrderCase>& param) {
                           std::string name = param.param.what;
                           std::erase(name, ' ');
                           return name;
                         });

// The system's keyboard navigation, which the form's Tab key follows, stops
// at a control only when its component takes the focus.
TEST(Win32TabStopTest, TabPassesOverAControlThatIsNoTabStop) {
  for (const bool buttonStops : {true, false}) {
    SCOPED_TRACE(buttonStops ? "button is a tab stop" : "button is no tab stop");
    NoEvents events;
    Win32WidgetSet widgetSet;
    widgetSet.AppInit();
    const std::unique_ptr<NativeForm> form = MakeForm(widgetSet, events, "TWin32TabStopTestForm");
    int place = 0;
    const auto make = [&](ControlKind kind, bool tabStop) {
      ControlState state;
      state.Kind = kind;
      state.Parent = form.get();
      state.Place = place++;
      state.TabStop = tabStop;
      return widgetSet.CreateControl(state, events);
    };
    const std::unique_ptr<NativeControl> first = make(ControlKind::Edit, true);
    const std::unique_ptr<NativeControl> button = make(ControlKind::Button, buttonStops);
    const std::unique_ptr<NativeControl> last = make(ControlKind::Edit, true);
    std::vector<NativeControl*> tabOrder{first.get(), last.get()};
    if (buttonStops) tabOrder.insert(tabOrder.begin() + 1, button.get());
    form->LinkControls(tabOrder, {});

    const HWND window = Win32TabOrderTest::Handle(*form);
    const HWND afterFirst = Win32TabOrderTest::Handle(buttonStops ? *button : *last);
    const HWND beforeLast = Win32TabOrderTest::Handle(buttonStops ? *button : *first);
    EXPECT_EQ(GetNextDlgTabItem(window, Win32TabOrderTest::Handle(*first), FALSE), afterFirst);
    EXPECT_EQ(GetNextDlgTabItem(window, Win32TabOrderTest::Handle(*last), TRUE), beforeLast);
  }
}

}  // namespace
}  // namespace ws::win32
