/*
 * Checks that looking up a class by name ignores case and gives its own Class object, and that
 * TComponent and TMemo give null.
 */
#include <gtest/gtest.h>

#include "components/controls/TButton.h"
#include "components/forms/StandardClasses.h"
#include "components/forms/TCustomForm.h"

namespace {

TEST(ClassTableTest, RegistryKnowsTheStandardClassesOnly) {
  EXPECT_EQ(FindRegisteredClass("tbutton"), &TButton::Class);
  EXPECT_EQ(FindRegisteredClass("TForm"), &TForm::Class);
  EXPECT_EQ(FindRegisteredClass("TComponent"), nullptr);
  EXPECT_EQ(FindRegisteredClass("TMemo"), nullptr);
}

}  // namespace
