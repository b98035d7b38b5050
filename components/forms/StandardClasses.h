#pragma once

#include <string_view>

struct TClassInfo;

// The classes the library registers by name, for stored descriptions that
// name a class no published field of the form declares. Null for a name
// that is not registered.
const TClassInfo* FindRegisteredClass(std::string_view name);
