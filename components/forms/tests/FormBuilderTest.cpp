/*
 * Checks how a stored form description is turned into a live form: text is parsed into a tree of
 * records, written out as a component stream, read back and applied to a form. The successful
 * cases look at the finished form, at its bound fields, bounds, tab order and event handler, and
 * at how labels are linked to edits. The failing cases expect an EReadError whose text ends with
 * the object's name and the reason. Where the text format cannot express a fault, the test parses
 * a valid description and alters the records before they are written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "components/controls/TButton.h"
#include "components/controls/TEdit.h"
#include "components/controls/TLabel.h"
#include "components/forms/FormBuilder.h"
#include "components/forms/TCustomForm.h"
#include "components/streaming/EReadError.h"
#include "components/streaming/FormText.h"
#include "components/streaming/StreamReader.h"
#include "components/streaming/StreamWriter.h"

namespace {

// The form the descriptions here are applied to. Its published fields start as null, so a non-null
// one after a build shows that a component of that name was created and bound.
class TTestForm : public TForm {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  TButton* Go = nullptr;
  TEdit* Entry = nullptr;
  TLabel* Note = nullptr;
  // Neither this nor the counter is in the published tables, so no description can set them; only
  // the handler changes them.
  TObject* lastSender = nullptr;
  int clicks = 0;

  void GoClick(TObject* sender) {
    lastSender = sender;
    ++clicks;
  }
};

// The strings are what object names in a description are matched against, and the member's type
// limits what may be bound: an object Go of class TLabel is refused because the field holds a
// TButton.
constexpr PublishedField kFields[] = {
    PublishedFieldOf<&TTestForm::Go>("Go"),
    PublishedFieldOf<&TTestForm::Entry>("Entry"),
    PublishedFieldOf<&TTestForm::Note>("Note"),
};
// An event property in a description can name only methods listed here; OnClick = StopClick fails
// for want of an entry.
constexpr PublishedMethod kMethods[] = {PublishedMethodOf<&TTestForm::GoClick>("GoClick")};

const TClassInfo TTestForm::Class{.Name = "TTestForm", .Parent = &TForm::Class, .Fields = kFields, .Methods = kMethods};

// Builds from the stream the source compiles to, as the program does.
void Build(TTestForm& form, std::string_view source) {
  // The class passed beside the form is the one the root record has to name; a root of class
  // TOther is refused.
  ApplyDescription(form, TTestForm::Class, ReadComponentStream(WriteComponentStream(ParseFormText(source))));
}

TEST(FormBuilderTest, CreatesBindsAndSetsInStoredOrder) {
  TTestForm form;
  Build(form, R"(object Main: TTestForm
    Left = 918
    Caption = 'Вікно'
    ClientWidth = 263
    object Entry: TEdit
      Left = 48
      Top = 40
      Width = 88
      TabOrder = 1
    end
    object Go: TButton
      Caption = 'Go'
      OnClick = goclick
      TabOrder = 0
    end
    object Note: TLabel
      Font.Height = -16
      ParentFont = False
    end
    object Extra: TLabel
    end
  end)");

  EXPECT_EQ(form.Name(), "Main");
  EXPECT_EQ(form.Left(), 918);
  EXPECT_EQ(form.Width(), 263);
  EXPECT_EQ(form.Caption(), "Вікно");
  ASSERT_NE(form.Entry, nullptr);
  ASSERT_NE(form.Go, nullptr);
  ASSERT_NE(form.Note, nullptr);
  // The last two numbers are width and height, not the right and bottom edges. The height is 0
  // because the description stores none for Entry.
  EXPECT_EQ(form.Entry->BoundsRect(), (ws::Rect{48, 40, 88, 0}));
  EXPECT_EQ(form.Entry->Text(), "") << "a control's name is not copied into its text";
  EXPECT_EQ(form.Entry->Owner(), &form);
  EXPECT_EQ(form.Entry->Parent(), &form);
  EXPECT_EQ(form.Note->FontHeight(), -16);
  EXPECT_FALSE(form.Note->ParentFont());
  EXPECT_EQ(form.Controls().size(), 4u) << "a control without a field is still created";
  // Entry is created first but stores TabOrder 1, and Go follows with 0, so the list has to go by
  // the stored numbers and not by creation order.
  EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{form.Go, form.Entry}));

  // The description spells the handler goclick while the table has GoClick, so this also shows
  // that methods are found without regard to case.
  form.Go->Click();
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(form.lastSender, form.Go);
}

TEST(FormBuilderTest, LabelsNameTheControlToTheirRight) {
  TTestForm form;
  Build(form, R"(object Main: TTestForm
    object Entry: TEdit
      Left = 48
      Top = 40
      Width = 88
      Height = 23
    end
    object Note: TLabel
      Left = 16
      Top = 42
      Width = 19
      Height = 21
    end
    object Other: TLabel
      Left = 16
      Top = 148
      Width = 19
      Height = 21
    end
  end)");
  // Note ends at 16 + 19 = 35, left of Entry's 48, and its rows 42 to 63 lie within Entry's 40 to
  // 63. Other has the same horizontal place but starts at 148, far below the edit, so it is linked
  // to nothing.
  EXPECT_EQ(form.Note->FocusControl(), form.Entry);
  // Other has no published field, so it is reached by its place in creation order, third after
  // Entry and Note. The cast to a reference throws if that control is not a label.
  EXPECT_EQ(dynamic_cast<TLabel&>(*form.Controls()[2]).FocusControl(), nullptr);
}

// A record prefix marks a component as inherited, inline or placed at a
// given child position; the builder creates plain components only, so a
// flagged record must be refused rather than built as if it were plain.
TEST(FormBuilderTest, RefusesFlaggedRecordsNamingTheObject) {
  struct Case {
    const char* what;
    bool onRoot;
    std::uint8_t flags;
    const char* object;
  };
  const Case cases[] = {
      {"inherited root", true, kRecordInherited, "Main"},
      {"inline root", true, kRecordInline, "Main"},
      {"inherited child", false, kRecordInherited, "Entry"},
      {"inline child", false, kRecordInline, "Entry"},
      {"child at a position", false, kRecordHasChildPosition, "Entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord root = ParseFormText("object Main: TTestForm\n object Entry: TEdit\n end\nend");
    // A reference into the tree, so the change below is part of what gets written to the stream.
    ObjectRecord& flagged = c.onRoot ? root : root.Children.at(0);
    flagged.Flags = c.flags;
    // The flag announces a position in the record, so one is supplied along with it.
    if (c.flags == kRecordHasChildPosition) flagged.ChildPosition = 0;
    TTestForm form;
    try {
      ApplyDescription(form, TTestForm::Class, ReadComponentStream(WriteComponentStream(root)));
      // Unlike FAIL, this does not leave the function, so the remaining cases still run.
      ADD_FAILURE() << "built without an error";
    } catch (const EReadError& error) {
      EXPECT_TRUE(error.Message.ends_with(std::string(": ") + c.object +
                                          ": inherited, inline or repositioned components are not supported"))
          << error.Message;
    }
    // Holds for the flagged root as well: the refusal comes before any child is bound to its
    // field.
    EXPECT_EQ(form.Entry, nullptr);
  }
}

// Every component of the form is found by its name, without regard to case,
// so a second one of the same name must be refused, nested or not. The text
// source refuses such names itself; another writer of streams may not.
TEST(FormBuilderTest, RefusesASecondComponentOfTheSameName) {
  struct Case {
    const char* what;
    bool nested;
    const char* name;
  };
  const Case cases[] = {
      {"the same name", false, "Extra"},
      {"a name that differs only in case", false, "EXTRA"},
      {"a nested control", true, "extra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord root = ParseFormText(
        "object Main: TTestForm\n object Extra: TLabel\n end\n"
        " object Box: TEdit\n  object Inner: TButton\n  end\n end\nend");
    // Picks Inner, the button inside Box, for the nested case and Box itself otherwise. The first
    // child, Extra, keeps its name and is the one collided with.
    ObjectRecord& renamed = c.nested ? root.Children.at(1).Children.at(0) : root.Children.at(1);
    renamed.Name = c.name;
    TTestForm form;
    try {
      ApplyDescription(form, TTestForm::Class, ReadComponentStream(WriteComponentStream(root)));
      ADD_FAILURE() << "built without an error";
    } catch (const EReadError& error) {
      // Both places in the message carry the newcomer's spelling: for EXTRA it reads "a component
      // named EXTRA already exists", although the existing one is Extra.
      EXPECT_TRUE(
          error.Message.ends_with(std::string(": ") + c.name + ": a component named " + c.name + " already exists"))
          << error.Message;
    }
  }
}

// One faulty description: a label for the listing, the form text, and the ending expected of the
// error message. The ending leaves out the stream offset, so a case does not depend on where its
// bytes fall.
struct BadDescription {
  const char* what;
  const char* source;
  const char* message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadDescription& bad, std::ostream* out) { *out << bad.what; }

class FormBuilderErrorTest : public testing::TestWithParam<BadDescription> {};

// An error of another type is not caught here and fails the test through the framework.
TEST_P(FormBuilderErrorTest, FailsWithAClearMessage) {
  const BadDescription& bad = GetParam();
  SCOPED_TRACE(bad.source);
  TTestForm form;
  try {
    Build(form, bad.source);
    FAIL() << "no error for " << bad.what;
  } catch (const EReadError& error) {
    // The message names the stream offset first, then the object.
    EXPECT_TRUE(error.Message.starts_with("offset 0x")) << error.Message;
    EXPECT_TRUE(error.Message.ends_with(bad.message)) << error.Message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, FormBuilderErrorTest,
    testing::Values(
        BadDescription{"another class's description", "object Main: TOther\nend",
                       ": Main: the description is of class TOther, not TTestForm"},
        BadDescription{"unknown class", "object Main: TTestForm\n object M: TMemo\n end\nend",
                       ": M: unknown class TMemo"},
        BadDescription{"a class that is not a control", "object Main: TTestForm\n object F: TForm\n end\nend",
                       ": F: class TForm is not a control that can be placed on a form"},
        BadDescription{"unknown property", "object Main: TTestForm\n object Entry: TEdit\n  Colour = 5\n end\nend",
                       ": Entry: unknown property Colour of class TEdit"},
        BadDescription{"wrong value type", "object Main: TTestForm\n object Go: TButton\n  Caption = 16\n end\nend",
                       ": Go: property Caption: expected text, found integer"},
        BadDescription{"text for a number", "object Main: TTestForm\n object Entry: TEdit\n  Left = '48'\n end\nend",
                       ": Entry: property Left: expected integer, found text"},
        BadDescription{"boolean for a text", "object Main: TTestForm\n Caption = True\nend",
                       ": Main: property Caption: expected text, found boolean"},
        BadDescription{"identifier for a text", "object Main: TTestForm\n Caption = Main\nend",
                       ": Main: property Caption: expected text, found identifier"},
        BadDescription{"unknown handler",
                       "object Main: TTestForm\n object Go: TButton\n  OnClick = StopClick\n end\nend",
                       ": Go: property OnClick: TTestForm has no published method StopClick"},
        BadDescription{"field of another class", "object Main: TTestForm\n object Go: TLabel\n end\nend",
                       ": Go: field Go of TTestForm expects class TButton, not TLabel"},
        BadDescription{"a control inside a label",
                       "object Main: TTestForm\n object Note: TLabel\n  object Entry: TEdit\n  end\n end\nend",
                       ": Entry: its parent cannot hold controls"}),
    [](const testing::TestParamInfo<BadDescription>& param) {
      // Test names may hold only letters, digits and underscores, so "unknown class" becomes
      // unknown_class. The labels must stay distinct after this replacement, since names within a
      // suite may not repeat.
      std::string name;
      // The cast keeps a negative char from reaching std::isalnum, whose behaviour is undefined
      // for such values.
      for (const char c : std::string(param.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
