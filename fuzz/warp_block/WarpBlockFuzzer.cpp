// Feeds arbitrary bytes to the warp unit's reader (its settings and its three nested warp blocks), warps a small
// grid by the three warps in turn as an object would, then writes the unit, reads it back and writes it again:
// the second and third texts must agree, two units read from the same text must compare equal and warp the grid
// to the same bytes. (A unit read from the first text need not equal its re-read: the file keeps six digits.)

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "effects/WarpApply.h"
#include "effects/WarpUnit.h"
#include "fuzz/KeywordBlockText.h"
#include "geometry/PackedObjDB.h"

namespace {

// Reads the text into the unit and answers what it writes back.
std::string rewritten(const std::string& text, WarpUnit& into) {
    readKeywordRecord(into, text.data(), text.size());
    return recordBodyText(into);
}

// A 9 x 7 grid over the default layer, tilted out of its plane so that every axis has something to move.
PackedObjDB grid() {
    PackedObjDB mesh;
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 9; ++i)
            mesh.appendVertex(-240.0f + 60.0f * i, -180.0f + 60.0f * j, 5.0f * (i - j), 0, 0, 0, 0, 1);
    return mesh;
}

// The unit's three warps in turn, with a reference point for the warps that move positions only.
PackedObjDB warped(const WarpUnit& unit) {
    PackedObjDB source = grid(), target = grid();
    DynArray<Matrix4> perVertex;
    Matrix4 reference, world, local;
    world.makeTranslation(10, -20, 5);
    const Vector3 point(30, 40, 0);
    for (const WarpInstance& warp : unit.instances)
        applyWarp(unit, warp, target, source, perVertex, reference, world, local, &point);
    return target;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    WarpUnit unit;
    readKeywordRecord(unit, data, size);
    warped(unit);

    const std::string first = recordBodyText(unit);
    WarpUnit second, third, fourth;
    const std::string secondText = rewritten(first, second);
    const std::string thirdText = rewritten(secondText, third);
    rewritten(secondText, fourth);
    if (secondText != thirdText || !third.equals(fourth)) std::abort();
    const PackedObjDB a = warped(third), b = warped(fourth);
    if (a.vertexCount() != b.vertexCount() ||
        std::memcmp(a.vertices.data(), b.vertices.data(), sizeof(PackedVertex) * a.vertexCount()) != 0)
        std::abort();
    return 0;
}
