#include "components/platform/Resources.h"

#include <algorithm>

namespace platform {

namespace {

// Resource names are ASCII and compare as the system compares them on
// Windows, without regard to case.
bool SameResourceName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<ResourceEntry> FindResource(std::string_view name, ResourceType type) {
  for (const ResourceEntry& entry : ExecutableResources()) {
    if (entry.Type == type && SameResourceName(entry.Name, name)) return entry;
  }
  return std::nullopt;
}

}  // namespace platform
