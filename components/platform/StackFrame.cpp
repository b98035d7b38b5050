#include "components/platform/StackFrame.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

std::string Hex(std::uintptr_t value, int digits) {
  char text[2 + 2 * sizeof(std::uintptr_t) + 1];
  std::snprintf(text, sizeof text, "0x%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::string FormatFrame(const StackFrame& frame) {
  std::string line = "  " + Hex(frame.Address, 2 * sizeof(std::uintptr_t));
  line += frame.Function.empty() ? std::string(" ??") : " " + frame.Function + "+" + Hex(frame.FunctionOffset, 0);
  if (!frame.Module.empty()) line += " (" + frame.Module + "+" + Hex(frame.ModuleOffset, 0) + ")";
  return line;
}

std::string Demangled(std::string_view symbol) {
  if (const std::size_t at = symbol.rfind('@');
      at != std::string_view::npos && at > 0 &&
      symbol.find_first_not_of("0123456789", at + 1) == std::string_view::npos) {
    symbol = symbol.substr(0, at);
  }
  const std::string name(symbol);
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : name;
}

}  // namespace platform
