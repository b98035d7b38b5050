// startup_steps.exe PROGRAM.exe [ARGUMENTS...]: starts a Windows program
// with the timers of startup_hooks.dll (beside this executable) loaded into
// it, and returns its exit code. The program is created suspended; a thread
// of this launcher's making loads the DLL into it, which finds the
// program's imports and entry; then the program's first thread starts. The
// DLL prints the program's start-up on the standard output that the
// program inherits from here, and ends the program at its first wait.
// bench/windows/startup_steps.py runs it and prints the medians.

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The process and its first thread, closed when done.
struct StartedProcess {
  PROCESS_INFORMATION info{};
  ~StartedProcess() {
    if (info.hThread != nullptr) CloseHandle(info.hThread);
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);
  }
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "startup_steps: %s failed (error %lu)\n", what, GetLastError());
  std::exit(2);
}

std::wstring Quoted(std::wstring_view argument) { return L"\"" + std::wstring(argument) + L"\""; }

std::wstring HooksBesideThisProgram() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"startup_hooks.dll";
}

// Runs LoadLibraryW(dll) on a new thread of the suspended process. Its
// kernel32 is at the same address as this process's, as every process's
// system DLLs are.
void LoadInto(HANDLE process, const std::wstring& dll) {
  const std::size_t bytes = (dll.size() + 1) * sizeof(wchar_t);
  void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote == nullptr) Fail("VirtualAllocEx");
  if (!WriteProcessMemory(process, remote, dll.c_str(), bytes, nullptr)) Fail("WriteProcessMemory");
  const auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
  const HANDLE thread = CreateRemoteThread(process, nullptr, 0, loadLibrary, remote, 0, nullptr);
  if (thread == nullptr) Fail("CreateRemoteThread");
  WaitForSingleObject(thread, INFINITE);
  DWORD loaded = 0;
  GetExitCodeThread(thread, &loaded);
  CloseHandle(thread);
  if (loaded == 0) Fail("loading startup_hooks.dll");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: startup_steps.exe PROGRAM.exe [ARGUMENTS...]\n", stderr);
    return 2;
  }
  std::wstring commandLine = Quoted(argv[1]);
  for (int i = 2; i < argc; ++i) commandLine += L" " + Quoted(argv[i]);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  StartedProcess program;
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &program.info)) {
    Fail("CreateProcessW");
  }
  LoadInto(program.info.hProcess, HooksBesideThisProgram());
  ResumeThread(program.info.hThread);
  WaitForSingleObject(program.info.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(program.info.hProcess, &exitCode);
  return static_cast<int>(exitCode);
}
