/*
 * Checks how ErrorText words Windows error codes: the number, in decimal or hexadecimal, then the
 * system's text in parentheses where there is one. That text varies with the system's language, so
 * only its shape is tested.
 */
#include <gtest/gtest.h>

#include "components/platform/win32/ErrorText.h"

namespace {

using platform::win32::ErrorText;

TEST(ErrorTextTest, TheNumberThenTheSystemsTextWithoutItsLineBreakAndFullStop) {
  const std::string text = ErrorText(ERROR_FILE_NOT_FOUND);
  ASSERT_TRUE(text.starts_with("error 2 (") && text.ends_with(")")) << text;
  EXPECT_GT(text.size(), std::string_view("error 2 ()").size()) << text;
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
  // The character before the closing parenthesis is the last one of the system's text.
  EXPECT_NE(text[text.size() - 2], '.') << text;
  EXPECT_NE(text[text.size() - 2], ' ') << text;
}

TEST(ErrorTextTest, HresultsShowInHexadecimalAndACodeWithoutTextAlone) {
  EXPECT_TRUE(ErrorText(static_cast<DWORD>(E_OUTOFMEMORY)).starts_with("error 0x8007000E")) << ErrorText(E_OUTOFMEMORY);
  // The customer bit: no system text is ever written for such a code.
  EXPECT_EQ(ErrorText(0xE0001234), "error 0xE0001234");
  EXPECT_TRUE(ErrorText(0xFFFF).starts_with("error 65535"));
}

}  // namespace
