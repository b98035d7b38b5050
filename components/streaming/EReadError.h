#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "components/system/Exception.h"

// A component stream or its text source is malformed. The message starts with
// where the fault is: "offset 0x1C: property Caption of Button1: ..." for a
// stream, "line 3, column 7: ..." for a text source.
class EReadError : public Exception {
 public:
  using Exception::Exception;

  // An empty `where` leaves out the middle part of the message.
  static EReadError AtOffset(std::size_t offset, std::string_view where, std::string_view problem);
  static EReadError AtLine(std::size_t line, std::size_t column, std::string_view problem);
};
