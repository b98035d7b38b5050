#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "convert/convert.h"

using namespace std::string_literals;

namespace {

// Shows a text with its control and non-ASCII bytes escaped, so that a failing
// row names its input even when that holds a NUL, a tab or 256 blanks.
std::string Printable(const std::string& text) {
  std::string shown = "\"";
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code >= 0x7F || byte == '\\' || byte == '"') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
      shown += escaped;
    } else {
      shown += byte;
    }
  }
  shown += "\" (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

std::string InvalidIntegerMessage(const std::string& text) { return "\"" + text + "\" is an invalid integer"; }

struct ReadCase {
  std::string text;
  std::optional<std::int32_t> expected;  // nothing: the text is invalid
};

constexpr std::nullopt_t kInvalid = std::nullopt;
constexpr std::int32_t kMinInt32 = std::numeric_limits<std::int32_t>::min();

const std::vector<ReadCase>& ReadCases() {
  static const std::vector<ReadCase> cases = {
      // Plain decimal, with and without a sign.
      {"123", 123},
      {"-123", -123},
      {"+5", 5},
      {"0", 0},
      {"-0", 0},
      {"7", 7},
      {"9", 9},

      // Length: the whole text counts, up to 255 bytes.
      {std::string(254, ' ') + "5", 5},
      {std::string(255, ' ') + "5", kInvalid},
      {std::string(255, '0'), 0},
      {std::string(256, '0'), kInvalid},
      {"5\0"s + std::string(253, 'x'), 5},
      {"5\0"s + std::string(254, 'x'), kInvalid},

      // End at NUL: what follows the first NUL is ignored.
      {"12\0abc"s, 12},
      {"0\0"s, 0},
      {"-7\0\0-"s, -7},
      {"\0"s, kInvalid},
      {"\0"
       "5"s,
       kInvalid},
      {"$\0"s, kInvalid},
      {"-\0"s, kInvalid},
      {"0x\0"
       "5"s,
       kInvalid},
      {" \0"
       "5"s,
       kInvalid},

      // Leading blanks: spaces and tabs only.
      {"  12", 12},
      {"\t7", 7},
      {" \t \t42", 42},
      {" -5", -5},
      {"\t$1F", 31},
      {"", kInvalid},
      {"   ", kInvalid},
      {"\t", kInvalid},
      {"\r5", kInvalid},
      {"\n5", kInvalid},
      {"\v5", kInvalid},
      {"\f5", kInvalid},
      {"\xC2\xA0"
       "5",
       kInvalid},  // no-break space

      // Sign: at most one, directly before the prefix or digits.
      {"-", kInvalid},
      {"+", kInvalid},
      {"--5", kInvalid},
      {"+-5", kInvalid},
      {"-+5", kInvalid},
      {"- 5", kInvalid},
      {"-\t5", kInvalid},

      // Base prefix: $ x X 0x 0X for 16, & for 8, % for 2, at most one.
      {"x1F", 31},
      {"X1f", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$ff", 255},
      {"$fF", 255},
      {"$0", 0},
      {"0x0", 0},
      {"%101", 5},
      {"&17", 15},
      {"&7", 7},
      {"-0x10", -16},
      {"+$10", 16},
      {"$", kInvalid},
      {"x", kInvalid},
      {"X", kInvalid},
      {"0x", kInvalid},
      {"0X", kInvalid},
      {"%", kInvalid},
      {"&", kInvalid},
      {"$ 5", kInvalid},
      {"0x 5", kInvalid},
      {"$-5", kInvalid},
      {"$$5", kInvalid},
      {"0x$5", kInvalid},
      {"x0x5", kInvalid},
      {"00x5", kInvalid},  // the first "0" is a digit, so "x" is out of place
      {"0$5", kInvalid},
      {"%&1", kInvalid},
      {"-0x", kInvalid},

      // Digits: at least one, only digits of the base, up to the end.
      {"0000000000002147483647", 2147483647},
      {"-0000000000002147483648", kMinInt32},
      {"$01234567", 0x1234567},
      {"$89", 0x89},
      {"$ABCDEF", 0xABCDEF},
      {"$abcdef", 0xABCDEF},
      {"&01234567", 01234567},
      {"%0110", 6},
      {"12 ", kInvalid},
      {"5\t", kInvalid},
      {"5\n", kInvalid},
      {"1 2", kInvalid},
      {"FF", kInvalid},
      {"ff", kInvalid},
      {"1A", kInvalid},
      {"&8", kInvalid},
      {"&9", kInvalid},
      {"%2", kInvalid},
      {"%12", kInvalid},
      {"$G", kInvalid},
      {"$g", kInvalid},
      {"$@", kInvalid},  // the byte before "A"
      {"$`", kInvalid},  // the byte before "a"
      {"/", kInvalid},   // the byte before "0"
      {":", kInvalid},   // the byte after "9"
      {"/1", kInvalid},
      {"1/", kInvalid},
      {"1/2", kInvalid},
      {":1", kInvalid},
      {"1:", kInvalid},  // 20 if ":" were the digit 10
      {"1:2", kInvalid},
      {"-1:", kInvalid},
      {"0:", kInvalid},
      {"$/", kInvalid},
      {"$:", kInvalid},
      {"$9:", kInvalid},
      {"&/", kInvalid},
      {"&7/", kInvalid},
      {"%/", kInvalid},
      {"%1/", kInvalid},
      {"1e3", kInvalid},
      {"1.0", kInvalid},
      {"1,000", kInvalid},
      {"5-", kInvalid},
      {"5+5", kInvalid},
      {"5\xD0\xB4", kInvalid},  // a Cyrillic letter
      {"\xFF", kInvalid},
      {"$\x80", kInvalid},
      {"9\xB9", kInvalid},  // superscript one in Latin-1

      // Range in base 10: 2147483647, or 2147483648 after "-".
      {"2147483647", 2147483647},
      {"+2147483647", 2147483647},
      {"-2147483648", kMinInt32},
      {"-2147483647", -2147483647},
      {"2147483648", kInvalid},
      {"+2147483648", kInvalid},
      {"-2147483649", kInvalid},
      {"2147483650", kInvalid},
      {"4294967295", kInvalid},
      {"4294967296", kInvalid},  // 2^32: 0 if the value wrapped
      {"-4294967296", kInvalid},
      {"4294967297", kInvalid},  // 1 if the value wrapped
      {"21474836470", kInvalid},
      {"99999999999999999999", kInvalid},
      {"18446744073709551617", kInvalid},  // 2^64 + 1: 1 if 64 bits wrapped
      {"018446744073709551617", kInvalid},
      // Leading zeros keep base 10 and its limits.
      {"02147483647", 2147483647},
      {"-02147483648", kMinInt32},
      {"02147483648", kInvalid},
      {"-02147483649", kInvalid},
      {"04294967295", kInvalid},
      {"00", 0},
      {"010", 10},

      // Range in the other bases: 4294967295 with either sign, modulo 2^32.
      {"$FFFFFFFF", -1},
      {"+$FFFFFFFF", -1},
      {"&37777777777", -1},
      {"%" + std::string(32, '1'), -1},
      {"$0000000000FFFFFFFF", -1},
      {"$80000000", kMinInt32},
      {"$7FFFFFFF", 2147483647},
      {"-$FFFFFFFF", 1},
      {"-$80000001", 2147483647},
      {"-$80000000", kMinInt32},
      {"-x8000000F", 2147483633},
      {"$100000000", kInvalid},
      {"$1000000000", kInvalid},  // 0 if the value wrapped
      {"-$100000000", kInvalid},
      {"&40000000000", kInvalid},
      {"%1" + std::string(32, '0'), kInvalid},
      {"$FFFFFFFF0", kInvalid},
      {"$10000000000000001", kInvalid},  // 2^64 + 1
      {"&2000000000000000000001", kInvalid},
      {"%1" + std::string(63, '0') + "1", kInvalid},
  };
  return cases;
}

TEST(StrToIntTest, ReadsEachTextByTheRules) {
  for (const ReadCase& row : ReadCases()) {
    SCOPED_TRACE(Printable(row.text));
    if (row.expected) {
      try {
        EXPECT_EQ(StrToInt(row.text), *row.expected);
      } catch (const EConvertError&) {
        ADD_FAILURE() << "rejected instead of read as " << *row.expected;
      }
      continue;
    }
    try {
      const std::int32_t value = StrToInt(row.text);
      ADD_FAILURE() << "read as " << value << " instead of being rejected";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message, InvalidIntegerMessage(row.text));
    }
  }
}

// The message quotes the text passed in, byte for byte: nothing trimmed or
// shortened, a NUL and whatever follows it kept, "%" copied as it is.
TEST(StrToIntTest, InvalidTextMessageQuotesTheWholeText) {
  const std::string longText = std::string(300, ' ') + "5";
  const struct {
    std::string text;
    std::string message;
  } rows[] = {
      {"", "\"\" is an invalid integer"},
      {"  12 ", "\"  12 \" is an invalid integer"},
      {"%s", "\"%s\" is an invalid integer"},
      {"%d%s%n", "\"%d%s%n\" is an invalid integer"},
      {"$\0tail"s, "\"$\0tail\" is an invalid integer"s},
      {longText, "\"" + longText + "\" is an invalid integer"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Printable(row.text));
    try {
      const std::int32_t value = StrToInt(row.text);
      ADD_FAILURE() << "read as " << value << " instead of being rejected";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message, row.message);
    }
  }
}

}  // namespace
