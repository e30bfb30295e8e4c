// An object's display mesh as OpenGL draws it: runs of consecutive faces of one material slot
// merged into one triangle batch, lines kept one loop each, and for wire drawing every drawn
// polygon's corners as one closed loop. Index counts are full 32-bit integers, so a batch of a
// large mesh is drawn whole however many indices it holds.
#pragma once

#include <cstdint>
#include <vector>

class PackedObjDB;

struct DisplayBatch {
    // 0 filled faces (triangles), 1 a line loop.
    int kind = 0;
    int indexCount = 0;
    int firstIndex = 0;
    int materialSlot = 0;
    // The mesh polygons the batch was made from, for outlines and wire drawing.
    int firstPolygon = 0;
    int polygonCount = 0;
};

struct DisplayBatchList {
    std::vector<DisplayBatch> batches;
    std::vector<uint32_t> indices;
};

// The closed loops of the polygons the batches were made from, in batch order: where each loop's
// corners start in the mesh's own index list and how many there are, and the same loops as line
// segments, each corner to the next and the last back to the first.
struct DisplayLoops {
    std::vector<int> firstIndices;
    std::vector<int> cornerCounts;
    std::vector<uint32_t> segmentIndices;
};

// Faces are split into triangle fans (the faces of a display mesh are convex); point sets are
// not drawn.
void buildDisplayBatches(const PackedObjDB& mesh, DisplayBatchList& out);
void collectDisplayLoops(const PackedObjDB& mesh, const DisplayBatchList& batches, DisplayLoops& out);
