#include "components/classes/Resources.h"

// The report's tests need no stored forms or icons.
std::span<const ResourceEntry> ExecutableResources() { return {}; }
