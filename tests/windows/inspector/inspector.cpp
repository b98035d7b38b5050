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
//                      of EnumChildWindows (creation order for a form's controls)
//   focus H            {"focus", "active", "capture", "foreground"}: the
//                      focused and active windows of H's thread
//                      (GetGUIThreadInfo), and the foreground window
//   selection H        {"start", "end"}: an edit box's selection (EM_GETSEL)
//   state H            {"state"}: a button's BM_GETSTATE (4 while it shows pushed)
//   clipboard          {"text"}: the clipboard's Unicode text, "" when it has none
//   quit               ends the inspector (so does the end of its input)
//
// A window record: {"hwnd", "class", "text", "id", "pid", "visible",
// "enabled", "style", "exstyle", "owner", "parent", "rect": [left, top,
// right, bottom], "client": [x, y, width, height], "xid"}. "text" comes from
// WM_GETTEXT sent with a time-out, so it is an edit box's live text; "rect"
// and the client's corner are in screen coordinates; "xid" is the X window
// that Wine made for a top-level window (0 for none). Handles that name no
// window, and unknown queries, are answered {"error": "..."}.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr UINT kMessageTimeoutMs = 2000;

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                      nullptr, nullptr);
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

std::string JsonNumber(unsigned long long value) { return std::to_string(value); }

std::string JsonBool(bool value) { return value ? "true" : "false"; }

std::string Handle(HWND window) {
  return JsonNumber(reinterpret_cast<ULONG_PTR>(window));
}

std::string Error(std::string_view message) {
  return "{\"error\":" + JsonString(message) + "}";
}

std::wstring ClassName(HWND window) {
  wchar_t name[256];
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<size_t>(length > 0 ? length : 0));
}

// The window's text through WM_GETTEXT, which Wine marshals between
// processes; the time-out keeps a hung program from hanging the test.
std::wstring Text(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &length)) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied)) {
    return {};
  }
  text.resize(copied);
  return text;
}

std::string Rect(const RECT& rect) {
  return "[" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom) + "]";
}

std::string ClientArea(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT corner{0, 0};
  ClientToScreen(window, &corner);
  return "[" + std::to_string(corner.x) + "," + std::to_string(corner.y) + "," +
         std::to_string(client.right) + "," + std::to_string(client.bottom) + "]";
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
         ",\"text\":" + JsonString(Utf8(Text(window))) +
         ",\"id\":" + std::to_string(GetDlgCtrlID(window)) + ",\"pid\":" + JsonNumber(pid) +
         ",\"visible\":" + JsonBool(IsWindowVisible(window)) +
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
         ",\"capture\":" + Handle(info.hwndCapture) +
         ",\"foreground\":" + Handle(GetForegroundWindow()) + "}";
}

std::string Selection(HWND edit) {
  DWORD_PTR packed = 0;
  if (!SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &packed)) {
    return Error("EM_GETSEL timed out");
  }
  return "{\"start\":" + std::to_string(LOWORD(packed)) +
         ",\"end\":" + std::to_string(HIWORD(packed)) + "}";
}

std::string ButtonState(HWND button) {
  DWORD_PTR state = 0;
  if (!SendMessageTimeoutW(button, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &state)) {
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

std::string Answer(const std::vector<std::string>& words) {
  if (words.empty()) return Error("empty query");
  const std::string& query = words[0];
  if (query == "windows" && words.size() == 1) return TopLevelWindows();
  if (query == "clipboard" && words.size() == 1) return ClipboardText();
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
  return WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
         written == line.size();
}

}  // namespace

int main() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  LineReader input(GetStdHandle(STD_INPUT_HANDLE));
  if (!WriteLine(output, "{\"ready\":true}")) return 1;
  std::string line;
  while (input.Next(line)) {
    const std::vector<std::string> words = Words(line);
    if (words.size() == 1 && words[0] == "quit") break;
    if (!WriteLine(output, Answer(words))) return 1;
  }
  return 0;
}
