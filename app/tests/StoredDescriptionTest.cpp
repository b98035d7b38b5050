/*
 * Checks the main window's stored description at three levels: the bytes built into the program,
 * the record tree they decode to, and the live form they fill. Expected values come from the
 * form's source text, the layout table and literals here, so a change to the window usually
 * touches several of them. The last tests use a form class with no description to cover the
 * failure path. They change the global RequireDerivedFormResource, so their fixture puts it back
 * after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/unit1.h"
#include "components/forms/Globals.h"
#include "components/platform/Resources.h"
#include "components/streaming/FormText.h"
#include "components/streaming/StreamReader.h"
#include "components/streaming/StreamWriter.h"
#include "tests/data/Layout.h"

namespace {

// Binary mode hands line endings to the parser unchanged. A file that cannot be opened gives an
// empty string, not an error at this point.
std::string ReadSource() {
  std::ifstream file(UNIT1_FORM_SOURCE, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The lower-case name makes each caller depend on lookup ignoring case. A missing resource throws,
// which fails the test before anything is compared.
std::span<const std::uint8_t> BuiltDescription() {
  const std::optional<platform::ResourceEntry> resource =
      platform::FindResource("tform1", platform::ResourceType::RCData);
  if (!resource) throw std::runtime_error("no TFORM1 resource");
  return resource->Data;
}

std::vector<int> Numbers(const ws::Rect& rect) { return {rect.Left, rect.Top, rect.Width, rect.Height}; }

// A control's place as the layout table gives it.
std::vector<int> TablePlace(std::string_view name) {
  for (const layout::ControlPlace& row : layout::kControls) {
    if (row.Name == name) return row.Place;
  }
  throw std::runtime_error("the layout table has no row " + std::string(name));
}

// The result points into the record, which has to outlive it. Null means the property is not
// stored at all, as distinct from being stored with an empty value.
const PropertyValue* FindProperty(const ObjectRecord& record, std::string_view name) {
  for (const PropertyRecord& property : record.Properties) {
    if (property.Name == name) return &property.Value;
  }
  return nullptr;
}

TEST(StoredDescriptionTest, TheBuiltResourceIsExactlyWhatTheSourceSays) {
  const std::span<const std::uint8_t> built = BuiltDescription();
  // The pinned size catches a change made to source and resource alike, which the byte comparison
  // below would let through.
  EXPECT_EQ(built.size(), 926u);
  const ObjectRecord source = ParseFormText(ReadSource());
  const std::vector<std::uint8_t> expected = WriteComponentStream(source);
  EXPECT_TRUE(std::ranges::equal(built, expected));
  EXPECT_EQ(std::string(built.begin(), built.begin() + 4), "TPF0");
  EXPECT_TRUE(ReadComponentStream(built) == source) << "reads back to what the source says";
  EXPECT_TRUE(platform::FindResource("MainIcon", platform::ResourceType::IconGroup).has_value());
  // Found under any case, the entry keeps the name the table gives it.
  EXPECT_EQ(platform::FindResource("MainIcon", platform::ResourceType::IconGroup)->Name, "MAINICON");
  // The type is part of the key: the same name under another type finds nothing.
  EXPECT_FALSE(platform::FindResource("MAINICON", platform::ResourceType::RCData).has_value());
}

TEST(StoredDescriptionTest, ReadsTheMainWindowOntoTForm1) {
  TForm1 form;
  form.ReadStoredDescriptions(true);
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Caption(), "Периметр трикутника");
  EXPECT_EQ(Numbers(form.BoundsRect()), layout::kClient);

  // Each control's stored place is the layout table's, followed by the
  // sizes that the table leaves to the font or the text.
  struct Expected {
    TControl* control;
    const char* name;
    // Completes the table's row to four numbers: an edit adds its height, 23, Label1 adds width 19
    // and height 21, and an empty list means the row already has all four.
    std::vector<int> sizeBeyondTheTable;
    const char* caption;
  };
  // Filled only after the description is read, because the rows copy the form's control pointers,
  // which are null until then. The rows follow the stored order, which the loop checks by index.
  const Expected controls[] = {
      {form.Edit1, "Edit1", {23}, ""},
      {form.Edit2, "Edit2", {23}, ""},
      {form.Edit3, "Edit3", {23}, ""},
      {form.Button1, "Button1", {}, "Обчислити периметр"},
      {form.Label1, "Label1", {19, 21}, "\u0410\u0412"},
      {form.Label2, "Label2", {19, 21}, "\u0412\u0421"},
      {form.Label3, "Label3", {20, 21}, "\u0410\u0421"},
      {form.Label4, "Label4", {20, 21}, "\u0420="},
      {form.Label5, "Label5", {}, ""},
  };
  // Fatal on a mismatch, since the loop below indexes the form's controls by the rows of this
  // array.
  ASSERT_EQ(form.Controls().size(), std::size(controls));
  ASSERT_EQ(std::size(layout::kControls), std::size(controls)) << "the table has a row for each control";
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    SCOPED_TRACE(controls[i].name);
    ASSERT_NE(controls[i].control, nullptr);
    EXPECT_EQ(form.Controls()[i], controls[i].control) << "created in stored order";
    EXPECT_EQ(controls[i].control->Name(), controls[i].name);
    std::vector<int> place = TablePlace(controls[i].name);
    place.insert(place.end(), controls[i].sizeBeyondTheTable.begin(), controls[i].sizeBeyondTheTable.end());
    EXPECT_EQ(Numbers(controls[i].control->BoundsRect()), place);
    EXPECT_EQ(controls[i].control->Caption(), controls[i].caption);
  }
  for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
    EXPECT_EQ(label->FontHeight(), -16);
    EXPECT_FALSE(label->ParentFont());
    EXPECT_FALSE(label->ParentColor());
  }
  // The five labels are absent: the list holds just the controls that can take the focus by
  // tabbing.
  EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{form.Edit1, form.Edit2, form.Edit3, form.Button1}));
  EXPECT_EQ(form.Label1->FocusControl(), form.Edit1);
  EXPECT_EQ(form.Label2->FocusControl(), form.Edit2);
  EXPECT_EQ(form.Label3->FocusControl(), form.Edit3);
  EXPECT_EQ(form.Label5->FocusControl(), nullptr);
  // Shows only that some handler is bound; the next test checks which name the description gives.
  EXPECT_TRUE(form.Button1->OnClick());
}

// What the window cannot show: the handler is bound by its name, and the
// result label stores no caption at all rather than an empty one.
TEST(StoredDescriptionTest, TheDescriptionNamesTheHandlerAndStoresNoResultCaption) {
  const ObjectRecord form = ReadComponentStream(BuiltDescription());
  ASSERT_EQ(form.Children.size(), 9u);
  // Indexes 3 and 8 follow the stored order, and the name assertions stop the test if that order
  // changes.
  const ObjectRecord& button = form.Children[3];
  ASSERT_EQ(button.Name, "Button1");
  ASSERT_NE(FindProperty(button, "OnClick"), nullptr);
  EXPECT_TRUE(*FindProperty(button, "OnClick") == PropertyValue(Identifier{"Button1Click"}));
  const ObjectRecord& result = form.Children[8];
  ASSERT_EQ(result.Name, "Label5");
  EXPECT_EQ(FindProperty(result, "Caption"), nullptr);
}

// A form class that no stored description exists for. Its constructor
// notes whether the reference already pointed at it.
class TUndescribedForm : public TForm {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }
  TUndescribedForm();
};

const TClassInfo TUndescribedForm::Class{.Name = "TUndescribedForm", .Parent = &TForm::Class};

TUndescribedForm* UndescribedForm = nullptr;
// Kept outside the form because the object no longer exists once CreateForm has thrown.
bool referenceSetDuringConstruction = false;

// Each construction overwrites the flag. For the tests' local instances the reference is null, so
// it becomes false.
TUndescribedForm::TUndescribedForm() { referenceSetDuringConstruction = UndescribedForm == this; }

class RequireDescriptionTest : public testing::Test {
 protected:
  // Runs even when a test fails, so the requirement cannot leak into later tests in the same
  // process.
  void TearDown() override { RequireDerivedFormResource = false; }
};

TEST_F(RequireDescriptionTest, AFormWithoutDescriptionFailsOnlyWhenOneIsRequired) {
  TUndescribedForm lenient;
  EXPECT_NO_THROW(lenient.ReadStoredDescriptions(RequireDerivedFormResource));

  RequireDerivedFormResource = true;
  TForm plain;
  EXPECT_NO_THROW(plain.ReadStoredDescriptions(RequireDerivedFormResource)) << "TForm itself needs no description";
  TUndescribedForm strict;
  // Caught by hand, as the message is compared too; FAIL covers the case where nothing is thrown.
  try {
    strict.ReadStoredDescriptions(RequireDerivedFormResource);
    FAIL() << "no error";
  } catch (const EResNotFound& error) {
    EXPECT_EQ(error.Message,
              "Form resource TUndescribedForm not found. For resourceless forms CreateNew constructor must be "
              "used. See the global variable RequireDerivedFormResource.");
  }
}

TEST_F(RequireDescriptionTest, CreateFormSetsTheReferenceBeforeConstructionAndEmptiesItOnFailure) {
  RequireDerivedFormResource = true;
  EXPECT_THROW(Application.CreateForm<TUndescribedForm>(UndescribedForm), EResNotFound);
  EXPECT_TRUE(referenceSetDuringConstruction);
  EXPECT_EQ(UndescribedForm, nullptr);
  // A failed creation has to leave no main form and no owned component behind in the shared
  // Application, which also means that no earlier test may leave one there.
  EXPECT_EQ(Application.MainForm(), nullptr);
  EXPECT_TRUE(Application.Components().empty());
}

}  // namespace
