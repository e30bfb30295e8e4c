#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "panels/layers/NamedTrackMemo.h"
#include "toolkit/ovDragCtl.h"
#include "toolkit/ovDropTarget.h"

class AnimTrack;
class DAGNode;
class Object;
class ovEditField;
class ovMenu;
class ovPictureButton;
class ovTriPictureButton;
class RenderItemUnit;
class SceneMember;
class SceneX;
class TextBlock;
class VellLayerList;
class VellTrackManager;

// One row of a layer list. The same class stands for a scene object in the Object List (kind 1), for the object a
// timeline track animates (kind 2) and for a render-queue item (kind 3). A row keeps no switch state of its own:
// every switch mirrors a node flag, a track, text block or render item setting and is read again from the model
// by refreshFromModel. Rows form a tree, each owning its child rows; the list owns the top-level rows, numbers
// them in blocks of 16 command ids and routes their commands.
class VellLayer : public ovDragCtl, public ovDropTarget {
public:
    enum Kind { kObjectRow = 1, kTrackRow = 2, kRenderRow = 3 };
    // Command id offsets of the row's controls within its block.
    enum Control {
        kRowItself = 0,
        kNameField = 1,
        kExpand = 2,
        kVisibility = 3,
        kLock = 4,
        kTrackSolo = 5,
        kEditorVisibility = 6,
        kEditorSolo = 7,
        kSelectChildren = 8,
        kLink = 9,
        kAnimationMenu = 10,
        kRenderStatus = 11,
        kOutputLocation = 12,
        kTextBatch = 13,
    };
    static constexpr int kDragKind = 8;
    static constexpr int kRowHeight = 20;
    static constexpr int kSwitchSize = 20;
    static constexpr int kIndentStep = 12;
    // A row whose place in the tree is past what 16 ids per row can number below the list's own ids.
    static constexpr int kNoId = -1;
    static constexpr int kNeverNumbered = -2;
    // Where layout puts a row that takes no space.
    static constexpr int kHiddenPlace = -100000;
    static constexpr int idBlockSize() { return 16; }
    // What a row sends its list besides its controls' commands.
    enum RowValue {
        kPressedOutside = -100,
        kSwitchChanged = -102,
        kRenderItemDoubleClicked = -105,
        kRenderItemDeleteKey = -106,
        kArrowUp = -107,
        kArrowDown = -108,
        kDroppedBeside = 14,
        kDroppedInto = 15,
    };
    // The longest name the edit field takes.
    static constexpr int kLongestName = 64;

    VellLayer(const ovRect& rect, ovWindow* parent, const char* controlName, int idBase, int kind);
    ~VellLayer() override;

    const char* className() const override { return "VellLayer"; }
    int kind() const { return kind_; }

    // ---- binding
    // The row stands for the member (null: nothing); builds the link switch and the Animation Settings menu.
    void bindMember(SceneMember* member);
    // The bound member while it exists, else null.
    SceneMember* member() const;
    DAGNode* node() const;
    Object* object() const;
    // The row's name: the member's name, empty when none.
    const char* name() const;
    // The track named after the member ("<name>_AnimTrack"), else null.
    AnimTrack* trackOfMember() const;
    // The row was bound to a member that no longer exists.
    bool hasVanishedMember() const { return !member_.isEmpty() && member_.target() == nullptr; }
    void setRenderItem(RenderItemUnit* item);
    RenderItemUnit* renderItem() const { return renderItem_.get(); }
    void setItemLabel(const char* text) { itemLabel_ = text; }

    // ---- flags the list sets
    void setWarpTrack(bool on);
    bool isWarpTrack() const { return warpTrack_; }
    void setTrackHead(bool on) { trackHead_ = on; }
    bool isTrackHead() const { return trackHead_; }
    void setAcceptsWarpBelow(bool on) { acceptsWarpBelow_ = on; }
    bool acceptsWarpBelow() const { return acceptsWarpBelow_; }
    void setObjectTrack(bool on) { objectTrack_ = on; }
    bool isObjectTrack() const { return objectTrack_; }
    void setDraggable(bool on) { draggable_ = on; }
    bool isDraggable() const { return draggable_; }
    void setDepth(int depth) { depth_ = depth; }
    int depth() const { return depth_; }
    void setChildrenHidden(bool on);
    bool childrenHidden() const { return childrenHidden_; }
    bool isPartlySelected() const { return partlySelected_; }
    void setDropState(bool highlight, bool above, bool into);
    bool dropHighlight() const { return dropHighlight_; }
    bool dropAbove() const { return dropAbove_; }
    bool dropInto() const { return dropInto_; }
    // Whether the row's object, or an ancestor of it, is locked.
    bool isObjectLocked() const;

    // ---- switches: each setter sets the switch, then the model
    void setExpanded(bool on);
    bool isExpanded() const;
    void setVisibility(bool on);
    bool isVisible() const;
    void setLocked(bool on);
    bool isLocked() const;
    void setTrackSoloGhost(bool solo, bool ghost);
    bool isTrackSolo() const;
    bool isTrackGhost() const;
    void setEditorVisibility(bool on);
    bool isEditorVisible() const;
    void setEditorSolo(bool solo, bool ghost);
    bool isEditorSolo() const;
    bool isEditorGhost() const;
    // Applies the source row's state of one switch (control offsets 3 to 7) to this row.
    void copyToggleFrom(int control, const VellLayer& source);

    // ---- selection
    bool isSelected() const;
    void setRowSelected(bool on);
    void setSelected(bool on, bool syncScene);
    void deselectSubtree();
    bool isMemberSelected(bool recurse, bool* descendantSelected) const;
    bool isAnySelected() const;
    VellLayer* firstSelectedRow();
    // Rows selected and not partly selected, depth first; the current object's row goes to the front.
    void collectSelected(DynArray<VellLayer*>& rows, bool descendIntoSelected, const Object* currentObject);
    VellLayer* lastUnselectedChild();
    // The scene's selection becomes every descendant of the row's object.
    void selectAllChildren();
    // With an object bound: the selected objects are deleted as one undo step, their text blocks' fonts checked.
    void deleteSelectedObjects();
    void refreshSelectionFlags(bool recurse);

    // ---- tree
    int childCount() const { return children_.count(); }
    VellLayer* childAt(int index) const { return children_[index]; }
    DynArray<VellLayer*>& children() { return children_; }
    // Re-parents the child's object under this row's object; with an index (>= 0) the row goes in after it and
    // every child's object is re-parented again in row order, else it is appended.
    void addChild(VellLayer* row, int afterIndex = -1);
    void insertChildFirst(VellLayer* row);
    // Appends a row below this one and leaves the scene as it is: building the rows shows the scene, it does not
    // rearrange it.
    void appendChildRow(VellLayer* row);
    void removeChildAt(int index);
    bool removeDescendant(VellLayer* row);
    VellLayer* parentRowOf(VellLayer* row, int* index);
    bool findContainerOf(VellLayer* row, DynArray<VellLayer*>** array, int* index);
    bool containsRow(const VellLayer* row) const;
    VellLayer* rowAtIndex(int index, int& counter);
    VellLayer* rowAtVisibleIndex(int index, int& counter);
    int visibleIndexOf(const VellLayer* row, int& counter) const;
    int countRows(bool onlyExpanded) const;
    void collectSubtree(DynArray<VellLayer*>& rows);
    // Asks the cache ahead for the row's fields, for the walks that clear, bind or place every row of a list of
    // thousands, which otherwise wait on each row in turn.
    void prefetchFields() const;
    // The same for the member's name entry, which the row's fields point at: asked for once they are at hand.
    void prefetchMemberName() const;
    // How many rows ahead of the one at hand those walks ask for their fields: enough for the work on one row to
    // hide the wait for the next. Their members' names are asked for half as far ahead.
    static constexpr int kRowsFetchedAhead = 8;
    void collectDescendants(DynArray<VellLayer*>& rows);
    bool collectDescendantsOf(const VellLayer* row, DynArray<VellLayer*>& rows);
    void removeDescendantsFrom(DynArray<VellLayer*>& rows) const;
    bool containsName(const char* text) const;
    void hideSubtree();
    // The text block the object stands for or lies in; null when none.
    TextBlock* textBlockOf(bool* isTextNull) const;
    bool isTextGroupRow() const;
    // A text group row holding a row for every character object of its text block (or whose block has none).
    bool isCompleteTextGroup() const;
    // Removes rows without object and without children; a group null left childless goes to the array.
    bool pruneDeadChildren(DynArray<SceneMember*>& deadGroups);

    // ---- renaming in place
    // The edit field's text becomes the row's name (its track's with it for a track head); the field hides.
    void commitNameEdit();
    void rename(const char* text);
    bool isEditingName() const;
    // A move seen elsewhere ends the rename once the pointer has left this row (the field lies on the row).
    void commitNameEditIfPointerAway();
    // Opens the edit field over the name with the row's label.
    void beginNameEdit();

    // ---- the row order, written into the tracks after a reorder
    void applyOrderToTrack(VellLayer* parentRow, int& rowIndex, int& trackIndex, int& position,
                           VellTrackManager* tracks);

    // ---- display
    std::string label() const;
    // Places the row at (x, y) and advances y; a hidden row takes no space. With nextId the rows are numbered
    // from it as assignIds numbers them, in the same walk.
    void layout(int& x, int& y, int depth, int width, bool hidden, int* nextId = nullptr);
    // The same for a top-level row in a view of the height given, which the list reads once for all its rows.
    void layoutInView(int& x, int& y, int width, bool hidden, int viewHeight, int* nextId) {
        layoutWithin(x, y, 0, width, hidden, viewHeight, nextId);
    }
    void placeExpandSwitch();
    // Numbers the row and its controls from next, then its children; past the list's range the rows take no id.
    void assignIds(int& next);
    // Places the controls inside the row's rectangle.
    void setBounds(const ovRect& rect);
    void refreshFromModel();
    // Column counts of the geometry.
    int switchColumnCount() const;
    int rightColumnCount() const;
    int nameLeft() const;
    int nameRight() const;
    int expandLeft() const;
    // Appends the parent-choice items of the row's subtree; with members, the member each item stands for is
    // appended too, so that the items' ids index them in order.
    void appendParentMenuItems(ovMenu* menu, int depth, int& nextId, DynArray<SceneMember*>* members = nullptr);
    // One line per row of the subtree, indented five spaces a level.
    void dump(std::FILE* stream, int depth) const;

    // ---- reuse: a cleared list keeps its rows for the next rebuild instead of deleting them
    // Forgets the member, the child rows (which the caller keeps or deletes) and every flag the list sets; the
    // switches show what a new row's show, and a made row hides its window until it is laid out again.
    void clearForReuse();

    // ---- the native window and the sub-controls: made when the row is first laid out in view or a control of it
    // is asked for
    void realize();
    bool isRealized() const { return realized_; }
    ovPictureButton* expandSwitch() const;
    ovPictureButton* visibilitySwitch() const;
    ovPictureButton* lockSwitch() const;
    ovTriPictureButton* trackSoloSwitch() const;
    ovPictureButton* editorVisibilitySwitch() const;
    ovTriPictureButton* editorSoloSwitch() const;
    ovPictureButton* selectChildrenButton() const;
    ovPictureButton* linkSwitch() const;
    ovMenu* animationMenu() const;
    ovPictureButton* statusPicture(int status) const;
    ovEditField* editField() const;

    bool onPaint(ovEvent& event) override;
    // The row's switches tell the row; the row turns the switch and passes the change on to its list.
    bool onCommand(ovEvent& event) override;
    bool canDrag() override { return draggable_; }
    void* dragPayload() override { return this; }

    // Pointer and keys: selection by clicks, renaming by double click, Space twirls, arrows step.
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    void onMouseLeave(void* arg) override;
    bool onKeyDown(ovEvent& event) override;
    bool onKeyUp(ovEvent& event) override;

    // Rows dropped on this row: above, below or into it.
    bool dragEnter(ovDragCtl* source, ovEvent& event) override;
    void dragLeave(ovDragCtl* source, ovEvent& event) override;
    void dragOver(ovDragCtl* source, ovEvent& event, bool& showOutline) override;
    void drop(ovDragCtl* source, ovEvent& event) override;

private:
    void dumpInto(std::FILE* stream, int depth, std::string& line) const;
    VellLayer* realizedSelf() const;
    // The link switch and the Animation Settings menu as the bound member asks.
    void dressFromMember();
    void numberControls(int base);
    // The row's own switches read from the model (its children are left alone).
    void showOwnSwitchesFromModel();
    // The Animation Settings menu's choices read from the model, the defaults a member never chose written back.
    void showAnimationChoices();
    void showAnimationChoices(Object* bound);
    // The state a switch shows, read from the model, for a row whose controls are not made yet.
    int modelSwitchState(int control) const;
    // Layout of the subtree; the rows that come to lie within the view's height are made.
    void layoutWithin(int& x, int& y, int depth, int width, bool hidden, int viewHeight, int* nextId);
    // Numbers the row itself and its controls from next, and advances next past its block.
    void assignOwnId(int& next);
    // What the row's windows were last laid out from: a layout that finds the same places nothing again, since
    // placing a dozen native windows for every row in view after each refresh is most of a layout's work.
    struct Placement {
        ovRect rect;
        int depth = 0;
        int status = 0;
        bool warpTrack = false;
        bool childrenHidden = false;
        bool hasChildRows = false;
        bool hasObject = false;
        bool objectHasChildren = false;
        bool cluster = false;
        bool operator==(const Placement&) const = default;
    };
    Placement placementAt(const ovRect& rect) const;
    // Places a made row shown at rect unless it is already placed so.
    void placeShownAt(const ovRect& rect);
    // The next layout places the row's windows again.
    void forgetPlacement() { placed_.reset(); }
    // Reads the subtree again; true when the row or a row below it is selected.
    bool refreshSubtreeFromModel();
    void createObjectSwitches();
    void createRenderControls();
    void buildAnimationMenu(Object* object);
    void placeRightControls(int right);
    void showCurrentStatus();
    bool isCurrentObject(const Object* current) const;
    void passToList(int commandId, int value);
    VellLayerList* list() const;
    // The row's own click (command offset 0, value 0), by the modifier keys held.
    void selectByClick(const ovEvent& event);
    void chooseAnimationSetting(const ovEvent& event);
    void toggleLink();
    void endEditsOfList();
    bool isSelectedForPress() const;
    bool isPointerOverRow() const;
    // Whether a dragged row may land on this row at all; the drag-over rule then says where.
    bool acceptsDragOf(VellLayer* source) const;
    bool placeDrop(VellLayer* source, const ovEvent& event);

    // What a refresh reads of every row lies together at the front, so that a walk over thousands of rows
    // touches as little memory as it can.
    NameRef member_;
    int kind_;
    bool realized_ = false;
    int depth_ = 0;
    // The id block the last numbering gave the row: a numbering that gives the same leaves the row's windows,
    // which lie far from here in memory, untouched.
    int assignedBase_ = kNeverNumbered;
    bool childrenHidden_ = false;
    bool rowSelected_ = false;
    bool partlySelected_ = false;
    bool trackHead_ = false;
    bool warpTrack_ = false;
    bool acceptsWarpBelow_ = true;
    bool objectTrack_ = true;
    bool draggable_ = true;
    DynArray<VellLayer*> children_{0, 10};
    ovMenu* animationMenu_ = nullptr;
    ovEditField* editField_ = nullptr;
    bool dropHighlight_ = false;
    bool dropAbove_ = false;
    bool dropInto_ = false;
    bool pressHandled_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
    std::string itemLabel_;
    mutable NamedTrackMemo trackMemo_;
    std::unique_ptr<RenderItemUnit> renderItem_;
    ovPictureButton* expand_ = nullptr;
    ovPictureButton* visibility_ = nullptr;
    ovPictureButton* lock_ = nullptr;
    ovTriPictureButton* trackSolo_ = nullptr;
    ovPictureButton* editorVisibility_ = nullptr;
    ovTriPictureButton* editorSolo_ = nullptr;
    ovPictureButton* selectChildren_ = nullptr;
    ovPictureButton* link_ = nullptr;
    ovPictureButton* statusPictures_[6] = {};
    ovPictureButton* outputLocation_ = nullptr;
    ovPictureButton* textBatch_ = nullptr;
    std::optional<Placement> placed_;
    // The id block the controls were last numbered from; a layout that gives the same renumbers nothing.
    std::optional<int> numberedBase_;
};

// A new row with control name "VellLayer"; with a group name it also makes a null object of that name in the
// scene and binds the row to it.
VellLayer* createLayerRow(const ovRect& rect, ovWindow* parent, int idBase, const char* groupName, int kind,
                          SceneX* scene = nullptr);
// The scene object bound to a row, or null.
Object* objectOfLayerRow(const VellLayer* row);
