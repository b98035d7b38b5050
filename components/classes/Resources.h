#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class ResourceType { RCData, IconGroup };

// One resource built into the executable.
struct ResourceEntry {
  std::string_view Name;
  ResourceType Type;
  std::span<const std::uint8_t> Data;
};

// The executable's resource table. The build generates its definition from
// the files in app/resources and links it into the executable; test programs
// link a table of their own.
std::span<const ResourceEntry> ExecutableResources();

// Finds a resource by type and by name without regard to case; null when the
// executable has none.
const ResourceEntry* FindResource(std::string_view name, ResourceType type);
