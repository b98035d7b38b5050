#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/WidgetSet.h"
#include "components/widgetset/tests/MadeControls.h"

// Controls are placed on forms only: a control is no parent, in every
// widget set.
namespace ws {
namespace {

using CreateControl = std::function<std::unique_ptr<NativeControl>(WidgetSet&, NativeControl&, ControlEvents&)>;

const CreateControl kCreators[] = {
    [](WidgetSet& set, NativeControl& parent, ControlEvents& e) {
      return MakeControl(set, ControlKind::Edit, parent, e);
    },
    [](WidgetSet& set, NativeControl& parent, ControlEvents& e) {
      return MakeControl(set, ControlKind::Button, parent, e);
    },
    [](WidgetSet& set, NativeControl& parent, ControlEvents& e) {
      return MakeControl(set, ControlKind::Label, parent, e);
    },
    [](WidgetSet& set, NativeControl&, ControlEvents& e) -> std::unique_ptr<NativeControl> {
      return MakeForm(set, e, "TControlParentTestForm");
    },
};
constexpr const char* kCreatorNames[] = {"edit", "button", "label", "form"};
constexpr std::size_t kControlCreators = 3;

class ControlParentTest : public testing::Test {
 protected:
  ControlParentTest() : widgetSet(CreateWidgetSet()) {
    widgetSet->AppInit();
    form = MakeForm(*widgetSet, events, "TControlParentTestForm");
  }

  NoEvents events;
  std::unique_ptr<WidgetSet> widgetSet;
  std::unique_ptr<NativeForm> form;
};

TEST_F(ControlParentTest, EveryControlIsPlacedOnAFormAndOnNothingElse) {
  for (std::size_t i = 0; i < kControlCreators; ++i) {
    SCOPED_TRACE(kCreatorNames[i]);
    const std::unique_ptr<NativeControl> onForm = kCreators[i](*widgetSet, *form, events);
    ASSERT_NE(onForm, nullptr);
    try {
      kCreators[i](*widgetSet, *onForm, events);
      ADD_FAILURE() << "a control became the parent of another";
    } catch (const EWidgetSetError& error) {
      EXPECT_EQ(error.Message, "Controls are placed on forms only");
    }
  }
}

// A widget set creates nothing before AppInit, controls on a form of
// another widget set included.
TEST_F(ControlParentTest, AWidgetSetCreatesNothingBeforeItIsInitialised) {
  const std::unique_ptr<WidgetSet> uninitialised = CreateWidgetSet();
  for (std::size_t i = 0; i < std::size(kCreators); ++i) {
    SCOPED_TRACE(kCreatorNames[i]);
    try {
      kCreators[i](*uninitialised, *form, events);
      ADD_FAILURE() << "created before AppInit";
    } catch (const EWidgetSetError& error) {
      EXPECT_EQ(error.Message, "The widget set is used before the application is initialised");
    }
  }
}

}  // namespace
}  // namespace ws
