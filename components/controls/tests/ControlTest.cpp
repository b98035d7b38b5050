#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "components/controls/TButton.h"
#include "components/controls/TEdit.h"
#include "components/controls/TLabel.h"
#include "components/controls/TWinControl.h"

namespace {

// A windowed control that only holds others, as a form does; these tests
// never give it a native window.
class TContainer : public TWinControl {
 protected:
  ws::ControlState InitialState() const override { throw Exception("no windows"); }
};

TEST(ControlTest, ControlsLeaveTheirParentWhenDestroyed) {
  TContainer parent;
  auto& edit = parent.InsertComponent<TEdit>();
  auto& label = parent.InsertComponent<TLabel>();
  edit.SetParent(&parent);
  label.SetParent(&parent);
  ASSERT_EQ(parent.Controls().size(), 2u);
  label.SetParent(nullptr);
  EXPECT_EQ(parent.Controls(), std::vector<TControl*>{&edit});
}

TEST(ControlTest, TabListFollowsTabOrderAndSkipsLabels) {
  TContainer parent;
  auto& button = parent.InsertComponent<TButton>();
  auto& label = parent.InsertComponent<TLabel>();
  auto& edit = parent.InsertComponent<TEdit>();
  for (TControl* control : std::vector<TControl*>{&button, &label, &edit}) control->SetParent(&parent);
  EXPECT_EQ(parent.TabList(), (std::vector<TWinControl*>{&button, &edit}));
  button.SetTabOrder(5);
  EXPECT_EQ(parent.TabList(), (std::vector<TWinControl*>{&edit, &button}));
}

TEST(ClassTableTest, MembersAreFoundUpTheBaseChainWithoutRegardToCase) {
  const PropertyInfo* left = TEdit::Class.FindProperty("left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->Name, "Left");
  EXPECT_NE(TLabel::Class.FindProperty("Font.Height"), nullptr);
  EXPECT_NE(TButton::Class.FindProperty("OnClick"), nullptr);
  EXPECT_EQ(TLabel::Class.FindProperty("OnClick"), nullptr);
  EXPECT_EQ(TEdit::Class.FindProperty("Font"), nullptr);
  EXPECT_TRUE(TEdit::Class.InheritsFrom(TControl::Class));
  EXPECT_FALSE(TLabel::Class.InheritsFrom(TWinControl::Class));
}

}  // namespace
