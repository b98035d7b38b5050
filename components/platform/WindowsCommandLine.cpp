/*
 * Takes the program path off the front of the line, then walks the rest byte by byte. Backslashes
 * are only counted until the next byte shows whether they are literal or belong to a quote. The
 * parity of the quote count decides whether a blank separates.
 */
#include "components/platform/WindowsCommandLine.h"

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program's path: quotes only delimit it, backslashes are plain.
std::string_view TakeProgramPath(std::string_view& line) {
  std::string_view path;
  if (!line.empty() && line.front() == '"') {
    const std::size_t end = line.find('"', 1);
    path = line.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    // Without a closing quote the path takes the whole rest, and no arguments follow.
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
  } else {
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    path = line.substr(0, end);
    line.remove_prefix(end);
  }
  return path;
}

}  // namespace

std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> arguments{std::string(TakeProgramPath(line))};
  std::string current;
  // Quotes set it too, so "" gives an empty argument while a run of blanks gives none.
  bool inArgument = false;
  // Odd while inside a quoted part.
  int quotes = 0;
  std::size_t backslashes = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (IsBlank(c) && quotes % 2 == 0) {
      current.append(backslashes, '\\');
      backslashes = 0;
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
      quotes = 0;
      continue;
    }
    inArgument = true;
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c != '"') {
      current.append(backslashes, '\\');
      backslashes = 0;
      current += c;
      continue;
    }
    // Three backslashes and a quote give one backslash (3 / 2) and, 3 being odd, a literal quote.
    current.append(backslashes / 2, '\\');
    const bool escaped = backslashes % 2 == 1;
    backslashes = 0;
    if (escaped) {
      current += '"';
      continue;
    }
    ++quotes;
    // Quotes that follow: every third one in a row is a literal quote.
    while (i + 1 < line.size() && line[i + 1] == '"') {
      ++i;
      // In "a""b" the quote after a counts 2 and the next 3, which gives a"b.
      if (++quotes == 3) {
        current += '"';
        quotes = 0;
      }
    }
    if (quotes == 2) quotes = 0;
  }
  current.append(backslashes, '\\');
  if (inArgument) arguments.push_back(std::move(current));
  return arguments;
}

}  // namespace platform
