// The settings of one flag: the size and mesh of its cloth, the cloth's physical constants, its pins, the pole
// and cap layout, pre-roll and slow motion; at run time the cloth's default forces, its placement and the
// per-frame tables the flag object records before it runs the cloth. Stored as a "FlagUnit" block.
#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"

class FlagUnit : public CommandEnabler {
public:
    static constexpr int kNameSize = 256;

    // Which edges the poles hold (LockEdge).
    enum LockEdgeCode : int32_t {
        kLockEdgeNone = 1,
        kLockLeft = 2,
        kLockRight = 3,
        kLockTop = 4,
        kLockBottom = 5,
        kLockLeftRight = 6,
        kLockTopBottom = 7,
        kLockAll = 8,
        // The single centre point, whatever LockPoints says; it has no name and is written as "Left".
        kLockCentre = 9,
    };
    // Which points of those edges are pinned (LockPoints).
    enum LockPointsCode : int32_t {
        kPointsNone = 1,
        kPointsEdge = 2,
        kPointsCorners = 3,
        kPointsCornersOneCentre = 4,
        kPointsCornersTwoCentres = 5,
        kPointsTwoCentres = 6,
    };
    enum PoleTypeCode : int32_t { kPoleNone = 1, kPoleCylinder = 2, kPolePlane = 3, kPoleCube = 4 };
    enum CapStyleCode : int32_t { kCapNone = 1, kCapBall = 2, kCapCube = 3 };
    enum SelfCollisionCode : int32_t { kCollisionNone = 1, kCollisionFast = 2, kCollisionAccurate = 3 };
    // How each cloth cell is split into triangles (MeshType).
    enum MeshTypeCode : int32_t {
        kMeshMainDiagonal = 1,
        kMeshOtherDiagonal = 2,
        kMeshFoldTest = 3,
        kMeshMainDiagonalToo = 4,
        kMeshCheckerboard = 5,
    };

    FlagUnit();
    // Width and height are taken as whole numbers.
    FlagUnit(const char* name, double width, double height, double scale);
    // Copies every stored and run-time field, the name included; the per-frame tables stay this unit's own.
    FlagUnit(const FlagUnit& other);
    FlagUnit& operator=(const FlagUnit& other);
    ~FlagUnit() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "FlagUnit"; }

    void setName(const char* name);
    // The cloth's sides as the cloth is built: the whole width and height times their scales, at least a
    // thousandth and at most a billion units, so a huge scale cannot overflow the cloth's whole-number size.
    double clothWidth() const;
    double clothHeight() const;
    // Empties the per-frame tables, keeping their storage.
    void clearTables();

    // The stored values are kept as read, so a project writes back what it held; what would cost the cloth
    // unbounded memory or time is bounded here, where the cloth takes it. Particles per side: the grid grows with
    // their square and every frame walks it. Constraint passes, pre-roll frames and slow motion multiply the
    // steps a single frame of the animation needs.
    static constexpr int32_t kMostSimulatedSide = 200;
    static constexpr int32_t kMostAccuracySteps = 100;
    static constexpr int32_t kMostPreRollFrames = 30 * 60 * 10; // ten minutes at 30 frames a second
    static constexpr double kMostSloMo = 100.0;
    int32_t simulatedColumns() const;
    int32_t simulatedRows() const;
    int32_t simulatedAccuracySteps() const;
    int32_t simulatedPreRollFrames() const;
    double simulatedSloMo() const;

    char Name[kNameSize] = {};
    double Width = 0;
    double Height = 0;
    double ScaleX = 1;
    double ScaleY = 1;
    int32_t Nu = 21;
    int32_t Nv = 21;
    int32_t MeshType = kMeshMainDiagonal;
    int32_t LockEdge = kLockLeft;
    int32_t LockPoints = kPointsCornersOneCentre;
    double Mass = 1.0;
    double EdgeMassPercent = 90.0;
    double Stretch = 1.0;
    double Bend = 1.0;
    double Shear = 1.0;
    double AirFriction = 5.0;
    int32_t AccuracySteps = 7;
    int32_t MotionBlurPasses = 8;
    double SloMo = 1.0;
    double WindVariation = 0;
    bool UseLocalForces = false;
    char FlagpoleName[kNameSize] = {};
    int32_t FlagpoleNameIndex = -1;
    bool ShowFlagpole = true;
    int32_t FlagpoleType = kPoleCylinder;
    double FlagpoleLength = 0;
    double FlagpoleRadius = 0;
    bool ShowFlagpoleCap = true;
    int32_t FlagpoleTopCapStyle = kCapBall;
    double FlagpoleTopCapScale = 2.0;
    int32_t FlagpoleBottomCapStyle = kCapNone;
    double FlagpoleBottomCapScale = 2.0;
    unsigned long SpeedGeneratorSeed = 0;
    int32_t SpeedGeneratorType = 0;
    double PreRollTime = 4.0;
    int32_t PreRollFrames = 120;
    int32_t SelfCollision = kCollisionNone;
    Vector3 FlagNudge;

    // Run-time fields: neither written nor read.
    Vector3 defaultWindDirection;
    double defaultWindSpeed = 11.0;
    Vector3 defaultGravity{0, -9.8, 0};
    double timeStep = 1.0 / 30.0;
    // The rate the pre-roll's seconds are counted in when they are set.
    double preRollFramesPerSecond = 30.0;
    Transform placement;
    Vector3 pivotOffset;
    bool tablesValid = true;
    bool perFramePlacement = true;
    bool holdTableIndex = false;
    int32_t tableIndex = 0;

    // One entry per recorded animation frame, filled together by the flag object.
    DynArray<double> windSpeedTable;
    DynArray<Vector3> windDirectionTable;
    DynArray<Vector3> gravityTable;
    DynArray<Transform> placementTable;
    DynArray<Vector3> placementOffsetTable;

private:
    void copyFieldsFrom(const FlagUnit& other);
};

// The sizes behind the "Quick Size" menu: code 1 "Small" to 4 "Huge" (others the full pole length) fit the flag
// to its pole for the given lock edge, keeping its aspect.
struct QuickFlagSize {
    double width = 0;
    double height = 0;
    double radius = 0;
    Vector3 nudge;
};
void quickSizeFlag(int32_t code, int32_t lockEdge, double poleLength, QuickFlagSize& size);

// Names of the code tables, as written; a name not in its table reads as the table's fallback code.
const char* lockEdgeName(int32_t code);
int32_t lockEdgeCode(const char* name);
const char* lockPointsName(int32_t code);
int32_t lockPointsCode(const char* name);
const char* poleTypeName(int32_t code);
int32_t poleTypeCode(const char* name);
const char* capStyleName(int32_t code);
int32_t capStyleCode(const char* name);
const char* selfCollisionName(int32_t code);
int32_t selfCollisionCode(const char* name);
