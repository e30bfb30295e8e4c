// VellLayerList: construction, the button bar, geometry, scrolling and painting.
#include "panels/layers/VellLayerList.h"

#include "animation/AnimTrack.h"
#include "panels/layers/LayerResources.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerListHost.h"
#include "scene/DAGNode.h"
#include <iterator>
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovScrollbar.h"

namespace {

// For a window 300 wide, the first button's left edge is at 300 - 40 = 260 and the next one's at
// 236. The first ends at 284, which leaves the 16 pixels below the scroll bar free.
constexpr int kButtonWidth = 24;
constexpr int kFirstButtonFromRight = 40;

// The command id becomes the button's control id, so buttonWithId finds a button by its command. A
// null longerTip means that no help text is set.
struct ButtonDescription {
    int commandId;
    int normalPicture;
    int pressedPicture;
    const char* tip;
    const char* longerTip;
};

// From the right, in the order they take their places.
constexpr ButtonDescription kObjectListButtons[] = {
    {VellLayerList::kDelete, 1654, 1655, "Delete the selected Layers", nullptr},
    {VellLayerList::kUngroup, 20485, 20486, "Ungroup Selected",
     "Ungroups the selected layers by one level.\r\rYou can also ungroup by dragging\rlayers in between "
     "higher-level layers."},
    {VellLayerList::kGroup, 20483, 20484, "Group Selected",
     "Creates a group from the selected layers.\r\rYou can also create groups by dragging\rlayers onto other "
     "layers."},
    {VellLayerList::kConvert, 20622, 20623, "Convert a Lathe Object to a\rVector Object or vice versa", nullptr},
    {VellLayerList::kCreateNull, 20620, 20621, "Create a 3D Null",
     "Nulls are not visible.  They are used to\rgroup objects together so all the objects\rlinked to them can be "
     "rotated or moved \rmore easily.\r\rMake objects children of a Null by\rdragging their layer onto the Null's "
     "layer."},
    {VellLayerList::kCreateLathe, 20481, 20482, "Create a Lathe Object",
     "Creates an arc in the Object Drawing panel.\rReshape the arc, do not delete it.\r\rIt is often easier to "
     "begin drawing with the\rpen tool, then use the Object > Convert To\rLathe Object command."},
    {VellLayerList::kCreatePrimitive, 20610, 20611, "Create a 3D Primitive (Sphere, Cube, etc.)", nullptr},
    {VellLayerList::kCreateText, 20612, 20613, "Create a 3D Text Block", nullptr},
    {VellLayerList::kOpenIllustrator, 20614, 20615, "Open an Adobe Illustrator (.ai) file",
     "Make sure 'Use Compression' is OFF\rwhen you save your Illustrator file.\r\rAlso make sure there are no "
     "placed\rimages, clipping masks or patterned fills.\r\rConvert text to Outlines before saving\rthe "
     "Illustrator file."},
    {VellLayerList::kImportModel, 20616, 20617, "Import a 3D Object",
     "Only .ovo files, created by another\rOrvalis software, can be edited\ronce imported.  All other "
     "imported\robjects can be textured, repositioned\rand animated, but their geometry\rcannot be changed."},
};

constexpr ButtonDescription kRenderQueueButtons[] = {
    {VellLayerList::kDelete, 1654, 1655, "Delete the selected render items", nullptr},
    {VellLayerList::kAddProjectFromDisk, 20812, 20813, "Add a project from disk to the list", nullptr},
    {VellLayerList::kAddCurrentProject, 20814, 20815, "Add the current project to the Render Queue.",
     "You must save the project before it can be added."},
};

// Preset colour 1 with its components scaled; 16-bit components.
ovColor scaledPreset(double red, double green, double blue) {
    const ovColor preset(1);
    // The casts cut off fractions. Factors of at most 1 keep the result within the preset's own
    // components.
    return ovColor(static_cast<int>(preset.red() * red), static_cast<int>(preset.green() * green),
                   static_cast<int>(preset.blue() * blue));
}

} // namespace

// A null pointer skips that metric, so a caller asks only for what it needs. The width is nominal:
// layoutRows places the rows by the client width instead.
void layerRowMetrics(int* width, int* height, int* indent) {
    if (width != nullptr) *width = 100;
    if (height != nullptr) *height = VellLayer::kRowHeight;
    if (indent != nullptr) *indent = VellLayer::kIndentStep;
}

// Counts the parents above the node and stops before the root: in root > A > B > C, C gives 2 and
// A gives 0. A null node and the root itself also give 0.
int nestingDepth(DAGNode* node) {
    int depth = 0;
    // A chain longer than any tree the scene can hold is a loop: stop counting rather than hang.
    constexpr int kDeepest = 1 << 20;
    for (DAGNode* up = node != nullptr ? node->parent() : nullptr; up != nullptr && !up->isRoot() && depth < kDeepest;
         up = up->parent())
        ++depth;
    return depth;
}

VellLayerList::VellLayerList(const ovRect& rect, ovWindow* parent, int id, int mode, bool withScrollBar)
    : ovControl(rect, parent, "VellLayerList", id), mode_(mode) {
    // The list's own window is made before the scroll bar, the holder and the buttons, since each
    // of them takes it as parent.
    registerLayerResources();
    create();
    const int w = rect.width(), h = rect.height();
    if (withScrollBar)
        scrollBar_ = new ovScrollbar(ovRect(w - kScrollBarWidth, 0, w, h), this, kScrollBarId, true, 0, 0, 0);
    setBackgroundColor(scaledPreset(0.9, 1.0, 1.0), false);
    holder_ = new VellLayerHolder(ovRect(0, 0, w - kScrollBarWidth, h - kButtonBarHeight), this, kHolderId);
    // A timeline list has no bar: hasButtonBar_ stays false and every button slot stays null, so
    // loops over buttons_ must skip nulls.
    if (mode_ == kObjectList || mode_ == kRenderQueue) {
        hasButtonBar_ = true;
        createButtons();
    }
}

VellLayerList::~VellLayerList() {
    // Rows go first, the spare ones included, while the holder whose window they live in still
    // exists. Only top-level rows are deleted here, because each row deletes its own children.
    for (int i = rows_.count() - 1; i >= 0; --i) delete rows_[i];
    rows_.clear();
    deleteSpareRows();
    delete scrollBar_;
    delete holder_;
    for (ovPictureButton* button : buttons_) delete button;
}

void VellLayerList::createButtons() {
    ovRect client;
    getClientRect(client);
    // The choice is between two tables only; the constructor calls this just for the Object List
    // and the render queue.
    const ButtonDescription* descriptions = mode_ == kObjectList ? kObjectListButtons : kRenderQueueButtons;
    const int count = mode_ == kObjectList ? static_cast<int>(std::size(kObjectListButtons))
                                           : static_cast<int>(std::size(kRenderQueueButtons));
    for (int i = 0; i < count; ++i) {
        const int x = client.width() - kFirstButtonFromRight - kButtonWidth * i;
        const int y = client.height() - kButtonBarHeight;
        auto* button = new ovPictureButton(ovRect(x, y, x + kButtonWidth, y + kButtonBarHeight), this,
                                           descriptions[i].commandId, 0);
        button->setNormalPicture(descriptions[i].normalPicture);
        button->setPressedPicture(descriptions[i].pressedPicture);
        button->setToolTip(descriptions[i].tip);
        if (descriptions[i].longerTip != nullptr) button->setHelpText(descriptions[i].longerTip);
        // The slot is the table index, so a table may have at most kButtonSlots (12) entries.
        // placeChildren walks the slots in the same order and so keeps each button's place.
        buttons_[i] = button;
    }
}

ovPictureButton* VellLayerList::buttonWithId(int id) const {
    for (ovPictureButton* button : buttons_)
        if (button != nullptr && button->id() == id) return button;
    return nullptr;
}

// Counts the filled slots: 10 for the Object List, 3 for the render queue, 0 for the timeline.
int VellLayerList::buttonCount() const {
    int count = 0;
    for (ovPictureButton* button : buttons_) count += button != nullptr ? 1 : 0;
    return count;
}

Object* VellLayerList::currentObject() const {
    return host_ != nullptr ? host_->currentObject() : nullptr;
}

// ---- geometry

void VellLayerList::setBounds(const ovRect& rect) {
    // The window takes its new size first, because the scroll bar's range is worked out from the
    // client rectangle. The range comes before the rows, because it may pull back the position
    // from which layoutRows starts.
    ovWindow::setBounds(rect);
    placeChildren(rect.width(), rect.height());
    updateScrollBar();
    layoutRows();
    invalidate();
}

void VellLayerList::placeChildren(int w, int h) {
    const int rowsBottom = hasButtonBar_ ? h - kButtonBarHeight : h;
    if (scrollBar_ != nullptr) {
        scrollBar_->setBounds(ovRect(w - kScrollBarWidth, 0, w, h - kButtonBarHeight));
        holder_->setBounds(ovRect(0, 0, w - kScrollBarWidth, h - kButtonBarHeight));
    } else {
        holder_->setBounds(ovRect(0, 0, w, rowsBottom));
    }
    // Counts the buttons placed, not the slots passed, so an empty slot leaves no gap in the bar.
    int place = 0;
    for (ovPictureButton* button : buttons_) {
        if (button == nullptr) continue;
        const int x = w - kFirstButtonFromRight - kButtonWidth * place++;
        button->setBounds(ovRect(x, h - kButtonBarHeight, x + kButtonWidth, h));
    }
}

// Moves the rows only in a list without a scroll bar; with one, layoutRows reads the bar's
// position and ignores topRow_.
void VellLayerList::setTopRow(int row) {
    topRow_ = row;
    layoutRows();
}

bool VellLayerList::isWarpHidden(const VellLayer* row) const {
    // A track row stays shown even when its track is a warp track; only rows of the other kinds
    // are tested.
    if (row->kind() == VellLayer::kTrackRow) return false;
    AnimTrack* track = row->trackOfMember();
    return track != nullptr && track->trackType() == AnimTrack::kWarpTrack;
}

void VellLayerList::layoutRows() {
    int rowWidth = 0, rowHeight = 0, indent = 0;
    layerRowMetrics(&rowWidth, &rowHeight, &indent);
    const int first = scrollBar_ != nullptr ? scrollBar_->position() : topRow_;
    // The rows scrolled past lie at negative heights: with first = 3 and 20-pixel rows the start
    // is -60, which puts the fourth shown row at 0.
    const int start = -first * rowHeight;
    int x = 0, y = start;
    ovRect client;
    getClientRect(client);
    const int width = client.width() - (scrollBar_ != nullptr ? kScrollBarWidth - 1 : 0);
    // The rows are numbered in the walk that places them: one pass over rows that lie far apart in memory.
    int nextId = 0;
    ovRect view;
    holder_->getClientRect(view);
    for (VellLayer* row : rows_) {
        if (isWarpHidden(row)) {
            // A hidden row is laid out on scratch coordinates, so it does not push down the rows
            // after it. It still shares nextId, which keeps the numbering in one sequence with the
            // shown rows.
            int hx = 0, hy = 0;
            row->layoutInView(hx, hy, width, true, view.height(), &nextId);
            continue;
        }
        // y is carried from row to row, and its final value gives the number of rows shown: from
        // -60 to 140 is 200 pixels, or 10 rows.
        row->layoutInView(x, y, width, false, view.height(), &nextId);
    }
    // The rows just placed are the rows shown: no second walk over the tree to count them.
    updateScrollBarFor((y - start) / rowHeight);
    // A list grown shorter pulls the scroll bar back: the rows are placed again from where it stands now.
    if (scrollBar_ != nullptr && scrollBar_->position() != first) layoutRows();
}

void VellLayerList::updateScrollBar() {
    if (scrollBar_ == nullptr) return;
    // Needs a walk over the tree, as no layout has just counted the rows; layoutRows passes its
    // own count to updateScrollBarFor directly.
    updateScrollBarFor(countRows(true));
}

void VellLayerList::updateScrollBarFor(int shownRows) {
    if (scrollBar_ == nullptr) return;
    ovRect client;
    getClientRect(client);
    const int holderHeight = client.height() - kButtonBarHeight;
    // When all rows fit, or there are none, the maximum stays 0 and the page size is left as it
    // was.
    int maximum = 0, page = scrollBar_->pageSize();
    if (!rows_.isEmpty()) {
        const int rowHeight = VellLayer::kRowHeight;
        const int content = shownRows * rowHeight;
        if (holderHeight < content) {
            // Rounds up, but lets a single missing pixel pass. With 15 rows (300 pixels) in 200,
            // the maximum is 118 / 20 = 5 and the page 218 / 20 = 10. An overflow of 1 pixel gives
            // 0, one of 2 pixels gives 1.
            maximum = (content - holderHeight + rowHeight - 2) / rowHeight;
            page = (holderHeight + rowHeight - 2) / rowHeight;
        }
    }
    scrollBar_->setRange(0, maximum);
    scrollBar_->setPageSize(page);
    // This is the change of position that layoutRows looks for after its pass. With the same
    // number of rows, the second pass finds the position within range and ends there.
    if (scrollBar_->position() > maximum) scrollBar_->setPosition(maximum);
    scrollBar_->redraw();
}

void VellLayerList::refreshAllRows() {
    for (VellLayer* row : rows_) row->refreshFromModel();
}

void VellLayerList::commitNameEdits() {
    // The rows are listed before the first commit, because a commit renames the member and sends
    // word to this list while the loop is still running.
    DynArray<VellLayer*> all;
    collectAllRows(all);
    for (VellLayer* row : all)
        if (row->isEditingName()) row->commitNameEdit();
}

void VellLayerList::commitNameEditsAwayFromPointer() {
    DynArray<VellLayer*> all;
    collectAllRows(all);
    for (VellLayer* row : all) row->commitNameEditIfPointerAway();
}

void VellLayerList::onMouseEnter(void* arg) {
    // Crossing the list's border in either direction ends a rename in place; onMouseLeave does the
    // same.
    commitNameEdits();
    ovControl::onMouseEnter(arg);
    invalidate();
}

void VellLayerList::onMouseLeave(void* arg) {
    commitNameEdits();
    ovControl::onMouseLeave(arg);
}

bool VellLayerList::onWheel(float, float dy) {
    // Without a scroll bar the wheel is reported as not handled, since such a list is scrolled by
    // its owner through setTopRow. Below, the cast drops fractions: a dy of 0.5 moves nothing, and
    // -2 goes two rows down.
    if (scrollBar_ == nullptr) return false;
    // The wheel turns the rows by whole notches, down the list when turned towards the user.
    scrollBar_->setPosition(scrollBar_->position() - static_cast<int>(dy));
    layoutRows();
    invalidate();
    return true;
}

// ---- painting

bool VellLayerList::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    // Everything is drawn into the offscreen device and reaches the window in the single copy at
    // the end, so the half-drawn stages are not seen.
    ovOffscreenDevice device(this);
    paintBackground(device);
    ovRect client;
    getClientRect(client);
    const int w = client.width(), h = client.height();
    if (hasButtonBar_) {
        // The fill stops short of the scroll bar's 16-pixel strip, as does the line drawn along
        // the top of the bar.
        ovFillRect(device, ovRect(0, h - kButtonBarHeight, w - kScrollBarWidth, h),
                   ovColorRef(ovColor(0xBFFF, 0xBFFF, 0xBFFF)));
        const COLORREF frame = ovColorRef(ovColor(9));
        ovStrokeLines(device, frame, 1, {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}});
        ovStrokeLines(device, frame, 1, {{0, h - kButtonBarHeight}, {w - kScrollBarWidth, h - kButtonBarHeight}});
    }
    // The holder, scroll bar and buttons are windows of their own, so each must be asked to
    // repaint as well.
    holder_->invalidate();
    if (scrollBar_ != nullptr) scrollBar_->invalidate();
    for (ovPictureButton* button : buttons_)
        if (button != nullptr) button->invalidate();
    device.copyTo(&paint);
    return false;
}

// ---- the holder

VellLayerHolder::VellLayerHolder(const ovRect& rect, ovWindow* parent, int id)
    : ovDragCtl(rect, parent, "VellLayerHolder", id, VellLayer::kDragKind) {
    create();
    setBackgroundColor(scaledPreset(0.9, 0.9, 0.9), false);
}

bool VellLayerHolder::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    paintBackground(paint);
    return false;
}

bool VellLayerHolder::onMouseDown(ovEvent&) {
    // A click on the empty space goes up under the holder's own id, with the value telling the
    // list what happened.
    if (auto* control = dynamic_cast<ovControl*>(parent())) control->sendCommand(id(), kClickedEmptySpace, kNotifyKind);
    return false;
}

bool VellLayerHolder::onMouseMove(ovEvent&) {
    if (auto* list = dynamic_cast<VellLayerList*>(parent())) list->commitNameEditsAwayFromPointer();
    return false;
}

bool VellLayerHolder::onCommand(ovEvent& event) {
    if (parent() == nullptr) return true;
    if (event.value == kClickedEmptySpace) {
        parent()->sendCommand(id(), kClickedEmptySpace, kNotifyKind);
        return true;
    }
    // A row's command keeps its own id and value, from which the list tells the row and the
    // action. sender_ must stay set until this call returns, because the list may ask for it
    // meanwhile.
    parent()->sendCommand(event.commandId, event.value, kNotifyKind);
    // The row may be gone once the list has acted.
    sender_ = nullptr;
    return true;
}

bool VellLayerHolder::dragEnter(ovDragCtl* source, ovEvent& event) {
    if (source == nullptr || source->dragKind() != VellLayer::kDragKind) return false;
    bool showOutline = true;
    // dragOver wants a reference for the outline flag; the local one is dropped afterwards, so the
    // caller learns only that the drag is accepted.
    dragOver(source, event, showOutline);
    return true;
}

void VellLayerHolder::dragLeave(ovDragCtl*, ovEvent&) {
    invalidate();
}

void VellLayerHolder::dragOver(ovDragCtl* source, ovEvent&, bool&) {
    if (source != nullptr && source->dragKind() == VellLayer::kDragKind) invalidate();
}

void VellLayerHolder::drop(ovDragCtl*, ovEvent&) {
    // The source is not passed on: the dragged rows are the selected ones, and the list gathers
    // them itself.
    if (parent() != nullptr) parent()->sendCommand(id(), kDroppedOnEmptySpace, kNotifyKind);
    invalidate();
}
