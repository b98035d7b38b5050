/*
 * Does the line arithmetic for the writing templates: where a piece may end, and how many lines
 * were lost.
 */
#include "components/platform/WriteWithoutWaiting.h"

#include <algorithm>

namespace platform {

std::string_view LeadingLines(std::string_view bytes, std::size_t pieceSize) {
  if (bytes.size() <= pieceSize) return bytes;
  // The search starts at the last index that fits, so the piece with its line break stays within
  // `pieceSize`.
  if (const std::size_t lastBreak = bytes.rfind('\n', pieceSize - 1); lastBreak != std::string_view::npos) {
    return bytes.substr(0, lastBreak + 1);
  }
  const std::size_t firstBreak = bytes.find('\n');
  return firstBreak == std::string_view::npos ? bytes : bytes.substr(0, firstBreak + 1);
}

std::string DroppedLinesNotice(std::string_view bytes, std::size_t offset) {
  const std::string_view dropped = bytes.substr(offset);
  // With "ab\ncd\n" and offset 4, "c" is already out, so the notice starts with a break and counts
  // one line.
  const bool cutsALine = offset > 0 && bytes[offset - 1] != '\n';
  const auto lines = static_cast<std::size_t>(std::count(dropped.begin(), dropped.end(), '\n')) +
                     (dropped.empty() || dropped.ends_with('\n') ? 0 : 1);
  return std::string(cutsALine ? "\n" : "") + "[" + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
         " dropped: the output was full]\n";
}

}  // namespace platform
