#pragma once

#include "foundation/DynArray.h"
#include "geometry/DisplayBatches.h"
#include "geometry/OutlineEdgeSet.h"
#include "geometry/PackedObjDB.h"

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

    // The mesh the drawers draw: the input's or the processed copy.
    const PackedObjDB& shownMesh() const { return drawMesh ? *drawMesh : mesh; }
    // The shown mesh's batches and polygon loops, made at the first draw after each compute and kept for every
    // pass and frame after it, since a view repaints far more often than its geometry changes.
    const DisplayBatchList& batches() {
        if (!batchesBuilt_) buildDisplayBatches(shownMesh(), batches_);
        batchesBuilt_ = true;
        return batches_;
    }
    const DisplayLoops& loops() {
        if (!loopsBuilt_) collectDisplayLoops(shownMesh(), batches(), loops_);
        loopsBuilt_ = true;
        return loops_;
    }
    // A compute or a release of the value drops them, with their memory.
    void dropBatches() {
        batches_ = DisplayBatchList();
        loops_ = DisplayLoops();
        batchesBuilt_ = loopsBuilt_ = false;
    }

private:
    DisplayBatchList batches_;
    DisplayLoops loops_;
    bool batchesBuilt_ = false;
    bool loopsBuilt_ = false;
};
