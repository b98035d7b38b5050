#pragma once

#include <string_view>

// True when the bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// True for the second and later bytes of a multi-byte UTF-8 sequence.
bool IsUtf8ContinuationByte(char byte);
