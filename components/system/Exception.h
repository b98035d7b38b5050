#pragma once

#include <exception>
#include <string>
#include <utility>

#include "components/system/TObject.h"

// The base of every error this system raises. Message holds the text the
// error report shows, as UTF-8 bytes.
class Exception : public TObject, public std::exception {
 public:
  explicit Exception(std::string message) : Message(std::move(message)) {}

  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
};

// A named resource (a stored form description, say) is not in the executable.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};
