#pragma once

#include <cstdint>
#include <vector>

#include "components/streaming/ObjectRecord.h"

// Encodes a record tree as a component stream that ReadComponentStream reads
// back to an equal tree. Integers take the smallest kind that holds them.
// Raises EWriteError for what the format cannot hold: names or texts over 255
// bytes, class names of 240 bytes or more, empty class or property names,
// inconsistent prefix flags, texts that are not UTF-8, nesting too deep.
std::vector<std::uint8_t> WriteComponentStream(const ObjectRecord& root);
