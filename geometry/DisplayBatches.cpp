// An object's display mesh as OpenGL draws it, in runs of faces of one material slot.
#include "geometry/DisplayBatches.h"

#include "geometry/PackedObjDB.h"

namespace {

// Turns a mesh's polygons into index batches in one pass, then derives outlines from those batches
// in a second. The two steps share only the polygon ranges stored in each batch: the second
// rereads the mesh through them without range checks, so it needs the same, unchanged mesh the
// batches were built from.
constexpr int kFaceKind = 0;
constexpr int kLineKind = 1;

} // namespace

void buildDisplayBatches(const PackedObjDB& mesh, DisplayBatchList& out) {
    out.batches.clear();
    out.indices.clear();
    const int polygonCount = mesh.polygons.count();
    const int indexLimit = mesh.indices.count();
    for (int i = 0; i < polygonCount; ++i) {
        const PackedPolygon& polygon = mesh.polygons[i];
        const int n = polygon.vertexCount;
        // A polygon whose corners do not fit in the index list is left out, which also ends the
        // current run.
        if (polygon.firstIndex < 0 || polygon.firstIndex + n > indexLimit) continue;
        const int* corners = &mesh.indices[polygon.firstIndex];
        if (polygon.kind == kFaceKind && n >= 3) {
            DisplayBatch* batch = out.batches.empty() ? nullptr : &out.batches.back();
            // A run must have no gaps, because its polygons are kept only as a first number and a
            // count. With faces 0, 1 and 3 of one slot and polygon 2 skipped, 0 + 2 != 3 starts a
            // second batch.
            if (!batch || batch->kind != kFaceKind || batch->materialSlot != polygon.material ||
                batch->firstPolygon + batch->polygonCount != i) {
                out.batches.push_back(
                    DisplayBatch{kFaceKind, 0, static_cast<int>(out.indices.size()), polygon.material, i, 0});
                batch = &out.batches.back();
            }
            // Corners 7, 8, 9, 10 give 7 8 9 and 7 9 10, the 3 * (4 - 2) indices counted below.
            for (int k = 1; k + 1 < n; ++k) {
                out.indices.push_back(static_cast<uint32_t>(corners[0]));
                out.indices.push_back(static_cast<uint32_t>(corners[k]));
                out.indices.push_back(static_cast<uint32_t>(corners[k + 1]));
            }
            batch->indexCount += 3 * (n - 2);
            ++batch->polygonCount;
        } else if (polygon.kind == kLineKind && n >= 2) {
            out.batches.push_back(
                DisplayBatch{kLineKind, n, static_cast<int>(out.indices.size()), polygon.material, i, 1});
            for (int k = 0; k < n; ++k) out.indices.push_back(static_cast<uint32_t>(corners[k]));
        }
    }
}

void collectDisplayLoops(const PackedObjDB& mesh, const DisplayBatchList& batches, DisplayLoops& out) {
    out.firstIndices.clear();
    out.cornerCounts.clear();
    out.segmentIndices.clear();
    for (const DisplayBatch& batch : batches.batches)
        for (int p = batch.firstPolygon; p < batch.firstPolygon + batch.polygonCount; ++p) {
            const PackedPolygon& polygon = mesh.polygons[p];
            const int n = polygon.vertexCount;
            out.firstIndices.push_back(polygon.firstIndex);
            out.cornerCounts.push_back(n);
            const int* corners = &mesh.indices[polygon.firstIndex];
            for (int k = 0; k < n; ++k) {
                out.segmentIndices.push_back(static_cast<uint32_t>(corners[k]));
                // The remainder closes the loop: with n = 3, corner 2 pairs with corner 0.
                out.segmentIndices.push_back(static_cast<uint32_t>(corners[(k + 1) % n]));
            }
        }
}
