#include "components/platform/CommandLine.h"

#include <cstdlib>

#include "components/platform/PageQuery.h"
#include "components/platform/web/PageText.h"

// The page's side, in PagePlatform.js.
extern "C" int StartTextFromPage(int which, char* buffer, int capacity);

namespace platform {

namespace {

// What the page tells of the program's start, as TextFromPage asks
// (PagePlatform.js): the address of the module the page loaded, in the
// browser the program's executable file, or the query of the page's
// address.
enum StartTextSource : int { kModuleAddress = 0, kAddressQuery = 1 };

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
