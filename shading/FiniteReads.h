#pragma once

#include <cmath>

#include "foundation/CommandIO.h"

// Numeric reads of the shading settings. A setting that is not a finite number ("nan", "inf", or a value beyond
// the range of the type) cannot be a colour, a size or an angle: it fails the keyword like any unreadable value,
// and the setting keeps what it had.

inline int readFiniteDouble(CommandIO* io, double* value) {
    double v;
    if (io->readDouble(&v) != 0 || !std::isfinite(v)) return -1;
    *value = v;
    return 0;
}

inline int readFiniteFloats(CommandIO* io, float* values, int count) {
    float v[4];
    if (io->readFloats(v, count) != 0) return -1;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(v[i])) return -1;
    for (int i = 0; i < count; ++i) values[i] = v[i];
    return 0;
}

// Three doubles (or two with count 2), all finite.
inline int readFiniteVector(CommandIO* io, double* values, int count) {
    double v[3];
    const int r = count == 2 ? io->readVector2(v) : io->readVector3(v);
    if (r != 0) return -1;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(v[i])) return -1;
    for (int i = 0; i < count; ++i) values[i] = v[i];
    return 0;
}
