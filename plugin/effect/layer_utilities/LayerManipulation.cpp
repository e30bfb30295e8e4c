// LayerManipulation: the selected layers moved about a pivot, reset to rest, snapshotted and restored.
#include "plugin/effect/layer_utilities/LayerManipulation.h"

using namespace hostsdk;

namespace {

// Applies transform edits to the selected layers, each entry point under one undo group name. An
// entry point collects the selection into records, then hands them to a per-layer or per-list
// routine that writes the host's transform streams through the shared ArrangeContext. Those inner
// routines open no undo group themselves, so a caller using them directly has to provide one. The
// context's frame must be filled by the collection step before a position reset, which reads the
// composition size from it. Snapshots are matched to layers by id, so they outlive the selection
// they were taken from.
constexpr const char* kManipulatorGroup = "LayerManipulator";

Matrix4 scaleMatrix(double x, double y, double z) {
    Matrix4 m;
    m.makeScale(x, y, z);
    return m;
}

// Splits the matrix into translation, rotation and scale, then rebuilds it with unit scale,
// keeping its place and its axes.
Matrix4 withoutScale(const Matrix4& m) {
    Transform t = Transform::fromMatrix(m, Vector3{}, "trs", "xyz");
    t.setScale(Vector3{1.0, 1.0, 1.0});
    return t.matrix();
}

Vector3 triple(const double v[3]) {
    return Vector3{v[0], v[1], v[2]};
}

} // namespace

int manipulateLayer(ArrangeContext& ctx, const LayerRecord& record, const Matrix4& pivot, const LayerMove& move) {
    Matrix4 pm = pivot;
    Matrix4 lm = record.transform.matrix();
    // Negates the y and z translation of both matrices so that pivot and layer share one
    // coordinate sense; `before` is read after this, so it compares directly with `after`.
    for (Matrix4* m : {&pm, &lm}) {
        m->m[3][1] = -m->m[3][1];
        m->m[3][2] = -m->m[3][2];
    }
    const Vector3 before = lm.translation();
    // With a scale left in, the pivot would stretch the move: at scale 2, a translation of 10
    // would come out as 20.
    pm = withoutScale(pm);
    Matrix4 inversePivot;
    if (Matrix4::inverse(inversePivot, pm) != 0) return -1;
    Matrix4 rotation, translation;
    rotation.makeEulerRotation(move.rotate.x, move.rotate.y, move.rotate.z, "xyz");
    translation.makeTranslation(move.translate.x, -move.translate.y, move.translate.z);
    // Products apply left to right: rotate, scale, then translate. A layer 100 to the right of an
    // unrotated pivot, with x scale 2 and x translation 10, goes to 200 and then 210, a position
    // change of 110.
    const Matrix4 change = rotation * scaleMatrix(move.scale.x, move.scale.y, move.scale.z) * translation;
    Transform moved = record.transform;
    // Takes the layer into pivot space, changes it there, and brings it back.
    moved.setMatrix(lm * inversePivot * change * pm);
    const Vector3 after = moved.translate();
    const Vector3 angles = moved.rotate();
    addToLayerPosition(ctx, record.layer, after - before);
    // The new angles are a total, while the layer keeps them in two sets of streams. The set not
    // being written is subtracted per component: a total z of 90 with an orientation z of 30
    // writes a z rotation of 60.
    const Vector3 rotations = readLayerRotations(ctx, record.layer);
    const Vector3 orientation = readLayerValue(ctx, record.layer, kLayerStreamOrientation);
    if (move.useRotations)
        writeLayerRotations(ctx, record.layer, angles - orientation);
    else
        writeLayerValue(ctx, record.layer, kLayerStreamOrientation, angles - rotations);
    // The scale stream is multiplied by the factors directly; the scale inside the moved matrix is
    // not used.
    multiplyLayerScale(ctx, record.layer, move.scale);
    return 0;
}

int manipulateSelectedLayers(const HostBasicSuite& basic, int32_t pluginId, const LayerRecords& pivots, int pivotIndex,
                             const LayerMove& move) {
    if (pivotIndex >= pivots.count()) return -1;
    LayerSuiteHandler suites(basic);
    ArrangeContext ctx{suites, pluginId, {}};
    const LayerRecords records = collectForTool(basic, pluginId, ctx.frame);
    // Leaving before the undo group opens means an empty selection adds no group, and the mean
    // below never divides by zero.
    if (records.isEmpty()) return 0;
    UndoGroup group(suites, kManipulatorGroup);
    Matrix4 pivot;
    if (pivotIndex < 0) {
        // The pivot is fixed before any layer moves: layers at x 100 and 300 turn about 200. It
        // has no rotation, so the move follows the composition's axes.
        Vector3 mean;
        for (const LayerRecord& r : records) mean += r.transform.translate();
        pivot.makeTranslation(mean / records.count());
    } else {
        // A chosen record also gives its rotation, so the move runs along that layer's axes.
        const LayerRecord& chosen = pivots[pivotIndex];
        pivot = scaleMatrix(1.0 / chosen.pixelAspect, 1.0, 1.0) * chosen.transform.matrix();
    }
    for (const LayerRecord& r : records) manipulateLayer(ctx, r, pivot, move);
    return 0;
}

int resetLayerTransform(ArrangeContext& ctx, const LayerRecord& record, const LayerResetParts& parts) {
    if (parts.anchor)
        writeLayerValue(ctx, record.layer, kLayerStreamAnchor, Vector3{record.width / 2.0, record.height / 2.0, 0.0});
    // Dividing by 2.0 keeps half pixels: a 1921 by 1080 frame gives (960.5, 540, 0).
    if (parts.position)
        writeLayerValue(ctx, record.layer, kLayerStreamPosition,
                        Vector3{ctx.frame.width / 2.0, ctx.frame.height / 2.0, 0.0});
    // Both the rotations and the orientation turn the layer, so both are zeroed.
    if (parts.rotation) {
        writeLayerRotations(ctx, record.layer, Vector3{});
        writeLayerValue(ctx, record.layer, kLayerStreamOrientation, Vector3{});
    }
    if (parts.scale) writeLayerValue(ctx, record.layer, kLayerStreamScale, Vector3{100.0, 100.0, 100.0});
    return 0;
}

int resetSelectedLayers(const HostBasicSuite& basic, int32_t pluginId, const LayerResetParts& parts) {
    LayerSuiteHandler suites(basic);
    ArrangeContext ctx{suites, pluginId, {}};
    const LayerRecords records = collectForTool(basic, pluginId, ctx.frame);
    if (records.isEmpty()) return 0;
    UndoGroup group(suites, kManipulatorGroup);
    for (const LayerRecord& r : records) resetLayerTransform(ctx, r, parts);
    return 0;
}

int snapshotSelectedLayers(const HostBasicSuite& basic, int32_t pluginId, LayerSnapshots& snapshots) {
    LayerSuiteHandler suites(basic);
    UndoGroup group(suites, kManipulatorGroup);
    // Emptied first, so snapshots from an earlier selection do not remain.
    snapshots.setCount(0);
    CompositionFrame frame;
    collectForTool(basic, pluginId, frame, true, &snapshots);
    return 0;
}

int restoreLayerSnapshots(ArrangeContext& ctx, const LayerRecords& records, const LayerSnapshots& snapshots) {
    for (const LayerRecord& r : records) {
        const LayerSnapshot* found = nullptr;
        for (const LayerSnapshot& s : snapshots)
            if (s.layerId == r.layerId) {
                found = &s;
                break;
            }
        // A layer selected since the snapshot was taken has no match and is left as it is.
        if (found == nullptr) continue;
        writeLayerValue(ctx, r.layer, kLayerStreamAnchor, triple(found->anchor));
        writeLayerValue(ctx, r.layer, kLayerStreamPosition, triple(found->position));
        writeLayerRotations(ctx, r.layer, Vector3{found->rotationX, found->rotationY, found->rotationZ});
        writeLayerValue(ctx, r.layer, kLayerStreamOrientation, triple(found->orientation));
        writeLayerValue(ctx, r.layer, kLayerStreamScale, triple(found->scale));
    }
    return 0;
}

int restoreSelectedLayers(const HostBasicSuite& basic, int32_t pluginId, const LayerSnapshots& snapshots) {
    LayerSuiteHandler suites(basic);
    UndoGroup group(suites, kManipulatorGroup);
    ArrangeContext ctx{suites, pluginId, {}};
    const LayerRecords records = collectForTool(basic, pluginId, ctx.frame, true);
    if (records.isEmpty() || snapshots.isEmpty()) return 0;
    return restoreLayerSnapshots(ctx, LayerRecords(records), LayerSnapshots(snapshots));
}
