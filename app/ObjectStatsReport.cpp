// The object statistics report.
#include "app/ObjectStatsReport.h"

#include <cstdarg>
#include <cstdio>

#include "foundation/Bounds3.h"
#include "geometry/PackedObjDB.h"
#include "scene/Object.h"

namespace {

// One value serves the geometry and both bounds, so the whole report describes the same evaluation
// of the object.
constexpr int kPreview = 0;

// The attribute lets the compiler check the arguments against the format, which is parameter 2,
// with the values starting at 3.
void appendFormatted(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendFormatted(std::string& out, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have, not what was stored. A 600 character
    // line therefore adds 511 characters, the most the buffer holds beside its terminator, and a
    // negative result adds nothing.
    if (n > 0) out.append(line, static_cast<std::size_t>(n < static_cast<int>(sizeof line) ? n : sizeof line - 1));
}

void appendBounds(std::string& out, const char* label, const Bounds3& b, const char* end) {
    out += label;
    appendFormatted(out, "[%g,%g] [%g,%g] [%g,%g]%s", b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax, end);
}

} // namespace

std::string objectStatsReport(Object* object) {
    std::string out;
    if (object == nullptr) return out;
    PackedObjDB* mesh = object->evaluateGeometry(kPreview, nullptr);
    // An object without a mesh still gets a report, with zero counts and its bounds. The zero
    // polygon count also keeps the loop below from touching the null mesh.
    const int vertices = mesh != nullptr ? mesh->vertexCount() : 0;
    const int polygons = mesh != nullptr ? mesh->polygonCount() : 0;
    out += "Object: ";
    // The name is appended directly, so the line buffer's limit does not cut it.
    out += object->name();
    out += "\r\r";
    appendFormatted(out, "  Verts: %d\r", vertices);
    appendFormatted(out, "  Elems: %d\r\r", polygons);
    appendBounds(out, "  Local Bounds: ", object->localBounds(kPreview), "\r\r");
    appendBounds(out, "  Global Bounds: ", object->worldLocalBounds(kPreview), "\r");
    DynArray<int> corners;
    for (int i = 0; i < polygons && i < kStatsListedPolygons; ++i) {
        int kind = 0, material = 0;
        // One array serves all polygons and has to be emptied for each, so that its count is the
        // corner count of this polygon alone.
        corners.setCount(0);
        mesh->polygonPositionIndices(i, &kind, &material, corners, nullptr);
        appendFormatted(out, "\r  Elem %d:\r    Verts: %d          Idx Start: %d\r", i, corners.count(),
                        mesh->polygonRecord(i)->firstIndex);
        for (int index : corners) {
            // An index outside the vertex array is left out of the listing, though it still counts
            // in the Verts number above.
            if (index < 0 || index >= vertices) continue;
            const PackedVertex& v = mesh->vertex(index);
            appendFormatted(out, "      (%g, %g, %g)  (%g, %g, %g)  (%g, %g, %g)\r", v.x, v.y, v.z, v.nx, v.ny, v.nz,
                            v.u, v.v, 0.0);
        }
    }
    return out;
}
