/*
 * Tests the text parser by comparing its trees with a hand-built one and its error messages with
 * exact strings. Parsed trees are also sent through the stream writer and reader, which ties the
 * text form to the binary one. One shared source covers much of the accepted syntax; a table of
 * short faulty sources covers the rejections.
 */
#include <gtest/gtest.h>

#include <string>

#include "components/streaming/EReadError.h"
#include "components/streaming/FormText.h"
#include "components/streaming/StreamReader.h"
#include "components/streaming/StreamWriter.h"
#include "components/streaming/tests/RecordPrinter.h"

namespace {

constexpr const char* kSource = R"(# leading comment
object Form1: TForm1
  Left = -8
  Caption = 'It''s Периметр'
  Visible = True
  Enabled = false   # keywords ignore case
  OnClick = Form1Click
  Font.Height = -2147483648
  object Panel1: TPanel
    object Button1: TButton
      Caption = ''
    end
  end
end
# trailing comment
)";

ObjectRecord ExpectedTree() {
  ObjectRecord button;
  button.ClassName = "TButton";
  button.Name = "Button1";
  button.Properties = {{"Caption", std::string()}};
  ObjectRecord panel;
  panel.ClassName = "TPanel";
  panel.Name = "Panel1";
  panel.Children = {button};
  ObjectRecord form;
  form.ClassName = "TForm1";
  form.Name = "Form1";
  // -2147483647 - 1 is the lowest 32-bit integer written as an int: the literal 2147483648 does
  // not fit a 32-bit int, so negating it would give a wider type.
  form.Properties = {
      {"Left", -8},
      {"Caption", std::string("It's \xD0\x9F\xD0\xB5\xD1\x80\xD0\xB8\xD0\xBC"
                              "\xD0\xB5\xD1\x82\xD1\x80")},
      {"Visible", true},
      {"Enabled", false},
      {"OnClick", Identifier{"Form1Click"}},
      {"Font.Height", -2147483647 - 1},
  };
  form.Children = {panel};
  return form;
}

// Returns the message, or a fixed text that matches no expected message when parsing succeeds.
// Other exceptions pass through and fail the test.
std::string ParseError(const std::string& text) {
  try {
    ParseFormText(text);
  } catch (const EReadError& error) {
    return error.Message;
  }
  return "(parsed without error)";
}

std::string NestedSource(std::size_t levels) {
  std::string text;
  for (std::size_t i = 1; i <= levels; ++i) {
    text += "object O" + std::to_string(i) + ": T\n";
  }
  for (std::size_t i = 1; i <= levels; ++i) {
    text += "end\n";
  }
  return text;
}

TEST(FormText, ParsesEveryKindOfValueAndRecordsSourceLines) {
  const ObjectRecord form = ParseFormText(kSource);

  EXPECT_EQ(form, ExpectedTree());
  EXPECT_EQ(form.Offset, 2u);
  EXPECT_EQ(form.Properties.at(1).Offset, 4u);
  EXPECT_EQ(form.Children.at(0).Children.at(0).Offset, 10u);
}

// The parsed tree holds line numbers and the re-read one byte offsets; they still compare equal
// because equality ignores both.
TEST(FormText, CompiledTextReadsBackAsTheSameTree) {
  const ObjectRecord parsed = ParseFormText(kSource);

  EXPECT_EQ(ReadComponentStream(WriteComponentStream(parsed)), parsed);
}

TEST(FormText, AcceptsByteOrderMarkAndWindowsLineEnds) {
  const ObjectRecord form = ParseFormText("\xEF\xBB\xBFobject F: T\r\n  Caption = 'x'\r\nend\r\n");

  EXPECT_EQ(form.Properties.at(0).Value, PropertyValue(std::string("x")));
}

// Columns count characters, not bytes: in the malformed number case the Cyrillic letter takes two
// bytes but one column, which puts 1x at column 24 rather than 25. The 256-byte text and the two
// numbers that do not fit each lie just one past what is allowed.
TEST(FormText, ReportsFaultsWithLineAndColumn) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1, column 1: expected 'object', found the end of the text"},
      {"  Left = 1\n", "line 1, column 3: expected 'object', found 'Left'"},
      {"object F: T\n  Left = 1\n", "line 3, column 1: missing 'end' for object F started on line 1"},
      {"object F: T\nend\nend\n", "line 3, column 1: unexpected 'end' after the final 'end'"},
      {"object F: T\nend\nobject G: T\nend\n", "line 3, column 1: unexpected 'object' after the final 'end'"},
      {"object F T\nend",
       "line 1, column 10: expected ':' between object name and class name, "
       "found 'T'"},
      {"object F.G: T\nend", "line 1, column 8: object name F.G must not contain '.'"},
      {"object F: T\n  Left 5\nend", "line 2, column 8: expected '=' after Left, found number 5"},
      {"object F: T\n  Left =\nend", "line 3, column 1: expected a value, found 'end'"},
      {"object F: T\n  = 5\nend", "line 2, column 3: expected a property, 'object' or 'end', found '='"},
      {"object F: T\n  Caption = 'abc\nend\n", "line 2, column 13: text is not closed on its line"},
      {"object F: T\n  Caption = '" + std::string(256, 'x') + "'\nend",
       "line 2, column 13: text of 256 bytes is longer than the 255 bytes a "
       "stream can hold"},
      {"object F: T\n  Caption = '\xD0'\nend", "line 2, column 13: text is not valid UTF-8"},
      {"object F: T\n  Left = 2147483648\nend", "line 2, column 10: number 2147483648 does not fit in 32 bits"},
      {"object F: T\n  Left = -2147483649\nend", "line 2, column 10: number -2147483649 does not fit in 32 bits"},
      {"object F: T\n  Caption = '\xD0\x96' Left = 1x\nend", "line 2, column 24: malformed number 1x"},
      {"object F: T\n  Left = %\nend", "line 2, column 10: unexpected character '%'"},
      {"object F: T\n  Font. = 1\nend", "line 2, column 8: a name must continue after '.' with a letter"},
      {"object F: T\n  Left = 1\n  left = 2\nend", "line 3, column 3: property left of F is already set on line 2"},
      {"object F: T\n  object B: T\n  end\n  object b: T\n  end\nend",
       "line 4, column 3: object name b is already used on line 2"},
      {NestedSource(33), "line 33, column 1: objects nested deeper than 32 levels"},
  };
  for (const auto& [source, message] : cases) {
    SCOPED_TRACE(source);
    EXPECT_EQ(ParseError(source), message);
  }
}

// Writes the parsed tree as well, so that the parser and the writer are both shown to accept the
// 32nd level.
TEST(FormText, AcceptsNestingUpToTheBound) { EXPECT_NO_THROW(WriteComponentStream(ParseFormText(NestedSource(32)))); }

}  // namespace
