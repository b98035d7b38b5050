#include "components/platform/Resources.h"

#include <string>
#include <vector>

#include "components/platform/win32/Utf16.h"
#include "components/platform/win32/Win32.h"

namespace platform {

namespace {

const wchar_t* SystemType(ResourceType type) { return type == ResourceType::RCData ? RT_RCDATA : RT_GROUP_ICON; }

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  // Resources named by number have no name to return.
  if (!IS_INTRESOURCE(name)) reinterpret_cast<std::vector<std::string>*>(names)->push_back(win32::ToUtf8(name));
  return TRUE;
}

std::vector<std::string> ReadNames(ResourceType type) {
  std::vector<std::string> names;
  EnumResourceNamesW(GetModuleHandleW(nullptr), SystemType(type), &AddName, reinterpret_cast<LONG_PTR>(&names));
  return names;
}

// The names of the executable's resources of `type`, spelt as its resource
// table spells them. They are read once and never change, so that the
// entries found keep their names while the program runs.
const std::vector<std::string>& ResourceNames(ResourceType type) {
  static const std::vector<std::string> rcData = ReadNames(ResourceType::RCData);
  static const std::vector<std::string> iconGroups = ReadNames(ResourceType::IconGroup);
  return type == ResourceType::RCData ? rcData : iconGroups;
}

// Compared as the system finds resources: without regard to case.
bool SameResourceName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

// Windows programs carry their resources in the executable file; the system
// finds them by type and by name.
std::optional<ResourceEntry> FindResource(std::string_view name, ResourceType type) {
  const HMODULE executable = GetModuleHandleW(nullptr);
  const std::wstring wideName = win32::ToUtf16(name);
  for (const std::string& stored : ResourceNames(type)) {
    const std::wstring wideStored = win32::ToUtf16(stored);
    if (!SameResourceName(wideStored, wideName)) continue;
    const HRSRC found = FindResourceW(executable, wideStored.c_str(), SystemType(type));
    if (found == nullptr) return std::nullopt;
    const HGLOBAL loaded = LoadResource(executable, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return std::nullopt;
    return ResourceEntry{stored, type, {static_cast<const std::uint8_t*>(data), SizeofResource(executable, found)}};
  }
  return std::nullopt;
}

}  // namespace platform
