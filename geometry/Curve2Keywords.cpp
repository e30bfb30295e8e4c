// The Curve2 block of scene, preset and library files.

#include "geometry/Curve2.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

#include <cstring>

namespace {

const char* typeName(int16_t type) {
    switch (type) {
    case Curve2::Linear: return "Linear";
    case Curve2::Bezier: return "Bezier";
    case Curve2::Empty: return "Empty";
    default: return nullptr;
    }
}

const char* const kPointTypeNames[] = {"ANCHOR", "HANDLE_FIXED", "HANDLE_BROKEN"};
const char* const kCornerTypeNames[] = {"NONE", "BEVEL", "ROUND", "ROUND2"};

const char* pointTypeName(int16_t t) {
    return t >= 0 && t <= 2 ? kPointTypeNames[t] : nullptr;
}

const char* cornerTypeName(int16_t t) {
    return t >= 0 && t <= 3 ? kCornerTypeNames[t] : nullptr;
}

int lookupName(const char* token, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(token, names[i]) == 0) return i;
    return -1;
}

Curve2* curveOf(CommandEnabler* object) {
    return static_cast<Curve2*>(object);
}

// Point attribute lines before the first "p" line have nothing to apply to; they are refused so that a
// damaged block is reported instead of silently changing nothing.
CurvePoint* lastPointOf(CommandEnabler* object) {
    return curveOf(object)->lastPoint();
}

// One Bezier segment runs through all its control points, and evaluating it costs the square of their
// count; the system writes four. A damaged file may not make loading crawl through thousands of them.
constexpr int kMaxBezierPoints = 16;

int readType(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return -1;
    Curve2* curve = curveOf(object);
    if (std::strcmp(token, "Bezier") == 0 && curve->pointCount() <= kMaxBezierPoints)
        curve->type = Curve2::Bezier;
    else if (std::strcmp(token, "Linear") == 0)
        curve->type = Curve2::Linear;
    else if (std::strcmp(token, "Empty") == 0)
        curve->type = Curve2::Empty;
    else
        return -1;
    return 0;
}

int readPoint(CommandIO* io, CommandEnabler* object) {
    double x, y;
    if (io->readDouble(&x) != 0 || io->readDouble(&y) != 0) return -1;
    Curve2* curve = curveOf(object);
    if (curve->type == Curve2::Bezier && curve->pointCount() >= kMaxBezierPoints) return -1;
    curve->points.append(CurvePoint(x, y));
    return 0;
}

// A name of the list into a role field of the most recent point.
int readPointName(CommandIO* io, CommandEnabler* object, const char* const* names, int count,
                  int8_t CurvePoint::*field) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return -1;
    int value = lookupName(token, names, count);
    CurvePoint* p = lastPointOf(object);
    if (value < 0 || p == nullptr) return -1;
    p->*field = static_cast<int8_t>(value);
    return 0;
}

int readPointType(CommandIO* io, CommandEnabler* o) {
    return readPointName(io, o, kPointTypeNames, 3, &CurvePoint::pType);
}

int readCornerType(CommandIO* io, CommandEnabler* o) {
    return readPointName(io, o, kCornerTypeNames, 4, &CurvePoint::pCornerType);
}

// A number into a field of the most recent point.
int readPointNumber(CommandIO* io, CommandEnabler* object, double CurvePoint::*field) {
    double value;
    if (io->readDouble(&value) != 0) return -1;
    CurvePoint* p = lastPointOf(object);
    if (p == nullptr) return -1;
    p->*field = value;
    return 0;
}

int readCornerRadius(CommandIO* io, CommandEnabler* o) {
    return readPointNumber(io, o, &CurvePoint::pCornerRadius);
}
int readTightness(CommandIO* io, CommandEnabler* o) {
    return readPointNumber(io, o, &CurvePoint::pPointTightness);
}

// Flag lines only ever set their bit: the joints are recomputed by the owning path anyway.
int readFlagBit(CommandIO* io, CommandEnabler* object, uint16_t bit) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    if (value != 0) curveOf(object)->flags |= bit;
    return 0;
}

int readAttachedHead(CommandIO* io, CommandEnabler* object) {
    return readFlagBit(io, object, Curve2::attachedHead);
}

int readAttachedTail(CommandIO* io, CommandEnabler* object) {
    return readFlagBit(io, object, Curve2::attachedTail);
}

int readClosed(CommandIO* io, CommandEnabler* object) {
    return readFlagBit(io, object, Curve2::closedCurve);
}

// A curve read whole knows its length.
void finishCurve(CommandEnabler* object) {
    curveOf(object)->computeLength();
}

} // namespace

NameTable* Curve2::keywordTable() {
    static KeywordTable keywords(registerKeywords);
    return keywords.table();
}

void Curve2::registerKeywords(NameTable& table) {
    registerKeywordIn(table, "type", readType);
    registerKeywordIn(table, "p", readPoint);
    registerKeywordIn(table, "pType", readPointType);
    registerKeywordIn(table, "pCornerType", readCornerType);
    registerKeywordIn(table, "pCornerRadius", readCornerRadius);
    registerKeywordIn(table, "pPointTightness", readTightness);
    registerKeywordIn(table, "attachedHead", readAttachedHead);
    registerKeywordIn(table, "attachedTail", readAttachedTail);
    registerKeywordIn(table, "closed", readClosed);
    registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishCurve>);
}

namespace {

bool isFinitePoint(const CurvePoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Where a point that is not a number (a handle of a degenerate curve operation) is stored: on the nearest point
// before it that is one, else after it, else the origin. No file can hold nan, and the curve reads back.
const CurvePoint* storablePoint(const DynArray<CurvePoint>& points, int i) {
    for (int k = i; k >= 0; --k)
        if (isFinitePoint(points[k])) return &points[k];
    for (int k = i + 1; k < points.count(); ++k)
        if (isFinitePoint(points[k])) return &points[k];
    return nullptr;
}

double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

} // namespace

int Curve2::writeBody(CommandIO* io) {
    const char* name = typeName(type);
    if (name == nullptr) return -1;
    io->writeFormattedLine("type %s\n", name);
    if (type == Empty) return 0;
    for (int i = 0; i < points.count(); ++i) {
        const CurvePoint& p = points[i];
        const CurvePoint* at = storablePoint(points, i);
        io->writeFormattedLine("p %g %g\n", at ? at->x : 0.0, at ? at->y : 0.0);
        if (const char* pt = pointTypeName(p.pType)) {
            io->writeFormattedLine("pType %s\n", pt);
            const char* corner = p.pType == CurvePoint::ANCHOR ? cornerTypeName(p.pCornerType) : nullptr;
            if (corner != nullptr) {
                io->writeFormattedLine("pCornerType %s\n", corner);
                if (p.pCornerType != CurvePoint::CORNER_NONE) {
                    io->writeFormattedLine("pCornerRadius %g\n", finiteOr(p.pCornerRadius, 0.0));
                }
            }
        }
        io->writeFormattedLine("pPointTightness %g\n", finiteOr(p.pPointTightness, 1.0 / 3.0));
    }
    io->writeFormattedLine("attachedHead %d\n", (flags & attachedHead) ? 1 : 0);
    io->writeFormattedLine("attachedTail %d\n", (flags & attachedTail) ? 1 : 0);
    io->writeFormattedLine("closed %d\n", (flags & closedCurve) ? 1 : 0);
    return 0;
}
