#pragma once

#include <string>

// Sets and clears the environment variables that tests give the code under
// test, in the same way on every system the tests run on.
void SetTestVariable(const std::string& name, const std::string& value);
void ClearTestVariable(const std::string& name);
