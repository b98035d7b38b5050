#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// One call of a recorded stack, named as far as the loaded code allows.
struct StackFrame {
  std::uintptr_t Address = 0;
  // The function's name, or empty when no exported symbol covers the
  // address: readable on Linux, as the module exports it on Windows (whose
  // own libraries export C names; a module that exports C++ functions
  // gives their mangled names, which Demangled makes readable).
  std::string Function;
  std::uintptr_t FunctionOffset = 0;
  // The executable or library holding the address, and the address's
  // offset in it (what an offline symbolizer needs); empty when unknown.
  std::string Module;
  std::uintptr_t ModuleOffset = 0;
};

// Names the call whose return address is `address` (a frame of a recorded
// stack) from the symbols that the loaded modules export. Functions that
// are not exported are named after the nearest exported symbol before
// them, so the module offset is the exact reference.
StackFrame Symbolize(const void* address);

// One line of a stack trace, indented by two spaces, such as
// "  0x00005581a2b3c4d5 StrToInt(std::basic_string_view<...>)+0x84 (/opt/triangle+0x2a1b4)".
std::string FormatFrame(const StackFrame& frame);

// The readable form of the symbol `symbol` as the compiler mangled it; the
// symbol itself when it is no mangled name. Functions of Windows' calling
// convention carry the size of their arguments after an "@", which is no
// part of the mangled name and is cut first.
std::string Demangled(std::string_view symbol);

}  // namespace platform
