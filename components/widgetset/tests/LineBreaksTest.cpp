#include <gtest/gtest.h>

#include "components/widgetset/LineBreaks.h"

namespace {

TEST(LineBreaksTest, EachBreakOfAnyKindBecomesTheGivenOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\r\nb", "a|b"},
      {"a\n\rb", "a|b"},
      {"a\rb", "a|b"},
      {"a\nb", "a|b"},
      // Pairs are read first: two CR LF are two breaks, not three.
      {"a\r\n\r\nb", "a||b"},
      {"\n\n", "||"},
      {"\r\r", "||"},
      {"\n\r\n", "||"},
      {"no break", "no break"},
      {"", ""},
      {"Р=\r\n", "Р=|"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ws::WithLineBreaks(text, "|"), expected) << "text: " << testing::PrintToString(std::string(text));
  }
  EXPECT_EQ(ws::WithLineBreaks("a\nb\rc", "\r\n"), "a\r\nb\r\nc");
}

}  // namespace
