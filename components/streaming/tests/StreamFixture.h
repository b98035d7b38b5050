#pragma once

#include <cstdint>
#include <vector>

#include "components/streaming/ObjectRecord.h"

// A small component stream and the tree it holds, which the reader reads and
// the writer writes: TForm "F1" { Left = 192 (16-bit); C = 'hi'; TEdit "E1"
// {} }. StreamFixture.cpp lists where each field starts, for tests that cut
// or patch the stream at a field.
std::vector<std::uint8_t> FixtureStream();
ObjectRecord FixtureTree();
