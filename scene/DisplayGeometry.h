#pragma once

#include "foundation/DynArray.h"
#include "geometry/PackedObjDB.h"
#include "geometry/OutlineEdgeSet.h"

// An outline edge as (from, to) position indices.
struct OutlineEdge {
    int from = 0;
    int to = 0;
};

// The value of a display-geometry port: what the drawers draw, with its outlines and silhouette.
struct DisplayGeometry {
    PackedObjDB mesh;
    // Per polygon name: the edges no second polygon of that name shares in the opposite direction. Entries from
    // outlineCount on keep their storage for the next compute.
    DynArray<DynArray<OutlineEdge>> outlines;
    int outlineCount = 0;
    OutlineEdgeSet silhouette;
    // The input mesh itself when nothing was processed, else `mesh`.
    PackedObjDB* drawMesh = nullptr;

    DynArray<OutlineEdge>* outline(int name) { return name >= 0 && name < outlineCount ? &outlines[name] : nullptr; }
};
