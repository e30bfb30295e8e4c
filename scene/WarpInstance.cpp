// The warp instance record: defaults, copying, comparison and the values animation interpolates.

#include "scene/WarpInstance.h"

#include <cmath>

namespace {

// Both value arrays below must keep this length and the same order, or keys would land in the
// wrong fields.
constexpr int kKeyValueCount = 10;
constexpr double kSizeTolerance = 0.001;

// The bound itself is excluded: sizes 0.0005 apart match, sizes 0.002 apart do not.
bool sizesMatch(double a, double b) {
    return std::fabs(a - b) < kSizeTolerance;
}

} // namespace

WarpInstance::WarpInstance() = default;

// The base is built fresh instead of being copied; only the fields named in copyFrom carry over.
WarpInstance::WarpInstance(const WarpInstance& other) : CommandEnabler() {
    copyFrom(other);
}

WarpInstance& WarpInstance::operator=(const WarpInstance& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

// Every field is listed by hand. A new field has to be added here and in equals; left out here, it
// would be lost in copies and would also survive a reset, because setDefaults works through this
// method.
void WarpInstance::copyFrom(const WarpInstance& other) {
    hasTargetMatrix = other.hasTargetMatrix;
    targetFrame = other.targetFrame;
    targetMatrix = other.targetMatrix;
    inverseTargetMatrix = other.inverseTargetMatrix;
    style = other.style;
    axis = other.axis;
    amount = other.amount;
    limits = other.limits;
    smoothing = other.smoothing;
    waveLength = other.waveLength;
    propagation = other.propagation;
    center = other.center;
    direction = other.direction;
    rotation = other.rotation;
    overrideUnitValues = other.overrideUnitValues;
    globLoc = other.globLoc;
    whatToWarp = other.whatToWarp;
    useRippleControls = other.useRippleControls;
    numWaves = other.numWaves;
    fadeWaves = other.fadeWaves;
    spherifyCustomWidth = other.spherifyCustomWidth;
    spherifyCustomHeight = other.spherifyCustomHeight;
    sizeLeft = other.sizeLeft;
    sizeRight = other.sizeRight;
    sizeTop = other.sizeTop;
    sizeBottom = other.sizeBottom;
}

// Copies a fresh instance over this one, so the initializers in the class are the single source of
// defaults. The two switches are saved first because the copy overwrites them: an amount of 60
// returns to 25, while an override switched off stays off. The target frame and matrices do go
// back to their defaults.
void WarpInstance::setDefaults() {
    const bool keepTarget = hasTargetMatrix;
    const bool keepOverride = overrideUnitValues;
    copyFrom(WarpInstance());
    hasTargetMatrix = keepTarget;
    overrideUnitValues = keepOverride;
}

void WarpInstance::reset() {
    setDefaults();
}

// Amounts of 25 and 25.0001 differ, yet left sizes of 10 and 10.0005 count as equal.
bool WarpInstance::equals(const WarpInstance& other) const {
    return hasTargetMatrix == other.hasTargetMatrix && targetFrame == other.targetFrame &&
           targetMatrix.equals(other.targetMatrix) && inverseTargetMatrix.equals(other.inverseTargetMatrix) &&
           style == other.style && axis == other.axis && amount == other.amount && limits == other.limits &&
           smoothing == other.smoothing && waveLength == other.waveLength && propagation == other.propagation &&
           !Vector3::differs(center, other.center) && direction == other.direction && rotation == other.rotation &&
           overrideUnitValues == other.overrideUnitValues && globLoc == other.globLoc &&
           whatToWarp == other.whatToWarp && useRippleControls == other.useRippleControls &&
           numWaves == other.numWaves && fadeWaves == other.fadeWaves &&
           spherifyCustomWidth == other.spherifyCustomWidth && spherifyCustomHeight == other.spherifyCustomHeight &&
           sizesMatch(sizeLeft, other.sizeLeft) && sizesMatch(sizeRight, other.sizeRight) &&
           sizesMatch(sizeTop, other.sizeTop) && sizesMatch(sizeBottom, other.sizeBottom);
}

// At time 12 a default warp yields (12, 25, 0) for the amount, then (12, 300, 0) for the limits,
// and so on. Points are appended, so whatever the list already holds stays ahead of them.
void WarpInstance::appendKeyValues(DynArray<Vector3>& list, double time) const {
    const double values[kKeyValueCount] = {amount,   limits,   smoothing, waveLength, propagation,
                                           center.x, center.y, center.z,  direction,  rotation};
    for (double value : values) list.append(Vector3(time, value, 0.0));
}

// Values are stored as they come, without the ranges applied to file input. The time in x is
// ignored, as are points after the tenth.
void WarpInstance::setKeyValues(const DynArray<Vector3>& list) {
    if (list.count() < kKeyValueCount) return;
    double* fields[kKeyValueCount] = {&amount,   &limits,   &smoothing, &waveLength, &propagation,
                                      &center.x, &center.y, &center.z,  &direction,  &rotation};
    for (int i = 0; i < kKeyValueCount; ++i) *fields[i] = list[i].y;
}

void WarpInstance::setTargetMatrix(const Matrix4& matrix, double frame) {
    // The matrix is kept as given even when it has no inverse; only the inverse falls back.
    targetMatrix = matrix;
    // A singular matrix has no inverse to fit against: the fit then measures in the object's own frame.
    if (Matrix4::inverse(inverseTargetMatrix, matrix) != 0) inverseTargetMatrix.setIdentity();
    targetFrame = frame;
    hasTargetMatrix = true;
}
