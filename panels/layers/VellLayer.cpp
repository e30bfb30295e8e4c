// VellLayer: construction, binding, geometry, layout and numbering of a layer row.
#include "panels/layers/VellLayer.h"

#include "animation/AnimTrack.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/LayerRowWindows.h"
#include "panels/layers/LayerRowPictures.h"
#include "render/RenderItemUnit.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTriPictureButton.h"

namespace pics = layer_pictures;
using layer_row_windows::hideControl;
using layer_row_windows::showControl;

namespace {

constexpr int kSwitch = VellLayer::kSwitchSize;
constexpr int kStatusWidth = 12;
constexpr int kExpandWidth = 12;
// The row's list lives above the row holder; ids beyond this are the list's own.
constexpr int kFirstListId = 1000000;
constexpr int kPlainNull = 0;

struct SwitchTip {
    const char* title;
    const char* text;
};

constexpr SwitchTip kVisibilityTip = {
    "Object Visibility", "Turns off the visibility of the object in both\rthe 3D scene, and the 2D drawing "
                         "window.\r\rNote that animation of an object's visibility\ris not done here, it is done "
                         "in the Animation\rControls using a Visibility Action."};
constexpr SwitchTip kLockTip = {"2D and 3D Lock", "Prevents selecting or editing\rof the locked object or track."};
constexpr SwitchTip kTrackSoloTip = {
    "Track Solo and Ghosting",
    "Solo makes all objects invisible except\rfor the ones with Solo enabled.  More\rthan one track can be soloed "
    "at a time.\r\rGhosting makes all tracks\rpartially transparent except\rfor the ones with Ghost "
    "enabled.\r\rThis setting only affects soloing in the\r3D Preview panel. It does not affect\rthe creation of "
    "the 3D objects."};
constexpr SwitchTip kEditorVisibilityTip = {
    "Drawing Window Visibility", "Only affects the visibility in the Object\rDrawing panel.\r\rUsed to clean up the "
                                 "drawing window\rwithout affecting the 3D scene."};
constexpr SwitchTip kEditorSoloTip = {
    "2D Editor Solo and Ghosting",
    "Solo makes all objects invisible except\rfor the ones with Solo enabled.  More\rthan one layer can be soloed "
    "at a time.\r\rGhosting makes all objects\rpartially transparent except\rfor the ones with Ghost "
    "enabled.\r\rThis setting only affects soloing in the\rObject Drawing panel. It does not affect\rthe creation "
    "of the 3D objects."};
constexpr SwitchTip kAnimationMenuTip = {"Animation Settings Menu",
                                         "Update specific animation settings for this object."};
constexpr SwitchTip kOutputLocationTip = {"Change the output location and/or Quicktime options.", nullptr};
constexpr SwitchTip kTextBatchTip = {
    "Set which Text Batch Number(s) to use when rendering.",
    "The default is to render all Text Batches for the project,\rwhich will create one movie or image "
    "sequence\rfor each Text Batch Index."};
// Indexed by the render status, in step with pics::kRenderStatus: createRenderControls pairs the
// two by position, so a status added or moved in one must be changed in the other too.
constexpr SwitchTip kStatusTips[6] = {
    {"This project is Queued and ready to render.",
     "It will be rendered in the next batch.\r\rIf you do not want to render this project\rin the next batch, click "
     "the Q to change\rthe status to \"Waiting.\""},
    {"This project is waiting to be rendered.",
     "If you'd like to render this project click\rthe dash to change the status to \"Queued\""},
    {"This project has rendered successfully.",
     "If you'd like to render this project again,\rclick the check mark to change the status to Not Rendered."},
    {"Rendering this project failed with an error.",
     "While rendering this project, an error occurred.\rThe system may have run out of memory\ror the software may "
     "have crashed.\r\rIt will not be rendered in the next batch.\r\rClick the exclamation point to reset the "
     "status to Not Rendered."},
    {"This project has been partially rendered.",
     "A user interrupted this rendering.\r\rIt will not be be rendered in the next batch.\r\rClick the partially "
     "filled circle to reset the status to Not Rendered."},
    {"This project is currently rendering.", nullptr},
};

void giveTip(ovWindow* control, const SwitchTip& tip) {
    control->setToolTip(tip.title);
    if (tip.text != nullptr) control->setHelpText(tip.text);
}

// The button is made at the origin; setBounds puts it in its column later. The on picture also
// serves for hovering while on, so an active switch keeps its look under the mouse.
ovPictureButton* makeSwitch(VellLayer* row, int offPicture, int onPicture, const SwitchTip* tip, bool on) {
    auto* button = new ovPictureButton(ovRect(0, 0, kSwitch, kSwitch), row, 0, 0);
    button->setNormalPicture(offPicture);
    button->setOnPicture(onPicture);
    button->setOnHoverPicture(onPicture);
    if (tip != nullptr) giveTip(button, *tip);
    if (on) button->setOn();
    return button;
}

ovTriPictureButton* makeTriSwitch(VellLayer* row, const int (&pictures)[3], const SwitchTip& tip) {
    auto* button = new ovTriPictureButton(ovRect(0, 0, kSwitch, kSwitch), row, 0);
    button->setState0Picture(pictures[0]);
    button->setState1Picture(pictures[1]);
    button->setState2Picture(pictures[2]);
    giveTip(button, tip);
    return button;
}

// The row's switches tell the row as they are pressed, the start of the change first, so that the list takes its
// undo record before the model changes.
template <class Switch>
Switch* reportingOnPress(Switch* button) {
    button->setUndoMark(true);
    button->setNotifyOnPress(true);
    return button;
}

// Layout runs over every row after each change; a window that stays where it is is left alone, since moving it
// redraws it.
void moveIfPlacedElsewhere(ovWindow* window, const ovRect& rect) {
    ovRect current;
    window->getBounds(current);
    if (!(current == rect)) window->setBounds(rect);
}

// A null control is passed over, so the callers can place a column without asking whether this
// kind of row has made the control.
void placeAt(ovWindow* control, int x, int width) {
    if (control != nullptr) moveIfPlacedElsewhere(control, ovRect(x, 0, x + width, VellLayer::kRowHeight));
}

void numberControl(ovControl* control, int id) {
    if (control != nullptr) control->setControlId(id);
}

} // namespace

// Nothing native is made here. The row can be bound, numbered, given children and laid out before
// realize() runs, so each method that touches a control has to cope with its absence or make the
// row first.
VellLayer::VellLayer(const ovRect& rect, ovWindow* parent, const char* controlName, int idBase, int kind)
    : ovDragCtl(rect, parent, controlName, idBase, kDragKind), kind_(kind) {
    setId(idBase);
}

// A list of thousands of rows shows a few dozen: a row makes its native window and its controls when it is first
// laid out in view (or a control of it is asked for). Until then its switches are read from the model it mirrors.
void VellLayer::realize() {
    if (realized_) return;
    // Set before anything is made: an accessor called while the controls are being built goes
    // through realizedSelf() and would otherwise start realize() again, and showCurrentStatus()
    // below does nothing while this is false.
    realized_ = true;
    create();
    if (kind_ == kObjectRow || kind_ == kTrackRow) createObjectSwitches();
    if (kind_ == kRenderRow) createRenderControls();
    editField_ = new ovEditField(ovRect(-100, -100, -99, -99), this, id() + kNameField);
    editField_->hide();
    // The row may have been numbered long before its controls existed, so they take their ids from
    // the row's present id here.
    numberControls(id());
    // From here on, what was set while the row had no controls is applied to them:
    // setChildrenHidden and setWarpTrack had just kept their flags, bindMember had skipped the
    // dressing, and setRenderItem had shown nothing.
    if (childrenHidden_ && expand_ != nullptr) expand_->hide();
    if (warpTrack_) setWarpTrack(true);
    dressFromMember();
    showCurrentStatus();
    showOwnSwitchesFromModel();
    showAnimationChoices();
}

VellLayer::~VellLayer() {
    // Windows go last made first: the window layer finds each at the end of its siblings.
    for (int i = children_.count() - 1; i >= 0; --i) delete children_[i];
    children_.clear();
    // The controls are child windows of the row, which the window layer does not delete.
    delete editField_;
    // The controls go in the reverse of the order realize() makes them, the edit field being the
    // last made. Those this kind of row does not have are null, which delete ignores. A new
    // control belongs at the matching place in this sequence.
    delete textBatch_;
    delete outputLocation_;
    for (int status = 5; status >= 0; --status) delete statusPictures_[status];
    ovWindow* controls[] = {animationMenu_, link_, selectChildren_, editorSolo_, editorVisibility_,
                            trackSolo_,     lock_, visibility_,     expand_};
    for (ovWindow* control : controls) delete control;
}

void VellLayer::createObjectSwitches() {
    expand_ = makeSwitch(this, pics::kExpandOff, pics::kExpandOn, nullptr, true);
    expand_->setBounds(ovRect(0, 0, kExpandWidth, kRowHeight));
    visibility_ = reportingOnPress(makeSwitch(this, pics::kVisibilityOff, pics::kVisibilityOn, &kVisibilityTip, true));
    lock_ = reportingOnPress(makeSwitch(this, pics::kLockOff, pics::kLockOn, &kLockTip, false));
    // A track row ends here, so the drawing window switches, the select-children button, the link
    // switch and the animation menu stay null on it. Code shared by both kinds must test for that.
    if (kind_ == kTrackRow) {
        trackSolo_ = reportingOnPress(makeTriSwitch(this, pics::kTrackSolo, kTrackSoloTip));
        return;
    }
    editorVisibility_ = reportingOnPress(
        makeSwitch(this, pics::kEditorVisibilityOff, pics::kEditorVisibilityOn, &kEditorVisibilityTip, true));
    editorSolo_ = reportingOnPress(makeTriSwitch(this, pics::kEditorSolo, kEditorSoloTip));
    selectChildren_ = reportingOnPress(makeSwitch(this, pics::kSelectChildren, pics::kSelectChildren, nullptr, true));
    selectChildren_->setDisabledPicture(pics::kSelectChildrenDisabled);
    selectChildren_->setToolTip("Select All Children");
    selectChildren_->setControlId(id() + kSelectChildren);
    // Hidden until placeRightControls finds that the bound object has children.
    selectChildren_->hide();
    link_ = reportingOnPress(makeSwitch(this, pics::kLinkOff, pics::kLinkOn, nullptr, true));
    link_->setToolTip("Link/Unlink Text Characters");
    link_->setControlId(id() + kLink);
    link_->hide();
    animationMenu_ = new ovMenu(ovRect(0, 0, kSwitch, kRowHeight), this, 0, 0, nullptr, false);
    animationMenu_->setTitle("A", false, false);
    giveTip(animationMenu_, kAnimationMenuTip);
    animationMenu_->hide();
}

// A picture is made for each of the six statuses, stacked in one place and hidden. A change of
// status then just swaps which one is shown, in showCurrentStatus.
void VellLayer::createRenderControls() {
    for (int status = 0; status < 6; ++status) {
        auto* picture = new ovPictureButton(ovRect(0, 0, kStatusWidth, kRowHeight), this, 0, 0);
        picture->setNormalPicture(pics::kRenderStatus[status]);
        giveTip(picture, kStatusTips[status]);
        picture->hide();
        statusPictures_[status] = picture;
    }
    outputLocation_ = makeSwitch(this, pics::kOutputLocation, pics::kOutputLocation, &kOutputLocationTip, false);
    textBatch_ = makeSwitch(this, pics::kTextBatch, pics::kTextBatch, &kTextBatchTip, false);
}

VellLayer* createLayerRow(const ovRect& rect, ovWindow* parent, int idBase, const char* groupName, int kind,
                          SceneX* scene) {
    auto* row = new VellLayer(rect, parent, "VellLayer", idBase, kind);
    // A group name together with a scene makes a new null object in that scene and binds the row
    // to it. With either missing the row comes back unbound, and object() gives null until
    // bindMember is called.
    if (groupName != nullptr && scene != nullptr)
        row->bindMember(ObjectP::createNullObject(scene, groupName, kPlainNull));
    return row;
}

Object* objectOfLayerRow(const VellLayer* row) {
    return row != nullptr ? row->object() : nullptr;
}

// ---- binding

SceneMember* VellLayer::member() const {
    // The row holds a name reference, not a pointer, and resolves it at each call. The result can
    // be null for a bound row whose member has gone, so callers test it and do not keep it across
    // changes of the model.
    return static_cast<SceneMember*>(member_.target());
}

DAGNode* VellLayer::node() const {
    return layer_model::nodeOf(member());
}

Object* VellLayer::object() const {
    return layer_model::objectOf(member());
}

const char* VellLayer::name() const {
    return member_.name();
}

AnimTrack* VellLayer::trackOfMember() const {
    return trackMemo_.trackFor(member_);
}

void VellLayer::bindMember(SceneMember* member) {
    if (member != nullptr)
        member_ = member->nameRef();
    else
        member_.release();
    // The memo may still hold the names of the previous member and its track, so it is emptied
    // whenever the binding changes. A row not realized yet is dressed later, by realize().
    trackMemo_.forget();
    if (realized_) dressFromMember();
}

void VellLayer::dressFromMember() {
    // The link switch shown or not moves what the next layout places.
    forgetPlacement();
    Object* bound = object();
    if (bound == nullptr) return;
    if (link_ != nullptr) {
        bool isTextNull = false;
        // The block is looked up just for a text null; for other objects it stays null and the
        // link switch is left to the fragment test below.
        TextBlock* block = layer_model::isTextNull(bound) ? textBlockOf(&isTextNull) : nullptr;
        if (block != nullptr) {
            if (block->linkState() == TextBlock::kUnlinked)
                link_->setOff();
            else
                link_->setOn();
            link_->show();
            link_->setToolTip("Link/Unlink Text Characters");
        }
        // This runs after the text block case, so for an object that meets both tests the
        // fragments decide the switch's state and its tip.
        if (bound->hasObjectFlag(kObjectHasFragments)) {
            if (bound->hasNodeFlag(kNodeLinkChildren))
                link_->setOn();
            else
                link_->setOff();
            link_->show();
            link_->setToolTip("Link/Unlink Fragments");
        }
    }
    if (animationMenu_ != nullptr) buildAnimationMenu(bound);
}

// Rebuilds the menu for the bound object: on and off come first, then a second group that depends
// on what the object is. Choices are told apart by their item numbers, which the second group
// starts at 3.
void VellLayer::buildAnimationMenu(Object* object) {
    ovMenu* menu = animationMenu_;
    menu->clear();
    menu->addItem("Animate On", 1);
    menu->addItem("Animate Off", 2);
    menu->selectItem(1);
    const auto startSecondGroup = [menu] {
        menu->setSplitIndex(2);
        menu->addSeparator();
    };
    // The order of the tests matters. A top-level object gets the track groupings even if it is
    // also a text null, and the next test has to exclude text nulls, since one with child objects
    // would otherwise be offered the group choices.
    if (object->isTopLevel()) {
        startSecondGroup();
        menu->addItem("Per-Track Grouping", 3);
        menu->addItem("Per-Segment Grouping", 4);
        AnimTrack* track = trackOfMember();
        // Numbers 1 and 2 belong to the first group, so the track's type is shifted by 2: type 1
        // gives 3, per track, and type 2 gives 4, per segment. Without a track, 3 is chosen.
        menu->selectItem(track != nullptr ? track->animType() + 2 : 3);
    } else if (object->childCount(false) > 0 && !layer_model::isTextNull(object)) {
        startSecondGroup();
        if (object->hasObjectFlag(kObjectHasFragments)) {
            menu->addItem("Animate Object", 3);
            menu->addItem("Animate Fragments", 4);
        } else {
            // Soft Group stands first but carries the higher number, so a choice must be read by
            // its number and not by its position. Number 4 is preselected here as it is for
            // fragments.
            menu->addItem("Soft Group", 4);
            menu->addItem("Hard Group", 3);
        }
        menu->selectItem(4);
    } else if (layer_model::isTextNull(object)) {
        startSecondGroup();
        const char* modes[] = {"Animate By Text Block", "Animate By Paragraph", "Animate By Line", "Animate By Word",
                               "Animate By Character"};
        for (int i = 0; i < 5; ++i) menu->addItem(modes[i], 3 + i);
        // The five modes take the numbers 3 to 7, so 7 is by character.
        menu->selectItem(7);
    } else {
        // The menu is reused when another member is bound, so the split set for an earlier second
        // group is taken back here.
        menu->setSplitIndex(-1);
    }
}

void VellLayer::setRenderItem(RenderItemUnit* item) {
    renderItem_.reset(item);
    // On a row not realized yet this does nothing; realize() calls it again once the pictures
    // exist.
    showCurrentStatus();
}

void VellLayer::setWarpTrack(bool on) {
    // The flag is kept even without a solo switch, for realize() to apply. It also moves the name
    // one indent step to the right in nameLeft(), and it is part of the placement, so the next
    // layout places the row anew.
    warpTrack_ = on;
    if (trackSolo_ == nullptr) return;
    if (on) {
        trackSolo_->setState0Picture(pics::kWarpSolo);
        trackSolo_->setState1Picture(pics::kWarpSolo);
        trackSolo_->setState2Picture(pics::kWarpSolo);
        trackSolo_->disable();
    } else {
        trackSolo_->setState0Picture(pics::kTrackSolo[0]);
        trackSolo_->setState1Picture(pics::kTrackSolo[1]);
        trackSolo_->setState2Picture(pics::kTrackSolo[2]);
        trackSolo_->enable();
    }
}

void VellLayer::setChildrenHidden(bool on) {
    // Kept for realize() and for placeExpandSwitch(), which at the next placing also weighs
    // whether there are child rows and whether the object is a cluster.
    childrenHidden_ = on;
    if (expand_ == nullptr) return;
    if (on)
        expand_->hide();
    else
        expand_->show();
}

void VellLayer::setDropState(bool highlight, bool above, bool into) {
    dropHighlight_ = highlight;
    dropAbove_ = above;
    dropInto_ = into;
    invalidate();
}

// ---- geometry

int VellLayer::switchColumnCount() const {
    // The columns to the left of the name: visibility and lock on an object row, with the solo
    // switch between them on a track row. setBounds places the switches by the same count, so the
    // two must change together.
    if (kind_ == kObjectRow) return 2;
    if (kind_ == kTrackRow) return 3;
    return 0;
}

int VellLayer::rightColumnCount() const {
    if (kind_ != kObjectRow) return 0;
    int columns = 3;
    Object* bound = object();
    // A row without controls answers from the model, with the test placeRightControls uses to show
    // the button. A text null with children thus counts 3 + 1 + 1 = 5 columns, realized or not.
    if (realized_ ? !selectChildren_->isHidden() : bound != nullptr && bound->childCount(false) > 0) ++columns;
    if (bound != nullptr && (bound->hasObjectFlag(kObjectHasFragments) || layer_model::isTextNull(bound))) ++columns;
    return columns;
}

// layoutWithin stores the depth plus one, so a row laid out at depth 0 has one indent step here.
// An object row at that depth starts its name after two switch widths and one step.
int VellLayer::nameLeft() const {
    const int indent = depth_ + (warpTrack_ ? 1 : 0);
    return kSwitch * switchColumnCount() + kIndentStep * indent;
}

// The expand switch takes the last indent step before the name, which is why a row at the top
// level needs a step of its own.
int VellLayer::expandLeft() const {
    return nameLeft() - kIndentStep;
}

int VellLayer::nameRight() const {
    ovRect client;
    // Without a native window there is no client area to ask for, so the bounds stored by
    // setBounds stand in for it.
    if (realized_)
        getClientRect(client);
    else
        getBounds(client);
    return client.width() - kSwitch * rightColumnCount();
}

void VellLayer::placeExpandSwitch() {
    if (expand_ == nullptr) return;
    forgetPlacement();
    Object* bound = object();
    // A cluster gets no expand switch even when it has child rows. The hidden switch is not moved;
    // it is placed again before it is next shown.
    if (childrenHidden_ || children_.isEmpty() || (bound != nullptr && layer_model::isCluster(bound))) {
        hideControl(expand_);
        return;
    }
    placeAt(expand_, expandLeft(), kExpandWidth);
    showControl(expand_);
}

void VellLayer::setBounds(const ovRect& rect) {
    // A row not made yet was never placed: what it would forget lies far from the fields a layout reads of it.
    if (!realized_) {
        setStoredBounds(rect);
        return;
    }
    // Bounds may also be set from outside a layout, after which the remembered placement no longer
    // describes the row. Were it kept, placeShownAt could take the row for placed and leave it
    // here.
    forgetPlacement();
    moveIfPlacedElsewhere(this, rect);
    const int right = rect.width();
    if (visibility_ != nullptr) placeAt(visibility_, 0, kSwitch);
    if (kind_ == kTrackRow) {
        placeAt(trackSolo_, kSwitch, kSwitch);
        placeAt(lock_, 2 * kSwitch, kSwitch);
    } else if (lock_ != nullptr) {
        placeAt(lock_, kSwitch, kSwitch);
    }
    if (kind_ == kObjectRow) placeRightControls(right);
    if (kind_ == kRenderRow) {
        placeAt(outputLocation_, right - kSwitch, kSwitch);
        placeAt(textBatch_, right - 2 * kSwitch, kSwitch);
        // Called on each placing because this is what puts the status picture in its column; its
        // siblings stay hidden.
        showCurrentStatus();
    }
    // The edit field follows the row just while it is open; hidden, it may lie anywhere.
    if (editField_ != nullptr && !editField_->isHidden())
        editField_->setBounds(ovRect(expandLeft() + 13, 0, nameRight(), kRowHeight));
}

// Expects a realized object row: link_ and selectChildren_ are used without a null test. Counted
// from the right edge the columns are solo, drawing visibility, animation menu, select children
// and link.
void VellLayer::placeRightControls(int right) {
    placeAt(editorSolo_, right - kSwitch, kSwitch);
    placeAt(editorVisibility_, right - 2 * kSwitch, kSwitch);
    placeAt(animationMenu_, right - 3 * kSwitch, kSwitch);
    // The menu is made hidden and is shown here once an object is bound, so an unbound row offers
    // no animation choices.
    if (object() != nullptr) showControl(animationMenu_);
    placeAt(selectChildren_, right - 4 * kSwitch, kSwitch);
    Object* bound = object();
    if (bound != nullptr && bound->childCount(false) > 0)
        showControl(selectChildren_);
    else
        hideControl(selectChildren_);
    if (!link_->isHidden()) {
        placeAt(link_, right - 5 * kSwitch, kSwitch);
        // While the link is on, the children cannot be selected through the button. The link state
        // is not part of the placement, so a change of it needs forgetPlacement(), as
        // dressFromMember does, for a later layout to get here.
        if (link_->isOn())
            selectChildren_->disable();
        else
            selectChildren_->enable();
    }
}

void VellLayer::showCurrentStatus() {
    if (kind_ != kRenderRow || !realized_) return;
    int status = renderItem_ != nullptr ? renderItem_->Status : RenderItemUnit::kNotRendered;
    // A status outside 0 to 5, say 7, is shown as not rendered; without this no picture would
    // match and the column would be blank.
    if (status < 0 || status > 5) status = RenderItemUnit::kNotRendered;
    for (int i = 0; i < 6; ++i) {
        if (i != status) {
            hideControl(statusPictures_[i]);
            continue;
        }
        placeAt(statusPictures_[i], 0, kStatusWidth);
        showControl(statusPictures_[i]);
    }
}

ovPictureButton* VellLayer::statusPicture(int status) const {
    // The range is tested first, so a status out of range gives null without making the row's
    // window. On rows other than render rows the entries are null.
    return status >= 0 && status < 6 ? realizedSelf()->statusPictures_[status] : nullptr;
}

// ---- layout and numbering

void VellLayer::layout(int& x, int& y, int depth, int width, bool hidden, int* nextId) {
    ovRect view;
    // The view's height is read once here and handed down, so the walk over the child rows does
    // not ask the window for it again.
    if (parent() != nullptr) parent()->getClientRect(view);
    layoutWithin(x, y, depth, width, hidden, view.height(), nextId);
}

void VellLayer::layoutWithin(int& x, int& y, int depth, int width, bool hidden, int viewHeight, int* nextId) {
    // Numbered first: a row made below takes its controls' ids from its new block at once.
    if (nextId != nullptr) assignOwnId(*nextId);
    if (hidden) {
        // Goes through setBounds, which on a realized row drops the remembered placement. When the
        // row is shown again placeShownAt therefore finds a difference and both places and shows
        // it.
        setBounds(ovRect(kHiddenPlace, kHiddenPlace, kHiddenPlace + 10, kHiddenPlace + 10));
        if (realized_) hideControl(this);
    } else {
        depth_ = depth + 1;
        // Rows touching the view are made. One that ends exactly at the top edge (y + kRowHeight
        // is 0) or starts exactly at the bottom edge (y equals viewHeight) is not.
        if (y + kRowHeight > 0 && y < viewHeight) realize();
        const ovRect rect(x, y, x + width, y + kRowHeight);
        // Advanced for shown rows alone, made or not, so the rows below land in the same place
        // whichever of them have windows, and the caller reads the total height from y.
        y += kRowHeight;
        // A row not made yet has no expand switch to place.
        if (realized_)
            placeShownAt(rect);
        else
            setBounds(rect);
    }
    if (hidden && realized_) placeExpandSwitch();
    if (children_.isEmpty()) return;
    const bool open = !hidden && isExpanded();
    // Children of a closed or hidden row are still visited, since they need their ids and have to
    // be moved away. One closed row thus hides its whole subtree. A hidden row's depth_ may be out
    // of date, but hidden children do not use it.
    for (VellLayer* child : children_) child->layoutWithin(x, y, depth_, width, !open, viewHeight, nextId);
}

// Collects what placing a row depends on. Whatever setBounds, placeRightControls or
// placeExpandSwitch newly reads has to be added here, or drop the placement when it changes;
// otherwise placeShownAt skips rows that need placing.
VellLayer::Placement VellLayer::placementAt(const ovRect& rect) const {
    Placement placement;
    placement.rect = rect;
    placement.depth = depth_;
    placement.warpTrack = warpTrack_;
    placement.childrenHidden = childrenHidden_;
    placement.hasChildRows = !children_.isEmpty();
    if (kind_ == kRenderRow) {
        placement.status = renderItem_ != nullptr ? renderItem_->Status : RenderItemUnit::kNotRendered;
        return placement;
    }
    // The model can change under a row between layouts (an undo, a new child): what its placing reads of the
    // member is part of what it was placed from.
    Object* bound = object();
    placement.hasObject = bound != nullptr;
    if (bound == nullptr) return placement;
    placement.cluster = layer_model::isCluster(bound);
    if (kind_ == kObjectRow) placement.objectHasChildren = bound->childCount(false) > 0;
    return placement;
}

void VellLayer::placeShownAt(const ovRect& rect) {
    const Placement now = placementAt(rect);
    // An equal placement also means the row is already shown, because hiding it in a layout drops
    // the placement.
    if (placed_ == now) return;
    setBounds(rect);
    showControl(this);
    placeExpandSwitch();
    // Stored last, since setBounds and placeExpandSwitch both forget the placement. Stored earlier
    // it would be lost, and each layout would place the row again.
    placed_ = now;
}

// Numbers the row before its children, depth first, which is the order layoutWithin uses, so both
// give the same ids for the same tree.
void VellLayer::assignIds(int& next) {
    assignOwnId(next);
    for (VellLayer* child : children_) child->assignIds(next);
}

void VellLayer::assignOwnId(int& next) {
    // 16 ids per row below the list's own ids: the rows past that many take no id, so that nothing they send can
    // be read as the scroll bar's or a button's command.
    const bool numbered = next >= 0 && next <= kFirstListId - idBlockSize();
    const int base = numbered ? next : kNoId;
    if (assignedBase_ != base) {
        setControlId(base);
        setId(base);
        assignedBase_ = base;
    }
    // The controls' base is tracked apart from the row's, because a row can be numbered before it
    // has controls. realize() then numbers them from the row's id.
    if (realized_ && numberedBase_ != base) numberControls(base);
    if (numbered)
        next += idBlockSize();
    else
        next = kNoId;
}

void VellLayer::numberControls(int base) {
    numberedBase_ = base;
    // Without a base the controls get kNoId itself; adding an offset to it would produce numbers
    // that could be taken for real ids.
    const auto idOf = [base](int offset) { return base == kNoId ? kNoId : base + offset; };
    numberControl(editField_, idOf(kNameField));
    numberControl(expand_, idOf(kExpand));
    numberControl(visibility_, idOf(kVisibility));
    numberControl(lock_, idOf(kLock));
    numberControl(trackSolo_, idOf(kTrackSolo));
    numberControl(editorVisibility_, idOf(kEditorVisibility));
    numberControl(editorSolo_, idOf(kEditorSolo));
    numberControl(animationMenu_, idOf(kAnimationMenu));
    // The six status pictures share one id, as one of them is shown at a time; whoever receives
    // the press reads the status from the render item.
    for (ovPictureButton* picture : statusPictures_) numberControl(picture, idOf(kRenderStatus));
    numberControl(outputLocation_, idOf(kOutputLocation));
    numberControl(textBatch_, idOf(kTextBatch));
}

// ---- the controls, made with the row's window when first asked for

ovPictureButton* VellLayer::expandSwitch() const {
    // As with the accessors that follow, asking makes the row's window if it has none, and the
    // answer can still be null when this kind of row lacks the control. A walk over many rows
    // should not ask this just to read a state.
    return realizedSelf()->expand_;
}
ovPictureButton* VellLayer::visibilitySwitch() const {
    return realizedSelf()->visibility_;
}
ovPictureButton* VellLayer::lockSwitch() const {
    return realizedSelf()->lock_;
}
ovTriPictureButton* VellLayer::trackSoloSwitch() const {
    return realizedSelf()->trackSolo_;
}
ovPictureButton* VellLayer::editorVisibilitySwitch() const {
    return realizedSelf()->editorVisibility_;
}
ovTriPictureButton* VellLayer::editorSoloSwitch() const {
    return realizedSelf()->editorSolo_;
}
ovPictureButton* VellLayer::selectChildrenButton() const {
    return realizedSelf()->selectChildren_;
}
ovPictureButton* VellLayer::linkSwitch() const {
    return realizedSelf()->link_;
}
ovMenu* VellLayer::animationMenu() const {
    return realizedSelf()->animationMenu_;
}
ovEditField* VellLayer::editField() const {
    return realizedSelf()->editField_;
}

// The accessors are const but may have to build the row first, hence the cast. It is valid because
// rows are created as non-const objects. After the first call realize() returns at once.
VellLayer* VellLayer::realizedSelf() const {
    auto* self = const_cast<VellLayer*>(this);
    self->realize();
    return self;
}
