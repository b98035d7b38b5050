#pragma once

#include <cstdint>
#include <span>

#include "components/streaming/ObjectRecord.h"

// Decodes a component stream into its record tree, creating nothing else.
// Every malformed input, including trailing bytes after the root object,
// raises EReadError naming the byte offset, the object and the property.
ObjectRecord ReadComponentStream(std::span<const std::uint8_t> bytes);
