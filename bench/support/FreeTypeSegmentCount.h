#pragma once
// Outline callbacks that only count FreeType's segments, so that a decomposition is timed without any work of
// ours on its points.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace freetypecount {

inline int countPoint(const FT_Vector*, void* user) {
    ++*static_cast<int*>(user);
    return 0;
}
inline int countConic(const FT_Vector*, const FT_Vector*, void* user) {
    ++*static_cast<int*>(user);
    return 0;
}
inline int countCubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user) {
    ++*static_cast<int*>(user);
    return 0;
}

// Callbacks for FT_Outline_Decompose whose user pointer is an int counter.
inline const FT_Outline_Funcs& countingFuncs() {
    static const FT_Outline_Funcs funcs = {countPoint, countPoint, countConic, countCubic, 0, 0};
    return funcs;
}

} // namespace freetypecount
