#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/WidgetSet.h"

// Controls are placed on forms only: a control is no parent, in every
// widget set.
namespace ws {
namespace {

class NoEvents final : public ControlEvents {};

using CreateControl = std::function<std::unique_ptr<NativeControl>(WidgetSet&, NativeControl&, ControlEvents&)>;

class ControlParentTest : public testing::Test {
 protected:
  ControlParentTest() : widgetSet(CreateWidgetSet()) {
    widgetSet->AppInit();
    form = widgetSet->CreateForm(events, "TControlParentTestForm");
  }

  NoEvents events;
  std::unique_ptr<WidgetSet> widgetSet;
  std::unique_ptr<NativeForm> form;
};

TEST_F(ControlParentTest, EveryControlIsPlacedOnAFormAndOnNothingElse) {
  const CreateControl creators[] = {
      [](WidgetSet& set, NativeControl& parent, ControlEvents& e) { return set.CreateEdit(parent, e); },
      [](WidgetSet& set, NativeControl& parent, ControlEvents& e) { return set.CreateButton(parent, e); },
      [](WidgetSet& set, NativeControl& parent, ControlEvents& e) -> std::unique_ptr<NativeControl> {
        return set.CreateLabel(parent, e);
      },
  };
  for (std::size_t i = 0; i < std::size(creators); ++i) {
    SCOPED_TRACE(i == 0 ? "edit" : i == 1 ? "button" : "label");
    const std::unique_ptr<NativeControl> onForm = creators[i](*widgetSet, *form, events);
    ASSERT_NE(onForm, nullptr);
    try {
      creators[i](*widgetSet, *onForm, events);
      ADD_FAILURE() << "a control became the parent of another";
    } catch (const EWidgetSetError& error) {
      EXPECT_EQ(error.Message, "Controls are placed on forms only");
    }
  }
}

}  // namespace
}  // namespace ws
