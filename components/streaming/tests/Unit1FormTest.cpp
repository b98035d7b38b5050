#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "components/streaming/FormText.h"
#include "components/streaming/StreamReader.h"
#include "components/streaming/StreamWriter.h"
#include "components/streaming/tests/RecordPrinter.h"

namespace {

ObjectRecord ParseUnit1Form() {
  std::ifstream input(UNIT1_FORM_PATH, std::ios::binary);
  EXPECT_TRUE(input) << "cannot open " << UNIT1_FORM_PATH;
  const std::string text((std::istreambuf_iterator<char>(input)),
                         std::istreambuf_iterator<char>());
  return ParseFormText(text);
}

const PropertyValue* FindProperty(const ObjectRecord& record,
                                  const std::string& name) {
  for (const PropertyRecord& property : record.Properties) {
    if (property.Name == name) {
      return &property.Value;
    }
  }
  return nullptr;
}

TEST(Unit1Form, CompilesToThe926ByteStreamTheWindowIsBuiltFrom) {
  const ObjectRecord form = ParseUnit1Form();

  const std::vector<std::uint8_t> stream = WriteComponentStream(form);

  EXPECT_EQ(stream.size(), 926u);
  EXPECT_EQ(std::string(stream.begin(), stream.begin() + 4), "TPF0");
  EXPECT_EQ(ReadComponentStream(stream), form);
}

TEST(Unit1Form, HoldsTheControlsInCreationOrder) {
  const ObjectRecord form = ParseUnit1Form();

  std::vector<std::string> names;
  for (const ObjectRecord& child : form.Children) {
    names.push_back(child.Name);
  }
  const std::vector<std::string> expected = {
      "Edit1",  "Edit2",  "Edit3",  "Button1", "Label1",
      "Label2", "Label3", "Label4", "Label5"};
  EXPECT_EQ(names, expected);
  ASSERT_NE(FindProperty(form.Children.at(3), "OnClick"), nullptr);
  EXPECT_EQ(*FindProperty(form.Children.at(3), "OnClick"),
            PropertyValue(Identifier{"Button1Click"}));
}

// The label captions look like Latin letters but must be Cyrillic ones.
TEST(Unit1Form, LabelCaptionsAreCyrillic) {
  const ObjectRecord form = ParseUnit1Form();
  const std::pair<std::size_t, std::string> captions[] = {
      {4, "\xD0\x90\xD0\x92"},  // U+0410 U+0412
      {5, "\xD0\x92\xD0\xA1"},  // U+0412 U+0421
      {6, "\xD0\x90\xD0\xA1"},  // U+0410 U+0421
      {7, "\xD0\xA0="},         // U+0420 '='
  };
  for (const auto& [index, caption] : captions) {
    const ObjectRecord& label = form.Children.at(index);
    SCOPED_TRACE(label.Name);
    ASSERT_NE(FindProperty(label, "Caption"), nullptr);
    EXPECT_EQ(*FindProperty(label, "Caption"), PropertyValue(caption));
  }
  EXPECT_EQ(FindProperty(form.Children.at(8), "Caption"), nullptr);
}

}  // namespace
