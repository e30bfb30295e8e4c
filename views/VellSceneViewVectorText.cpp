// VellSceneViewVector: the text blocks of dragged character outlines, and the outlines of the scene's selected
// objects as the edited selection.
#include "views/VellSceneViewVector.h"

#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

namespace {

// Moves and turns text block origins along with dragged character outlines, and turns the scene's
// selected objects into the list of edited profiles. Both public steps narrow scene members with
// asExtruded and reach a character's text through blockOf. The first remembers in blockAngles_ the
// angle a block has already been given; the second fills selectedProfiles_ and, when a capture is
// pending, the drag-start copies that match it by index.
constexpr int kClassExtruded = 2;

// The class code is checked before the downcast, so null, a member that is not an object and an
// object of another class give null.
ObjectX* asExtruded(SceneMember* member) {
    if (!member || member->memberKind() != kMemberObject) return nullptr;
    auto* object = static_cast<Object*>(member);
    return object->classCode() == kClassExtruded ? static_cast<ObjectX*>(object) : nullptr;
}

// The text block of a character object, or null.
TextBlock* blockOf(ObjectX* object) {
    SceneTextBlock* block = nullptr;
    return object && object->getGlyphTextBlock(&block) ? static_cast<TextBlock*>(block) : nullptr;
}

} // namespace

void VellSceneViewVector::moveObjectsWithOutline(const DynArray<NameRef>& objects, const Vector3& dragStart,
                                                 const Vector3& dragEnd, const Vector3& pivot, bool moving,
                                                 bool rotating) {
    SceneX* scene = context().currentScene();
    if (!scene || bevelMode()) return;
    const Vector3 d = dragEnd - dragStart;
    for (const NameRef& ref : objects) {
        ObjectX* object = asExtruded(static_cast<SceneMember*>(ref.target()));
        TextBlock* block = blockOf(object);
        // The block moves once, with its first character.
        if (!block || !scene->isSelected(object) || object->glyphCharIndex() != 0) continue;
        Vector3 origin(block->origin()[0], block->origin()[1], block->origin()[2]);
        Profile* outline = object->outlineProfile();
        if (rotating && outline && outline->inputProfile()) {
            Matrix4 turn;
            // Turns by the change since the last call, not by the whole angle: with 30 remembered
            // and the outline now at 45, the origin turns by 15 about the pivot.
            turn.makeEulerRotation(0, 0, outline->inputProfile()->rotAngle - blockAngle(block));
            origin = pivot + turn.transformPoint(origin - pivot);
            blockAngles_[block] = outline->inputProfile()->rotAngle;
        }
        // Added after the turn, so the drag distance itself is not rotated. It adds to the present
        // origin, so two calls with the same drag points move the block twice.
        if (moving) origin = origin + d;
        // The characters are placed from the origin: they move with it and keep their order and links.
        const double placed[3] = {origin.x, origin.y, origin.z};
        block->setOrigin(placed);
    }
}

double VellSceneViewVector::blockAngle(const TextBlock* block) const {
    // A block that has not been turned yet has no entry and counts as angle 0.
    const auto found = blockAngles_.find(block);
    return found == blockAngles_.end() ? 0.0 : found->second;
}

void VellSceneViewVector::selectOutlinesOfSelectedObjects() {
    if (bevelMode()) return;
    // Saved ahead of the scene and linked-text checks, so the copy is made even when the selection
    // then stays as it is.
    savedSelectedProfiles_ = selectedProfiles_;
    SceneX* scene = context().currentScene();
    if (!scene) return;
    bool linkedCharacter = false;
    for (int i = 0; i < scene->selectionCount() && !linkedCharacter; ++i) {
        TextBlock* block = blockOf(asExtruded(scene->selectionAt(i)));
        linkedCharacter = block && block->isLinked();
    }
    // Without a linked character selectedProfiles_ stays untouched, and a pending capture stays
    // pending for a later call.
    if (!linkedCharacter) return;
    selectedProfiles_.clear();
    for (int i = 0; i < scene->selectionCount(); ++i) {
        ObjectX* object = asExtruded(scene->selectionAt(i));
        if (!object) continue;
        TextBlock* block = blockOf(object);
        DAGNode* parent = block && block->isLinked() ? object->parent() : nullptr;
        if (!parent) {
            if (Profile* face = object->faceProfile()) selectedProfiles_.appendUnique(face);
            continue;
        }
        // A character of a linked text stands for every character of that text.
        for (int c = 0; c < parent->childCount(false); ++c) {
            ObjectX* sibling = asExtruded(parent->childAt(c));
            if (sibling && sibling->faceProfile()) selectedProfiles_.appendUnique(sibling->faceProfile());
        }
    }
    if (!captureBaseProfiles_) return;
    // The flag is cleared first, so one request gives one capture. The copies are appended in the
    // order of selectedProfiles_, because transformSelection pairs the two lists by index.
    captureBaseProfiles_ = false;
    dragStartProfiles_.clear();
    for (Profile* profile : selectedProfiles_) {
        InputProfile2 copy(*profile->inputProfile());
        copy.transform(baseProfilesMatrix_, false, false);
        dragStartProfiles_.append(copy);
    }
}
