#pragma once

#include <cstdint>

#include "foundation/Bounds2.h"
#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "foundation/Vector3.h"
#include "geometry/ConvexWalkMemo.h"
#include "geometry/StopScanIndex.h"
#include "geometry/EdgeWinding.h"
#include "geometry/IndexPair.h"
#include "geometry/Line2D.h"
#include "geometry/LoopNestingMemo.h"
#include "geometry/NearestInTriangleTree.h"
#include "geometry/PairWalk.h"
#include "geometry/PointGrid.h"

class LoopList;

// A flat, possibly holed, possibly self-overlapping region: closed loops held as a linked list of directed
// edges over a shared point array. Edge i (prec[i]) starts at points[vertexID] and runs to the vertex of its
// next edge. A deleted edge has vertexID -1; deleted entries stay until compact or clear.
//
// With y up, outer boundaries run counter-clockwise and holes clockwise once the loops are oriented. Faces
// are loaded, cleaned, cut, oriented and then taken apart into convex pieces, all within one build.
class PolyShape2 {
public:
    PointGrid grid;               // over the vertices of the live edges, for the convex decomposition
    DynArray<int32_t> gridEdges;  // grid entry k stands for edge gridEdges[k]
    DynArray<IndexPair> prec;     // the edges
    DynArray<Point2D> points;     // vertex positions
    DynArray<Point2D> attributes; // empty, or a second value per point carried along by inserted vertices

    PolyShape2();

    // --- Loops, containment and orientation ---
    int clear();
    // Appends the points and one closed loop over them; an empty list adds nothing.
    void addLoop(const DynArray<Point2D>& loopPoints);
    void setLoops(const LoopList& loops);
    // 1 when the loop is clockwise or broken, else 0.
    int isClockwise(int32_t start) const;
    // Even-odd test of points[vertex] against the loop.
    int loopContainsPoint(int32_t start, int32_t vertex) const;
    void reverseLoop(int32_t start);
    // One start edge per loop in discovery order and its nesting depth by loop number; with orient set,
    // loops are turned so that even depths run counter-clockwise and odd depths clockwise.
    int findLoops(DynArray<int32_t>& starts, DynArray<int32_t>& depths, bool orient);
    int orientLoopsByNesting();
    int32_t findPredecessor(int32_t edge) const;

    // --- Cleaning of single loops ---
    int removeCollinear(double tolerance);
    int weldVertices(double tolerance, double limit);
    int compact();
    Vector3 normalizePoints(double scale, bool centreAtOrigin);
    int dumpToFile() const;

    // --- Cutting and overlap resolution ---
    int cutByLine(const Line2D& line);
    int insertLineCrossings(const Line2D& line);
    int sliceByGrid(double xStep, double yStep, double xOrigin, double yOrigin, bool insertOnly);
    int cutSector(double startBearing, double endBearing);
    // The pair walk changes the cost, never the result.
    int resolveOverlaps(PairWalk pairWalk = PairWalk::Near);
    // Whether two edges cross inside both (ends that touch do not count): the loops overlap or one crosses itself.
    bool hasCrossingEdges() const;
    int perturbVertices(double distance, PairWalk pairWalk = PairWalk::Near);
    int splitAtIntersections();
    // One value per edge: 0 for an edge on the boundary of the union of the counter-clockwise loops. The search
    // changes the cost, never the values.
    int classifyEdges(DynArray<int32_t>& values, WindingSearch search = WindingSearch::ByCost) const;
    int bluntSpikes(double angle, double distance);
    // On a closed point list: 1 when the doubled corner at index a (points a and a + 1) turns left with an
    // inner angle below the spike angle; out1 and out2 (may be null) get the points pulled back along both
    // edges.
    static int isSpikeCorner(const DynArray<Point2D>& loop, const DynArray<uint8_t>& marks, int32_t a, double cosAngle,
                             double distance = 0.0, Point2D* out1 = nullptr, Point2D* out2 = nullptr);

    // --- Convex decomposition ---
    int buildVertexGrid();
    // 1 with one convex piece (vertex numbers, counter-clockwise for counter-clockwise loops); 0 when no
    // piece remains or the work bound is reached; -1 on a corrupt edge list.
    int extractConvexPiece(DynArray<int32_t>& out, int32_t maxCount);
    void addDiagonal(int32_t a, int32_t b);
    // Hands out what is left as plain vertex chains of at most maxCount vertices.
    int extractNextChain(DynArray<int32_t>& out, int32_t maxCount);
    int extractChainFrom(int32_t start, DynArray<int32_t>& out, int32_t maxCount);

    // How much work one extractConvexPiece call may do (loop steps plus candidate tests) before it hands back
    // what it has. A bound on work rather than on time gives the same pieces on every machine.
    static constexpr int64_t kConvexWorkBound = 20000000;

private:
    struct EdgeCrossing {
        int32_t next, from, to; // the following edge and the two end vertices
        double h;               // fraction along the edge
        bool rising;            // from the negative to the positive side
        Point2D at;
    };
    // Whether the edge crosses the line (from a non-positive to a positive side or back).
    bool edgeCrossing(const Line2D& line, int32_t edge, EdgeCrossing* crossing) const;
    // A crossing of two edges found by the splitting: the edges, the first edge's two vertices, the parameters on
    // both and the point.
    struct CrossingFound {
        int32_t e1, e2, from, to;
        double t1, t2;
        Point2D at;
    };
    bool findCrossing(int32_t e1, int32_t e2, CrossingFound* found) const;
    // Perturbation passes until one moves nothing; true then, with the crossings that pass walked past (when
    // asked for), which are the splitting's. False when the passes ran out while still moving vertices.
    bool perturbAndFindCrossings(double distance, DynArray<CrossingFound>* crossings, PairWalk pairWalk);
    void splitAtCrossings(const DynArray<CrossingFound>& crossings);
    // Whether the perturbation by distance would move nothing and find no crossing, and the classification would
    // keep every edge: what is proven here is so, yet a shape that is so may still be left to the full resolution.
    bool resolutionKeepsEveryEdge(double distance);
    // The resolution short of its last clean-up: the crossings cut, the edges inside the union dropped.
    void cutAndDropInnerEdges(PairWalk pairWalk);
    // One x-interval per edge, the empty interval for an edge that is not live.
    void edgeXRanges(DynArray<Point2D>& ranges) const;
    bool isLive(int32_t edge) const {
        return edge >= 0 && edge < prec.count() && prec[edge].vertexID >= 0 && prec[edge].vertexID < points.count();
    }
    const Point2D& vertexPoint(int32_t edge) const { return points[prec[edge].vertexID]; }
    // isLive over the edges and counts as they are when it is made, for loops that store integers (links, marks):
    // after each such store the compiler would otherwise read the counts again for every test. Valid while no
    // edge or point is added.
    struct LiveTest {
        const IndexPair* edges;
        int32_t edgeCount, pointCount;
        // Each range as one unsigned comparison: a negative number wraps past every count.
        bool operator()(int32_t e) const {
            return static_cast<uint32_t>(e) < static_cast<uint32_t>(edgeCount) &&
                   static_cast<uint32_t>(edges[e].vertexID) < static_cast<uint32_t>(pointCount);
        }
    };
    LiveTest liveTest() const { return LiveTest{prec.data(), prec.count(), points.count()}; }
    int32_t appendEdge(int32_t vertex, int32_t next);
    void weldWithin(double tolerance);
    int32_t appendPointOnEdge(const Point2D& a, int32_t va, int32_t vb, double fraction);
    void deleteEdge(int32_t edge);
    // Walks the loop from start; false when it is broken or does not close within the step limit.
    bool collectLoop(int32_t start, DynArray<int32_t>& edges, int32_t limit) const;
    // Answers how many loops it turned.
    int32_t nestLoops(DynArray<int32_t>& starts, DynArray<int32_t>& depths, bool orient);
    // The nesting found by the last orientation or proof of the fast path, for the next one on the same loops.
    LoopNestingMemo nesting_;
    void insertRayCrossing(double bearing, const Point2D& centre, DynArray<uint8_t>& marks, int32_t loopStart);
    int extractChain(int32_t start, DynArray<int32_t>& out, int32_t maxCount);

    // The live edge at vertex v whose corner wedge the direction toward 'from' enters, or -1.
    int32_t edgeFacing(int32_t v, const Point2D& from) const;
    // The one live edge at v when it is also the last entry of v's list (charging the walk over that list), or -1.
    int32_t singleLiveEdgeAt(int32_t v) const;
    void releaseEdge(int32_t edge);
    // Whether some live edge joins the two vertices.
    bool connected(int32_t v, int32_t w) const;
    // findPredecessor through the index kept while a shape is taken apart.
    int32_t predecessorOf(int32_t edge) const;
    void linkAtVertex(int32_t edge);
    // Calls visit(edge) for the live edges starting at vertex v until it answers true.
    template <class Visit>
    void forEachEdgeAt(int32_t v, Visit visit) const;
    // The vertex nearest the chain's last line that lies in the triangle E, M, Q and so blocks it, or -1.
    int32_t findObstacle(const Point2D& e, const Point2D& m, const Point2D& q, const Bounds2& chainBox,
                         const Line2D& lastLine, int64_t* work) const;
    void stampChain(const int32_t* chain, int32_t count, Bounds2* box);
    // The first edge from 'from' on that is not deleted (the edge count when there is none).
    int32_t nextLiveEdge(int32_t from, int64_t* work) {
        return from >= prec.count() || prec[from].vertexID >= 0 ? from : skipDeletedEdges(from, work);
    }
    int32_t skipDeletedEdges(int32_t from, int64_t* work);

    // Live edges per vertex while the shape is taken apart: a vertex stays an obstacle for the convex pieces
    // as long as some edge, the copies made by diagonals included, still starts there.
    DynArray<int32_t> vertexUse_;
    // Grid entry k: the vertex and its position when the grid was built.
    DynArray<int32_t> gridVertices_;
    DynArray<Point2D> gridPoints_;
    // The grid entries again in the order its walk visits them, each with its vertex.
    struct GridEntry {
        Point2D at;
        int32_t vertex;
    };
    DynArray<GridEntry> gridByVisit_;
    // The grid's points again in a tree of boxes, each with its place in the grid's order, which breaks ties.
    DynArray<int32_t> gridRanks_;
    NearestInTriangleTree obstacleTree_;
    // Whether the tree answers the obstacle searches; small shapes walk the grid, which costs less below a few
    // hundred points and finds the same vertex.
    bool obstaclesByTree_ = false;
    // The vertices of the chain being walked carry the current stamp.
    DynArray<int32_t> chainMarks_;
    int32_t chainStamp_ = 0;
    DynArray<int32_t> liveSkip_;
    // Predecessor of every edge and the edges starting at every vertex (a list through nextAtVertex_), kept up
    // to date by the diagonals, so that no diagonal has to search the whole edge list.
    DynArray<int32_t> predOf_, firstAtVertex_, nextAtVertex_;
    int32_t indexedEdges_ = -1;    // the edge count the indexes describe; any other count means stale
    mutable int64_t scanWork_ = 0; // edges visited by forEachEdgeAt, charged to the work bound
    // Forgets the indexes of the decomposition after an edit that renumbers edges or vertices or moves them.
    void dropEdgeIndexes();
    // Start edges whose walk stopped at its second corner (a right turn, or three vertices on one line) and the
    // two edges that followed them then: a walk from there stops the same way again while they still do.
    struct CornerStop {
        int32_t second = -1, third = -1;
    };
    DynArray<CornerStop> secondCornerStops_;
    void rememberSecondCornerStop(int32_t first, int32_t second, int32_t third);
    // Every edge below this one is deleted or starts a walk that stops at its second corner as remembered, so
    // the search for the next piece starts here: the edges before it would only be stepped over again. The
    // decomposition lowers it past every edge whose walk it changes; any other edit sets it back to 0.
    int32_t settledPrefix_ = 0;
    // Work of every piece taken since the grid was built, against the bound of one whole decomposition.
    int64_t decompositionWork_ = 0;
    int64_t decompositionWorkBound_ = 0;
    // The steps of the search past the settled edges that stepped over deleted edges and remembered stops and
    // changed nothing, to be stepped over in bulk (shapes searched through the tree only, while the edge indexes
    // are kept, started once a call steps over many), and the report of an edge such a step read.
    StopScanIndex stopScan_;
    bool stopScanLive_ = false;
    void startStopScan();
    void touchStopScan(int32_t edge) {
        if (stopScanLive_) stopScan_.touch(edge);
    }
    // Lowers settledPrefix_ below the edge and the two edges before it, whose remembered stops read its link.
    void unsettle(int32_t edge);
    bool stopsAtSecondCorner(int32_t first) const;
    // Walks that took no piece, stepped over when walked again (shapes searched through the tree only), and the
    // number of times a vertex came back into use, which is what could make an obstacle of it again.
    ConvexWalkMemo walkMemo_;
    int64_t returnedVertices_ = 0;
    // Steps the walk from the first edge through the edges remembered for it when nothing they read has changed
    // and their work fits in the bound: the chain in chainScratch_, its lines in linesScratch_ and the box as its
    // own steps would leave them, the work charged, and the number of edges after the first. -1 with nothing
    // changed otherwise.
    int32_t stepOverRememberedWalk(int32_t first, int32_t entering, int32_t maxCount, Bounds2* box, int64_t* work);
    // Working arrays of the piece extraction, kept so that each call does not allocate them again.
    DynArray<int32_t> chainScratch_;
    DynArray<Line2D> linesScratch_;

    // Where extractNextChain continues; kept per shape, as every caller finishes one shape before the next.
    bool chainCursorActive_ = false;
    int32_t chainCursor_ = -1;
};
