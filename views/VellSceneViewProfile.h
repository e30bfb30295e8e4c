// The bevel canvas of the Object Drawing panel: a small vector canvas inside the outline canvas that shows the
// two bevel cross-sections of the first selected extruded object's style side by side. It never edits the
// style's bevels directly: it edits two temporary profiles placed on its canvas and copies them back after each
// edit. A bevel that comes from a library is locked; the canvas offers an editable copy under a new name and
// keeps that copy in the user-drawn bevel library. Its edges can be dragged to move and resize it inside the
// outline canvas, the backquote key makes it fill the outline canvas, and materials dragged onto a bevel colour
// the part under the pointer.
#pragma once

#include <functional>
#include <string>

#include "foundation/Matrix4.h"
#include "views/ProfileViewState.h"
#include "views/VellSceneViewVector.h"

class ObjectX;
class ObjectXStyle;

// What the bevel canvas asks of the application around it; each hook may be empty.
struct BevelViewHooks {
    // The user-drawn bevel library and its file (0 when saved).
    std::function<SceneX*()> userBevels;
    std::function<int()> saveUserBevels;
    // The Object Controls panel rebuilds its bevel menus.
    std::function<void()> refreshBevelMenus;
    // The 3D Preview, Object Drawing and Object List panels hear that the bevels changed.
    std::function<void()> bevelsChanged;
    // Where a duplicated path lands relative to its original (the preferences' paste offset); none when empty.
    std::function<Point2D()> pasteOffset;
    // The Material Docks slots (0 to 5): the slot holding a dragged swatch's material (-1 in none), the first empty
    // slot (-1 when all are filled), and filling and emptying a slot.
    std::function<int(const SwatchDragPayload& swatch)> dockSlotOf;
    std::function<int()> firstEmptyDockSlot;
    std::function<void(int slot, const SwatchDragPayload& swatch)> fillDockSlot;
    std::function<void(int slot)> emptyDockSlot;
    // The style setting of the dropped row and kind goes to every selected extruded object.
    std::function<void(ObjectXStyle* style, int row, int kind)> applyStyleSetting;
};

class VellSceneViewProfile : public VellSceneViewVector {
public:
    static constexpr const char* kTempPerimName = "__OrvTempPerimProfile";
    static constexpr const char* kTempHoleName = "__OrvTempHoleProfile";
    static constexpr int kBackquote = 96;
    static constexpr int kBackspace = 8;
    static constexpr int kCornerCursor = 766;
    static constexpr int kEdgeCursor = 362;
    static constexpr int kDockSlots = 6;
    static constexpr int kFirstDockButton = 10807;
    // How far the two bevels stand from the canvas's middle.
    static constexpr double kBevelOffset = 20.0;

    VellSceneViewProfile(const SceneViewContext& context, const ovRect& bounds, ovWindow* parent, int controlId,
                         const char* cameraName);
    ~VellSceneViewProfile() override;

    void setBevelHooks(const BevelViewHooks& hooks) { bevelHooks_ = hooks; }
    bool bevelMode() const override { return true; }

    // The temporary bevels follow the first selected visible extruded object; without force only when it changed.
    void syncTempProfiles(bool force);
    // The temporary bevels back into the style, when changed or forced. Always true.
    bool commitTempProfiles(bool force);
    bool wouldEditLockedBevel();
    void resyncAndRefresh();
    void frameBevel(bool selectedOnly, const DynArray<Vector3>* points);
    bool isEditingHole() const;
    bool isEditingPerimOnly() const;
    bool canAcceptDrop() const { return false; }
    double normalInsetLeft() const { return maximised_ ? savedInsets_[0] : insetLeft(); }
    double normalInsetRight() const { return maximised_ ? savedInsets_[1] : insetRight(); }
    double normalInsetTop() const { return maximised_ ? savedInsets_[2] : insetTop(); }
    double normalInsetBottom() const { return maximised_ ? savedInsets_[3] : insetBottom(); }
    // Asked before a press edits: false when the press must not edit (a locked bevel was copied or left alone).
    bool offerCopyOfLockedBevel(const ovEvent& event);
    // Library bevels, sequences, glyph outlines and built-in bevels are not edited in place.
    static bool isLockedBevel(Profile* profile);
    void toggleMaximised();
    bool maximised() const { return maximised_; }

    ObjectX* currentObject() const;
    // The temporary bevels, looked up in the current scene by name: a scene that closed took them along.
    Profile* tempPerim() const { return tempProfile(kTempPerimName); }
    Profile* tempHole() const { return tempProfile(kTempHoleName); }
    ProfileViewState& profileState() { return profileState_; }
    int dropState() const { return dropState_; }
    int dropSlot() const { return dropSlot_; }
    int borrowedDockSlot() const { return borrowedDockSlot_; }
    // The cursor the edges ask for: kCornerCursor, kEdgeCursor, or 0 for the tool's.
    int gripCursor() const { return gripCursor_; }

    // The Edit commands work on paths of the bevels at every level (VellSceneViewProfileEdits.cpp); each edit is
    // one undo step of the style's bevels.
    bool copy() override;
    bool cut() override;
    // Copy, then paste moved by the paste offset.
    bool duplicate() override;
    // The clipboard's paths go into the perim bevel, moved by the paste offset when `offset` (duplicate).
    void paste(bool offset) override;
    void recordUndoForSelection() override;
    void setObjects(const DynArray<AString>& names, bool fit) override;
    void refreshSelection(bool commit) override;
    void setSplitBevelDisplay(bool on) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    bool dragEnter(ovDragCtl* source, ovEvent& event) override;
    void dragLeave(ovDragCtl* source, ovEvent& event) override;
    void dragOver(ovDragCtl* source, ovEvent& event, bool& showOutline) override;
    void drop(ovDragCtl* source, ovEvent& event) override;

private:
    struct Grip {
        bool active = false;
        bool corner = false;
        int cornerIndex = -1;
        ovPoint press;
        ovRect start;
    };

    Profile* tempProfile(const char* name) const;
    void releaseTempProfiles();
    Profile* makeTempCopy(Profile* source, const char* name, const Matrix4& matrix);
    InputProfile2 mappedBack(Profile* copy, const Matrix4& inverse) const;
    void copyIntoStyleProfile(Profile* copy, const Matrix4& inverse, Profile* target);
    void refreshCopyFrom(Profile* copy, const Matrix4& matrix, Profile* other, const Matrix4& otherInverse);
    bool perimChanged() const;
    bool holeChanged() const;
    bool proposeBevelName(Profile* locked, char* name);
    bool nameIsTaken(SceneX* scene, const char* name) const;
    // The name (a 256-byte buffer) changed to a variant held neither by the scene nor by the user's library.
    void makeFreeName(SceneX* scene, char* name);
    void afterBevelEdit();
    // One undo step of the shown bevels of the style and the object's face.
    void recordBevelStep();
    // Cut's and the Delete key's deletion: the selected points go, as one undo step.
    void deleteSelectedBevelPoints(bool keepJoined);
    int gripAt(const ovPoint& point, int* cornerIndex) const;
    void followGrip(const ovPoint& mouse);
    void relayoutParent();
    // Shows the grip's cursor, or the tool's again for 0.
    void showGripCursor(int cursor);
    int dockSlotForDrag(ovDragCtl* source);

    BevelViewHooks bevelHooks_;
    ProfileViewState profileState_;
    // The current object by name: a view outlives the scenes it shows.
    std::string currentName_;
    Matrix4 perimMatrix_, perimInverse_, holeMatrix_, holeInverse_;
    int dropState_ = 0;
    int dropSlot_ = -1;
    int borrowedDockSlot_ = -1;
    bool maximised_ = false;
    double savedInsets_[4] = {0.65, 1.0, 0.65, 1.0};
    Grip grip_;
    int gripCursor_ = 0;
};
