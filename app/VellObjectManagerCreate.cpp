// VellObjectManager: the commands that put one new object into the scene, all through one protocol: an undo
// step, the track of the object selected first, an emptied selection, a unique name under the scene root, a
// place on a track, the new object selected and the panels refreshed.
#include "animation/VellTrackManager.h"
#include "app/ObjectSceneEdits.h"
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "app/VellPrefs.h"
#include "document/DefaultScene.h"
#include "document/UndoSteps.h"
#include "effects/FlagCluster.h"
#include "effects/FlagUnit.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "foundation/BusyCursor.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

#include <cstdio>

namespace {

constexpr SelectionOptions kNotifyAndResolve{.notify = true, .useTarget = true, .expand = true};
// Goes into the new object's first primitive value when the type is a sphere; the other primitive
// types get 0 there.
constexpr double kSphereSize = 50.0;
// The built-in shapes of a profile: a straight line and an ellipse.
constexpr int kLineShape = 2;
constexpr int kEllipseShape = 5;
constexpr int kVectorFaceSize = 100;
constexpr int kLatheFaceSize = 50;
constexpr int kLatheSectionWidth = 20;
constexpr int kLatheSectionHeight = 100;
constexpr double kLatheSectionOffset = 10.0;
constexpr int kBuildAxisY = 2;
// Change bits of a new object placed on a track: its warps, and a flag cluster's members.
constexpr uint32_t kPlacedChange = 32;
// Or-ed with the bit above for a flag, giving 32 | 1024 = 1056, while an extruded object is marked
// with 32 alone.
constexpr uint32_t kClusterMembersChange = 1024;

// The number at the end is a starting point: the name still goes through freeMemberName, so a
// scene that already has a "Null.1" gets another name.
const char* firstNameOf(int primitiveType) {
    switch (primitiveType) {
    case kPrimitiveNull: return "Null.1";
    case kPrimitiveGroupNull: return "Group.1";
    default: return "Primitive.1";
    }
}

// The part name made from the object's name ("%s-faceProfile"), free in the scene.
void partName(SceneX* scene, const char* objectName, const char* suffix, char (&out)[256]) {
    // The object name is cut at 200 bytes so that the suffix survives whole. The longest one used
    // here, "-perimProfile", has 13 characters, which makes 213 plus the terminator and fits the
    // 256 bytes.
    char base[256];
    std::snprintf(base, sizeof base, "%.200s%s", objectName, suffix);
    freeMemberName(scene, base, out);
}

// Falls back to 40 when there is no application or it has no preferences yet.
double preferredHardShadingAngle() {
    OrvalisApp* app = OrvalisApp::instance();
    return app != nullptr && app->prefs() != nullptr ? app->prefs()->settings().hardShadingAngle : 40.0;
}

template <class T>
T* constructed(T* made) {
    if (made == nullptr) throw nullptr;
    return made;
}

} // namespace

// The order matters. The track and its carrier are read while the old selection still stands, and
// the undo step begins before the selection is emptied, so it starts from the scene as the user
// left it.
VellObjectManager::CreationStart VellObjectManager::beginCreation(SceneX* target, bool recordUndo, bool newTrack) {
    CreationStart start;
    start.scene = target != nullptr ? target : scene();
    if (VellTrackManager* tracks = trackManager()) {
        SceneMember* carrier = nullptr;
        // Without a track manager the index stays -1 and the carrier null, which placeOnTrack
        // takes as a request for a new track.
        tracks->currentTrackControl(&start.trackIndex, &carrier, false, true);
        start.carrier = dynamic_cast<Object*>(carrier);
    }
    // With a current track 3 and newTrack false the step is told that no track will be made; an
    // index of -1 or newTrack true announces a possible one.
    if (recordUndo) beginCreationStep(start.scene, newTrack || start.trackIndex < 0);
    start.undoRecorded = recordUndo;
    BusyCursor busy(true, false);
    start.scene->clearSelection(true);
    clearCurrent();
    return start;
}

void VellObjectManager::beginCreationStep(SceneX* target, bool mayMakeTrack) {
    if (creationUndo_ == CreationUndo::WholeScene)
        recordSelectionUndo(target, true);
    else
        beginCreationUndo(target, mayMakeTrack);
}

// A whole-scene snapshot is complete once it is taken, so there is nothing to finish. The undo
// kind must stay the same between begin and finish, or a step would be left open or closed without
// having begun.
void VellObjectManager::finishCreationStep(SceneX* target) {
    if (creationUndo_ == CreationUndo::Changes) finishCreationUndo(target);
}

// Does nothing when the creation ran without recordUndo, because the step then belongs to the
// caller.
void VellObjectManager::finishCreation(const CreationStart& start) {
    if (start.undoRecorded) finishCreationStep(start.scene);
}

// Expects the object to be parented and its parts in place. A null or other primitive takes part
// in the track and selection steps but gets no shading angle and no change mark.
void VellObjectManager::placeOnTrack(const CreationStart& start, Object* object, bool newTrack, bool isFlag,
                                     bool checkTracks) {
    const bool shaded = isFlag || object->classCode() == 2;
    if (shaded) object->setHardShadingAngle(preferredHardShadingAngle(), true);
    int target = start.trackIndex;
    Object* carrier = start.carrier;
    if (VellTrackManager* tracks = trackManager()) {
        // The new object and a flag's members; the empty track made below brings a node of its own, which is not
        // one of the new objects.
        DynArray<SceneMember*> placed;
        placed.append(object);
        if (isFlag) {
            DynArray<DAGNode*> members;
            object->collectDescendants(members, true);
            for (DAGNode* member : members) placed.append(member);
        }
        // Remembered before target is overwritten with the index of the added track.
        const bool madeTrack = target < 0 || newTrack;
        if (madeTrack) {
            target = addEmptyObjectTrack(*tracks);
            // The new track has no node yet to carry it.
            if (isFlag) carrier = nullptr;
        }
        // Example: with index -1 and newTrack false, a track is added, say as 4, and the object is
        // moved to 4. With index 2 and newTrack false it joins track 2 under the carrier. With
        // newTrack true, or when still no index is available, createTracksForObjects does the
        // placing.
        if (target < 0 || newTrack)
            tracks->createTracksForObjects(placed, false);
        else
            tracks->moveObjectsToTrack(target, placed, carrier, true, isFlag);
    }
    if (shaded) object->markChanged(isFlag ? kPlacedChange | kClusterMembersChange : kPlacedChange);
    start.scene->clearSelection(true);
    start.scene->addToSelection(object, kNotifyAndResolve);
    // Class code 2 marks an extruded object, which is what permits the static_cast. The first
    // shape of its outline starts out selected, provided there is an outline with at least one
    // shape.
    if (object->classCode() == 2) {
        Profile* outline = static_cast<ObjectX*>(object)->outlineProfile();
        InputProfile2* input = outline != nullptr ? outline->inputProfile() : nullptr;
        if (input != nullptr && input->shapeCount() > 0) input->shapes[0].shapeSelected = 1;
    }
    // These calls work from the scene's selection, so the new object has to be selected before
    // them.
    refreshAfterObjectChange(checkTracks);
    finishObjectCreation(false, false);
    syncSelection(false);
}

// The geometry and source object arguments are ignored.
int VellObjectManager::createBasicObject(SceneX* target, bool addToTrack, int primitiveType, bool newTrack,
                                         bool recordUndo, void*, Object*, Object** outObject) {
    const CreationStart start = beginCreation(target, recordUndo, newTrack);
    char name[256];
    freeMemberName(start.scene, firstNameOf(primitiveType), name);
    ObjectP* made = constructed(new ObjectP(start.scene, name));
    made->setPrimitiveType(primitiveType);
    made->setPrimVal1(primitiveType == kPrimitiveSphere ? kSphereSize : 0.0);
    made->setOrigName("");
    made->setSourceFile("");
    made->setParentByName(start.scene->root()->name());
    // The last argument turns off the removal of empty rows and tracks when the new object is a
    // null.
    if (addToTrack) placeOnTrack(start, made, newTrack, false, !made->isNull());
    finishCreation(start);
    if (outObject != nullptr) *outObject = made;
    return kDone;
}

int VellObjectManager::createNull(SceneX* target, bool addToTrack, bool newTrack, bool recordUndo) {
    return createBasicObject(target, addToTrack, kPrimitiveNull, newTrack, recordUndo, nullptr, nullptr, nullptr);
}

int VellObjectManager::createGroupNull(SceneX* target, bool addToTrack, bool newTrack, bool recordUndo) {
    return createBasicObject(target, addToTrack, kPrimitiveGroupNull, newTrack, recordUndo, nullptr, nullptr, nullptr);
}

// Takes no recordUndo argument: an undo step is recorded in all cases. The one size sets both
// width and height.
int VellObjectManager::createFlagObject(SceneX* target, bool addToTrack, bool newTrack, double size,
                                        FlagUnit* flagUnit) {
    const CreationStart start = beginCreation(target, true, newTrack);
    char name[256];
    freeMemberName(start.scene, "Flag.1", name);
    FlagCluster* made = constructed(new FlagCluster(start.scene, name, flagUnit));
    made->unit().Width = size;
    made->unit().Height = size;
    made->setParentByName(start.scene->root()->name());
    if (addToTrack) placeOnTrack(start, made, newTrack, true, true);
    finishCreation(start);
    return kDone;
}

// Parts are attached by name, so each must exist in the scene before the object or style refers to
// it. A lathe's face is a 50 by 50 ellipse whatever defaultShape says; a vector object gets a 100
// by 100 one with defaultShape and otherwise keeps the profile as constructed.
void VellObjectManager::makeVectorOrLatheParts(ObjectX* object, bool lathe, bool defaultShape) {
    SceneX* current = scene();
    char faceName[256], styleName[256];
    partName(current, object->name(), "-faceProfile", faceName);
    auto* face = constructed(new ProfileI(current, faceName));
    if (lathe)
        face->setShape(kEllipseShape, kLatheFaceSize, kLatheFaceSize);
    else if (defaultShape)
        face->setShape(kEllipseShape, kVectorFaceSize, kVectorFaceSize);
    object->setFaceByName(face->name());
    partName(current, object->name(), "-style", styleName);
    auto* defaults = dynamic_cast<ObjectXStyle*>(current->findObjectStyle(kDefaultStyleName));
    auto* style = constructed(new ObjectXStyle(current, styleName, defaults));
    object->setStyleByName(style->name());
    if (!lathe) return;
    object->setStyleKind(ObjectXStyle::kLong);
    style->setBuildAxis(kBuildAxisY);
    // Without the default shape a lathe gets its style and build axis but no section from here.
    if (!defaultShape) return;
    char sectionName[256];
    partName(current, object->name(), "-perimProfile", sectionName);
    auto* section = constructed(new ProfileI(current, sectionName));
    section->setShape(kLineShape, kLatheSectionWidth, kLatheSectionHeight);
    if (InputProfile2* outline = section->inputProfile()) {
        outline->mirror = 1;
        outline->translate(kLatheSectionOffset, 0);
    }
    // Comes after the mirror flag and the shift by 10, so that the refresh works on the edited
    // outline.
    section->refreshInputProfile();
    style->setPerimProfileByName(section->name());
}

ObjectX* VellObjectManager::createVectorOrLatheObject(bool lathe, SceneX* target, bool addToTrack, Object*,
                                                      bool defaultShape, bool newTrack, bool recordUndo) {
    const CreationStart start = beginCreation(target, recordUndo, newTrack);
    char name[256];
    freeMemberName(start.scene, lathe ? "Lathe Object.1" : "Vector Object.1", name);
    ObjectX* made = constructed(new ObjectX(start.scene, name));
    makeVectorOrLatheParts(made, lathe, defaultShape);
    made->setParentByName(start.scene->root()->name());
    // Leaves the object selected even when addToTrack is false; placeOnTrack otherwise clears the
    // selection and selects it again.
    start.scene->selectOnly(made, true);
    if (addToTrack) placeOnTrack(start, made, newTrack, false, true);
    finishCreation(start);
    return made;
}

// Holds the undo step itself and passes recordUndo as false, so the creation inside does not begin
// a second one. The last argument is ignored.
ObjectX* VellObjectManager::createVectorObjectCommand(bool defaultShape, bool lathe, int) {
    SceneX* current = scene();
    beginCreationStep(current);
    ObjectX* made = createVectorOrLatheObject(lathe, nullptr, true, nullptr, defaultShape, false, false);
    finishCreationStep(current);
    return made;
}
