#pragma once

#include <exception>
#include <string>

#include "components/platform/StackTrace.h"
#include "components/system/TObject.h"

// The base of every error this system raises. Message holds the text the
// error report shows, as UTF-8 bytes.
class Exception : public TObject, public std::exception {
 public:
  // Records where the error is raised, for the debug log.
  explicit Exception(std::string message);

  const char* what() const noexcept override { return Message.c_str(); }

  // The calls that were active where the error was constructed, the
  // raising function first.
  const platform::StackTrace& RaisedAt() const { return raisedAt_; }

  std::string Message;

 private:
  platform::StackTrace raisedAt_;
};

// A named resource (a stored form description, say) is not in the executable.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};
