#include "components/platform/StackFrame.h"

#include <dlfcn.h>

namespace platform {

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

}  // namespace platform
