#include "components/platform/LogFile.h"

namespace platform {

// A page has no files: the log goes to the standard outputs instead.
bool AppendToFile(std::string_view, std::string_view) noexcept { return false; }

}  // namespace platform
