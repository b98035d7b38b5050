#include "components/system/Exception.h"

#include <utility>

// Out of line, so that this constructor is always one frame of its own and
// skipping it leaves the raising code first.
Exception::Exception(std::string message) : Message(std::move(message)), raisedAt_(platform::StackTrace::Capture(1)) {}
