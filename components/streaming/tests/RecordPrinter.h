#pragma once

#include <ostream>

#include "components/streaming/ObjectRecord.h"

// Lets GoogleTest show record trees readably when an expectation fails.
void PrintTo(const PropertyValue& value, std::ostream* out);
void PrintTo(const PropertyRecord& property, std::ostream* out);
void PrintTo(const ObjectRecord& record, std::ostream* out);
