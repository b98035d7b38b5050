/*
 * Tests the wording of the error dialog: the full stop, the complete prompt and the template
 * filling beneath it. Expected texts are spelled out with their CR LF pairs, so a changed line
 * break fails as surely as a changed word.
 */
#include <gtest/gtest.h>

#include <string>

#include "components/platform/CommandLine.h"
#include "components/report/ErrorPrompt.h"

namespace {

TEST(ReportTextTest, FullStopIsAddedOnlyWhereMissing) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("abc" is an invalid integer)", R"("abc" is an invalid integer.)"},
      // The quoted entry ends with a full stop, the message does not.
      {R"("1." is an invalid integer)", R"("1." is an invalid integer.)"},
      {"Already a sentence.", "Already a sentence."},
      {"Ends with dots...", "Ends with dots..."},
      {"", ""},
      {".", "."},
  };
  for (const auto& [message, sentence] : cases) {
    EXPECT_EQ(report::WithFullStop(message), sentence) << "message: " << message;
  }
}

TEST(ReportTextTest, PromptHasTheSentenceABlankLineAndTheTwoChoices) {
  EXPECT_EQ(report::ErrorPromptText(R"("abc" is an invalid integer.)"),
            "\"abc\" is an invalid integer.\r\n\r\n"
            "Press OK to ignore and risk data corruption.\r\n"
            "Press Cancel to kill the program.");
  // An empty sentence still leaves the blank line at the top, as the template has no special case
  // for it.
  EXPECT_EQ(report::ErrorPromptText(""),
            "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.");
}

TEST(ReportTextTest, FormatCharactersInTheMessageAreShownAsTyped) {
  // These sentences hold printf conversions and more "%s" than the template has. Checking the
  // start and the end separately shows that the sentence is unchanged and that the separators
  // still reached their own places.
  for (const char* sentence : {R"("%s" is an invalid integer.)", "%s%s%s%n%d%%", "100% sure."}) {
    const std::string text = report::ErrorPromptText(sentence);
    EXPECT_EQ(text.substr(0, std::string(sentence).size()), sentence);
    EXPECT_TRUE(
        text.ends_with("\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program."))
        << text;
  }
}

TEST(ReportTextTest, TemplateFillingUsesValuesInOrderAndKeepsSurplusPlaceholders) {
  EXPECT_EQ(report::FillTemplate("[%s|%s]", {"a", "b"}), "[a|b]");
  // An inserted "%s" is not a place for the next value.
  EXPECT_EQ(report::FillTemplate("%s|%s", {"%s", "x"}), "%s|x");
  EXPECT_EQ(report::FillTemplate("%s and %s", {"one"}), "one and %s");
  EXPECT_EQ(report::FillTemplate("no placeholder", {"x"}), "no placeholder");
  // Just the exact pair "%s" is replaced; "%d" and a lone "%" are copied.
  EXPECT_EQ(report::FillTemplate("%d %s %", {"v"}), "%d v %");
}

}  // namespace
