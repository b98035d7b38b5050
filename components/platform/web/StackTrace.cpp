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

#include <optional>
#include <string>
#include <utility>

#include "components/platform/StackFrame.h"
#include "components/platform/StackTrace.h"
#include "components/platform/web/PageText.h"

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
// stays out of it. The build minifies it with the Closure Compiler, which
// renames the properties it does not know: the engine's own of V8 and the
// page's settings are written as strings.
// clang-format off
EM_JS(int, CaptureModuleFrames, (void** addresses, int capacity, int skipped), {
  const notes = Module.stackFrameNotes || (Module.stackFrameNotes = new Map());
  const savedLimit = Error["stackTraceLimit"];
  const savedPrepare = Error["prepareStackTrace"];
  Error["stackTraceLimit"] = capacity + skipped + 64;
  Error["prepareStackTrace"] = (error, sites) => sites;
  const sites = new Error().stack;
  Error["stackTraceLimit"] = savedLimit;
  Error["prepareStackTrace"] = savedPrepare;
  if (!Array.isArray(sites)) return 0;
  const frames = [];
  for (const site of sites) {
    const text = String(site);
    if (!text.includes("wasm-function[")) continue;
    const index = parseInt(text.slice(text.indexOf("wasm-function[") + 14), 10);
    const name = site["getFunctionName"]() || (Module["functionNames"] && Module["functionNames"].get(index)) || "";
    if (name.startsWith("dynCall_")) continue;
    const start = site["getEnclosingColumnNumber"] ? site["getEnclosingColumnNumber"]() - 1 : -1;
    frames.push({offset: site["getColumnNumber"]() - 1, name, url: String(site["getFileName"]() || ""), start});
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

// What the engine said of the frame at `address`, as TextFromPage asks:
// its module's address or its function's name; -1 for a frame without a
// note.
enum FrameText : int { kModule = 0, kFunction = 1 };
EM_JS(int, FrameNoteText, (int address, int which, char* buffer, int capacity), {
  const note = Module.stackFrameNotes && Module.stackFrameNotes.get(address);
  if (!note) return -1;
  const bytes = new TextEncoder().encode(which == 0 ? note.url : note.name);
  if (bytes.length <= capacity) HEAPU8.set(bytes, buffer);
  return bytes.length;
});

// Where the frame's function begins in the module, or -1 when unknown.
EM_JS(int, FrameNoteStart, (int address), {
  const note = Module.stackFrameNotes && Module.stackFrameNotes.get(address);
  return note ? note.start : -1;
});
// clang-format on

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
