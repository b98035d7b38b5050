// The demangler in a file of its own: a program that never names a
// mangled symbol (the Windows program, whose stack frames carry no C++
// names) leaves it and the runtime's demangler, a sixth of its code, out of
// the link.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "components/platform/StackFrame.h"

namespace platform {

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
