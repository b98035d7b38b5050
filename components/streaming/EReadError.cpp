/*
 * Puts the position in front of a problem text and returns the exception by value, leaving the
 * throw to the caller.
 */
#include "components/streaming/EReadError.h"

#include <utility>

#include "components/streaming/MessageText.h"

EReadError EReadError::AtOffset(std::size_t offset, std::string_view where, std::string_view problem) {
  std::string message = "offset " + FormatHex(offset) + ": ";
  // Without a place, offset 28 gives "offset 0x1C: " followed directly by the problem.
  if (!where.empty()) {
    message.append(where).append(": ");
  }
  message.append(problem);
  return EReadError(std::move(message));
}

EReadError EReadError::AtLine(std::size_t line, std::size_t column, std::string_view problem) {
  std::string message = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
  message.append(problem);
  return EReadError(std::move(message));
}
