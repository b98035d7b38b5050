#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/widgetset/win32/tests/WidgetSetWithForm.h"

// The Tab order becomes the stacking order of the form's controls, which
// the system's keyboard navigation follows; controls already stacked in it
// stay where they are.
namespace ws::win32 {
namespace {

struct TabOrderCase {
  const char* what;
  std::vector<int> tabOrder;  // indexes of the edits, in the order Tab visits them
};

class Win32TabOrderTest : public testing::TestWithParam<TabOrderCase>, public WidgetSetWithForm {
 protected:
  Win32TabOrderTest() : WidgetSetWithForm("TWin32TabOrderTestForm") {
    // Three edits with a label between the first two, as a form may
    // create them.
    for (const ControlKind kind : {ControlKind::Edit, ControlKind::Label, ControlKind::Edit, ControlKind::Edit}) {
      controls.push_back(MakeControl(widgetSet, kind, *form, events));
    }
  }

  NativeControl& Edit(int index) const { return *controls[index == 0 ? 0 : index + 1]; }

  std::vector<HWND> Stacking() const {
    std::vector<HWND> children;
    const HWND parent = NativeHandle(*form);
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      children.push_back(child);
    }
    return children;
  }

  std::vector<std::unique_ptr<NativeControl>> controls;
};

TEST_P(Win32TabOrderTest, TheEditsStackInTheTabOrder) {
  const std::vector<HWND> created = Stacking();
  std::vector<NativeControl*> tabOrder;
  std::vector<HWND> expected;
  for (const int index : GetParam().tabOrder) {
    tabOrder.push_back(&Edit(index));
    expected.push_back(NativeHandle(Edit(index)));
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
    WidgetSetWithForm made("TWin32TabStopTestForm");
    int place = 0;
    const auto make = [&](ControlKind kind, bool tabStop) {
      ControlState state;
      state.Kind = kind;
      state.Parent = made.form.get();
      state.Place = place++;
      state.TabStop = tabStop;
      return made.widgetSet.CreateControl(state, made.events);
    };
    const std::unique_ptr<NativeControl> first = make(ControlKind::Edit, true);
    const std::unique_ptr<NativeControl> button = make(ControlKind::Button, buttonStops);
    const std::unique_ptr<NativeControl> last = make(ControlKind::Edit, true);
    std::vector<NativeControl*> tabOrder{first.get(), last.get()};
    if (buttonStops) tabOrder.insert(tabOrder.begin() + 1, button.get());
    made.form->LinkControls(tabOrder, {});

    const HWND window = NativeHandle(*made.form);
    const HWND afterFirst = NativeHandle(buttonStops ? *button : *last);
    const HWND beforeLast = NativeHandle(buttonStops ? *button : *first);
    EXPECT_EQ(GetNextDlgTabItem(window, NativeHandle(*first), FALSE), afterFirst);
    EXPECT_EQ(GetNextDlgTabItem(window, NativeHandle(*last), TRUE), beforeLast);
  }
}

}  // namespace
}  // namespace ws::win32
