#pragma once

#include <string>

#include "components/widgetset/StackSymbols.h"

namespace report {

using ws::StackFrame;
using ws::Symbolize;

// One line of a stack trace, indented by two spaces, such as
// "  0x00005581a2b3c4d5 StrToInt(std::basic_string_view<...>)+0x84 (/opt/triangle+0x2a1b4)".
std::string FormatFrame(const StackFrame& frame);

}  // namespace report
