#include "components/platform/CommandLine.h"

#include <emscripten.h>
#include <emscripten/val.h>

#include <cstdlib>

#include "components/platform/PageQuery.h"

namespace platform {

namespace {

// The address of the WebAssembly module that the page loaded: in the
// browser, the program's executable file.
EM_JS(emscripten::EM_VAL, ModuleAddress, (),
      { return Emval.toHandle(String(new URL(wasmBinaryFile, location.href))); });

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
