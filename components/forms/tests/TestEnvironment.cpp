#include "components/forms/tests/TestEnvironment.h"

#ifdef _WIN32

// The system's own environment, which child processes inherit (the C
// runtime keeps a copy of its own beside it).
#include <windows.h>

void SetTestVariable(const std::string& name, const std::string& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}
void ClearTestVariable(const std::string& name) { SetEnvironmentVariableA(name.c_str(), nullptr); }

#else

#include <cstdlib>

void SetTestVariable(const std::string& name, const std::string& value) { setenv(name.c_str(), value.c_str(), 1); }
void ClearTestVariable(const std::string& name) { unsetenv(name.c_str()); }

#endif
