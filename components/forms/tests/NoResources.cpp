#include "components/classes/Resources.h"

// The forms under test are read from descriptions the tests give them.
std::span<const ResourceEntry> ExecutableResources() { return {}; }
