#pragma once

#include <cstdint>

#include "foundation/Bounds2.h"
#include "foundation/DynArray.h"
#include "foundation/Point2D.h"
#include "geometry/Geo2Interface.h"

// The two-dimensional shape store: flattened outlines as loops over shared positions, normals and texture
// coordinates. Besides the interface it answers questions about one loop taken as a polyline through its
// positions (no closing segment): its box, its length, the nearest point and the part between two fractions
// of its length.
class Shape2DB : public Geo2Interface {
public:
    struct Loop {
        double length = 0.0; // set by computeLoopLength
        int32_t kind = 0;
        int32_t material = -1;
        DynArray<int32_t> positions;
        DynArray<int32_t> normals;
        DynArray<int32_t> texCoords;
    };

    Shape2DB();
    ~Shape2DB() override;

    void clear() override;
    int32_t addPosition(const Point2D& p) override;
    int32_t addNormal(const Point2D& n) override;
    int32_t addTexCoord(const Point2D& t) override;
    void addCorners(int32_t count, const Point2D* positions, const Point2D* normals, const Point2D* texCoords,
                    int32_t* positionIndices, int32_t* normalIndices, int32_t* texCoordIndices) override;
    int32_t addLoop(int32_t kind, int32_t material, int32_t positionCount, const int32_t* positions,
                    int32_t normalCount, const int32_t* normals, int32_t texCoordCount,
                    const int32_t* texCoords) override;
    int32_t positionCount() override;
    int32_t texCoordCount() override;
    int32_t normalCount() override;
    int32_t loopCount() override;
    Point2D& position(int32_t index) override;
    Point2D& texCoord(int32_t index) override;
    Point2D& normal(int32_t index) override;
    void loop(int32_t index, int32_t* kind, int32_t* material, int32_t* positionCount, int32_t* positions,
              int32_t* normalCount, int32_t* normals, int32_t* texCoordCount, int32_t* texCoords) override;

    const Loop& loopRecord(int32_t row) const { return loops_[row]; }
    // Appends another store's elements and loops (with their lengths) after this one's, its indices moved
    // past this store's elements: the same store as if the other's corners and loops had been added here.
    void appendStore(const Shape2DB& other);

    // The empty box for a loop without corners.
    Bounds2 loopBounds(int32_t row) const;
    void computeLoopLength(int32_t row);
    // 0 with the nearest point of the loop polyline and the normal there; -1 for a loop of kind 3 or one
    // without corners.
    int nearestPointOnLoop(int32_t row, const Point2D& p, Point2D* point, Point2D* normal) const;
    // 0 with the nearest point's place as a fraction of the loop's length (0 for a loop of length 0); -1 as
    // above.
    int nearestFractionOnLoop(int32_t row, const Point2D& p, double* fraction) const;
    // Appends the loop between the fractions t0 and t1; -1 for a bad row, a loop of kind 3 or one of no length.
    int loopRange(int32_t row, double t0, double t1, DynArray<Point2D>& out) const;

private:
    struct NearestSegment {
        int32_t corner = 0;        // first corner of the segment
        double t = 0.0;            // place on the segment, 0..1
        double lengthBefore = 0.0; // polyline length before the segment
        double segmentLength = 0.0;
    };
    NearestSegment nearestSegment(const Loop& loop, const Point2D& p) const;
    Point2D cornerNormal(const Loop& loop, int32_t corner) const;

    DynArray<Point2D> positions_;
    DynArray<Point2D> normals_;
    DynArray<Point2D> texCoords_;
    DynArray<Loop> loops_;
};
