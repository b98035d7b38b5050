#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

enum class ResourceType { RCData, IconGroup };

// One resource built into the executable.
struct ResourceEntry {
  std::string_view Name;
  ResourceType Type;
  std::span<const std::uint8_t> Data;
};

// The executable's resource table, where the executable format has none
// of its own. The build generates its definition from the files in
// app/resources and links it into the executable; test programs link a
// table of their own. Windows programs carry their resources in the
// executable file instead, where the system finds them.
std::span<const ResourceEntry> ExecutableResources();

// Finds a resource by type and by name without regard to case; nothing
// when the executable has none. The data stays valid while the program
// runs.
std::optional<ResourceEntry> FindResource(std::string_view name, ResourceType type);

}  // namespace platform
