#include "components/widgetset/StackSymbols.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>

namespace ws {

namespace {

std::string Demangled(const char* symbol) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                         &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(symbol);
}

}  // namespace

StackFrame Symbolize(const void* address) {
  StackFrame frame;
  frame.Address = reinterpret_cast<std::uintptr_t>(address);
  // A return address may lie just past its function, when the call was the
  // function's last instruction; the call itself lies one byte before it.
  Dl_info info{};
  if (frame.Address == 0 || dladdr(reinterpret_cast<const void*>(frame.Address - 1), &info) == 0) return frame;
  if (info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
    frame.Module = info.dli_fname;
    frame.ModuleOffset = frame.Address - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  }
  if (info.dli_sname != nullptr) {
    frame.Function = Demangled(info.dli_sname);
    frame.FunctionOffset = frame.Address - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
  }
  return frame;
}

}  // namespace ws
