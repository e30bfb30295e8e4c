// The flag settings record: construction defaults, copying, the code tables and the quick sizes.
#include "effects/FlagUnit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/ovFlag.h"

namespace {

// Builds and copies a flag's settings, bounds the values the cloth is simulated with, fits a flag
// to its pole and translates setting codes to names and back. Stored fields are left as given; the
// bounded values are worked out from them at each call, so later changes take effect at once. The
// name arrays are indexed by code minus one, so their order must follow the enums in the header.
constexpr const char* kLockEdgeNames[] = {"None", "Left", "Right", "Top", "Bottom", "Left_Right", "Top_Bottom", "All"};
constexpr const char* kLockPointsNames[] = {
    "None", "Edge", "Corners", "Corners_One_Center", "Corners_Two_Centers", "Two_Centers"};
constexpr const char* kPoleTypeNames[] = {"None", "Cylinder", "Plane", "Cube"};
constexpr const char* kCapStyleNames[] = {"None", "Ball", "Cube"};
constexpr const char* kSelfCollisionNames[] = {"None", "Fast", "Accurate"};

// The cloth's sides stay within these, whatever the stored size and scale.
constexpr double kMinimumClothSide = 0.001;
// Below the largest int32_t, so the whole-number casts of the cloth's sides stay in range.
constexpr double kMaximumClothSide = 1e9;

// The side is cut to a whole number before scaling: 640.9 at scale 0.5 gives 320, not 320.45.
double clothSide(double side, double scale) {
    const double scaled = std::trunc(side) * scale;
    // Written as a negation so that NaN, which fails every comparison, also lands on the minimum,
    // along with zero and negative sizes.
    if (!(scaled >= kMinimumClothSide)) return kMinimumClothSide;
    return std::min(scaled, kMaximumClothSide);
}

// Both code and fallback count from 1. Any code outside the table gives the fallback's name, which
// is how kLockCentre (9, with eight names) comes out as "Left".
template <int N>
const char* nameOf(int32_t code, const char* const (&names)[N], int32_t fallback) {
    return code >= 1 && code <= N ? names[code - 1] : names[fallback - 1];
}

// The match is exact and case-sensitive, and name must not be null because strcmp reads it.
template <int N>
int32_t codeOf(const char* name, const char* const (&names)[N], int32_t fallback) {
    for (int i = 0; i < N; ++i)
        if (std::strcmp(name, names[i]) == 0) return i + 1;
    return fallback;
}

// A null name becomes empty. strncpy writes no terminator when the name fills the space, so the
// last byte is set by hand: a name of 300 characters keeps its first 255.
void copyName(char (&field)[FlagUnit::kNameSize], const char* name) {
    std::strncpy(field, name ? name : "", FlagUnit::kNameSize - 1);
    field[FlagUnit::kNameSize - 1] = '\0';
}

// The default wind blows from 85 degrees round, 5 up.
constexpr double kDefaultWindAngle = 85.0;
constexpr double kDefaultWindElevation = 5.0;
// Poles are twice the flag's height and a hundredth of that thick; the cloth starts 0.45 of its height up.
constexpr double kPoleLengthPerHeight = 2.0;
constexpr double kPoleRadiusPerLength = 0.01;
constexpr double kNudgePerHeight = 0.45;

// Both values are fractions of the pole's length.
struct QuickSizeStep {
    double size;
    double nudge;
};
constexpr QuickSizeStep kQuickSizes[] = {{0.2, 0.35}, {0.35, 0.3}, {0.5, 0.2}, {0.9, 0.0}};

} // namespace

// These sizes give a pole 960 long with radius 9.6, and a nudge of 216.
FlagUnit::FlagUnit() : FlagUnit("FlagUnit", 640, 480, 1) {}

// The derived values use the parameters rather than Width and Height, so they do not depend on the
// order in which members are initialised.
FlagUnit::FlagUnit(const char* name, double width, double height, double scale)
    : Width(std::trunc(width)), Height(std::trunc(height)), ScaleX(scale), ScaleY(scale),
      FlagpoleLength(kPoleLengthPerHeight * std::trunc(height)),
      FlagpoleRadius(kPoleLengthPerHeight * std::trunc(height) * kPoleRadiusPerLength),
      FlagNudge(0, kNudgePerHeight * std::trunc(height), 0),
      defaultWindDirection(ovFlag::directionFromAngles(kDefaultWindAngle, kDefaultWindElevation)),
      pivotOffset(0, std::trunc(height), 0) {
    keywordTable();
    setName(name);
}

// The base part is built afresh rather than copied, and the new unit's per-frame tables start
// empty.
FlagUnit::FlagUnit(const FlagUnit& other) : CommandEnabler() {
    copyFieldsFrom(other);
}

FlagUnit& FlagUnit::operator=(const FlagUnit& other) {
    if (this != &other) copyFieldsFrom(other);
    return *this;
}

FlagUnit::~FlagUnit() = default;

// Fields are listed by hand: one added to the class must be added here too, or copies silently
// miss it. The tables are left out on purpose of ownership, so an assigned unit keeps its old
// entries until clearTables.
void FlagUnit::copyFieldsFrom(const FlagUnit& o) {
    std::memcpy(Name, o.Name, sizeof Name);
    Width = o.Width, Height = o.Height, ScaleX = o.ScaleX, ScaleY = o.ScaleY;
    Nu = o.Nu, Nv = o.Nv, MeshType = o.MeshType, LockEdge = o.LockEdge, LockPoints = o.LockPoints;
    Mass = o.Mass, EdgeMassPercent = o.EdgeMassPercent, Stretch = o.Stretch, Bend = o.Bend, Shear = o.Shear;
    AirFriction = o.AirFriction, AccuracySteps = o.AccuracySteps, MotionBlurPasses = o.MotionBlurPasses;
    SloMo = o.SloMo, WindVariation = o.WindVariation, UseLocalForces = o.UseLocalForces;
    std::memcpy(FlagpoleName, o.FlagpoleName, sizeof FlagpoleName);
    FlagpoleNameIndex = o.FlagpoleNameIndex, ShowFlagpole = o.ShowFlagpole, FlagpoleType = o.FlagpoleType;
    FlagpoleLength = o.FlagpoleLength, FlagpoleRadius = o.FlagpoleRadius, ShowFlagpoleCap = o.ShowFlagpoleCap;
    FlagpoleTopCapStyle = o.FlagpoleTopCapStyle, FlagpoleTopCapScale = o.FlagpoleTopCapScale;
    FlagpoleBottomCapStyle = o.FlagpoleBottomCapStyle, FlagpoleBottomCapScale = o.FlagpoleBottomCapScale;
    SpeedGeneratorSeed = o.SpeedGeneratorSeed, SpeedGeneratorType = o.SpeedGeneratorType;
    PreRollTime = o.PreRollTime, PreRollFrames = o.PreRollFrames, SelfCollision = o.SelfCollision;
    FlagNudge = o.FlagNudge;
    defaultWindDirection = o.defaultWindDirection, defaultWindSpeed = o.defaultWindSpeed;
    defaultGravity = o.defaultGravity, timeStep = o.timeStep, preRollFramesPerSecond = o.preRollFramesPerSecond,
    placement = o.placement, pivotOffset = o.pivotOffset;
    tablesValid = o.tablesValid, perFramePlacement = o.perFramePlacement, holdTableIndex = o.holdTableIndex;
    tableIndex = o.tableIndex;
}

void FlagUnit::setName(const char* name) {
    copyName(Name, name);
}

double FlagUnit::clothWidth() const {
    return clothSide(Width, ScaleX);
}

double FlagUnit::clothHeight() const {
    return clothSide(Height, ScaleY);
}

// Two particles a side is the least that makes a cell; the surface's grid is built with one less
// than this count.
int32_t FlagUnit::simulatedColumns() const {
    return std::clamp(Nu, 2, kMostSimulatedSide);
}

int32_t FlagUnit::simulatedRows() const {
    return std::clamp(Nv, 2, kMostSimulatedSide);
}

int32_t FlagUnit::simulatedAccuracySteps() const {
    return std::clamp(AccuracySteps, 1, kMostAccuracySteps);
}

int32_t FlagUnit::simulatedPreRollFrames() const {
    return std::clamp(PreRollFrames, 0, kMostPreRollFrames);
}

double FlagUnit::simulatedSloMo() const {
    // A negative rate would run the cloth backwards into the pre-roll; NaN stops it at the start.
    return SloMo > 0 ? std::min(SloMo, kMostSloMo) : 0.0;
}

// recordFrames only appends, so this has to run before each recording or old frames would stay in
// front of the new ones.
void FlagUnit::clearTables() {
    windSpeedTable.setCount(0);
    windDirectionTable.setCount(0);
    gravityTable.setCount(0);
    placementTable.setCount(0);
    placementOffsetTable.setCount(0);
}

// size is both input and output: its width and height give the aspect, then are replaced. For a
// 640 by 480 flag held left on a pole of 960, code 3 gives a side of 480, so 640 by 480 again,
// with nudge 192 and radius 9.6.
void quickSizeFlag(int32_t code, int32_t lockEdge, double poleLength, QuickFlagSize& size) {
    if (lockEdge == FlagUnit::kLockEdgeNone) return;
    double fraction = 1.0, nudge = 0.0;
    // Other codes keep the full pole length with no nudge, and leave the radius as it was.
    if (code >= 1 && code <= 4) {
        fraction = kQuickSizes[code - 1].size;
        nudge = kQuickSizes[code - 1].nudge;
        size.radius = poleLength * kPoleRadiusPerLength;
    }
    // kLockCentre and unknown edges keep their width, height and nudge, though codes 1 to 4 have
    // already set the radius.
    if (lockEdge < FlagUnit::kLockLeft || lockEdge > FlagUnit::kLockAll) return;
    const double side = poleLength * fraction;
    // Taken before either side is overwritten; the height must not be zero.
    const double aspect = size.width / size.height;
    switch (lockEdge) {
    // These poles lie across, so the length sets the width and the height follows: code 2 on a
    // pole of 960 turns 640 by 480 into 336 by 252.
    case FlagUnit::kLockTop:
    case FlagUnit::kLockBottom:
    case FlagUnit::kLockTopBottom:
        size.width = side;
        size.height = side / aspect;
        size.nudge = Vector3();
        break;
    case FlagUnit::kLockAll:
        size.height = side;
        size.width = aspect * side;
        size.nudge = Vector3();
        break;
    // Left, right or both: the poles stand upright, so the height follows the pole and the nudge
    // moves the flag along it.
    default:
        size.height = side;
        size.width = aspect * side;
        size.nudge = Vector3(0, poleLength * nudge, 0);
        break;
    }
}

const char* lockEdgeName(int32_t code) {
    return nameOf(code, kLockEdgeNames, FlagUnit::kLockLeft);
}
int32_t lockEdgeCode(const char* name) {
    return codeOf(name, kLockEdgeNames, FlagUnit::kLockLeft);
}
const char* lockPointsName(int32_t code) {
    return nameOf(code, kLockPointsNames, FlagUnit::kPointsCornersOneCentre);
}
int32_t lockPointsCode(const char* name) {
    return codeOf(name, kLockPointsNames, FlagUnit::kPointsCornersOneCentre);
}
const char* poleTypeName(int32_t code) {
    return nameOf(code, kPoleTypeNames, FlagUnit::kPoleNone);
}
// An unknown name reads as kPoleNone, for which createFlagPole makes no pole.
int32_t poleTypeCode(const char* name) {
    return codeOf(name, kPoleTypeNames, FlagUnit::kPoleNone);
}
const char* capStyleName(int32_t code) {
    return nameOf(code, kCapStyleNames, FlagUnit::kCapBall);
}
// An unknown name reads as a ball, so a misspelt "None" still yields a cap.
int32_t capStyleCode(const char* name) {
    return codeOf(name, kCapStyleNames, FlagUnit::kCapBall);
}
const char* selfCollisionName(int32_t code) {
    return nameOf(code, kSelfCollisionNames, FlagUnit::kCollisionNone);
}
int32_t selfCollisionCode(const char* name) {
    return codeOf(name, kSelfCollisionNames, FlagUnit::kCollisionNone);
}
