#include "components/platform/StackFrame.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace platform {

namespace {

// "0x" and the value's hexadecimal digits, with leading zeros up to
// `digits`. Written out rather than printed with printf, whose formatting
// code the browser's module would otherwise carry for this alone.
std::string Hex(std::uintptr_t value, int digits) {
  char text[2 * sizeof(std::uintptr_t)];
  const std::string_view written(
      text, static_cast<std::size_t>(std::to_chars(std::begin(text), std::end(text), value, 16).ptr - text));
  const auto padding = static_cast<std::size_t>(std::max(digits - static_cast<int>(written.size()), 0));
  return "0x" + std::string(padding, '0') + std::string(written);
}

}  // namespace

std::string FormatFrame(const StackFrame& frame) {
  std::string line = "  " + Hex(frame.Address, 2 * sizeof(std::uintptr_t));
  line += frame.Function.empty() ? std::string(" ??") : " " + frame.Function + "+" + Hex(frame.FunctionOffset, 0);
  if (!frame.Module.empty()) line += " (" + frame.Module + "+" + Hex(frame.ModuleOffset, 0) + ")";
  return line;
}

}  // namespace platform
