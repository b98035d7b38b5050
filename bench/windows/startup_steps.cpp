// The Windows program's start-up, step by step: the program itself (app/
// main.cpp and the same libraries), linked with the linker routing a few
// of its calls through the timers below. The shipped program carries none
// of this. Each timer adds the time spent in the call it wraps to its step;
// when the message loop first waits, the steps are printed as
// "step<TAB>milliseconds<TAB>calls" lines on standard output and the
// process ends. bench/windows/startup_steps.py runs it and prints the
// medians.
//
// The linker's --wrap=SYMBOL sends every call of SYMBOL from another object
// to __wrap_SYMBOL, and __real_SYMBOL names the original. A call of a
// Windows function goes through its import pointer __imp_NAME, so its wrap
// is a pointer too. The wrapped functions of the program are named as the
// compiler mangles them for x86-64, the build this measures.

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "components/widgetset/Geometry.h"

namespace {

enum Step : std::size_t {
  kProcessStart,       // from the process's creation to the executable's entry
  kRuntimeStartup,     // from the entry to the program's first call (the C++ runtime, static objects)
  kCommonControls,     // InitCommonControlsEx
  kApplicationWindow,  // creating the hidden application window
  kIcons,              // loading the icons and giving them to the windows
  kInitializeRest,     // the rest of Initialize (default font, screen resolution)
  kFormConstruction,   // the form's object and its native window, before reading
  kReadingForm,        // reading the stored form, without the native calls below
  kControlWindows,     // creating each control's window
  kSubclassing,        // subclassing each control
  kMeasuringTexts,     // measuring texts
  kVersionProbe,       // asking which common controls the manifest selected
  kFormWindow,         // creating the form's window (inside the steps above)
  kPlacing,            // MoveWindow and SetWindowPos: bounds and stacking (Tab) order
  kSettingTexts,       // SetWindowTextW
  kFormHandles,        // the rest of creating the form's and controls' handles (positions, texts, fonts)
  kShowing,            // from Run to the first wait: showing the form, its first messages
  kStepCount
};

constexpr std::array<const char*, kStepCount> kStepNames = {
    "process start to entry",
    "C++ runtime start-up",
    "common controls initialised",
    "creating the application window",
    "loading the icons",
    "rest of Initialize (font, resolution)",
    "form object before reading",
    "reading the stored form",
    "creating the controls' windows",
    "subclassing each control",
    "measuring texts",
    "comctl32 version probe",
    "creating the form's window",
    "placing and stacking (MoveWindow, SetWindowPos)",
    "setting texts (SetWindowTextW)",
    "rest of creating the handles",
    "showing until the first wait",
};

struct Timing {
  std::int64_t ticks = 0;
  int calls = 0;
};

std::array<Timing, kStepCount> steps;
std::int64_t entryTick = 0;
std::int64_t initializedTick = 0;
std::int64_t readTick = 0;
std::int64_t readNativeTicks = 0;
std::int64_t runTick = 0;
double processStartMs = 0;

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

// Adds the time from its construction to its destruction to a step.
class Timed {
 public:
  explicit Timed(Step step) : step_(step), start_(Now()) {}
  ~Timed() {
    steps[step_].ticks += Now() - start_;
    ++steps[step_].calls;
  }
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 private:
  Step step_;
  std::int64_t start_;
};

// The native calls that happen inside the reading of the form, so that
// reading alone is what remains.
std::int64_t NativeTicks() {
  return steps[kControlWindows].ticks + steps[kSubclassing].ticks + steps[kMeasuringTexts].ticks +
         steps[kFormWindow].ticks + steps[kPlacing].ticks + steps[kSettingTexts].ticks;
}

void Report() {
  steps[kShowing].ticks = Now() - runTick;
  steps[kShowing].calls = 1;
  std::string lines;
  char line[160];
  std::snprintf(line, sizeof line, "%s\t%.3f\t1\n", kStepNames[kProcessStart], processStartMs);
  lines += line;
  for (std::size_t step = kRuntimeStartup; step < kStepCount; ++step) {
    std::snprintf(line, sizeof line, "%s\t%.3f\t%d\n", kStepNames[step], Milliseconds(steps[step].ticks),
                  steps[step].calls);
    lines += line;
  }
  std::fputs(lines.c_str(), stdout);
  std::fflush(stdout);
  ExitProcess(0);
}

bool IsClass(LPCWSTR className, std::wstring_view name) {
  return (reinterpret_cast<std::uintptr_t>(className) >> 16) != 0 && std::wstring_view(className) == name;
}

}  // namespace

extern "C" {

// The executable's entry: notes the time, then the runtime's own entry.
int WinMainCRTStartup();

int StartupStepsEntry() {
  entryTick = Now();
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimeAsFileTime(&now);
  const auto value = [](const FILETIME& time) {
    return static_cast<std::int64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
  };
  processStartMs = static_cast<double>(value(now) - value(created)) / 10000.0;
  return WinMainCRTStartup();
}

// TApplication::Initialize()
void __real__ZN12TApplication10InitializeEv(void* application);
void __wrap__ZN12TApplication10InitializeEv(void* application) {
  steps[kRuntimeStartup].ticks = Now() - entryTick;
  steps[kRuntimeStartup].calls = 1;
  const std::int64_t start = Now();
  __real__ZN12TApplication10InitializeEv(application);
  // The steps inside Initialize happen only here.
  steps[kInitializeRest].ticks =
      Now() - start - steps[kCommonControls].ticks - steps[kApplicationWindow].ticks - steps[kIcons].ticks;
  steps[kInitializeRest].calls = 1;
  initializedTick = Now();
}

// ws::win32::ApplicationWindow::ApplicationWindow(Win32WidgetSet&, std::string_view)
void __real__ZN2ws5win3217ApplicationWindowC1ERNS0_14Win32WidgetSetESt17basic_string_viewIcSt11char_traitsIcEE(
    void* window, void* widgetSet, std::string_view title);
void __wrap__ZN2ws5win3217ApplicationWindowC1ERNS0_14Win32WidgetSetESt17basic_string_viewIcSt11char_traitsIcEE(
    void* window, void* widgetSet, std::string_view title) {
  const Timed timed(kApplicationWindow);
  __real__ZN2ws5win3217ApplicationWindowC1ERNS0_14Win32WidgetSetESt17basic_string_viewIcSt11char_traitsIcEE(
      window, widgetSet, title);
}

// ws::win32::ApplicationWindow::SetIcon(std::span<const std::uint8_t>)
void __real__ZN2ws5win3217ApplicationWindow7SetIconESt4spanIKhLy18446744073709551615EE(
    void* window, std::span<const std::uint8_t> group);
void __wrap__ZN2ws5win3217ApplicationWindow7SetIconESt4spanIKhLy18446744073709551615EE(
    void* window, std::span<const std::uint8_t> group) {
  const Timed timed(kIcons);
  __real__ZN2ws5win3217ApplicationWindow7SetIconESt4spanIKhLy18446744073709551615EE(window, group);
}

// TApplication::BuildForm(TCustomForm&): reading the stored form.
void __real__ZN12TApplication9BuildFormER11TCustomForm(void* application, void* form);
void __wrap__ZN12TApplication9BuildFormER11TCustomForm(void* application, void* form) {
  steps[kFormConstruction].ticks = Now() - initializedTick - steps[kFormWindow].ticks;
  steps[kFormConstruction].calls = 1;
  const std::int64_t start = Now();
  const std::int64_t native = NativeTicks();
  __real__ZN12TApplication9BuildFormER11TCustomForm(application, form);
  steps[kReadingForm].ticks += Now() - start - (NativeTicks() - native);
  ++steps[kReadingForm].calls;
  readTick = Now();
  readNativeTicks = NativeTicks();
}

// TApplication::Run()
void __real__ZN12TApplication3RunEv(void* application);
void __wrap__ZN12TApplication3RunEv(void* application) {
  runTick = Now();
  steps[kFormHandles].ticks = runTick - readTick - (NativeTicks() - readNativeTicks);
  steps[kFormHandles].calls = 1;
  __real__ZN12TApplication3RunEv(application);
}

// ws::win32::TextExtent(HWND, std::wstring_view)
ws::Size __real__ZN2ws5win3210TextExtentEP6HWND__St17basic_string_viewIwSt11char_traitsIwEE(HWND window,
                                                                                            std::wstring_view text);
ws::Size __wrap__ZN2ws5win3210TextExtentEP6HWND__St17basic_string_viewIwSt11char_traitsIwEE(HWND window,
                                                                                            std::wstring_view text) {
  const Timed timed(kMeasuringTexts);
  return __real__ZN2ws5win3210TextExtentEP6HWND__St17basic_string_viewIwSt11char_traitsIwEE(window, text);
}

}  // extern "C"

namespace {

BOOL WINAPI TimedInitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
HWND WINAPI TimedCreateWindowExW(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID);
BOOL WINAPI TimedFindActCtxSectionStringW(DWORD, const GUID*, ULONG, LPCWSTR, PACTCTX_SECTION_KEYED_DATA);
BOOL WINAPI TimedGetMessageW(LPMSG, HWND, UINT, UINT);
BOOL WINAPI TimedMoveWindow(HWND, int, int, int, int, BOOL);
BOOL WINAPI TimedSetWindowPos(HWND, HWND, int, int, int, int, UINT);
BOOL WINAPI TimedSetWindowTextW(HWND, LPCWSTR);
LONG_PTR WINAPI TimedSetWindowLongPtrW(HWND, int, LONG_PTR);

}  // namespace

extern "C" {
extern decltype(&InitCommonControlsEx) __real___imp_InitCommonControlsEx;
decltype(&InitCommonControlsEx) __wrap___imp_InitCommonControlsEx = &TimedInitCommonControlsEx;
extern decltype(&CreateWindowExW) __real___imp_CreateWindowExW;
decltype(&CreateWindowExW) __wrap___imp_CreateWindowExW = &TimedCreateWindowExW;
extern decltype(&FindActCtxSectionStringW) __real___imp_FindActCtxSectionStringW;
decltype(&FindActCtxSectionStringW) __wrap___imp_FindActCtxSectionStringW = &TimedFindActCtxSectionStringW;
extern decltype(&GetMessageW) __real___imp_GetMessageW;
decltype(&GetMessageW) __wrap___imp_GetMessageW = &TimedGetMessageW;
extern decltype(&MoveWindow) __real___imp_MoveWindow;
decltype(&MoveWindow) __wrap___imp_MoveWindow = &TimedMoveWindow;
extern decltype(&SetWindowPos) __real___imp_SetWindowPos;
decltype(&SetWindowPos) __wrap___imp_SetWindowPos = &TimedSetWindowPos;
extern decltype(&SetWindowTextW) __real___imp_SetWindowTextW;
decltype(&SetWindowTextW) __wrap___imp_SetWindowTextW = &TimedSetWindowTextW;
extern decltype(&SetWindowLongPtrW) __real___imp_SetWindowLongPtrW;
decltype(&SetWindowLongPtrW) __wrap___imp_SetWindowLongPtrW = &TimedSetWindowLongPtrW;
}

namespace {

BOOL WINAPI TimedInitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
  const Timed timed(kCommonControls);
  return __real___imp_InitCommonControlsEx(controls);
}

HWND WINAPI TimedCreateWindowExW(DWORD extendedStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  // The application window's own creation is timed as a whole above.
  const bool control = IsClass(className, L"EDIT") || IsClass(className, L"BUTTON") || IsClass(className, L"STATIC");
  const bool application = IsClass(className, L"TApplication");
  const auto create = [&] {
    return __real___imp_CreateWindowExW(extendedStyle, className, title, style, x, y, width, height, parent, menu,
                                        instance, param);
  };
  if (application) return create();
  const Timed timed(control ? kControlWindows : kFormWindow);
  return create();
}

BOOL WINAPI TimedFindActCtxSectionStringW(DWORD flags, const GUID* extension, ULONG section, LPCWSTR name,
                                          PACTCTX_SECTION_KEYED_DATA data) {
  const Timed timed(kVersionProbe);
  return __real___imp_FindActCtxSectionStringW(flags, extension, section, name, data);
}

BOOL WINAPI TimedMoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  const Timed timed(kPlacing);
  return __real___imp_MoveWindow(window, x, y, width, height, repaint);
}

BOOL WINAPI TimedSetWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags) {
  const Timed timed(kPlacing);
  return __real___imp_SetWindowPos(window, after, x, y, width, height, flags);
}

BOOL WINAPI TimedSetWindowTextW(HWND window, LPCWSTR text) {
  const Timed timed(kSettingTexts);
  return __real___imp_SetWindowTextW(window, text);
}

// Subclassing a control is giving it a window procedure of the widget
// set's; the other uses of SetWindowLongPtrW go untimed.
LONG_PTR WINAPI TimedSetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  if (index != GWLP_WNDPROC) return __real___imp_SetWindowLongPtrW(window, index, value);
  const Timed timed(kSubclassing);
  return __real___imp_SetWindowLongPtrW(window, index, value);
}

BOOL WINAPI TimedGetMessageW(LPMSG message, HWND window, UINT first, UINT last) {
  Report();
  return __real___imp_GetMessageW(message, window, first, last);
}

}  // namespace
