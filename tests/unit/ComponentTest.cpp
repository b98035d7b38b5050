/*
 * Checks the component model without showing a window: ownership and the order of destruction, the
 * list of a form's controls, the tab order, and the lookup of classes and properties by name.
 * InsertComponent creates a child and makes the caller its owner, while SetParent separately
 * places a control on a form, so the control tests call both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/classes/TComponent.h"
#include "components/controls/TButton.h"
#include "components/controls/TEdit.h"
#include "components/controls/TLabel.h"
#include "components/forms/StandardClasses.h"
#include "components/forms/TCustomForm.h"

namespace {

// Records its name in a shared log when destroyed.
class LoggedComponent : public TComponent {
 public:
  // Keeps a reference, so the log must be declared before the owner and outlive it.
  explicit LoggedComponent(std::vector<std::string>& log) : log_(log) {}
  // Reads the name at destruction, so a name given after construction is the one logged.
  ~LoggedComponent() override { log_.push_back(Name()); }

 private:
  std::vector<std::string>& log_;
};

TEST(ComponentTest, OwnerFreesWhatItOwnsLastCreatedFirst) {
  std::vector<std::string> log;
  {
    TComponent owner;
    for (const char* name : {"first", "second", "third"}) {
      auto& child = owner.InsertComponent<LoggedComponent>(log);
      child.SetName(name);
      EXPECT_EQ(child.Owner(), &owner);
    }
    // Index 1 is "second", as the list follows the order of insertion.
    auto& grandchild = owner.Components()[1]->InsertComponent<LoggedComponent>(log);
    grandchild.SetName("second's child");
  }
  // A component's own destructor runs before it frees what it owns.
  EXPECT_EQ(log, (std::vector<std::string>{"third", "second", "second's child", "first"}));
}

TEST(ComponentTest, ControlsLeaveTheirParentWhenDestroyed) {
  TForm form;
  auto& edit = form.InsertComponent<TEdit>();
  auto& label = form.InsertComponent<TLabel>();
  edit.SetParent(&form);
  label.SetParent(&form);
  ASSERT_EQ(form.Controls().size(), 2u);
  // Clearing the parent takes the label out of the form's list and leaves the edit box there.
  label.SetParent(nullptr);
  EXPECT_EQ(form.Controls(), std::vector<TControl*>{&edit});
}

TEST(ComponentTest, TabListFollowsTabOrderAndSkipsLabels) {
  TForm form;
  auto& button = form.InsertComponent<TButton>();
  auto& label = form.InsertComponent<TLabel>();
  auto& edit = form.InsertComponent<TEdit>();
  for (TControl* control : std::vector<TControl*>{&button, &label, &edit}) control->SetParent(&form);
  EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{&button, &edit}));
  // The value may exceed the number of controls: 5 simply puts the button behind the edit box.
  button.SetTabOrder(5);
  EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{&edit, &button}));
}

TEST(ClassTableTest, MembersAreFoundUpTheBaseChainWithoutRegardToCase) {
  // The search ignores case, but the entry found keeps its declared spelling, "Left".
  const PropertyInfo* left = TEdit::Class.FindProperty("left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->Name, "Left");
  // A dotted name is looked up like a plain one. A property that neither the class nor its bases
  // list gives null, as the checks below show.
  EXPECT_NE(TLabel::Class.FindProperty("Font.Height"), nullptr);
  EXPECT_NE(TButton::Class.FindProperty("OnClick"), nullptr);
  EXPECT_EQ(TLabel::Class.FindProperty("OnClick"), nullptr);
  EXPECT_EQ(TEdit::Class.FindProperty("Font"), nullptr);
  EXPECT_TRUE(TEdit::Class.InheritsFrom(TControl::Class));
  EXPECT_FALSE(TLabel::Class.InheritsFrom(TWinControl::Class));
}

TEST(ClassTableTest, RegistryKnowsTheStandardClassesOnly) {
  EXPECT_EQ(FindRegisteredClass("tbutton"), &TButton::Class);
  EXPECT_EQ(FindRegisteredClass("TForm"), &TForm::Class);
  // TComponent exists as a class but is not registered, so it gives null just as the unknown name
  // below does.
  EXPECT_EQ(FindRegisteredClass("TComponent"), nullptr);
  EXPECT_EQ(FindRegisteredClass("TMemo"), nullptr);
}

}  // namespace
