#pragma once

// The Windows API, for the sources of the platform's and the widget set's
// win32 folders only: no other code includes Windows' headers. The
// function-like macros that share a name with members of the component
// library (MessageBox, FindResource) are undone here, so those members keep
// their names and the system's functions are called by their Unicode names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef MessageBox
#undef FindResource
