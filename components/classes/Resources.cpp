/*
 * Scans the resource table in order; the first entry matching both type and name wins.
 */
#include "components/classes/Resources.h"

#include "components/classes/TClassInfo.h"

std::optional<ResourceEntry> FindResource(std::string_view name, ResourceType type) {
  for (const ResourceEntry& entry : ExecutableResources()) {
    if (entry.Type == type && SameName(entry.Name, name)) return entry;
  }
  return std::nullopt;
}
