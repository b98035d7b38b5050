// Stacks in the browser: the engine records them in its errors. V8 (the
// engine of Chromium) tells for each WebAssembly frame its module, its
// place as an offset in the module's file, where its function begins, and
// the function's name where the module carries names; other engines give
// no frames here. The site's module carries none: the page hands the
// program the names by the functions' numbers as Module.functionNames,
// read from the symbol map beside the module when it asks for the debug
// log. Capturing keeps the offsets as the frames' addresses and
// notes what the engine said about each; naming looks that note up, so
// both live in this one file.

#include <optional>
#include <string>
#include <utility>

#include "components/platform/StackFrame.h"
#include "components/platform/StackTrace.h"
#include "components/platform/web/PageText.h"

// The page's side, in PagePlatform.js: the frames' offsets captured from
// the engine's stack, and what it said of each.
extern "C" {
int CaptureModuleFrames(void** addresses, int capacity, int skipped);
int FrameNoteText(int address, int which, char* buffer, int capacity);
int FrameNoteStart(int address);
}

namespace platform {

namespace {

// What the engine said of a frame, as FrameNoteText tells it.
enum FrameText : int { kModule = 0, kFunction = 1 };

std::optional<std::string> FrameNote(std::uintptr_t address, FrameText which) {
  return web::TextFromPage([address, which](char* buffer, int capacity) {
    return FrameNoteText(static_cast<int>(address), which, buffer, capacity);
  });
}

}  // namespace

StackTrace StackTrace::Capture(std::size_t callersToSkip) noexcept {
  StackTrace trace;
  trace.count_ = static_cast<std::size_t>(
      CaptureModuleFrames(trace.addresses_.data(), static_cast<int>(kMaxFrames), static_cast<int>(callersToSkip)));
  return trace;
}

StackFrame Symbolize(const void* address) {
  StackFrame frame;
  frame.Address = reinterpret_cast<std::uintptr_t>(address);
  std::optional<std::string> module = FrameNote(frame.Address, kModule);
  if (!module) return frame;
  frame.Module = std::move(*module);
  frame.ModuleOffset = frame.Address;
  // The names are the symbol map's, which the linker wrote demangled
  // already; the demangler would be a fifth of the module's code.
  frame.Function = FrameNote(frame.Address, kFunction).value_or("");
  const int start = FrameNoteStart(static_cast<int>(frame.Address));
  if (start >= 0 && static_cast<std::uintptr_t>(start) <= frame.Address) {
    frame.FunctionOffset = frame.Address - static_cast<std::uintptr_t>(start);
  }
  return frame;
}

}  // namespace platform
