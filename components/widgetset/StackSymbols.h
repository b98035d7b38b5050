#pragma once

#include <cstdint>
#include <string>

namespace ws {

// One call of a recorded stack, named as far as the loaded code allows.
struct StackFrame {
  std::uintptr_t Address = 0;
  // The function's readable name, or empty when no exported symbol covers
  // the address.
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

}  // namespace ws
