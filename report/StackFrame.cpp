/*
 * Formats a symbolized stack frame as one line of text, leaving out the module part when no module
 * is known.
 */
#include "report/StackFrame.h"

#include <cstdio>

namespace report {

namespace {

std::string Hex(std::uintptr_t value, int digits) {
  // Holds "0x", two digits per byte and the closing NUL: 19 bytes for 8-byte addresses.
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

}  // namespace report
