#include <gtest/gtest.h>

#include <string>

#include "components/widgetset/MessageDialogRules.h"

namespace {

using ws::Size;

TEST(MessageDialogRulesTest, AnEmptyCaptionGivesTheTitleErrorAndAnyOtherStaysAsItIs) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Error"},
      {"triangle", "triangle"},
      {" ", " "},
      {"Периметр", "Периметр"},
  };
  for (const auto& [caption, title] : cases) {
    EXPECT_EQ(ws::MessageDialogTitle(caption), title) << "caption: " << testing::PrintToString(std::string(caption));
  }
}

// What the text may take of a screen: three fifths of each side, never
// narrower than the buttons need.
TEST(MessageDialogRulesTest, TheTextTakesAtMostThreeFifthsOfTheScreenButNeverLessThanItsMinimumWidth) {
  const std::pair<Size, Size> cases[] = {
      {{1920, 1040}, {1152, 624}},
      {{1024, 738}, {614, 442}},
      // Too narrow a screen still gets the minimum width.
      {{320, 240}, {240, 144}},
      {{0, 0}, {240, 0}},
  };
  for (const auto& [screen, limit] : cases) {
    EXPECT_EQ(ws::MessageTextLimit(screen), limit) << "screen " << screen.Width << "x" << screen.Height;
  }
}

TEST(MessageDialogRulesTest, TheTextIsSizedWithinTheLimitAndNeverNarrowerThanTheMinimum) {
  const Size limit = ws::MessageTextLimit({1920, 1040});
  struct Case {
    const char* what;
    Size wanted;
    Size size;
  };
  const Case cases[] = {
      {"fits", {500, 100}, {500, 100}},
      {"a short line is widened", {30, 16}, {240, 16}},
      {"a long line wraps at the limit", {50000, 16}, {1152, 16}},
      {"many lines scroll", {500, 90000}, {500, 624}},
      {"both", {50000, 90000}, {1152, 624}},
  };
  for (const Case& c : cases) EXPECT_EQ(ws::MessageTextSize(c.wanted, limit), c.size) << c.what;
  // A limit below the minimum width, as on a tiny screen, gives way to it.
  EXPECT_EQ(ws::MessageTextSize({500, 100}, {100, 50}), (Size{240, 50}));
}

// A text is huge beyond kMeasuredTextLength UTF-16 code units, counted as
// every toolkit's strings count them: a character beyond the basic plane
// counts twice, a Cyrillic letter once, whatever its bytes in UTF-8.
TEST(MessageDialogRulesTest, ATextIsHugeBeyondTheMeasuredLengthInUtf16CodeUnits) {
  const std::size_t measured = ws::kMeasuredTextLength;
  struct Case {
    std::string text;
    bool huge;
  };
  const Case cases[] = {
      {std::string(measured, 'x'), false},
      {std::string(measured + 1, 'x'), true},
      {std::string(measured - 1, 'x') + "\xD0\x90", false},
      {std::string(measured - 1, 'x') + "\xF0\x9F\x98\x80", true},
      {std::string(measured - 2, 'x') + "\xF0\x9F\x98\x80", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ws::IsHugeMessage(c.text), c.huge) << c.text.size() << " bytes ending in " << c.text.substr(measured - 2);
  }
  EXPECT_FALSE(ws::IsHugeMessage(measured));
  EXPECT_TRUE(ws::IsHugeMessage(measured + 1));
}

TEST(MessageDialogRulesTest, ScreenReadersGetAHugeTextsBeginningAndItsLength) {
  const std::string limit(ws::kAccessibleTextLimit, 'x');
  const std::string pair = "\U0001F600";
  const auto note = [](int characters) {
    return "\n[The message goes on: these are its first 4000 of " + std::to_string(characters) +
           " characters. Ctrl+C copies all of it.]";
  };
  struct Case {
    const char* what;
    std::string text;
    std::string spoken;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"at the limit", limit, limit},
      {"one more", limit + 'y', limit + note(4001)},
      {"pairs count once", pair + limit.substr(1) + pair, pair + limit.substr(1) + note(4001)},
      {"a pair is never cut", limit.substr(0, 3999) + pair + 'y', limit.substr(0, 3999) + pair + note(4001)},
      {"a megabyte", std::string(1 << 20, 'z'), std::string(4000, 'z') + note(1 << 20)},
  };
  for (const Case& c : cases) EXPECT_EQ(ws::AccessibleTextOf(c.text), c.spoken) << c.what;
}

}  // namespace
