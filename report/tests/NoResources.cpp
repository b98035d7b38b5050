#include "components/platform/Resources.h"

// The report's tests need no stored forms or icons.
namespace platform {

std::span<const ResourceEntry> ExecutableResources() { return {}; }

}  // namespace platform
