#pragma once

#include "components/system/Exception.h"

// A record tree cannot be stored as a component stream, for example because a
// text is longer than one length byte can say.
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};
