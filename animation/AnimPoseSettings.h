#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"
#include "foundation/Vector3.h"

// How a pose re-arranges its elements: the distribution (lines, rings, a square, a push-out, a cylinder wrap) with
// its size and shape, the shuffle before it, a move to or spread about the common centre, a random offset, a
// move along a direction, and global and local scales and centre rotations. The animation control panel edits it
// and hands it to the pose; PoseDistribution.cpp and the pose's evaluation read it.
class AnimPoseSettings : public CommandEnabler {
public:
    // The distribution codes are the item ids of the panel's Distribute menu; files carry their names.
    enum DistributeType : int {
        None = 10196,
        HorizontalLine = 10197,
        VerticalLine = 10198,
        CircleX = 10199,
        CircleY = 10200,
        CircleZ = 10201,
        Square = 10202,
        Unnamed10203 = 10203,
        SphereVolume = 10204,
        SphereShell = 10205,
        PushOut = 10206,
        Unnamed10207 = 10207,
        Cylinder = 10208,
        DepthLine = 10209,
    };
    // The cylinder's axis: the ids of the panel's bend menu.
    enum CylinderAxis : int { XAxis = 10215, YAxis = 10216 };
    // An end angle at or below this was never set; the block's end line fills it in.
    static constexpr double kUnsetEndAngle = -10000.0;

    // Where a copy from a zero seed takes its fresh seed (a test or a repeatable render hands in its own).
    using TickClock = uint32_t (*)();

    AnimPoseSettings() = default;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();

    void resetToDefaults() { *this = AnimPoseSettings(); }
    // Every field of the source, except: a zero shuffle or randomize seed becomes the clock's value, and a
    // distribution type of 0 or below leaves this block's own.
    void assignFrom(const AnimPoseSettings& source, TickClock clock);
    bool sameSettings(const AnimPoseSettings& other) const;

    static const char* distributeTypeName(int code);
    // The code of an exact (case-sensitive) name, "Circle" being the older CircleZ; None for any other text.
    static DistributeType distributeTypeCode(const char* name);
    // Whether the type lays its elements out on lines (the box of each is measured for a line).
    static bool isLineType(int code) { return code == HorizontalLine || code == VerticalLine || code == DepthLine; }
    // Called by the block's end line: fills in an unset end angle one turn from the start angle.
    void completeEndAngle();

    bool moveToCenter = false;
    double spread = 0.0;
    int32_t shuffleSeed = 0;
    int32_t shuffleType = 0;
    int distributeType = None;
    double distributeSize = 50.0;
    double distributeParam1 = 50.0;
    double distributeParam2 = 0.0;
    double distributeParam2b = kUnsetEndAngle;
    int distributeMenu1 = XAxis;
    bool distributeCheck1 = true;
    int32_t randomizeSeed = 0;
    double randomizeDistance = 0.0;
    bool moveXYZ = false;
    double moveDistance = 0.0;
    Vector3 moveDirection;
    Vector3 moveDirectionVector{0.0, 0.0, -1.0};
    Vector3 localScale{100.0, 100.0, 100.0};
    Vector3 globalScale{100.0, 100.0, 100.0};
    Vector3 globalCenterRotation;
    Vector3 localCenterRotation;
};
