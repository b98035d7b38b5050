#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a Windows command line into its arguments by the system's rules,
// the program's path first:
// - the path runs to the first blank, or when it begins with a quote, to
//   the next quote, with no escapes;
// - other arguments are separated by blanks (space, tab) outside quotes;
// - 2n backslashes before a quote give n backslashes, and the quote opens
//   or closes a quoted part; 2n+1 give n backslashes and a literal quote;
//   backslashes before anything else are literal;
// - inside quotes, three quotes in a row give one literal quote.
// Works on UTF-8 as well as on any byte string.
std::vector<std::string> SplitWindowsCommandLine(std::string_view line);

}  // namespace platform
