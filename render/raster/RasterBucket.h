#pragma once

#include "foundation/DynArray.h"
#include "render/raster/LineSegment.h"
#include "render/raster/RasterRecords.h"
#include "render/raster/RasterWorkspace.h"
#include "render/raster/ResolveNode.h"

#include <memory>

class RasterScene;
struct RasterLineState;

// One screen strip of the software renderer's scene, 512 by 16 output pixels (A times that in samples). The
// scene files triangles into it; one worker then rasterizes it into per-sample fragment lists (nearest
// first, opaque fragments hiding what lies behind), drawing the edges of line materials as thick lines, and
// resolves each output pixel into a coverage tree for shading. Shadow passes read the front fragments.
class RasterBucket {
public:
    // A sample list takes part in a resolve with at most this many fragments.
    static constexpr int kMaxResolvedFragments = 257;

    // The sample rectangle is inclusive; A is the anti-alias factor (1 to 5).
    RasterBucket(const RasterScene* scene, int x0, int x1, int y0, int y1, int antiAlias);
    // Drops its fragments from the workspace, which is then free for another bucket.
    ~RasterBucket();
    RasterBucket(const RasterBucket&) = delete;
    RasterBucket& operator=(const RasterBucket&) = delete;

    // Appends one triangle's records (the barycentric planes may be null in a depth-only scene).
    void fileTriangle(const TriangleVertices& vertices, const TriangleInfo& info, const BarycentricPlanes* planes);
    int triangleCount() const { return vertices_.count(); }
    const TriangleVertices& triangleVertices(int n) const { return vertices_[n]; }
    const TriangleInfo& triangleInfo(int n) const { return info_[n]; }

    // Builds the sample lists in the workspace given (which must outlive the bucket and serve no other bucket
    // meanwhile), else in one of the bucket's own.
    void rasterize(RasterWorkspace* workspace = nullptr);
    void insertFragment(int x, int y, const RasterFragment& fragment);
    // The nearest fragment of a sample (absolute sample coordinates inside the bucket), or null.
    const RasterFragment* sampleFragments(int x, int y) const;
    // The fragment behind f in its sample's list, or null.
    const RasterFragment* behind(const RasterFragment* f) const { return fragment(f->next); }

    // Empties the list, resolves the output pixel into it and returns the root node (null when no sample of
    // the pixel holds a fragment). The nodes stay valid while the list is left alone.
    const ResolveNode* resolvePixel(int px, int py, DynArray<ResolveNode>& nodes) const;
    // The same into the bucket's own list; depth receives the nearest depth of the pixel (-1 for none).
    const ResolveNode* resolvePixelWithDepth(int px, int py, double* depth);

    int x0() const { return x0_; }
    int x1() const { return x1_; }
    int y0() const { return y0_; }
    int y1() const { return y1_; }

private:
    void scanTriangle(int n, const RasterLineState& lines);
    bool inAnySegment(double x, double y) const;
    RasterFragment* fragment(uint32_t number) const {
        return number == kNoFragment ? nullptr : workspace_->fragment(number);
    }
    void keepNearestOfObject(RasterFragment* head, uint32_t objectIndex);
    int32_t resolvePositions(int px, int py, const RasterFragment** positions, int count,
                             DynArray<ResolveNode>& nodes) const;
    void barycentricAt(int n, double x, double y, double& u, double& v) const;

    const RasterScene* scene_;
    int x0_, x1_, y0_, y1_;
    int antiAlias_;
    RecordPool<TriangleVertices> vertices_;
    RecordPool<TriangleInfo> info_;
    RecordPool<BarycentricPlanes> planes_;
    // The sample heads, span rows and fragments, in the workspace of the rasterization.
    RasterWorkspace* workspace_ = nullptr;
    std::unique_ptr<RasterWorkspace> ownWorkspace_;
    uint32_t* samples_ = nullptr;
    Point2D* spans_ = nullptr;
    DynArray<ResolveNode> nodes_{0, 6400};
    DynArray<LineSegment> segments_;
};
