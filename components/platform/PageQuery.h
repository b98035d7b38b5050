#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The command-line arguments that a page address's query gives the program
// in the browser, in order: "name" becomes "--name" and "name=value"
// becomes "--name=value", so that "?debug-log" reads as "--debug-log".
// Parts are separated by "&" (empty parts give nothing); "+" stands for a
// space and "%XX" for the byte XX, as in a form's query, and a "%" that
// starts no such pair stays as it is. A leading "?" is skipped.
std::vector<std::string> ArgumentsFromQuery(std::string_view query);

}  // namespace platform
