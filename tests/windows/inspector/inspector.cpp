// Reads the windows of other programs for the end-to-end tests under Wine,
// where no accessibility bridge exists and child controls are no X windows.
//
// It runs in the tested program's Wine prefix and display and stays running:
// each line on standard input is one query, answered by one line of UTF-8
// JSON on standard output. Words of a query are separated by blanks; window
// handles are numbers, decimal or 0x-prefixed hexadecimal.
//
//   windows            every top-level window, as a list of window records
//   window H           the window record of H
//   children H         the window records of H's child windows, in the order
//                      of EnumChildWindows (the window order, first on top)
//   focus H            {"focus", "active", "capture", "foreground"}: the
//                      focused and active windows of H's thread
//                      (GetGUIThreadInfo), and the foreground window
//   selection H        {"start", "end"}: an edit box's selection (EM_GETSEL)
//   state H            {"state"}: a button's BM_GETSTATE (4 while it shows pushed)
//   clipboard          {"text"}: the clipboard's Unicode text, "" when it has none
//   previous H         the window record of the window right before H in the
//                      window order (GW_HWNDPREV), null for the first
//   accessible H       {"name", "role", "result"}: what the system's
//                      accessibility layer (oleacc) gives for H's client
//                      object: get_accName and get_accRole, null where it
//                      gives nothing; "result" is the HRESULT of the name
//   version PATH       the version resource of an executable, as the
//                      system's version library reads it: {"file",
//                      "product"} (the fixed numbers, "a.b.c.d"), "os",
//                      "type", "translations": [[language, code page]...],
//                      "strings": {name: value} of the first translation
//   shortcut PATH      a shell link read through IShellLinkW: {"target",
//                      "arguments", "directory", "icon", "icon_index",
//                      "description"}
//   registry KEY       the values under HKEY_CURRENT_USER\KEY: {name: text
//                      or number}, null when the key does not exist
//   folder NAME        {"path"}: a shell folder of the current user, NAME
//                      one of local_app_data, programs (the Start menu's)
//   processes          every process, as [{"pid", "exe"}]
//   quit               ends the inspector (so does the end of its input)
//
// PATH, KEY and NAME are the rest of the line, so they may hold blanks.
//
// A window record: {"hwnd", "class", "text", "id", "pid", "visible",
// "enabled", "style", "exstyle", "owner", "parent", "rect": [left, top,
// right, bottom], "client": [x, y, width, height], "xid"}. "text" comes from
// WM_GETTEXT sent with a time-out, so it is an edit box's live text; "rect"
// and the client's corner are in screen coordinates; "xid" is the X window
// that Wine made for a top-level window (0 for none). Handles that name no
// window, and unknown queries, are answered {"error": "..."}.
#include <windows.h>
// After windows.h:
#include <oleacc.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr UINT kMessageTimeoutMs = 2000;

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + '"';
}

std::wstring Utf16(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), size);
  return wide;
}

std::string JsonNumber(unsigned long long value) { return std::to_string(value); }

std::string JsonBool(bool value) { return value ? "true" : "false"; }

std::string Handle(HWND window) { return JsonNumber(reinterpret_cast<ULONG_PTR>(window)); }

std::string Error(std::string_view message) { return "{\"error\":" + JsonString(message) + "}"; }

std::wstring ClassName(HWND window) {
  wchar_t name[256];
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<size_t>(length > 0 ? length : 0));
}

// The window's text through WM_GETTEXT, which Wine marshals between
// processes; the time-out keeps a hung program from hanging the test.
std::wstring Text(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length)) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                           kMessageTimeoutMs, &copied)) {
    return {};
  }
  text.resize(copied);
  return text;
}

std::string Rect(const RECT& rect) {
  return "[" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom) + "]";
}

std::string ClientArea(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT corner{0, 0};
  ClientToScreen(window, &corner);
  return "[" + std::to_string(corner.x) + "," + std::to_string(corner.y) + "," + std::to_string(client.right) + "," +
         std::to_string(client.bottom) + "]";
}

std::string WindowRecord(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  const auto xid = reinterpret_cast<ULONG_PTR>(GetPropW(window, L"__wine_x11_whole_window"));
  const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  const auto exstyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  return "{\"hwnd\":" + Handle(window) + ",\"class\":" + JsonString(Utf8(ClassName(window))) +
         ",\"text\":" + JsonString(Utf8(Text(window))) + ",\"id\":" + std::to_string(GetDlgCtrlID(window)) +
         ",\"pid\":" + JsonNumber(pid) + ",\"visible\":" + JsonBool(IsWindowVisible(window)) +
         ",\"enabled\":" + JsonBool(IsWindowEnabled(window)) + ",\"style\":" + JsonNumber(style) +
         ",\"exstyle\":" + JsonNumber(exstyle) + ",\"owner\":" + Handle(GetWindow(window, GW_OWNER)) +
         ",\"parent\":" + Handle(GetAncestor(window, GA_PARENT)) + ",\"rect\":" + Rect(rect) +
         ",\"client\":" + ClientArea(window) + ",\"xid\":" + JsonNumber(xid) + "}";
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::string RecordList(const std::vector<HWND>& windows) {
  std::string json = "[";
  for (size_t i = 0; i < windows.size(); ++i) {
    if (i > 0) json += ',';
    json += WindowRecord(windows[i]);
  }
  return json + "]";
}

std::string TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return RecordList(windows);
}

std::string ChildWindows(HWND parent) {
  std::vector<HWND> windows;
  EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return RecordList(windows);
}

std::string ThreadFocus(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
    return Error("GetGUIThreadInfo failed");
  }
  return "{\"focus\":" + Handle(info.hwndFocus) + ",\"active\":" + Handle(info.hwndActive) +
         ",\"capture\":" + Handle(info.hwndCapture) + ",\"foreground\":" + Handle(GetForegroundWindow()) + "}";
}

std::string Selection(HWND edit) {
  DWORD_PTR packed = 0;
  if (!SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &packed)) {
    return Error("EM_GETSEL timed out");
  }
  return "{\"start\":" + std::to_string(LOWORD(packed)) + ",\"end\":" + std::to_string(HIWORD(packed)) + "}";
}

std::string ButtonState(HWND button) {
  DWORD_PTR state = 0;
  if (!SendMessageTimeoutW(button, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &state)) {
    return Error("BM_GETSTATE timed out");
  }
  return "{\"state\":" + JsonNumber(state) + "}";
}

std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return Error("the clipboard is busy");
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return "{\"text\":" + JsonString(Utf8(text)) + "}";
}

std::string PreviousWindow(HWND window) {
  const HWND previous = GetWindow(window, GW_HWNDPREV);
  return previous != nullptr ? WindowRecord(previous) : "null";
}

std::string Hex(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lx", value);
  return JsonString(text);
}

// Owns a COM interface pointer for the length of one query.
template <class Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;
  ~ComPointer() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  Interface* operator->() const { return pointer_; }
  Interface** Out() { return &pointer_; }
  void** OutVoid() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

std::string AccessibleName(HWND window) {
  ComPointer<IAccessible> accessible;
  // The identifier the compiler attaches to the interface's type:
  // MinGW-w64's x86-64 libraries define IID_IAccessible twice, in oleacc
  // and in uuid.
  const HRESULT found =
      AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), accessible.OutVoid());
  if (FAILED(found)) return "{\"name\":null,\"role\":null,\"result\":" + Hex(static_cast<unsigned long>(found)) + "}";
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  const HRESULT named = accessible->get_accName(self, &name);
  const std::string nameJson = SUCCEEDED(named) && name != nullptr ? JsonString(Utf8(name)) : "null";
  SysFreeString(name);
  VARIANT role{};
  const bool hasRole = SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4;
  const std::string roleJson = hasRole ? std::to_string(role.lVal) : "null";
  VariantClear(&role);
  return "{\"name\":" + nameJson + ",\"role\":" + roleJson + ",\"result\":" + Hex(static_cast<unsigned long>(named)) +
         "}";
}

std::string VersionNumber(DWORD high, DWORD low) {
  return JsonString(std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
                    std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low)));
}

std::string VersionInfo(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return Error("no version information: error " + std::to_string(GetLastError()));
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return Error("GetFileVersionInfoW failed");
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    return Error("no fixed version information");
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  std::string json = "{\"file\":" + VersionNumber(fixed->dwFileVersionMS, fixed->dwFileVersionLS) +
                     ",\"product\":" + VersionNumber(fixed->dwProductVersionMS, fixed->dwProductVersionLS) +
                     ",\"os\":" + JsonNumber(fixed->dwFileOS) + ",\"type\":" + JsonNumber(fixed->dwFileType) +
                     ",\"translations\":[";
  std::vector<std::pair<WORD, WORD>> translations;
  if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length)) {
    const auto* words = static_cast<const WORD*>(value);
    for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) translations.emplace_back(words[i], words[i + 1]);
  }
  for (size_t i = 0; i < translations.size(); ++i) {
    json += (i > 0 ? ",[" : "[") + std::to_string(translations[i].first) + "," +
            std::to_string(translations[i].second) + "]";
  }
  json += "],\"strings\":{";
  if (!translations.empty()) {
    wchar_t table[16];
    std::swprintf(table, 16, L"%04x%04x", translations[0].first, translations[0].second);
    bool first = true;
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
                                L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
      const std::wstring query = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + name;
      if (!VerQueryValueW(block.data(), query.c_str(), &value, &length)) continue;
      json += (first ? "" : ",") + JsonString(Utf8(name)) + ":" + JsonString(Utf8(static_cast<const wchar_t*>(value)));
      first = false;
    }
  }
  return json + "}}";
}

std::string Shortcut(const std::wstring& path) {
  ComPointer<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.OutVoid()))) {
    return Error("no shell link object");
  }
  ComPointer<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.OutVoid())) || FAILED(file->Load(path.c_str(), STGM_READ))) {
    return Error("cannot load the shortcut");
  }
  wchar_t target[MAX_PATH] = L"", arguments[1024] = L"", directory[MAX_PATH] = L"", icon[MAX_PATH] = L"",
          description[1024] = L"";
  int iconIndex = 0;
  link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
  link->GetArguments(arguments, 1024);
  link->GetWorkingDirectory(directory, MAX_PATH);
  link->GetIconLocation(icon, MAX_PATH, &iconIndex);
  link->GetDescription(description, 1024);
  return "{\"target\":" + JsonString(Utf8(target)) + ",\"arguments\":" + JsonString(Utf8(arguments)) +
         ",\"directory\":" + JsonString(Utf8(directory)) + ",\"icon\":" + JsonString(Utf8(icon)) +
         ",\"icon_index\":" + std::to_string(iconIndex) + ",\"description\":" + JsonString(Utf8(description)) + "}";
}

std::string RegistryValue(DWORD type, const std::vector<BYTE>& data, DWORD size) {
  if (type == REG_DWORD && size == sizeof(DWORD)) {
    DWORD number = 0;
    std::memcpy(&number, data.data(), sizeof number);
    return JsonNumber(number);
  }
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return JsonString(Utf8(text));
  }
  return JsonString("(type " + std::to_string(type) + ")");
}

std::string RegistryValues(const std::wstring& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return "null";
  std::string json = "{";
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    DWORD nameLength = 256, type = 0, size = 0;
    if (RegEnumValueW(opened, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    std::vector<BYTE> data(size + sizeof(wchar_t));
    nameLength = 256;
    if (RegEnumValueW(opened, index, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
    json += (index > 0 ? "," : "") + JsonString(Utf8(std::wstring(name, nameLength))) + ":" +
            RegistryValue(type, data, size);
  }
  RegCloseKey(opened);
  return json + "}";
}

std::string ShellFolder(const std::string& name) {
  int folder = 0;
  if (name == "local_app_data") {
    folder = CSIDL_LOCAL_APPDATA;
  } else if (name == "programs") {
    folder = CSIDL_PROGRAMS;
  } else {
    return Error("unknown folder " + name);
  }
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path))) return Error("no folder " + name);
  return "{\"path\":" + JsonString(Utf8(path)) + "}";
}

std::string Processes() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return Error("no process snapshot");
  std::string json = "[";
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (json.size() > 1) json += ',';
    json += "{\"pid\":" + JsonNumber(entry.th32ProcessID) + ",\"exe\":" + JsonString(Utf8(entry.szExeFile)) + "}";
  }
  CloseHandle(snapshot);
  return json + "]";
}

// The rest of a query line after its first word, without the blanks around it.
std::string Rest(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t afterWord = line.find_first_of(" \t\r", first);
  if (afterWord == std::string::npos) return {};
  const size_t start = line.find_first_not_of(" \t\r", afterWord);
  const size_t end = line.find_last_not_of(" \t\r");
  return start == std::string::npos ? std::string() : line.substr(start, end - start + 1);
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string::npos) break;
    const size_t end = line.find_first_of(" \t\r", start);
    words.push_back(line.substr(start, end - start));
    at = end == std::string::npos ? line.size() : end;
  }
  return words;
}

std::string Answer(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return Error("empty query");
  const std::string& query = words[0];
  if (query == "windows" && words.size() == 1) return TopLevelWindows();
  if (query == "clipboard" && words.size() == 1) return ClipboardText();
  if (query == "processes" && words.size() == 1) return Processes();
  if (query == "version" && words.size() > 1) return VersionInfo(Utf16(Rest(line)));
  if (query == "shortcut" && words.size() > 1) return Shortcut(Utf16(Rest(line)));
  if (query == "registry" && words.size() > 1) return RegistryValues(Utf16(Rest(line)));
  if (query == "folder" && words.size() > 1) return ShellFolder(Rest(line));
  if (words.size() != 2) return Error("unknown query: " + query);
  char* end = nullptr;
  const auto number = std::strtoull(words[1].c_str(), &end, 0);
  const auto window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(number));
  if (*end != '\0' || !IsWindow(window)) return Error("no window " + words[1]);
  if (query == "window") return WindowRecord(window);
  if (query == "children") return ChildWindows(window);
  if (query == "focus") return ThreadFocus(window);
  if (query == "selection") return Selection(window);
  if (query == "state") return ButtonState(window);
  if (query == "previous") return PreviousWindow(window);
  if (query == "accessible") return AccessibleName(window);
  return Error("unknown query: " + query);
}

class LineReader {
 public:
  explicit LineReader(HANDLE input) : input_(input) {}

  // The next line without its end, or false at the end of the input.
  bool Next(std::string& line) {
    for (;;) {
      const size_t newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return true;
      }
      char chunk[4096];
      DWORD read = 0;
      if (!ReadFile(input_, chunk, sizeof chunk, &read, nullptr) || read == 0) return false;
      buffer_.append(chunk, read);
    }
  }

 private:
  HANDLE input_;
  std::string buffer_;
};

bool WriteLine(HANDLE output, std::string line) {
  line += '\n';
  DWORD written = 0;
  return WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) && written == line.size();
}

}  // namespace

int main() {
  // The shell links and the accessibility layer are COM objects.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  LineReader input(GetStdHandle(STD_INPUT_HANDLE));
  if (!WriteLine(output, "{\"ready\":true}")) return 1;
  std::string line;
  while (input.Next(line)) {
    const std::vector<std::string> words = Words(line);
    if (words.size() == 1 && words[0] == "quit") break;
    if (!WriteLine(output, Answer(line))) return 1;
  }
  return 0;
}
