// The timers of startup_steps.exe, as a DLL that it loads into a Windows
// program before the program runs. Nothing of the program is compiled in:
// the DLL finds the program's own calls of a few Windows functions in its
// import table and points them at the timers below, and puts a jump to its
// own function at the program's entry, so the shipped executable is timed
// as it is, and so is any other (the bare window of startup_idle_wine.py).
//
// Each timer adds the time spent in the call it wraps to its kind of work;
// a call made while another timed call runs (a message handler's, inside
// ShowWindow) counts as a call but its time stays with the outer call. The
// program's first GetMessageW, where its loop first waits, ends it: the
// phases and kinds are printed as "name<TAB>milliseconds<TAB>calls" lines
// on standard output and the process ends. Only the program's own calls are
// seen, not those that Windows' libraries make among themselves.

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

enum Phase : std::size_t {
  kToEntry,         // from the process's creation to the executable's entry
  kToFirstClass,    // from the entry to the program's first window class
  kToFirstShow,     // from there to its first ShowWindow: creating the windows
  kToFirstWait,     // from there to the loop's first wait
  kPhaseCount
};

constexpr std::array<const char*, kPhaseCount> kPhaseNames = {
    "process start to entry (Wine, DLLs)",
    "entry to the first window class",
    "first window class to the first ShowWindow",
    "first ShowWindow to the first wait",
};

enum Kind : std::size_t {
  kCommonControls,  // InitCommonControlsEx
  kWindowClasses,   // RegisterClassExW, RegisterClassW
  kTopLevels,       // CreateWindowExW of a window without WS_CHILD
  kControls,        // CreateWindowExW of a child window
  kIcons,           // loading icons, WM_SETICON
  kSubclassing,     // SetWindowLongPtrW(GWLP_WNDPROC)
  kMeasuring,       // text extents and metrics
  kPlacing,         // MoveWindow, SetWindowPos
  kSettingTexts,    // SetWindowTextW, WM_SETTEXT
  kReadingTexts,    // GetWindowTextW, GetWindowTextLengthW
  kFonts,           // creating fonts, WM_SETFONT
  kWindowTree,      // GetWindow: walking the windows
  kShowing,         // ShowWindow, UpdateWindow
  kKindCount
};

constexpr std::array<const char*, kKindCount> kKindNames = {
    "InitCommonControlsEx",
    "registering window classes",
    "creating top-level windows",
    "creating the controls' windows",
    "icons (loading, WM_SETICON)",
    "subclassing (SetWindowLongPtrW)",
    "measuring texts",
    "placing and stacking (MoveWindow, SetWindowPos)",
    "setting texts (SetWindowTextW, WM_SETTEXT)",
    "reading texts (GetWindowText*)",
    "fonts (creating, WM_SETFONT)",
    "walking the windows (GetWindow)",
    "ShowWindow, UpdateWindow",
};

std::int64_t Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

double Milliseconds(std::int64_t ticks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

struct Timing {
  std::int64_t ticks = 0;
  int calls = 0;
};

// What the timers collect in the one process they are loaded into: the
// hooks are plain functions that Windows' calling convention gives no
// context, so this is the one place they share.
struct Recording {
  double processStartMs = 0;          // creation to entry, from the process's times
  std::array<std::int64_t, kPhaseCount> phaseEnds{};  // ticks at the end of each phase but the first
  std::array<Timing, kKindCount> kinds{};
  int depth = 0;  // timed calls running, one inside another
};

Recording recording;

// Adds the time from its construction to its destruction to a kind, unless
// it runs inside another timed call, which keeps the time.
class Timed {
 public:
  explicit Timed(Kind kind) : kind_(kind), start_(Now()) { ++recording.depth; }
  ~Timed() {
    if (--recording.depth == 0) recording.kinds[kind_].ticks += Now() - start_;
    ++recording.kinds[kind_].calls;
  }
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 private:
  Kind kind_;
  std::int64_t start_;
};

// Ends a phase at the first call that marks its end; later calls change
// nothing.
void EndPhase(Phase phase) {
  if (recording.phaseEnds[phase] == 0) recording.phaseEnds[phase] = Now();
}

void AppendLine(std::string& lines, const char* name, double milliseconds, int calls) {
  char line[160];
  std::snprintf(line, sizeof line, "%s\t%.3f\t%d\n", name, milliseconds, calls);
  lines += line;
}

[[noreturn]] void ReportAndExit() {
  EndPhase(kToFirstWait);
  // A phase whose mark never came (no window class of the program's own,
  // say) ends where the one before it did, and takes no time.
  for (std::size_t phase = kToFirstClass; phase < kPhaseCount; ++phase) {
    if (recording.phaseEnds[phase] == 0) recording.phaseEnds[phase] = recording.phaseEnds[phase - 1];
  }
  std::string lines;
  AppendLine(lines, kPhaseNames[kToEntry], recording.processStartMs, 1);
  for (std::size_t phase = kToFirstClass; phase < kPhaseCount; ++phase) {
    AppendLine(lines, kPhaseNames[phase],
               Milliseconds(recording.phaseEnds[phase] - recording.phaseEnds[phase - 1]), 1);
  }
  for (std::size_t kind = 0; kind < kKindCount; ++kind) {
    AppendLine(lines, kKindNames[kind], Milliseconds(recording.kinds[kind].ticks), recording.kinds[kind].calls);
  }
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
  ExitProcess(0);
}

// The Windows functions that the program imports, as they were before the
// timers took their places.
struct Originals {
  decltype(&InitCommonControlsEx) initCommonControlsEx = nullptr;
  decltype(&RegisterClassExW) registerClassExW = nullptr;
  decltype(&RegisterClassW) registerClassW = nullptr;
  decltype(&CreateWindowExW) createWindowExW = nullptr;
  decltype(&CreateIconFromResourceEx) createIconFromResourceEx = nullptr;
  decltype(&LoadImageW) loadImageW = nullptr;
  decltype(&LoadIconW) loadIconW = nullptr;
  decltype(&SetWindowLongPtrW) setWindowLongPtrW = nullptr;
  decltype(&GetTextExtentPoint32W) getTextExtentPoint32W = nullptr;
  decltype(&GetTextMetricsW) getTextMetricsW = nullptr;
  decltype(&DrawTextW) drawTextW = nullptr;
  decltype(&MoveWindow) moveWindow = nullptr;
  decltype(&SetWindowPos) setWindowPos = nullptr;
  decltype(&SetWindowTextW) setWindowTextW = nullptr;
  decltype(&GetWindowTextW) getWindowTextW = nullptr;
  decltype(&GetWindowTextLengthW) getWindowTextLengthW = nullptr;
  decltype(&CreateFontIndirectW) createFontIndirectW = nullptr;
  decltype(&SendMessageW) sendMessageW = nullptr;
  decltype(&GetWindow) getWindow = nullptr;
  decltype(&ShowWindow) showWindow = nullptr;
  decltype(&UpdateWindow) updateWindow = nullptr;
  decltype(&GetMessageW) getMessageW = nullptr;
};

Originals originals;

BOOL WINAPI TimedInitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
  const Timed timed(kCommonControls);
  return originals.initCommonControlsEx(controls);
}

ATOM WINAPI TimedRegisterClassExW(const WNDCLASSEXW* windowClass) {
  EndPhase(kToFirstClass);
  const Timed timed(kWindowClasses);
  return originals.registerClassExW(windowClass);
}

ATOM WINAPI TimedRegisterClassW(const WNDCLASSW* windowClass) {
  EndPhase(kToFirstClass);
  const Timed timed(kWindowClasses);
  return originals.registerClassW(windowClass);
}

HWND WINAPI TimedCreateWindowExW(DWORD extendedStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  const Timed timed((style & WS_CHILD) != 0 ? kControls : kTopLevels);
  return originals.createWindowExW(extendedStyle, className, title, style, x, y, width, height, parent, menu,
                                   instance, param);
}

HICON WINAPI TimedCreateIconFromResourceEx(PBYTE bits, DWORD size, BOOL icon, DWORD version, int width, int height,
                                           UINT flags) {
  const Timed timed(kIcons);
  return originals.createIconFromResourceEx(bits, size, icon, version, width, height, flags);
}

HANDLE WINAPI TimedLoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags) {
  const Timed timed(kIcons);
  return originals.loadImageW(instance, name, type, width, height, flags);
}

HICON WINAPI TimedLoadIconW(HINSTANCE instance, LPCWSTR name) {
  const Timed timed(kIcons);
  return originals.loadIconW(instance, name);
}

// Subclassing a control is giving it a window procedure of the program's;
// the other uses of SetWindowLongPtrW go untimed.
LONG_PTR WINAPI TimedSetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  if (index != GWLP_WNDPROC) return originals.setWindowLongPtrW(window, index, value);
  const Timed timed(kSubclassing);
  return originals.setWindowLongPtrW(window, index, value);
}

BOOL WINAPI TimedGetTextExtentPoint32W(HDC context, LPCWSTR text, int length, LPSIZE size) {
  const Timed timed(kMeasuring);
  return originals.getTextExtentPoint32W(context, text, length, size);
}

BOOL WINAPI TimedGetTextMetricsW(HDC context, LPTEXTMETRICW metrics) {
  const Timed timed(kMeasuring);
  return originals.getTextMetricsW(context, metrics);
}

// DrawTextW measures when asked to compute the rectangle; otherwise it
// draws, which start-up does only inside a paint.
int WINAPI TimedDrawTextW(HDC context, LPCWSTR text, int length, LPRECT rect, UINT format) {
  const Timed timed(kMeasuring);
  return originals.drawTextW(context, text, length, rect, format);
}

BOOL WINAPI TimedMoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  const Timed timed(kPlacing);
  return originals.moveWindow(window, x, y, width, height, repaint);
}

BOOL WINAPI TimedSetWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags) {
  const Timed timed(kPlacing);
  return originals.setWindowPos(window, after, x, y, width, height, flags);
}

BOOL WINAPI TimedSetWindowTextW(HWND window, LPCWSTR text) {
  const Timed timed(kSettingTexts);
  return originals.setWindowTextW(window, text);
}

int WINAPI TimedGetWindowTextW(HWND window, LPWSTR text, int capacity) {
  const Timed timed(kReadingTexts);
  return originals.getWindowTextW(window, text, capacity);
}

int WINAPI TimedGetWindowTextLengthW(HWND window) {
  const Timed timed(kReadingTexts);
  return originals.getWindowTextLengthW(window);
}

HFONT WINAPI TimedCreateFontIndirectW(const LOGFONTW* font) {
  const Timed timed(kFonts);
  return originals.createFontIndirectW(font);
}

// Only the messages that set what a window shows are timed.
LRESULT WINAPI TimedSendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto send = [&] { return originals.sendMessageW(window, message, wparam, lparam); };
  switch (message) {
    case WM_SETICON: {
      const Timed timed(kIcons);
      return send();
    }
    case WM_SETFONT: {
      const Timed timed(kFonts);
      return send();
    }
    case WM_SETTEXT: {
      const Timed timed(kSettingTexts);
      return send();
    }
    default:
      return send();
  }
}

HWND WINAPI TimedGetWindow(HWND window, UINT relation) {
  const Timed timed(kWindowTree);
  return originals.getWindow(window, relation);
}

BOOL WINAPI TimedShowWindow(HWND window, int command) {
  EndPhase(kToFirstShow);
  const Timed timed(kShowing);
  return originals.showWindow(window, command);
}

BOOL WINAPI TimedUpdateWindow(HWND window) {
  const Timed timed(kShowing);
  return originals.updateWindow(window);
}

BOOL WINAPI TimedGetMessageW(LPMSG message, HWND window, UINT first, UINT last) {
  ReportAndExit();
  return originals.getMessageW(message, window, first, last);
}

// One import that a timer takes the place of: its name, where the original
// is kept, and the timer.
struct Hook {
  const char* name;
  void** original;
  void* timer;
};

template <typename Function>
Hook MakeHook(const char* name, Function& original, Function timer) {
  return {name, reinterpret_cast<void**>(&original), reinterpret_cast<void*>(timer)};
}

auto Hooks() {
  Originals& o = originals;
  return std::to_array<Hook>({
      MakeHook("InitCommonControlsEx", o.initCommonControlsEx, &TimedInitCommonControlsEx),
      MakeHook("RegisterClassExW", o.registerClassExW, &TimedRegisterClassExW),
      MakeHook("RegisterClassW", o.registerClassW, &TimedRegisterClassW),
      MakeHook("CreateWindowExW", o.createWindowExW, &TimedCreateWindowExW),
      MakeHook("CreateIconFromResourceEx", o.createIconFromResourceEx, &TimedCreateIconFromResourceEx),
      MakeHook("LoadImageW", o.loadImageW, &TimedLoadImageW),
      MakeHook("LoadIconW", o.loadIconW, &TimedLoadIconW),
      MakeHook("SetWindowLongPtrW", o.setWindowLongPtrW, &TimedSetWindowLongPtrW),
      MakeHook("GetTextExtentPoint32W", o.getTextExtentPoint32W, &TimedGetTextExtentPoint32W),
      MakeHook("GetTextMetricsW", o.getTextMetricsW, &TimedGetTextMetricsW),
      MakeHook("DrawTextW", o.drawTextW, &TimedDrawTextW),
      MakeHook("MoveWindow", o.moveWindow, &TimedMoveWindow),
      MakeHook("SetWindowPos", o.setWindowPos, &TimedSetWindowPos),
      MakeHook("SetWindowTextW", o.setWindowTextW, &TimedSetWindowTextW),
      MakeHook("GetWindowTextW", o.getWindowTextW, &TimedGetWindowTextW),
      MakeHook("GetWindowTextLengthW", o.getWindowTextLengthW, &TimedGetWindowTextLengthW),
      MakeHook("CreateFontIndirectW", o.createFontIndirectW, &TimedCreateFontIndirectW),
      MakeHook("SendMessageW", o.sendMessageW, &TimedSendMessageW),
      MakeHook("GetWindow", o.getWindow, &TimedGetWindow),
      MakeHook("ShowWindow", o.showWindow, &TimedShowWindow),
      MakeHook("UpdateWindow", o.updateWindow, &TimedUpdateWindow),
      MakeHook("GetMessageW", o.getMessageW, &TimedGetMessageW),
  });
}

template <typename T>
T* At(HMODULE module, DWORD offset) {
  return reinterpret_cast<T*>(reinterpret_cast<std::uint8_t*>(module) + offset);
}

const IMAGE_NT_HEADERS* Headers(HMODULE module) {
  return At<const IMAGE_NT_HEADERS>(module, static_cast<DWORD>(At<const IMAGE_DOS_HEADER>(module, 0)->e_lfanew));
}

// Writes over code or an import table, whose pages are not writable.
void Overwrite(void* target, const void* bytes, std::size_t size) {
  DWORD protection = 0;
  VirtualProtect(target, size, PAGE_EXECUTE_READWRITE, &protection);
  std::memcpy(target, bytes, size);
  VirtualProtect(target, size, protection, &protection);
  FlushInstructionCache(GetCurrentProcess(), target, size);
}

// Points each import of the program that a timer stands for at the timer.
void HookImports(HMODULE program) {
  const auto hooks = Hooks();
  const IMAGE_DATA_DIRECTORY& imports = Headers(program)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* library = At<const IMAGE_IMPORT_DESCRIPTOR>(program, imports.VirtualAddress); library->Name != 0;
       ++library) {
    const auto* names = At<const IMAGE_THUNK_DATA>(program, library->OriginalFirstThunk);
    auto* slots = At<IMAGE_THUNK_DATA>(program, library->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const std::string_view name =
          At<const IMAGE_IMPORT_BY_NAME>(program, static_cast<DWORD>(names->u1.AddressOfData))->Name;
      for (const Hook& hook : hooks) {
        if (name != hook.name) continue;
        *hook.original = reinterpret_cast<void*>(slots->u1.Function);
        const auto timer = reinterpret_cast<ULONGLONG>(hook.timer);
        Overwrite(&slots->u1.Function, &timer, sizeof timer);
      }
    }
  }
}

// The program's entry, and its first bytes, which a jump to EnteredProgram
// replaces until the entry is reached.
using Entry = DWORD(WINAPI*)(void*);
constexpr std::size_t kJumpSize = 12;
struct ProgramEntry {
  Entry entry = nullptr;
  std::array<std::uint8_t, kJumpSize> bytes{};
};

ProgramEntry programEntry;

double ProcessAgeMs() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimeAsFileTime(&now);
  const auto value = [](const FILETIME& time) {
    return static_cast<std::int64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
  };
  return static_cast<double>(value(now) - value(created)) / 10000.0;
}

// Reached by the jump at the program's entry, with the entry's own
// arguments and stack: puts the entry back and runs it.
DWORD WINAPI EnteredProgram(void* argument) {
  recording.phaseEnds[kToEntry] = Now();
  recording.processStartMs = ProcessAgeMs();
  Overwrite(reinterpret_cast<void*>(programEntry.entry), programEntry.bytes.data(), kJumpSize);
  return programEntry.entry(argument);
}

// mov rax, EnteredProgram; jmp rax
void RedirectEntry(HMODULE program) {
  programEntry.entry =
      At<std::remove_pointer_t<Entry>>(program, Headers(program)->OptionalHeader.AddressOfEntryPoint);
  std::memcpy(programEntry.bytes.data(), reinterpret_cast<const void*>(programEntry.entry), kJumpSize);
  std::array<std::uint8_t, kJumpSize> jump = {0x48, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xE0};
  const auto target = reinterpret_cast<std::uint64_t>(&EnteredProgram);
  std::memcpy(jump.data() + 2, &target, sizeof target);
  Overwrite(reinterpret_cast<void*>(programEntry.entry), jump.data(), kJumpSize);
}

}  // namespace

// Loaded by startup_steps.exe while the program's first thread waits to
// start: the program's imports are bound by then, and its entry not yet run.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  const HMODULE program = GetModuleHandleW(nullptr);
  HookImports(program);
  RedirectEntry(program);
  return TRUE;
}
