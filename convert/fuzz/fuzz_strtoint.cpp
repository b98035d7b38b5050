// Feeds arbitrary bytes to StrToInt and checks each answer against a second,
// deliberately naive reading of the same rules: it copies and trims strings,
// tests prefixes by string comparison and accumulates in 128 bits with
// saturation, so it shares no shortcut with the real reader. Valid results
// must also survive a round trip through IntToStr.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "convert/convert.h"

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

int DigitOf(char byte) {
  const std::string digits = "0123456789abcdef";
  const std::string upperDigits = "0123456789ABCDEF";
  std::size_t at = digits.find(byte);
  if (at == std::string::npos) {
    at = upperDigits.find(byte);
  }
  if (at == std::string::npos) {
    return -1;
  }
  return static_cast<int>(at);
}

std::optional<std::int32_t> ReferenceStrToInt(const std::string& whole) {
  if (whole.size() > 255) {
    return std::nullopt;
  }
  std::string text = whole.substr(0, whole.find('\0'));

  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
    start++;
  }
  text = text.substr(start);

  bool negative = false;
  if (StartsWith(text, "-")) {
    negative = true;
    text = text.substr(1);
  } else if (StartsWith(text, "+")) {
    text = text.substr(1);
  }

  int base = 10;
  if (StartsWith(text, "0x") || StartsWith(text, "0X")) {
    base = 16;
    text = text.substr(2);
  } else if (StartsWith(text, "$") || StartsWith(text, "x") || StartsWith(text, "X")) {
    base = 16;
    text = text.substr(1);
  } else if (StartsWith(text, "&")) {
    base = 8;
    text = text.substr(1);
  } else if (StartsWith(text, "%")) {
    base = 2;
    text = text.substr(1);
  }

  if (text.empty()) {
    return std::nullopt;
  }
  const __int128 saturation = static_cast<__int128>(1) << 80;
  __int128 magnitude = 0;
  for (const char byte : text) {
    const int digit = DigitOf(byte);
    if (digit < 0 || digit >= base) {
      return std::nullopt;
    }
    magnitude = magnitude * base + digit;
    if (magnitude > saturation) {
      magnitude = saturation;
    }
  }

  __int128 limit = 4294967295;
  if (base == 10) {
    limit = negative ? 2147483648 : 2147483647;
  }
  if (magnitude > limit) {
    return std::nullopt;
  }
  __int128 result = negative ? -magnitude : magnitude;
  result = ((result % 4294967296) + 4294967296) % 4294967296;
  if (result >= 2147483648) {
    result -= 4294967296;
  }
  return static_cast<std::int32_t>(result);
}

[[noreturn]] void Fail(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "%s (input of %zu bytes)\n", what.c_str(), text.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = ReferenceStrToInt(text);

  // The reader gets a buffer of exactly the input's size, so that a read past
  // the end of the text shows up under AddressSanitizer.
  const std::string_view view(reinterpret_cast<const char*>(data), size);
  try {
    const std::int32_t actual = StrToInt(view);
    if (!expected) {
      Fail("accepted an invalid text as " + std::to_string(actual), text);
    }
    if (actual != *expected) {
      Fail("read " + std::to_string(actual) + " instead of " + std::to_string(*expected), text);
    }
    if (StrToInt(IntToStr(actual)) != actual) {
      Fail("IntToStr text of " + std::to_string(actual) + " reads back wrong", text);
    }
  } catch (const EConvertError& error) {
    if (expected) {
      Fail("rejected a text worth " + std::to_string(*expected), text);
    }
    if (error.Message != "\"" + text + "\" is an invalid integer") {
      Fail("wrong message: " + error.Message, text);
    }
  }
  return 0;
}
