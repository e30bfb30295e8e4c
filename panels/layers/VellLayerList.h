#pragma once

#include <string>

#include "foundation/DynArray.h"
#include "toolkit/ovDragCtl.h"
#include "toolkit/ovDropTarget.h"

class DAGNode;
class Object;
class ovPictureButton;
class ovScrollbar;
class SceneMember;
class SceneX;
class SceneTextBlock;
class VellLayer;
class VellLayerListHost;
class VellTrackManager;

// The layer rows' metrics: width 100, height 20, indent 12.
void layerRowMetrics(int* width, int* height, int* indent);
// The number of ancestors of a node below the scene root (0 for a node directly under the root).
int nestingDepth(DAGNode* node);
// Scans the scene's selection for a glyph of a text block whose parent and grandparent are not both selected
// (with requireParentUnselected, whose parent is unselected); the block of every glyph examined is written out.
bool findSelectedGlyph(SceneX* scene, bool requireParentUnselected, SceneTextBlock** textBlock);

// The window the rows live in, below the list's scroll bar and above its button bar. It hands the rows'
// commands to the list and tells it of clicks and drops on the empty space below the rows.
class VellLayerHolder : public ovDragCtl, public ovDropTarget {
public:
    static constexpr int kClickedEmptySpace = -100;
    static constexpr int kDroppedOnEmptySpace = -104;

    VellLayerHolder(const ovRect& rect, ovWindow* parent, int id);
    const char* className() const override { return "VellLayerHolder"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent&) override { return false; }
    // The pointer over the empty space ends a rename in place.
    bool onMouseMove(ovEvent&) override;
    // Only rows are taken; rows dropped on the empty space tell the list.
    bool dragEnter(ovDragCtl* source, ovEvent& event) override;
    void dragLeave(ovDragCtl* source, ovEvent& event) override;
    void dragOver(ovDragCtl* source, ovEvent& event, bool& showOutline) override;
    void drop(ovDragCtl* source, ovEvent& event) override;
    // The row whose command is under way, so that the list can tell a command of a row from a stale id.
    void setSender(VellLayer* row) { sender_ = row; }
    VellLayer* sender() const { return sender_; }

private:
    VellLayer* sender_ = nullptr;
};

// The conversion of the selected Vector and Lathe objects through the host, as the list's Convert button does.
void convertSelectionCommand(VellLayerListHost* host);

// The scrolling, hierarchical list of layer rows that three panels share: the Object List (mode 1, list id 3),
// the timeline's multi-track control (mode 2, id 10028, no scroll bar or buttons, scrolled by its owner) and the
// render queue (mode 3, id 2). It owns the top-level rows (each row owns its children), lays them out in 20-pixel
// slots, numbers them in pre-order in blocks of 16 command ids, keeps the button bar and interprets every command
// of its buttons, rows and holder. It tells its owner of changes by a command with its id and a value: 0 the
// selection changed, 1 the hierarchy or order changed, 2 a row was expanded or collapsed.
class VellLayerList : public ovControl {
public:
    enum Mode { kObjectList = 1, kTimeline = 2, kRenderQueue = 3 };
    enum Notification { kSelectionChanged = 0, kOrderChanged = 1, kExpansionChanged = 2 };
    static constexpr int kScrollBarId = 1000000;
    static constexpr int kHolderId = 1000016;
    static constexpr int kCreateLathe = 1000003, kCreateNull = 1000004, kCreatePrimitive = 1000005,
                         kCreateText = 1000006, kOpenIllustrator = 1000008, kImportModel = 1000009,
                         kAddProjectFromDisk = 1000010, kAddCurrentProject = 1000011, kDelete = 1000012,
                         kGroup = 1000013, kUngroup = 1000014, kConvert = 1000015;
    static constexpr int kScrollBarWidth = 16;
    static constexpr int kButtonBarHeight = 22;

    VellLayerList(const ovRect& rect, ovWindow* parent, int id, int mode, bool withScrollBar);
    ~VellLayerList() override;

    const char* className() const override { return "VellLayerList"; }
    int mode() const { return mode_; }
    // Not owned; null leaves the buttons without effect.
    void setHost(VellLayerListHost* host) { host_ = host; }
    VellLayerListHost* host() const { return host_; }
    Object* currentObject() const;

    // ---- geometry
    void setBounds(const ovRect& rect);
    void setTopRow(int row);
    // The first shown row: the scroll bar's position, or the stored top row of a list without one.
    int topRow() const;
    void updateScrollBar();
    void layoutRows();
    void refreshAllRows();
    void commitNameEdits();
    // The renames in place of rows the pointer has left end.
    void commitNameEditsAwayFromPointer();

    // ---- building the tree
    void removeAllRows();
    VellLayer* createRow(int kind);
    void appendRow(VellLayer* row);
    void removeRowAt(int index);
    void addTrackRows(SceneMember* node, const DynArray<SceneMember*>& members, bool trackHead, bool warpTrack,
                      bool acceptsWarpBelow, bool objectTrack, int kind);
    void renumberRows();
    // Rows added by addTrackRows while a batch is open are read from the model as each track's are added, and
    // numbered and laid out once, when the last batch closes, instead of the whole list again after every track.
    class RowBatch {
    public:
        explicit RowBatch(VellLayerList& list) : list_(list) { ++list_.openBatches_; }
        ~RowBatch();
        RowBatch(const RowBatch&) = delete;
        RowBatch& operator=(const RowBatch&) = delete;

    private:
        VellLayerList& list_;
    };

    // ---- queries; null or -1 when nothing matches
    void collectAllRows(DynArray<VellLayer*>& rows) const;
    int countRows(bool visibleOnly) const;
    VellLayer* topRowAt(int index) const;
    VellLayer* rowAtIndex(int n) const;
    VellLayer* rowAtVisibleIndex(int n) const;
    int visibleIndexOf(const VellLayer* row) const;
    int indexOfRow(const VellLayer* row) const;
    VellLayer* findRowOfMember(const SceneMember* member) const;
    bool hasTopRowForMember(const SceneMember* member) const;
    VellLayer* firstSelectedRow() const;
    VellLayer* parentRowOf(VellLayer* row, int* index) const;
    bool findContainerOf(VellLayer* row, DynArray<VellLayer*>** array, int* index);
    void collectDescendantsOf(VellLayer* row, DynArray<VellLayer*>& rows) const;
    void deselectAllRows();
    // Whether the top-level row takes no space: an Object List row whose member has a warp track.
    bool isWarpHidden(const VellLayer* row) const;
    // The first top-level row that is selected or has a row selected in the scene below it.
    VellLayer* firstTopRowWithSelection() const;
    // Whether any row's member is named so; a row bound to nothing compares its label.
    bool anyRowNamed(const char* text) const;
    // The rows' own flags only, the scene untouched: the top-level row at the index alone is selected; an invalid
    // index changes nothing.
    void selectOnlyTopRow(int index);
    // Whether the top-level row at the index is selected in the scene; false for an invalid index.
    bool isTopRowSelected(int index) const;
    // Drops from the list every row that lies below another row of it: the outermost rows stay.
    static void removeNestedRows(DynArray<VellLayer*>& rows);

    // ---- diagnosis
    static constexpr int kDumpViewerWidth = 600;
    static constexpr int kDumpViewerHeight = 1000;
    // The row tree, one line a row, written to a private scratch file that the host shows as "Layer List Dump"
    // and that is removed afterwards. A file that cannot be made shows nothing and says nothing.
    void dumpToFile();

    // ---- hierarchy editing: moving the selected rows, Group, Ungroup, pruning and the tracks' order
    // Refusal codes of a drop; each has its message (dropRefusalMessage).
    enum DropRefusal {
        kDropAllowed = 0,
        kTargetSelected = 1,
        kLockedRows = 2,
        kPartOfTextBlock = 4,
        kIntoTextGroup = 5,
        kInfiniteLoop = 8,
        kWarpTracksHere = 9,
        kBetweenWarpTracks = 10,
        kOnlyBesideTracks = 11,
    };
    static const char* dropRefusalMessage(int code);
    // The selected rows, depth first; the current object's row first; the warp tracks right below a dragged
    // track follow it. With withDescendants the rows below a taken row are looked at too.
    void collectDraggedRows(DynArray<VellLayer*>& rows, bool withDescendants) const;
    // A drop onto one of the dragged rows moves to the nearest row that is not dragged (target null: none).
    void adjustDropTarget(VellLayer*& target, bool& above, bool into) const;
    int validateDrop(const DynArray<VellLayer*>& dragged, VellLayer* target, bool above, bool into) const;
    void detachRows(const DynArray<VellLayer*>& rows);
    void insertRows(const DynArray<VellLayer*>& rows, VellLayer* target, bool above, bool into);
    // The whole drop of the selected rows onto the target; with makeGroup (Ctrl) they go into a new Null.
    void dropSelectedRows(VellLayer* target, bool above, bool into, bool makeGroup);
    std::string uniqueMemberName(const char* base) const;
    // The Group command: a Group-Null over the selected rows at the centre of their box; null when refused.
    Object* groupSelectedRows();
    Object* groupSelection();
    // The Ungroup command: the selected rows go up one level; Group-Nulls left empty are deleted.
    void ungroupSelectedRows();
    void ungroupSelection(bool recordUndo);
    // Rows whose members were deleted go, and Group-Nulls left without rows are deleted; true when any changed.
    bool pruneDeadRows();
    // The rows' order and nesting become the tracks' and the scene's.
    void applyRowOrderToTracks();
    // Every row of the tree, in pre-order, that is bound to the member: rows taken out of the tree are not.
    bool isInTree(const VellLayer* row) const;

    // ---- parts, for the owner and the tests
    ovScrollbar* scrollBar() const { return scrollBar_; }
    VellLayerHolder* holder() const { return holder_; }
    ovPictureButton* buttonWithId(int id) const;
    int buttonCount() const;

    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return false; }
    bool onMouseUp(ovEvent&) override { return false; }
    bool onMouseMove(ovEvent&) override { return false; }
    void onMouseEnter(void* arg) override;
    void onMouseLeave(void* arg) override;
    bool onWheel(float dx, float dy) override;

private:
    void createButtons();
    void updateScrollBarFor(int shownRows);
    void placeChildren(int w, int h);
    bool onListCommand(const ovEvent& event, bool ctrl);
    bool onRowCommand(const ovEvent& event, bool ctrl, bool shift);
    void deleteSelection(int value);
    void deleteSelectedMembers();
    void onHolderNotification(int value);
    void stepToNeighbour(VellLayer* row, int value, bool shift);
    void passSwitchToSelectedRows(VellLayer* row, int control);
    void takeSwitchUndo(int commandId);
    void tellOwner(int value);
    void layoutAndInvalidate();
    void onDropCommand(VellLayer* row, bool ctrl);
    VellTrackManager* trackManager() const;
    SceneX* scene() const;
    // Sends the delete command (no question) for exactly these members: the selection is made of them alone.
    void deleteMembersWithoutQuestion(const DynArray<SceneMember*>& members);
    // The rows are put back into the tree or deleted, whatever happens on the way.
    class DetachedRows;

    // ---- rows kept for reuse: making and deleting thousands of row objects was most of a rebuild
    // A row out of the tree, without children, is cleared and kept; false for a kind that is not kept.
    bool keepSpareRow(VellLayer* row);
    // A kept row of the kind (made ones first, in the order they stood), or null.
    VellLayer* takeSpareRow(int kind);
    // The kept rows a rebuild did not take are deleted once it is done.
    void deleteSpareRows();

    DynArray<VellLayer*> rows_{0, 10};
    // Kept rows by kind (object rows, track rows), those with their windows made apart, so that the first rows of
    // a rebuild, the ones in view, get windows already made.
    static constexpr int kSpareKinds = 2;
    DynArray<VellLayer*> spareMadeRows_[kSpareKinds];
    DynArray<VellLayer*> spareUnmadeRows_[kSpareKinds];
    ovScrollbar* scrollBar_ = nullptr;
    VellLayerHolder* holder_ = nullptr;
    static constexpr int kButtonSlots = 12;
    ovPictureButton* buttons_[kButtonSlots] = {};
    int mode_;
    int topRow_ = 0;
    bool hasButtonBar_ = false;
    VellLayerListHost* host_ = nullptr;
    int openBatches_ = 0;
    bool pruning_ = false;
};
