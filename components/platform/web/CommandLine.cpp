#include "components/platform/CommandLine.h"

#include <emscripten.h>
#include <emscripten/val.h>

#include <cstdlib>

#include "components/platform/PageQuery.h"

namespace platform {

namespace {

// The address of the WebAssembly module that the page loaded (the
// runtime's wasmBinaryFile): in the browser, the program's executable
// file. Should a runtime name it otherwise, the page's own address stands
// in. (JavaScript inside EM_JS: see StackTrace.cpp.)
// clang-format off
EM_JS(emscripten::EM_VAL, ModuleAddress, (), {
  const file = typeof wasmBinaryFile == "string" ? wasmBinaryFile : location.href;
  return Emval.toHandle(String(new URL(file, location.href)));
});
// clang-format on

}  // namespace

// In the browser the page starts the program: its command line is the
// query of the page's address.
std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments{ExecutablePath()};
  const std::string query = emscripten::val::global("location")["search"].as<std::string>();
  for (std::string& argument : ArgumentsFromQuery(query)) arguments.push_back(std::move(argument));
  return arguments;
}

std::string ExecutablePath() { return emscripten::val::take_ownership(ModuleAddress()).as<std::string>(); }

// The runtime's small environment of its own (HOME, LANG and the like): a
// page has no other.
std::string EnvironmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace platform
