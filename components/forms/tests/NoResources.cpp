#include "components/platform/Resources.h"

// The forms under test are read from descriptions the tests give them.
namespace platform {

std::span<const ResourceEntry> ExecutableResources() { return {}; }

}  // namespace platform
