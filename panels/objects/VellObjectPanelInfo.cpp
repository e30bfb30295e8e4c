// The Info pane (pivot, position, rotation, scale, hard shading and meshing) and the smoothness pane of the
// Object Controls panel: how they are built, loaded from an object and applied to the selected objects.
#include "panels/objects/VellObjectPanel.h"

#include "extrude/ObjectX.h"
#include "foundation/Transform.h"
#include "panels/objects/VellObjectPanelHost.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "text/TextBlock.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Each transform column owns four ids in a row for X, Y, Z and Reset; the pivot has 20 to 23.
// applyInfoCommand gets the axis by subtracting the first id, so the runs must stay unbroken.
constexpr int kHardShadingField = 19;
constexpr int kPivotX = 20;
constexpr int kPivotReset = 23;
constexpr int kPositionX = 24;
constexpr int kPositionReset = 27;
constexpr int kRotationX = 28;
constexpr int kRotationReset = 31;
constexpr int kScaleLock = 32;
constexpr int kScaleX = 33;
constexpr int kScaleReset = 36;
constexpr int kMeshing = 37;
constexpr int kDraftTileX = 38;
constexpr int kDraftTileY = 39;
// The edge ids directly follow their X and Y tile ids because buildInfoPanes reaches them as the
// third axis of a row.
constexpr int kDraftEdge = 40;
constexpr int kBestTileX = 41;
constexpr int kBestTileY = 42;
constexpr int kBestEdge = 43;
constexpr int kSmoothnessPreview = 44;
constexpr int kSmoothnessFinal = 45;

constexpr int kInfoHeightWithMeshing = 223;
// Larger than kInfoHeight by kHardShadingRow, 128 + 22 = 150, the space the extra row takes.
constexpr int kInfoHeightWithHardShading = 150;
constexpr int kInfoHeight = 128;
constexpr int kHardShadingRow = 22;
constexpr int kSmoothnessHeight = 57;
constexpr int kUnlockedPicture = 20642;
constexpr int kLockedPicture = 20641;

constexpr const char* kInfoTip = "Additional controls for the 3D objects";
constexpr const char* kInfoExtendedTip =
    "The Position, Rotation and Scale data\rdisplayed here is an object's coordinates\rin 3D space.  It is not "
    "data from the\rObject Drawing panel.\r\rMoving objects in the Object Drawing panel will\rnot change these "
    "coordinates. ";

double component(const Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

Vector3 withComponent(Vector3 v, int axis, double value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

// f is the downward shift of the pane's content, 0 or kHardShadingRow. With 22 the three fields
// lie at 44, 67 and 90, and the caller's Reset button at 111.
void addTransformColumn(ovTwirlyPane* pane, int x, int f, int firstId, const char* title, const char* tip, double value,
                        double step, double largeStep) {
    ovCaption* caption = pane->addCaption(x + (firstId == kPivotX ? 14 : 9), f + 5, title);
    caption->setToolTip(tip);
    const char* axes[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
        pane->addWideCapEd(x, f + 22 + 23 * axis, 9, firstId + axis, axes[axis], value, step, largeStep);
}

// A hard-shading angle as the field shows it.
void formatHardShading(Object* object, char* out, int size) {
    // A negative angle stands for no fixed angle. It shows as AUTO for a built-in primitive and as
    // FILE for a custom primitive or another kind of object.
    const double angle = object->hardShadingAngle();
    if (angle >= 0) {
        std::snprintf(out, size, "%g", angle);
        return;
    }
    auto* primitive = dynamic_cast<ObjectP*>(object);
    std::snprintf(out, size, "%s",
                  primitive != nullptr && primitive->primitiveType() != kPrimitiveCustom ? "AUTO" : "FILE");
}

// The pane takes the rectangle of its state again and tells the panel, which stacks the list anew.
void reapplyRectangle(ovTwirlyPane* pane) {
    if (pane->isOpen())
        pane->relayout(true);
    else
        pane->relayoutClosed(true);
}

} // namespace

void VellObjectPanel::buildInfoPanes(int list, const InfoPaneOptions& options) {
    const int height = options.meshing       ? kInfoHeightWithMeshing
                       : options.hardShading ? kInfoHeightWithHardShading
                                             : kInfoHeight;
    ovTwirlyPane* info = addPane(list, height, "Info", false);
    const int f = options.hardShading ? kHardShadingRow : 0;
    if (options.hardShading) {
        info->setTitleToolTip(kInfoTip);
        info->setToolTipDetail(kInfoExtendedTip);
        info->addCaption(142, 5, "Hard Shading Angle");
        ovEditField* angle = info->addEditField(240, 5, kHardShadingField, "40", 38);
        angle->setToolTip("Sets where surfaces\rappear smooth or with\ran edge");
        angle->setRange(0, 180);
    }
    addTransformColumn(info, 16, f, kPivotX, "Pivot", "The object's 3D center of rotation", 0, 10, 50);
    info->addButton(16, f + 89, kPivotReset, "Reset", false)
        ->setToolTip("Find the geometric center of the object or its children");
    addTransformColumn(info, 93, f, kPositionX, "Position", "The object's 3D location in space", 0, 10, 50);
    info->addButton(93, f + 89, kPositionReset, "Reset", false)->setToolTip("Reset position values to zero");
    addTransformColumn(info, 170, f, kRotationX, "Rotation", "The 3D direction an object is facing", 0, 10, 45);
    info->addButton(170, f + 89, kRotationReset, "Reset", false)->setToolTip("Reset rotation values to zero");
    addTransformColumn(info, 247, f, kScaleX, "Scale %", "The 3D scale of an object", 100, 1, 5);
    // The limits are percentages, so the factors run from 0.001 to 100. Zero stays out of the
    // range; the scale lock could form no ratio from it.
    for (int axis = 0; axis < 3; ++axis)
        if (auto* field = dynamic_cast<ovCapEd*>(info->findControl(kScaleX + axis))) field->setRange(0.1, 10000);
    ovPictureButton* lock = info->addPictureButton(296, f + 5, 11, 15, kScaleLock);
    lock->setNormalPicture(kUnlockedPicture);
    lock->setOnPicture(kLockedPicture);
    lock->setToolTip("Lock Scale");
    lock->setHelpText("When clicked the three scale values\rare locked at their current proportions.");
    // The lock state belongs to the panel, not to this button, so a newly built pane has to be
    // given it.
    if (scaleLocked_) lock->setOn();
    info->addButton(247, f + 89, kScaleReset, "Reset", false)->setToolTip("Reset scale values to 100%");
    if (options.meshing) {
        ovCheckbox* meshing = info->addCheckbox(12, f + 119, kMeshing, "Meshing", false);
        meshing->setToolTip("Subdivide surfaces into smaller polygons");
        meshing->setHelpText("Used to keep a warped object smooth.\r\rSmaller values create more polygons.\r\rSet the "
                             "Shading Mode to Wireframe to\rsee the meshing on an object.");
        info->addCaption(28, f + 138, "Preview")->setToolTip("Set the mesh size for interactive previews");
        info->addCaption(28, f + 160, "Final")->setToolTip("Set the mesh size for final rendering");
        const char* axes[3] = {"X", "Y", "Z"};
        const int columns[3] = {84, 163, 242};
        for (int row = 0; row < 2; ++row)
            for (int axis = 0; axis < 3; ++axis) {
                // The third column is labelled Z but carries the edge size: 38 + 2 is kDraftEdge
                // and 41 + 2 is kBestEdge.
                const int id = (row == 0 ? kDraftTileX : kBestTileX) + axis;
                ovCapEd* field = info->addCapEd(columns[axis], f + 138 + 22 * row, 9, id, axes[axis], 20, 1, 5);
                field->setRange(1, 100);
            }
    }
    if (options.restack) reapplyRectangle(info);
    if (!options.smoothness) return;
    ovTwirlyPane* smoothness = addPane(list, kSmoothnessHeight, options.smoothnessTitle, false);
    // Placed as if Info were open at its full height; reapplyRectangle below then makes the panel
    // stack the list by the real state of the panes.
    smoothness->moveToY(info->closedRect().top() + height + kPaneGap);
    smoothness->setTitleToolTip("Control how many short lines are\rused to make curved 3D objects");
    smoothness->setToolTipDetail("Higher values makes smoother curves.\r\rObject smoothing is not pixel "
                                 "smoothing.\rPixel smoothing is called Anti-aliasing\rand is controlled in the "
                                 "Output Panel.");
    ovSlider* preview = smoothness->addSlider(5, 5, kSmoothnessPreview, "Preview", {0, 100, 10, 0});
    preview->setToolTip("Set the smoothing for interactive previews");
    preview->setHelpText("Keeping this number low will\rcreate fewer polygons, which keeps\rthe interaction speed "
                         "fast.");
    ovSlider* final = smoothness->addSlider(170, 5, kSmoothnessFinal, "Final", {0, 100, 50, 0});
    final->setToolTip("Set the smoothing for final rendering");
    final->setHelpText("Only use a high value when the objects get close to\rthe camera. You don't need a high "
                       "value if objects are\rsmall or far away.\r\rChanges to this parameter won't be seen until "
                       "you\rrender a preview or render the final images.");
    reapplyRectangle(smoothness);
}

// A null object leaves the old values in place, and an object that is not an ObjectX leaves the
// meshing controls as they were.
void VellObjectPanel::refreshInfoPanes(Object* object) {
    if (object == nullptr) return;
    if (auto* field = dynamic_cast<ovEditField*>(findPageControl(kHardShadingField))) {
        char text[32];
        formatHardShading(object, text, sizeof text);
        field->setText(text);
    }
    refreshTransformFields(object);
    if (auto* extruded = dynamic_cast<ObjectX*>(object)) {
        setCheckState(kMeshing, extruded->meshingOn());
        double tiles[2] = {}, edge = 0;
        extruded->draftTileResolution(tiles, &edge);
        setFieldNumber(kDraftTileX, tiles[0]);
        setFieldNumber(kDraftTileY, tiles[1]);
        setFieldNumber(kDraftEdge, edge);
        // Reuses tiles and edge, so the draft values must already be in their fields by now.
        extruded->bestTileResolution(tiles, &edge);
        setFieldNumber(kBestTileX, tiles[0]);
        setFieldNumber(kBestTileY, tiles[1]);
        setFieldNumber(kBestEdge, edge);
    }
    setFieldNumber(kSmoothnessPreview, object->smoothnessPreview());
    setFieldNumber(kSmoothnessFinal, object->smoothnessRender());
}

// Kept apart from refreshInfoPanes so that refreshOpenTransformFields can update the placement
// without touching meshing and smoothness. A stored scale of 1.5 appears as 150.
void VellObjectPanel::refreshTransformFields(Object* object) {
    const Transform& placement = object->transform();
    for (int axis = 0; axis < 3; ++axis) {
        setFieldNumber(kPivotX + axis, component(placement.pivot(), axis));
        setFieldNumber(kPositionX + axis, component(placement.translate(), axis));
        setFieldNumber(kRotationX + axis, component(placement.rotate(), axis));
        setFieldNumber(kScaleX + axis, component(placement.scale(), axis) * 100);
    }
}

void VellObjectPanel::refreshOpenTransformFields(Object* object) {
    // The tests rely on their order: current_ has to be a real list before it indexes pages_, and
    // that list needs a pane before its first one is asked whether it is open.
    if (current_ == kNoPageList || pages_[current_].isEmpty() || !pages_[current_][0]->isOpen()) return;
    // The null object of a text block is represented by its first glyph object, whose numbers are
    // shown instead. With no block or no glyphs the fields keep what they show.
    if (isTextBlockNullObject(object)) {
        TextBlock* block = TextBlock::textBlockOfObject(object);
        DynArray<Object*> glyphs;
        if (block == nullptr || !block->appendGlyphObjects(glyphs) || glyphs.isEmpty()) return;
        object = glyphs[0];
    }
    refreshTransformFields(object);
}

// Applies one command to one object, reading the new value from the controls. The first switch
// handles hard shading and the transform, then the settings are pushed and the pose is edited, and
// the second switch handles meshing and smoothness.
void VellObjectPanel::applyInfoCommand(const ovEvent& event, Object* object, bool ancestorSelected) {
    const int id = event.commandId;
    // Two ranges are needed to leave out kScaleLock, 32, which lies between them.
    const bool transformCommand = (id >= kPivotX && id <= kRotationReset) || (id >= kScaleX && id <= kScaleReset);
    // An object below a selected ancestor is carried along by it, so applying the edit here too
    // would count it twice.
    if (transformCommand && ancestorSelected) return;
    Transform& placement = object->transform();
    bool poseEdit = transformCommand;
    switch (id) {
    case kHardShadingField: {
        auto* field = dynamic_cast<ovEditField*>(findPageControl(kHardShadingField));
        if (field == nullptr) return;
        char text[64] = {};
        field->getText(text, sizeof text);
        // atoi keeps the leading whole number, so 42.7 gives 42, and text without a number gives
        // 0. Zero and below are stored as -1, which formatHardShading shows as a word.
        const int angle = std::atoi(text);
        if (angle > 0 && std::strcmp(text, "FILE") != 0 && std::strcmp(text, "AUTO") != 0) {
            object->setHardShadingAngle(angle, true);
        } else {
            object->setHardShadingAngle(-1, true);
            field->setText("AUTO");
        }
        return;
    }
    case kPivotX:
    case kPivotX + 1:
    case kPivotX + 2: placement.setPivot(withComponent(placement.pivot(), id - kPivotX, fieldNumber(id))); break;
    case kPivotReset: {
        // The new pivot is computed from the object or its descendants, so the fields are read
        // back from the transform, where the other resets can write fixed numbers.
        if (object->childCount(false) > 0)
            object->centerPivotOnDescendants(false);
        else
            object->centerPivot(nullptr);
        for (int axis = 0; axis < 3; ++axis) setFieldNumber(kPivotX + axis, component(placement.pivot(), axis));
        break;
    }
    case kPositionX:
    case kPositionX + 1:
    case kPositionX + 2:
        placement.setTranslate(withComponent(placement.translate(), id - kPositionX, fieldNumber(id)));
        break;
    case kPositionReset:
        placement.setTranslate(Vector3(0, 0, 0));
        for (int axis = 0; axis < 3; ++axis) setFieldNumber(kPositionX + axis, 0);
        break;
    case kRotationX:
    case kRotationX + 1:
    case kRotationX + 2:
        placement.setRotate(withComponent(placement.rotate(), id - kRotationX, fieldNumber(id)));
        break;
    case kRotationReset:
        placement.setRotate(Vector3(0, 0, 0));
        for (int axis = 0; axis < 3; ++axis) setFieldNumber(kRotationX + axis, 0);
        break;
    case kScaleX:
    case kScaleX + 1:
    case kScaleX + 2: applyScaleCommand(event, object); break;
    case kScaleReset:
        placement.setScale(Vector3(1, 1, 1));
        for (int axis = 0; axis < 3; ++axis) setFieldNumber(kScaleX + axis, 100);
        break;
    default: poseEdit = false; break;
    }
    // Comes after the switch so that it sees the finished transform, and before the pose edit,
    // which also needs a track manager.
    if (transformCommand) object->pushSettings();
    if (poseEdit && host_->hasTrackManager()) host_->applyObjectPoseEdit();

    // Null for objects that are not extruded. The meshing cases test it and then do nothing, while
    // the smoothness cases work on the object itself.
    auto* extruded = dynamic_cast<ObjectX*>(object);
    switch (id) {
    case kMeshing:
        if (extruded != nullptr) extruded->setMeshingOn(checkState(kMeshing));
        break;
    case kDraftTileX:
    case kDraftTileY:
    case kBestTileX:
    case kBestTileY: {
        if (extruded == nullptr) break;
        // Enough to tell the rows apart, since just the four tile ids get here: 38 and 39 are
        // draft, 41 and 42 best.
        const bool draft = id <= kDraftTileY;
        double tiles[2] = {}, edge = 0;
        // The setters take both sizes at once, so the present pair is read and one entry replaced.
        // With 20 and 20 stored, 30 typed into the draft Y field sets 20 and 30.
        if (draft)
            extruded->draftTileResolution(tiles, &edge);
        else
            extruded->bestTileResolution(tiles, &edge);
        tiles[(id == kDraftTileX || id == kBestTileX) ? 0 : 1] = fieldNumber(id);
        if (draft)
            extruded->setDraftTileResolution(tiles[0], tiles[1]);
        else
            extruded->setBestTileResolution(tiles[0], tiles[1]);
        break;
    }
    case kDraftEdge:
        if (extruded != nullptr) extruded->setDraftEdgeMeshing(fieldNumber(id));
        break;
    case kBestEdge:
        if (extruded != nullptr) extruded->setBestEdgeMeshing(fieldNumber(id));
        break;
    case kSmoothnessPreview: object->setSmoothnessPreview(fieldNumber(id)); break;
    case kSmoothnessFinal: object->setSmoothnessRender(fieldNumber(id)); break;
    default: break;
    }
}

// Stops at the transform and the fields; applyInfoCommand pushes the settings and edits the pose
// afterwards.
void VellObjectPanel::applyScaleCommand(const ovEvent& event, Object* object) {
    Transform& placement = object->transform();
    const Vector3 current = placement.scale();
    // An event with a nonzero value takes the present scale as the reference, and one with 0 keeps
    // the earlier reference. Later steps are thus measured from the same start instead of
    // multiplying on top of each other.
    if (event.value != 0) scaleReference_ = current;
    const int axis = event.commandId - kScaleX;
    const double value = fieldNumber(event.commandId) * 0.01;
    Vector3 scale = withComponent(current, axis, value);
    if (scaleLocked_) {
        const double reference = component(scaleReference_, axis);
        // With a reference of (1, 2, 4) and 150 typed for X, the ratio is 1.5 and the scale
        // becomes (1.5, 3, 6). If 200 follows with the reference kept, the ratio is 2 and the
        // result (2, 4, 8). A zero reference would mean dividing by zero, so the ratio is 1 and
        // the other axes take their reference values.
        double ratio = reference == value || reference == 0 ? 1.0 : value / reference;
        // A reference that gives no usable ratio keeps the proportions it had.
        if (!std::isfinite(ratio)) ratio = 1.0;
        for (int other = 0; other < 3; ++other) {
            if (other == axis) continue;
            const double scaled = component(scaleReference_, other) * ratio;
            scale = withComponent(scale, other, scaled);
            // The two axes that were not typed are written back as percentages, or the panel would
            // go on showing their old scale.
            setFieldNumber(kScaleX + other, scaled * 100);
        }
    }
    placement.setScale(scale);
}
