#include "components/platform/Resources.h"

#include "components/platform/win32/Utf16.h"
#include "components/platform/win32/Win32.h"

namespace platform {

// Windows programs carry their resources in the executable file; the system
// finds them by type and by name, without regard to case.
std::optional<ResourceEntry> FindResource(std::string_view name, ResourceType type) {
  const HMODULE executable = GetModuleHandleW(nullptr);
  const std::wstring wideName = win32::ToUtf16(name);
  const HRSRC found =
      FindResourceW(executable, wideName.c_str(), type == ResourceType::RCData ? RT_RCDATA : RT_GROUP_ICON);
  if (found == nullptr) return std::nullopt;
  const HGLOBAL loaded = LoadResource(executable, found);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr) return std::nullopt;
  return ResourceEntry{name, type, {static_cast<const std::uint8_t*>(data), SizeofResource(executable, found)}};
}

}  // namespace platform
