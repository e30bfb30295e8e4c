#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"

// One material interval along a bevel cross-section shape, as fractions of the shape's length.
struct MtlInterval {
    double start = 0.0;
    double end = 1.0;
    int material = 0;
};

// The materials along the shapes of a bevel cross-section: per shape, a partition of [0, 1] into intervals
// each with a material index.
class ProfileProperty : public CommandEnabler {
public:
    // The smallest interval the editor may leave.
    static constexpr double kMinInterval = 0.003;
    // How close the reader's boundaries must come to match.
    static constexpr double kMatchTolerance = 0.001;

    class ShapeIntervals {
    public:
        int reserved[3] = {-1, -1, -1};
        int shapeIndex = 0;
        DynArray<MtlInterval> intervals{0, 4};

        ShapeIntervals() { reset(); }
        explicit ShapeIntervals(int shape) : shapeIndex(shape) { reset(); }

        int count() const { return intervals.count(); }
        // The index of an interval other than the last ending exactly at x, or -1.
        int findBoundary(double x) const;
        // Whether the boundary after interval i may move to x; x may be set back to the boundary's place.
        bool canPlaceBoundary(int i, double& x) const;
        int splitAt(double x);
        int mergeAt(int i, int take);
        void moveBoundary(int i, double x, int material);
        // The reader's insertion of one interval line into the partition.
        void setInterval(double start, double end, int material);
        void reset();
    };

    ProfileProperty() = default;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ProfileProperty"; }

    int entryCount() const { return entries_.count(); }
    ShapeIntervals& entryAt(int index) { return entries_[index]; }
    ShapeIntervals* findEntry(int shapeIndex);
    // -1 when the shape has an entry already, else appends one holding {0, 1, 0}: 0.
    int addEntry(int shapeIndex);
    void resetToDefault();
    // Same entries with the same boundaries (within 0.001); materials and shape indices are not compared.
    bool equals(const ProfileProperty& other) const;
    static MtlInterval* newIntervalArray(int n);

private:
    DynArray<ShapeIntervals> entries_{0, 4};
};
