#include <gtest/gtest.h>

#include <vector>

#include "components/controls/TButton.h"
#include "components/controls/TEdit.h"
#include "components/forms/TCustomForm.h"
#include "components/system/Exception.h"

namespace {

// Two form classes, one derived from the other, each with a stored
// description of its own among this test program's resources.
class TBaseDescribedForm : public TForm {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  TEdit* Entry = nullptr;
};

class TDerivedDescribedForm : public TBaseDescribedForm {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  TButton* Go = nullptr;
};

constexpr PublishedField kBaseFields[] = {PublishedFieldOf<&TBaseDescribedForm::Entry>("Entry")};
constexpr PublishedField kDerivedFields[] = {PublishedFieldOf<&TDerivedDescribedForm::Go>("Go")};

const TClassInfo TBaseDescribedForm::Class{
    .Name = "TBaseDescribedForm", .Parent = &TForm::Class, .Fields = kBaseFields};
const TClassInfo TDerivedDescribedForm::Class{
    .Name = "TDerivedDescribedForm", .Parent = &TBaseDescribedForm::Class, .Fields = kDerivedFields};

// The derived class's description comes last: where both set a property,
// its value stays, and its controls follow the base's.
TEST(CustomFormTest, DescriptionsApplyFromTheBaseClassDownToTheFormsOwnClass) {
  TDerivedDescribedForm form;
  form.ReadStoredDescriptions(true);
  EXPECT_EQ(form.Name(), "Derived");
  EXPECT_EQ(form.Caption(), "derived");
  EXPECT_EQ(form.Width(), 200);
  ASSERT_NE(form.Entry, nullptr);
  ASSERT_NE(form.Go, nullptr);
  EXPECT_EQ(form.Controls(), (std::vector<TControl*>{form.Entry, form.Go}));
}

TEST(CustomFormTest, AFormOfTheBaseClassReadsOnlyItsOwnDescription) {
  TBaseDescribedForm form;
  form.ReadStoredDescriptions(true);
  EXPECT_EQ(form.Name(), "Base");
  EXPECT_EQ(form.Caption(), "base");
  EXPECT_EQ(form.Controls().size(), 1u);
}

// TForm itself has no description to read, whatever the flag says.
TEST(CustomFormTest, TFormItselfNeedsNoDescription) {
  TForm form;
  EXPECT_NO_THROW(form.ReadStoredDescriptions(true));
  EXPECT_TRUE(form.Controls().empty());
}

}  // namespace
