#pragma once

#include "components/system/Exception.h"

// A text could not be converted to the value it was read as.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
