// One screen strip of the software renderer's scene: its triangles, fragments and resolve.
#include "render/raster/RasterBucket.h"

#include "render/raster/RasterScene.h"

#include <algorithm>
#include <cmath>

namespace {

// Integer sample ranges from real bounds: the centre rule, truncation toward zero.
inline int firstSample(double low) {
    // Sample i has its centre at i + 0.5. A low bound of 2.3 gives sample 2 (centre 2.5), while
    // 2.5 itself gives 3: a centre exactly on the low bound is left out.
    return static_cast<int>(low + 0.5);
}
inline int lastSample(double high) {
    // The counterpart of firstSample: a high bound of 4.4 gives sample 3, and 4.5 gives 4. A
    // centre exactly on the high bound is taken, so of two triangles that share an edge through a
    // centre only one claims it.
    return static_cast<int>(high - 0.5);
}

} // namespace

RasterBucket::RasterBucket(const RasterScene* scene, int x0, int x1, int y0, int y1, int antiAlias)
    : scene_(scene), x0_(x0), x1_(x1), y0_(y0), y1_(y1), antiAlias_(antiAlias) {}

RasterBucket::~RasterBucket() {
    // The workspace is null when the bucket was never rasterized. A workspace of the bucket's own
    // is still alive here, since members are destroyed after this body.
    if (workspace_ != nullptr) workspace_->dropFragments();
}

void RasterBucket::fileTriangle(const TriangleVertices& vertices, const TriangleInfo& info,
                                const BarycentricPlanes* planes) {
    *vertices_.allocate() = vertices;
    *info_.allocate() = info;
    // The three pools are read with the same triangle index, so a bucket needs planes for each of
    // its triangles or for none; a mixture would shift the planes against the other records.
    // resolvePositions checks the count of planes before it uses them.
    if (planes) *planes_.allocate() = *planes;
}

void RasterBucket::rasterize(RasterWorkspace* workspace) {
    if (workspace == nullptr) {
        ownWorkspace_ = std::make_unique<RasterWorkspace>();
        workspace = ownWorkspace_.get();
    }
    workspace_ = workspace;
    // One list head per sample, row by row, starting at (x0_, y0_). insertFragment relies on a
    // cleared head reading as kNoFragment.
    samples_ = workspace->clearedHeads(static_cast<size_t>(x1_ - x0_ + 1) * (y1_ - y0_ + 1));
    // The spans are indexed by absolute row, not relative to y0_, hence room for y1_ + 1 of them.
    spans_ = workspace->spans(static_cast<size_t>(y1_) + 1);
    RasterLineState lines;
    uint32_t lastObject = UINT32_MAX;
    int32_t lastPolygon = -1;
    const int count = triangleCount();
    for (int n = 0; n < count; ++n) {
        const TriangleInfo& info = info_[n];
        const bool changed = info.objectIndex != lastObject || info.polygon != lastPolygon;
        // Without this reset, an object that draws no lines would be scanned with the line state
        // of the object before it.
        if (changed && !scene_->drawsLines(info.objectIndex)) lines = RasterLineState{};
        if (scene_->drawsLines(info.objectIndex)) {
            // Both read the object's display geometry, which another worker may be computing.
#pragma omp critical(rasterLineEdges)
            {
                if (changed) lines = scene_->lineState(info.objectIndex, info.polygon);
                // Emptied for each triangle of a line-drawing object. When only hiddenFill is set
                // the list stays empty, so inAnySegment answers false throughout and scanTriangle
                // gives the whole triangle the fill.
                segments_.setCount(0);
                if (lines.wireframe || lines.hiddenLine)
                    scene_->buildSegments(info.objectIndex, info.polygon, lines.halfWidth, segments_);
            }
        }
        lastObject = info.objectIndex;
        lastPolygon = info.polygon;
        scanTriangle(n, lines);
    }
}

bool RasterBucket::inAnySegment(double x, double y) const {
    for (const LineSegment& segment : segments_)
        if (segment.contains(x, y)) return true;
    return false;
}

void RasterBucket::scanTriangle(int n, const RasterLineState& lines) {
    const TriangleVertices& t = vertices_[n];
    const TriangleInfo& info = info_[n];
    const double xs[3] = {t.x0, t.x1, t.x2};
    const double ys[3] = {t.y0, t.y1, t.y2};
    // Rows are cut to the strip before the spans are touched, because a triangle may reach far
    // above or below the rows that the workspace has spans for.
    const int rowFirst = std::max(firstSample(std::min({ys[0], ys[1], ys[2]})), y0_);
    const int rowLast = std::min(lastSample(std::max({ys[0], ys[1], ys[2]})), y1_);
    if (rowFirst > rowLast) return;
    // An inverted span is the neutral start for the min and max below, and a row that no edge
    // crosses stays inverted and is skipped when filling.
    for (int r = rowFirst; r <= rowLast; ++r) spans_[r] = Point2D{1e20, -1e20};
    static constexpr int kEdges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& edge : kEdges) {
        double ax = xs[edge[0]], ay = ys[edge[0]], bx = xs[edge[1]], by = ys[edge[1]];
        // A horizontal edge would divide by zero in the slope. Nothing is lost: its two ends also
        // belong to the other two edges.
        if (ay == by) continue;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        const int from = std::max(firstSample(ay), rowFirst), to = std::min(lastSample(by), rowLast);
        const double slope = (bx - ax) / (by - ay);
        for (int r = from; r <= to; ++r) {
            // The edge is met at the row's centre: from (2, 0) to (6, 8) the slope is 0.5, so row
            // 3 crosses it at 0 + 3.5 rows down, x = 3.75. Two edges crossing a row give its left
            // and right ends in whichever order they come.
            const double x = ax + (r + 0.5 - ay) * slope;
            Point2D& span = spans_[r];
            span.x = std::min(span.x, x);
            span.y = std::max(span.y, x);
        }
    }

    const RasterFragment triangle{n,
                                  0.0f,
                                  info.objectIndex,
                                  (info.flags & kTriangleOpaque) ? 1u : 0u,
                                  (info.flags & kTriangleFaded) ? 1u : 0u,
                                  kNoFragment};
    // The offset of 2 keeps the fill of triangle 0 (id -2) apart from -1, the fill that names no
    // triangle. A fill is opaque and not faded, so it hides what lies behind it.
    const RasterFragment fill{lines.hiddenFill ? -(n + 2) : -1, 0.0f, info.objectIndex, 1u, 0u, kNoFragment};
    const bool drawsLines = lines.wireframe || lines.hiddenLine || lines.hiddenFill;
    const bool fills = lines.hiddenLine || lines.hiddenFill;
    const bool perspective = scene_->isPerspective();
    for (int r = rowFirst; r <= rowLast; ++r) {
        const Point2D& span = spans_[r];
        if (span.x > span.y) continue;
        const int first = std::max(firstSample(span.x), x0_), last = std::min(lastSample(span.y), x1_);
        // The depth plane is evaluated once at the first sample's centre and then advanced by
        // info.a per sample. The step sits in the loop header so that a continue in the body does
        // not leave the plane one sample behind.
        double plane = double(info.a) * (first + 0.5) + double(info.b) * (r + 0.5) + info.c;
        for (int x = first; x <= last; ++x, plane += info.a) {
            float depth;
            if (perspective) {
                if (plane == 0.0) continue;
                depth = static_cast<float>(1.0 / plane);
            } else {
                depth = static_cast<float>(plane);
            }
            const RasterFragment* chosen = &triangle;
            // On a line the triangle's own fragment is used. Between the lines, plain wireframe
            // leaves the sample open, while hiddenLine and hiddenFill put the fill there.
            if (drawsLines && !inAnySegment(x + 0.5, r + 0.5)) {
                if (!fills) continue;
                chosen = &fill;
            }
            RasterFragment fragment = *chosen;
            fragment.depth = depth;
            insertFragment(x, r, fragment);
        }
    }
}

// The list is sorted by depth, so the first match is the object's nearest fragment and later
// matches are unlinked. After a removal s stays where it is, because the new neighbour may match
// too: objects 7, 3, 7, 7 become 7, 3.
void RasterBucket::keepNearestOfObject(RasterFragment* head, uint32_t objectIndex) {
    RasterFragment* kept = head;
    while (kept != nullptr && kept->objectIndex != objectIndex) kept = fragment(kept->next);
    if (kept == nullptr) return;
    for (RasterFragment* s = kept; s->next != kNoFragment;) {
        RasterFragment* next = fragment(s->next);
        if (next->objectIndex == objectIndex)
            s->next = next->next;
        else
            s = next;
    }
}

void RasterBucket::insertFragment(int x, int y, const RasterFragment& f) {
    // A far clip of zero or less switches off both limits, the near one included.
    if (scene_->farClip() > 0.0 && (f.depth < scene_->nearClip() || f.depth > scene_->farClip())) return;
    uint32_t& head = samples_[(y - y0_) * (x1_ - x0_ + 1) + (x - x0_)];
    uint32_t* link = &head;
    if (*link == kNoFragment) {
        const uint32_t number = workspace_->allocateFragment();
        RasterFragment* node = fragment(number);
        *node = f;
        node->next = kNoFragment;
        *link = number;
        return;
    }
    RasterFragment* first = fragment(*link);
    // Equal depths take this branch, so of two fragments at the same depth the one inserted first
    // stays in front.
    if (!(f.depth < first->depth)) {
        // An opaque, unfaded front fragment ends the matter for most scenes at once: an unfaded
        // fragment behind it could not be seen.
        if (first->opaque && !first->faded && !f.faded) return;
        link = &first->next;
        for (; *link != kNoFragment; link = &fragment(*link)->next) {
            const RasterFragment* s = fragment(*link);
            // Leaving here keeps link on the field that names s, so that writing to it puts the
            // new fragment between its neighbours without a special case for the head.
            if (f.depth < s->depth) break;
            if (s->opaque && !f.faded) return;
        }
    }
    // f goes in front of s: an opaque fragment takes s's place and hides everything behind it; any other is
    // linked in, and a faded one keeps only the nearest fragment of its object.
    const uint32_t s = *link;
    // Overwriting s in place needs no new record, and ending the list there drops what lay behind.
    // With a transparent fragment at 2 and an opaque one at 5, an opaque one at 3 leaves 2, 3.
    if (s != kNoFragment && f.opaque && !f.faded) {
        RasterFragment* replaced = fragment(s);
        *replaced = f;
        replaced->next = kNoFragment;
        return;
    }
    const uint32_t number = workspace_->allocateFragment();
    RasterFragment* node = fragment(number);
    *node = f;
    node->next = s;
    *link = number;
    // The search starts at the head rather than at the new node: a nearer fragment of the same
    // object may lie in front, and then the new one is what gets unlinked.
    if (f.faded && (s == kNoFragment || f.opaque)) keepNearestOfObject(fragment(head), f.objectIndex);
}

const RasterFragment* RasterBucket::sampleFragments(int x, int y) const {
    // Callers may ask for samples outside the strip or before rasterize; both read as empty.
    if (x < x0_ || x > x1_ || y < y0_ || y > y1_ || samples_ == nullptr) return nullptr;
    return fragment(samples_[(y - y0_) * (x1_ - x0_ + 1) + (x - x0_)]);
}

void RasterBucket::barycentricAt(int n, double x, double y, double& u, double& v) const {
    const BarycentricPlanes& p = planes_[n];
    u = p.ua * x + p.ub * y + p.uc;
    v = p.va * x + p.vb * y + p.vc;
    // Under perspective u and v are not linear on the screen, but their quotients by depth are.
    // Dividing by w, which is 1/depth, recovers them: a plane value of 0.02 with w = 0.04 (depth
    // 25) gives 0.5. A w of zero leaves the values undivided.
    if (scene_->isPerspective()) {
        const TriangleInfo& info = info_[n];
        const double w = info.a * x + info.b * y + info.c;
        if (w != 0.0) {
            u /= w;
            v /= w;
        }
    }
}

// Builds the tree by splitting the samples: those whose front fragment has the first id found form
// this node, the rest go to `others`, and what lies behind the node's own samples goes to
// `behind`. The recursion ends because each call either takes samples out or moves them one
// fragment deeper.
int32_t RasterBucket::resolvePositions(int px, int py, const RasterFragment** positions, int count,
                                       DynArray<ResolveNode>& nodes) const {
    const int A = antiAlias_;
    int firstFull = -1;
    for (int i = 0; i < count && firstFull < 0; ++i)
        if (positions[i] != nullptr) firstFull = i;
    if (firstFull < 0) return ResolveNode::kNone;
    ResolveNode node;
    node.id = positions[firstFull]->id;
    // Room for 5 by 5 samples, the largest anti-alias factor. Positions keep their index in both
    // arrays, since column and row are read back from it.
    const RasterFragment* covered[25] = {};
    const RasterFragment* others[25] = {};
    bool anyOthers = false, anyBehind = false;
    int coveredCount = 0;
    double sumColumns = 0.0, sumRows = 0.0;
    for (int i = 0; i < count; ++i) {
        const RasterFragment* f = positions[i];
        if (f == nullptr) continue;
        if (f->id == node.id) {
            ++coveredCount;
            sumColumns += i % A;
            sumRows += i / A;
            covered[i] = behind(f);
            anyBehind = anyBehind || f->next != kNoFragment;
        } else {
            others[i] = f;
            anyOthers = true;
        }
    }
    // Measured against the whole pixel at each level, also for layers behind: 6 of 9 samples give
    // 0.667. The shading relies on this when it lays layers over each other.
    node.coverage = double(coveredCount) / (A * A);
    if (node.id >= 0 && node.id < planes_.count()) {
        // The shading point is the centroid of the covered samples, not the pixel's centre, which
        // the triangle may miss. With A = 3, px = 2 and columns 0 and 1 covered, cx = 6 + 0.5 +
        // 0.5 = 7.
        const double cx = px * A + sumColumns / coveredCount + 0.5, cy = py * A + sumRows / coveredCount + 0.5;
        barycentricAt(node.id, cx, cy, node.u, node.v);
        const double x0 = px * A, y0 = py * A;
        const double cornerX[4] = {x0, x0, x0 + A, x0 + A}, cornerY[4] = {y0, y0 + A, y0 + A, y0};
        for (int c = 0; c < 4; ++c) barycentricAt(node.id, cornerX[c], cornerY[c], node.cornerU[c], node.cornerV[c]);
    }
    if (anyOthers) node.others = resolvePositions(px, py, others, count, nodes);
    if (anyBehind) node.behind = resolvePositions(px, py, covered, count, nodes);
    // Appended after its children, so the root comes last. Links are indices because the list is
    // still growing while they are made.
    nodes.append(node);
    return nodes.count() - 1;
}

const ResolveNode* RasterBucket::resolvePixel(int px, int py, DynArray<ResolveNode>& nodes) const {
    nodes.setCount(0);
    const int A = antiAlias_;
    const RasterFragment* positions[25] = {};
    int count = 0;
    for (int row = 0; row < A; ++row)
        for (int column = 0; column < A; ++column) {
            RasterFragment* list = const_cast<RasterFragment*>(sampleFragments(px * A + column, py * A + row));
            // The cut bounds the work per pixel; a list is only ever cut once, by its own worker.
            RasterFragment* f = list;
            // After 256 steps f is the 257th fragment, whose link is then cut; a shorter list ends
            // the walk with null and stays as it is.
            for (int k = 0; f != nullptr && k < kMaxResolvedFragments - 1; ++k) f = fragment(f->next);
            if (f != nullptr) f->next = kNoFragment;
            positions[count++] = list;
        }
    const int32_t root = resolvePositions(px, py, positions, count, nodes);
    // The address is taken only now, when nothing more will be appended.
    return root == ResolveNode::kNone ? nullptr : &nodes[root];
}

const ResolveNode* RasterBucket::resolvePixelWithDepth(int px, int py, double* depth) {
    const ResolveNode* root = resolvePixel(px, py, nodes_);
    if (depth) {
        double nearest = -1.0;
        const int A = antiAlias_;
        for (int row = 0; row < A; ++row)
            for (int column = 0; column < A; ++column)
                for (const RasterFragment* f = sampleFragments(px * A + column, py * A + row); f; f = behind(f))
                    if (nearest < 0.0 || f->depth < nearest) nearest = f->depth;
        *depth = nearest;
    }
    return root;
}
