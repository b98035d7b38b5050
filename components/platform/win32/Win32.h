#pragma once

// The Windows API, for this folder's sources only. The function-like macros
// that share a name with members of the component library (MessageBox,
// FindResource) are undone here, so those members keep their names and the
// system's functions are called by their Unicode names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef MessageBox
#undef FindResource
