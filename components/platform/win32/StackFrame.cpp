#include "components/platform/StackFrame.h"

#include <optional>
#include <string_view>

#include "components/platform/win32/Utf16.h"
#include "components/platform/win32/Win32.h"

namespace platform {

namespace {

struct ExportedSymbol {
  std::string_view Name;
  std::uintptr_t Address = 0;
};

std::string ModuleFileName(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length < path.size() ? length : 0);
  return win32::ToUtf8(path);
}

// The loaded image of `module`, as the loader mapped it: its headers say
// where its export table lies. Every offset is checked against the image's
// size before it is followed.
class LoadedImage {
 public:
  explicit LoadedImage(HMODULE module) : base_(reinterpret_cast<const std::uint8_t*>(module)) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base_);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base_ + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return;
    size_ = nt->OptionalHeader.SizeOfImage;
    if (nt->OptionalHeader.NumberOfRvaAndSizes > IMAGE_DIRECTORY_ENTRY_EXPORT) {
      exports_ = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    }
  }

  // The exported function that starts nearest before `address`.
  std::optional<ExportedSymbol> NearestExportBefore(std::uintptr_t address) const {
    if (exports_.Size == 0 || !Holds(exports_.VirtualAddress, sizeof(IMAGE_EXPORT_DIRECTORY))) return std::nullopt;
    const auto& directory = *At<IMAGE_EXPORT_DIRECTORY>(exports_.VirtualAddress);
    const DWORD count = directory.NumberOfNames;
    if (!Holds(directory.AddressOfNames, count * sizeof(DWORD)) ||
        !Holds(directory.AddressOfNameOrdinals, count * sizeof(WORD)) ||
        !Holds(directory.AddressOfFunctions, directory.NumberOfFunctions * sizeof(DWORD))) {
      return std::nullopt;
    }
    const auto* names = At<DWORD>(directory.AddressOfNames);
    const auto* ordinals = At<WORD>(directory.AddressOfNameOrdinals);
    const auto* functions = At<DWORD>(directory.AddressOfFunctions);
    const std::uintptr_t target = address - reinterpret_cast<std::uintptr_t>(base_);
    std::optional<ExportedSymbol> nearest;
    DWORD nearestStart = 0;
    for (DWORD i = 0; i < count; ++i) {
      if (ordinals[i] >= directory.NumberOfFunctions) continue;
      const DWORD start = functions[ordinals[i]];
      if (start > target || (nearest && start < nearestStart) || IsForwarder(start)) continue;
      const std::optional<std::string_view> name = NameAt(names[i]);
      if (!name) continue;
      nearest = ExportedSymbol{*name, reinterpret_cast<std::uintptr_t>(base_) + start};
      nearestStart = start;
    }
    return nearest;
  }

 private:
  bool Holds(DWORD offset, std::size_t length) const { return offset <= size_ && length <= size_ - offset; }

  template <class T>
  const T* At(DWORD offset) const {
    return reinterpret_cast<const T*>(base_ + offset);
  }

  // A forwarder names a function of another module; its "address" lies in
  // the export table itself.
  bool IsForwarder(DWORD start) const {
    return start >= exports_.VirtualAddress && start - exports_.VirtualAddress < exports_.Size;
  }

  std::optional<std::string_view> NameAt(DWORD offset) const {
    if (offset >= size_) return std::nullopt;
    const char* name = At<char>(offset);
    const std::size_t length = strnlen(name, size_ - offset);
    if (length == size_ - offset) return std::nullopt;
    return std::string_view(name, length);
  }

  const std::uint8_t* base_;
  DWORD size_ = 0;
  IMAGE_DATA_DIRECTORY exports_{};
};

}  // namespace

StackFrame Symbolize(const void* address) {
  StackFrame frame;
  frame.Address = reinterpret_cast<std::uintptr_t>(address);
  // A return address may lie just past its function, when the call was the
  // function's last instruction; the call itself lies one byte before it.
  HMODULE module = nullptr;
  if (frame.Address == 0 ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(frame.Address - 1), &module)) {
    return frame;
  }
  frame.Module = ModuleFileName(module);
  frame.ModuleOffset = frame.Address - reinterpret_cast<std::uintptr_t>(module);
  // Named as the module exports it: Windows' own libraries export C names,
  // and the program exports nothing (its frames are named from the build's
  // linker map by their module offset), so there is nothing to demangle;
  // the demangler would be a sixth of the program.
  if (const std::optional<ExportedSymbol> symbol = LoadedImage(module).NearestExportBefore(frame.Address - 1)) {
    frame.Function = std::string(symbol->Name);
    frame.FunctionOffset = frame.Address - symbol->Address;
  }
  return frame;
}

}  // namespace platform
