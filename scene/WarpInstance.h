#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

class CommandIO;
class NameTable;

// The warp styles, as stored in the Style field (1 to 17).
enum WarpStyle : int {
    kWarpNone = 1,
    kWarpBendFromCenter,
    kWarpBendOneSide,
    kWarpFoldFromCenter,
    kWarpFoldOneSide,
    kWarpTwistFromCenter,
    kWarpTwistOneSide,
    kWarpBulge,
    kWarpHump,
    kWarpFlatten,
    kWarpTaper,
    kWarpLinearWave,
    kWarpRadialWave,
    kWarpSpherify,
    kWarpSpherify800x600,
    kWarpSpherifyCustom,
    kWarpAdventure,
};

enum WarpAxis : int { kWarpAxisX = 1, kWarpAxisY, kWarpAxisZ };
// The space a warp works in; kWarpSpaceAsUnit takes the unit's.
enum WarpSpace : int { kWarpSpaceLocal = 1, kWarpSpaceGlobal, kWarpSpaceAsUnit };
enum WarpTargetKind : int { kWarpGeometry = 1, kWarpPosition, kWarpPositionRotation, kWarpPositionRotationScale };

// One warp: its style, amounts, limits, wave and spherify values, centre and orientation, the space it works in
// and what it moves. Objects, poses and warp tracks hold instances by value; animation interpolates the ten
// numeric values of appendKeyValues between poses. The deformation itself lives with the effects.
//
// Values read from files are held to what the warp controls offer (see WarpInstanceText.cpp), so that a damaged
// file cannot hand the deformation a wave length of 0 or an amount of 1e300.
class WarpInstance : public CommandEnabler {
public:
    WarpInstance();
    WarpInstance(const WarpInstance& other);
    WarpInstance& operator=(const WarpInstance& other);

    // Every default except hasTargetMatrix and overrideUnitValues, which keep their values.
    void reset();
    // Exact for numbers, switches and matrices; the centre within 1e-6 a coordinate, the size overrides within
    // 0.001.
    bool equals(const WarpInstance& other) const;

    // The ten animated values as points (time, value, 0): amount, limits, smoothing, wave length, propagation,
    // centre x, y, z, direction, rotation.
    void appendKeyValues(DynArray<Vector3>& list, double time) const;
    // Sets the ten values from the y of the first ten points; a shorter list changes nothing.
    void setKeyValues(const DynArray<Vector3>& list);

    // Stores the matrix, its inverse and the frame it was taken at.
    void setTargetMatrix(const Matrix4& matrix, double frame);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "WarpInstance"; }

    bool hasTargetMatrix = false;
    double targetFrame = 0.0;
    Matrix4 targetMatrix;
    Matrix4 inverseTargetMatrix;
    int style = kWarpBendFromCenter;
    int axis = kWarpAxisY;
    double amount = 25.0;
    double limits = 300.0;
    double smoothing = 0.0;
    double waveLength = 100.0;
    double propagation = 0.0;
    Vector3 center;
    double direction = 0.0;
    double rotation = 0.0;
    bool overrideUnitValues = true;
    int globLoc = kWarpSpaceLocal;
    int whatToWarp = kWarpGeometry;
    bool useRippleControls = false;
    int numWaves = 5;
    int fadeWaves = 3;
    double spherifyCustomWidth = 800.0;
    double spherifyCustomHeight = 600.0;
    // Overrides of the unit's sizes; a pair that is not all zero replaces the unit's pair. Never written.
    double sizeLeft = 0.0;
    double sizeRight = 0.0;
    double sizeTop = 0.0;
    double sizeBottom = 0.0;

private:
    void setDefaults();
    void copyFrom(const WarpInstance& other);
};

// The names of the enumerated fields, and their codes for an exact (case-sensitive) name.
const char* warpStyleName(int style);
int warpStyleCode(const char* name);
const char* warpAxisName(int axis);
int warpAxisCode(const char* name);
const char* warpSpaceName(int globLoc);
int warpSpaceCode(const char* name);
const char* warpTargetKindName(int whatToWarp);
int warpTargetKindCode(const char* name);
