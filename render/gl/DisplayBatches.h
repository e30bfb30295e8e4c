// An object's display mesh as OpenGL draws it: runs of consecutive faces of one material slot
// merged into one triangle batch, lines kept one loop each. Index counts are full 32-bit
// integers, so a batch of a large mesh is drawn whole however many indices it holds.
#pragma once

#include <vector>

#include "platform/gl/OpenGL.h"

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
    std::vector<GLuint> indices;
};

// Faces are split into triangle fans (the faces of a display mesh are convex); point sets are
// not drawn.
void buildDisplayBatches(const PackedObjDB& mesh, DisplayBatchList& out);
