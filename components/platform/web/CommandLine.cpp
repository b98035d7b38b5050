#include "components/platform/CommandLine.h"

#include <emscripten.h>

#include <cstdlib>

#include "components/platform/PageQuery.h"
#include "components/platform/web/PageText.h"

namespace platform {

namespace {

// What the page tells of the program's start, as TextFromPage asks: the
// address of the WebAssembly module that the page loaded (the runtime's
// wasmBinaryFile), in the browser the program's executable file, or should
// a runtime name it otherwise, the page's own address; or the query of the
// page's address. (JavaScript inside EM_JS: see StackTrace.cpp.)
enum StartTextSource : int { kModuleAddress = 0, kAddressQuery = 1 };

// clang-format off
EM_JS(int, StartTextFromPage, (int which, char* buffer, int capacity), {
  const file = typeof wasmBinaryFile == "string" ? wasmBinaryFile : location.href;
  const text = which == 0 ? String(new URL(file, location.href)) : location.search;
  const bytes = new TextEncoder().encode(text);
  if (bytes.length <= capacity) HEAPU8.set(bytes, buffer);
  return bytes.length;
});
// clang-format on

std::string StartText(StartTextSource which) {
  return web::TextFromPage([which](char* buffer, int capacity) { return StartTextFromPage(which, buffer, capacity); })
      .value_or("");
}

}  // namespace

// In the browser the page starts the program: its command line is the
// query of the page's address.
std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments{ExecutablePath()};
  for (std::string& argument : ArgumentsFromQuery(StartText(kAddressQuery))) {
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::string ExecutablePath() { return StartText(kModuleAddress); }

// The runtime's small environment of its own (HOME, LANG and the like): a
// page has no other.
std::string EnvironmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace platform
