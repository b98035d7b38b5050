#pragma once

#include <cstddef>
#include <string_view>

// True when the bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// True for the second and later bytes of a multi-byte UTF-8 sequence.
bool IsUtf8ContinuationByte(char byte);

// The number of UTF-16 code units that UTF-8 `utf8` becomes: two for each
// sequence that begins with 0xF0 or above (a code point beyond the basic
// plane), one for each other byte that begins a character (an invalid byte
// becomes one replacement character), none for continuation bytes.
std::size_t Utf16Length(std::string_view utf8);
