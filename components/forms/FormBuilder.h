#pragma once

#include "components/streaming/ObjectRecord.h"

class TComponent;
struct TClassInfo;

// Builds a stored description onto `root`, whose class `describedClass` (or
// a class derived from it) the description belongs to: sets the root's
// properties, creates each child control owned by the root and placed on
// its parent, binds it to the root's published field of the same name, sets
// its properties in stored order and binds event properties to the root's
// published methods. Every fault raises EReadError naming the stream offset,
// the object and the property.
void ApplyDescription(TComponent& root, const TClassInfo& describedClass, const ObjectRecord& record);
