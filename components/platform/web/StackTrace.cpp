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

#include <emscripten.h>
#include <emscripten/val.h>

#include "components/platform/StackFrame.h"
#include "components/platform/StackTrace.h"

namespace platform {

namespace {

// Writes the offsets of up to `capacity` WebAssembly frames of the current
// stack to `addresses`, innermost first, and returns how many it wrote:
// the frames below Capture's own, without the `skipped` innermost of them.
// Capture's frame is the one named after it, or where names tell that the
// optimizer merged it into its caller, none; without names, the first.
// The runtime's trampolines for calls that may throw (dynCall_...) are no
// frames of the program and are left out. What the engine tells of each
// offset is noted in Module.stackFrameNotes.
//
// JavaScript inside EM_JS is read by the preprocessor first: it keeps to
// double quotes, no backslashes and balanced brackets, and clang-format
// stays out of it.
// clang-format off
EM_JS(int, CaptureModuleFrames, (void** addresses, int capacity, int skipped), {
  const notes = Module.stackFrameNotes || (Module.stackFrameNotes = new Map());
  const savedLimit = Error.stackTraceLimit;
  const savedPrepare = Error.prepareStackTrace;
  Error.stackTraceLimit = capacity + skipped + 64;
  Error.prepareStackTrace = (error, sites) => sites;
  const sites = new Error().stack;
  Error.stackTraceLimit = savedLimit;
  Error.prepareStackTrace = savedPrepare;
  if (!Array.isArray(sites)) return 0;
  const frames = [];
  for (const site of sites) {
    const text = String(site);
    if (!text.includes("wasm-function[")) continue;
    const index = parseInt(text.slice(text.indexOf("wasm-function[") + 14), 10);
    const name = site.getFunctionName() || (Module.functionNames && Module.functionNames.get(index)) || "";
    if (name.startsWith("dynCall_")) continue;
    const start = site.getEnclosingColumnNumber ? site.getEnclosingColumnNumber() - 1 : -1;
    frames.push({offset: site.getColumnNumber() - 1, name, url: String(site.getFileName() || ""), start});
  }
  const own = frames.findIndex((frame) => frame.name.includes("StackTrace::Capture"));
  const first = (own >= 0 ? own + 1 : frames.length && frames[0].name ? 0 : 1) + skipped;
  let count = 0;
  for (const frame of frames.slice(first, first + capacity)) {
    notes.set(frame.offset, frame);
    HEAPU32[(addresses >> 2) + count++] = frame.offset;
  }
  return count;
});
// clang-format on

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
  const emscripten::val notes = emscripten::val::module_property("stackFrameNotes");
  if (notes.isUndefined()) return frame;
  const emscripten::val note = notes.call<emscripten::val>("get", frame.Address);
  if (note.isUndefined()) return frame;
  frame.Module = note["url"].as<std::string>();
  frame.ModuleOffset = frame.Address;
  frame.Function = Demangled(note["name"].as<std::string>());
  const auto start = note["start"].as<long>();
  if (start >= 0 && static_cast<std::uintptr_t>(start) <= frame.Address) {
    frame.FunctionOffset = frame.Address - static_cast<std::uintptr_t>(start);
  }
  return frame;
}

}  // namespace platform
