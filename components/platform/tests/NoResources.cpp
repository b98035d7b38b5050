#include "components/platform/Resources.h"

// The resource table of test programs that read no stored forms or icons.
namespace platform {

std::span<const ResourceEntry> ExecutableResources() { return {}; }

}  // namespace platform
