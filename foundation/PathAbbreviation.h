#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"

// The components of a '/'-separated path, in order; empty components (a leading, doubled or trailing '/') are
// left out.
DynArray<AString> splitPathComponents(const char* path);

// The path for display in at most maxLength bytes: the path itself when it fits, else as many of its last
// components as fit behind ".../". A last component too long on its own keeps its end. Never cuts inside a
// UTF-8 character, so the result may be a little shorter than maxLength; empty when maxLength is below 5.
AString abbreviatePath(const char* path, int maxLength);
