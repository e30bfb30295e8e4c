// The Object Controls panel's frame: its header, its eight page lists and which of them shows an object.
#include "panels/objects/VellObjectPanel.h"

#include "animation/AnimTrack.h"
#include "effects/FlagCluster.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileT.h"
#include "panels/objects/BevelMenuNames.h"
#include "panels/objects/VellObjectPanelHost.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovTwirlyPane.h"

#include <string>
#include <utility>

// One value shared by all panels of the process, locked when the program starts.
bool VellObjectPanel::scaleLocked_ = true;

namespace {

// The lines of the tip texts are broken by hand with \r.
constexpr const char* kToolTip = "This is where you find the settings to\rchange the shape of your object";
constexpr const char* kExtendedToolTip =
    "The controls in this panel will change based\ron which object is the primary selection.\r\rThe primary "
    "selection is the object with\rthe red bounding box.  Secondary\rselections have green bounding boxes.\r\rThe "
    "settings for only the primary selection\rare shown in this panel; but if you\rchange a setting, all selected "
    "objects\rare changed.\r\rFor example if you select several objects,\reach with a different bevel, and change "
    "only\rthe Depth setting, all selected objects will\rreceive the new Depth but their bevels\rwill remain "
    "different.";
constexpr const char* kReloadTip =
    "Finds the original Adobe Illustrator file and\rreloads the vector paths for all selected objects\rbased on "
    "their original layer names.\r\rFor this feature to work, the Open By\rLayers option must have been used "
    "when\rfirst opening the Illustrator file.\r\rExample:\r- Create an Illustrator file with each object\r  on a "
    "separate layer.\r- Open the Illustrator file with Open By Layers\r  turned on.\r- The program creates a 3D "
    "model for each layer.\r- Change the Illustrator file. Resave.\r- Click Reload to update the 3D model with "
    "the\r  changes made in the Illustrator file.\r\rMultiple objects can be selected and reloaded\rat one "
    "time.\r\rThe position of the paths on the Illustrator page\ris important.  If you move the paths in "
    "Illustrator\ryou will also move your 3D objects.";
constexpr const char* kReplaceTip =
    "Lets you swap an entire Adobe Illustrator file\rfor one of your 3D vector objects.\r\rYou can only replace "
    "one 3D object at a time.\r\rMake sure the replacement file contains the\rpaths for only one vector object.  "
    "Everything\rin the Illustrator file will become one single\rvector object.";
constexpr const char* kSupportAddress = "support@orvalis.com";

constexpr int kTitleColour = 8;
constexpr int kLineColour = 7;
constexpr int kSelectChildrenPicture = 20805;
constexpr int kSelectChildrenPressedPicture = 20806;
constexpr const char* kTrackSuffix = "_AnimTrack";

// Compared with AnimTrack::trackType(). Zero must stay free, because trackTypeOf returns it for an
// object without a track.
constexpr int kCameraTrack = 1;
constexpr int kLightTrack = 2;
constexpr int kWarpTrack = 3;

// ovRect takes edges, while the layout code below thinks in widths and heights: at(10, 54, 184,
// 20) spans 10 to 194 across and 54 to 74 down.
ovRect at(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

void showOrHide(ovWindow* window, bool shown) {
    if (window == nullptr) return;
    if (shown)
        window->show();
    else
        window->hide();
}

// The track that carries a top-level object: the one named after the object with the track suffix.
AnimTrack* trackOfTopLevel(Object* object) {
    // The link between object and track is by name alone: an object "Logo" is carried by the track
    // "Logo_AnimTrack". An object outside a scene has no track.
    SceneX* scene = object->scene();
    if (scene == nullptr) return nullptr;
    const std::string name = std::string(object->name()) + kTrackSuffix;
    return dynamic_cast<AnimTrack*>(scene->findTrack(name.c_str()));
}

// Children are not looked up, so they give 0 even when a track happens to match their name.
int trackTypeOf(Object* object) {
    AnimTrack* track = object->isTopLevel() ? trackOfTopLevel(object) : nullptr;
    return track != nullptr ? track->trackType() : 0;
}

} // namespace

// The pane template must be set before buildInside, because addPane copies it for each pane. There
// is no host yet, so the custom edges wait for setHost or a later build.
VellObjectPanel::VellObjectPanel(const ovRect& bounds, ovWindow* parent, const char* title)
    : VellPanelStandIn(bounds, parent, title, "VellObjectPanel") {
    setToolTip(kToolTip);
    setHelpText(kExtendedToolTip);
    const int width = bounds.width() > 0 ? bounds.width() : kPreferredWidth;
    // The height of 1 is only a filler; addPane puts the bottom edge where the pane needs it.
    // Bounds without a width fall back to kPreferredWidth.
    paneTemplate_ = at(kPaneLeft, kPaneTop, width, 1);
    buildInside();
}

// Takes ownership and destroys any earlier host. If the controls do not exist yet, nothing more
// happens here, and buildInside does the same two steps once it builds them. A panel already built
// calls the host at once, so it must not be null.
void VellObjectPanel::setHost(std::unique_ptr<VellObjectPanelHost> host) {
    host_ = std::move(host);
    if (!built_) return;
    // The custom edges are loaded first, so that the menus are rebuilt with the current set.
    host_->reloadCustomEdges();
    rebuildBevelMenus(false, false);
}

// The panel owns its panes and header controls. If it was never built, the lists are empty and the
// pointers null, which delete accepts. The host is a member, so it is destroyed only after this
// body and is still there while the controls go.
VellObjectPanel::~VellObjectPanel() {
    for (DynArray<ovTwirlyPane*>& list : pages_) {
        for (ovTwirlyPane* pane : list) delete pane;
        list.clear();
    }
    delete title_;
    delete topLine_;
    delete middleLine_;
    delete nameField_;
    delete selectChildren_;
    delete reload_;
    delete replace_;
    delete editText_;
    delete convert_;
    delete fileLabel_;
    delete fileName_;
    delete bottomLine_;
}

// Does its work once, and only when a native window exists to hold the controls. Without one it
// returns with built_ still false, so selectionChanged can try again later. The flag is set before
// the work starts, so a call arriving during the build cannot create a second set of controls.
void VellObjectPanel::buildInside() {
    if (built_ || nativeHandle() == nullptr) return;
    built_ = true;
    buildHeader();
    buildPageLists();
    if (host_ != nullptr) host_->reloadCustomEdges();
    rebuildBevelMenus(false, false);
}

// Reload and Replace together cover x 220 to 337, the same strip as Edit Text and Convert to
// Outlines. The two groups must therefore not be visible together; showHeaderFor sees to that
// through the page list.
void VellObjectPanel::buildHeader() {
    const ovColor titleColour(kTitleColour), lineColour(kLineColour);
    title_ = new ovCaption(at(0, 10, 340, 20), this, "Vector Object", 1, ovCaption::kCentred, &titleColour, true);
    topLine_ = new ovFill(at(0, 28, 340, 1), this, lineColour, false);
    middleLine_ = new ovFill(at(0, 49, 340, 1), this, lineColour, false);
    nameField_ = new ovEditField(at(10, 54, 184, 20), this, kNameCommand, {});
    addTabStop(nameField_);
    selectChildren_ = new ovPictureButton(at(197, 54, 20, 20), this, kSelectChildrenCommand, 0);
    selectChildren_->setNormalPicture(kSelectChildrenPicture);
    selectChildren_->setHoverPicture(kSelectChildrenPicture);
    selectChildren_->setPressedPicture(kSelectChildrenPressedPicture);
    selectChildren_->setToolTip("Select All Children");
    selectChildren_->hide();
    reload_ = new ovButton(at(220, 54, 56, 20), this, "Reload", kReloadCommand, false, nullptr);
    reload_->setToolTip("Reload Layer");
    reload_->setHelpText(kReloadTip);
    replace_ = new ovButton(at(281, 54, 56, 20), this, "Replace", kReplaceCommand, false, nullptr);
    replace_->setToolTip("Replace Object");
    replace_->setHelpText(kReplaceTip);
    editText_ = new ovButton(at(220, 54, 117, 20), this, "Edit Text", kEditTextCommand, false, nullptr);
    editText_->setToolTip("Open the 3D Text window");
    editText_->setHelpText("You can also open the 3D Text window by\rdouble clicking on some text in either "
                           "the\rObject Drawing panel or the 3D Preview panel.");
    editText_->hide();
    convert_ =
        new ovButton(at(220, 54, 117, 20), this, "Convert to Outlines", kConvertToOutlinesCommand, false, nullptr);
    convert_->setToolTip("Convert this text block to regular extruded objects.");
    convert_->setHelpText("Once converted, the text cannot be edited,\rbut the objects can be moved to other tracks.");
    convert_->hide();
    fileLabel_ = new ovCaption(at(26, 77, 50, 15), this, "Filename:", 0, 0);
    fileLabel_->setToolTip("The vector paths came from this file");
    // This text is only a filler; hideHeaderButtons clears it before a page or the empty panel is
    // shown.
    fileName_ = new ovCaption(at(76, 77, 250, 15), this, "Big fancy file.ai", 0, 0);
    bottomLine_ = new ovFill(at(10, 92, 326, 1), this, lineColour, false);
}

// The options decide which extra parts the shared Info builder adds to a list. Text, vector and
// lathe objects get the same set, then their own pane from a separate builder.
void VellObjectPanel::buildPageLists() {
    buildPrimitivePages(kPrimitivePages);
    InfoPaneOptions group;
    group.restack = true;
    buildInfoPanes(kGroupPages, group);
    InfoPaneOptions imported;
    imported.hardShading = imported.restack = true;
    buildInfoPanes(kImportedPages, imported);
    InfoPaneOptions extruded;
    extruded.meshing = extruded.smoothness = extruded.hardShading = true;
    for (int list : {kTextPages, kVectorPages, kLathePages}) buildInfoPanes(list, extruded);
    buildExtrudePane(kTextPages);
    buildExtrudePane(kVectorPages);
    buildLayerCyclingPages(kLayerCyclingPages);
    buildLathePane(kLathePages);
    buildFlagPages(kFlagPages);
}

// The order of appending is the order of stacking, as showPageList walks the list from first to
// last. A pane starts at the template's top whatever its place, so a height of 200 gives 97 to
// 297, and later panes are moved down when their list is shown. The list owns the pane until the
// destructor deletes it.
ovTwirlyPane* VellObjectPanel::addPane(int list, int height, const char* title, bool open) {
    ovRect rect = paneTemplate_;
    rect.setBottom(rect.top() + height);
    auto* pane = new ovTwirlyPane(rect, this, kRestackCommand, title, open, false, ovTwirlyPane::kHeadHeight);
    pages_[list].append(pane);
    return pane;
}

// ---- showing

void VellObjectPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    selectionChanged(0);
}

void VellObjectPanel::selectionChanged(int mode) {
    VellPanelStandIn::selectionChanged(mode);
    // Second chance to build, for a panel whose native window did not exist in the constructor.
    buildInside();
    showPrimarySelection();
}

// Chooses the page from the first selected member alone. The tests run from the particular to the
// general, so their order matters.
void VellObjectPanel::showPrimarySelection() {
    if (!built_) return;
    if (host_ == nullptr) return;
    SceneX* scene = host_->scene();
    SceneMember* first = scene != nullptr && scene->selectionCount() > 0 ? scene->selectionAt(0) : nullptr;
    // A group that has children is represented by its first child. This goes down one level only.
    if (auto* group = dynamic_cast<DAGNode*>(first);
        group != nullptr && group->memberKind() == kMemberGroup && group->childCount(false) > 0)
        first = group->childAt(0);
    auto* object = dynamic_cast<Object*>(first);
    // Reached with no scene, with an empty selection, and when the first member is not an Object,
    // since the cast then gives null.
    if (object == nullptr) {
        nameField_->setText("");
        nameField_->disable();
        showEmpty(nullptr, nullptr);
        return;
    }
    // Must come before a page is shown, because showHeaderFor asks the host for the primary
    // object's source file name.
    host_->setPrimaryObject(object);
    nameField_->enable();
    if (auto* extruded = dynamic_cast<ObjectX*>(object)) {
        Profile* face = extruded->faceProfile();
        // Without a face profile the kind cannot be told, so the panel keeps the page it had.
        if (face == nullptr) return;
        // The profile's class is tested before the extrusion length, so a text object with a long
        // extrusion still gets the text page and not the lathe page.
        if (dynamic_cast<ProfileM*>(face) != nullptr)
            showLayerCyclingObject(extruded);
        else if (dynamic_cast<ProfileT*>(face) != nullptr)
            showTextObject(extruded);
        else if (extruded->isLongExtrusion())
            showLatheObject(extruded);
        else
            showVectorObject(extruded);
        return;
    }
    if (auto* primitive = dynamic_cast<ObjectP*>(object)) {
        // The track type comes before the primitive type: an object carried by a camera, light or
        // warp track shows a header without panes, whatever its shape.
        switch (trackTypeOf(primitive)) {
        case kCameraTrack: showEmpty(primitive, "Camera Track"); return;
        case kLightTrack: showEmpty(primitive, "Light Track"); return;
        case kWarpTrack: showEmpty(primitive, ""); return;
        default: break;
        }
        if (primitive->primitiveType() == kPrimitiveCustom)
            showImportedObject(primitive);
        else if (isTextBlockNullObject(primitive))
            showTextObject(primitive);
        else
            showPrimitiveObject(primitive);
        return;
    }
    if (dynamic_cast<FlagCluster*>(object) != nullptr) {
        showFlagObject(object);
        return;
    }
    // Only an Object of none of the classes above gets here; the page shown before stays in place.
    std::string message = "Unknown object type. Please alert ";
    message += kSupportAddress;
    ovMessageBox(message.c_str(), nullptr);
}

// Leaves just the header. With current_ at kNoPageList, restacking, control lookup and the refresh
// on a time change find no list to work on. The content height of kPaneTop ends the panel where
// the first pane would begin.
void VellObjectPanel::showEmpty(SceneMember* member, const char* title) {
    auto* object = dynamic_cast<Object*>(member);
    // For an object on a warp track the name field keeps its text; a null member clears it.
    if (object == nullptr || trackTypeOf(object) != kWarpTrack)
        nameField_->setText(member != nullptr ? member->name() : "");
    title_->setText(title != nullptr ? title : "");
    hideHeaderButtons();
    for (int list = 0; list < kPageListCount; ++list) hidePageList(list);
    current_ = kNoPageList;
    setContentHeight(kPaneTop, true);
}

// Gives showHeaderFor a known start, so that it only has to show what a page needs. The file name
// caption is emptied rather than hidden, and setting its text is enough to bring it back.
void VellObjectPanel::hideHeaderButtons() {
    selectChildren_->hide();
    reload_->hide();
    replace_->hide();
    editText_->hide();
    convert_->hide();
    fileLabel_->hide();
    fileName_->setText("");
}

void VellObjectPanel::showHeaderFor(Object* object, int list) {
    hideHeaderButtons();
    const bool hasChildren = object->childCount(false) > 0;
    showOrHide(selectChildren_, hasChildren);
    if (hasChildren) selectChildren_->enable();
    // Overrides the plain rule above for a text block's null object: its children can be selected
    // only when the block is found and is not linked.
    if (list == kTextPages && isTextBlockNullObject(object)) {
        TextBlock* block = TextBlock::textBlockOfObject(object);
        if (block != nullptr && !block->isLinked())
            selectChildren_->enable();
        else
            selectChildren_->disable();
    }
    // The text list is not among these, so the file buttons and Edit Text, which share a place,
    // are never shown together.
    const bool fromFile = list == kImportedPages || list == kVectorPages || list == kLayerCyclingPages;
    showOrHide(reload_, fromFile);
    showOrHide(replace_, fromFile);
    showOrHide(editText_, list == kTextPages);
    if (fromFile) {
        // Zeroed first, so the caption stays empty if the host writes nothing.
        char name[260] = {};
        host_->primarySourceFileName(name);
        fileLabel_->show();
        fileName_->setText(name);
    }
}

// The order counts. The other lists are hidden before this one is stacked, showPageList makes it
// the current list, the bevel menus are rebuilt, and the object's values are loaded last, into
// controls and menus in their final state.
void VellObjectPanel::showPage(Object* object, int list, const char* title) {
    nameField_->setText(object->name());
    title_->setText(title);
    showHeaderFor(object, list);
    for (int other = 0; other < kPageListCount; ++other)
        if (other != list) hidePageList(other);
    // Forced, since the list may already be visible from the object shown before and would
    // otherwise be skipped.
    showPageList(list, true);
    if (list == kTextPages || list == kVectorPages || list == kLayerCyclingPages) rebuildBevelMenus(false, false);
    loadPage(object, list);
}

// Fills the panes from the object. Each cast is paired with a list test, so a pane is loaded only
// when both the object's class and the page match.
void VellObjectPanel::loadPage(Object* object, int list) {
    // The null object of a text block has no extrusion of its own to show, so the first glyph
    // stands for the whole block. When there is no block or no glyph, the panes keep their former
    // values.
    if (list == kTextPages && isTextBlockNullObject(object)) {
        TextBlock* block = TextBlock::textBlockOfObject(object);
        DynArray<Object*> glyphs;
        if (block == nullptr || !block->appendGlyphObjects(glyphs) || glyphs.isEmpty()) return;
        object = glyphs[0];
    }
    refreshInfoPanes(object);
    // A layer cycling object passes this test and the next, as its page has both an extrude pane
    // and a cycling pane.
    if (auto* extruded = dynamic_cast<ObjectX*>(object);
        extruded != nullptr && (list == kTextPages || list == kVectorPages || list == kLayerCyclingPages))
        refreshExtrudePane(extruded);
    if (auto* cycling = dynamic_cast<ObjectX*>(object); cycling != nullptr && list == kLayerCyclingPages)
        refreshLayerCyclingPane(cycling);
    if (auto* lathe = dynamic_cast<ObjectX*>(object); lathe != nullptr && list == kLathePages) refreshLathePane(lathe);
    if (auto* primitive = dynamic_cast<ObjectP*>(object); primitive != nullptr && list == kPrimitivePages)
        refreshPrimitivePane(primitive);
    if (auto* flag = dynamic_cast<FlagCluster*>(object); flag != nullptr && list == kFlagPages) refreshFlagPanes(flag);
}

// Shaped primitives get the primitive page. The two null kinds have no shape to set: as a child
// they get the group page, at top level only the header.
void VellObjectPanel::showPrimitiveObject(ObjectP* object) {
    const int type = object->primitiveType();
    if (type != kPrimitiveNull && type != kPrimitiveGroupNull) {
        showPage(object, kPrimitivePages, "3D Primitive");
        return;
    }
    const char* title = type == kPrimitiveGroupNull ? "Group Object" : "Null Object";
    if (object->isTopLevel()) {
        nameField_->setText(object->name());
        title_->setText("Object Track");
        // kGroupPages is passed for its header rules alone: it brings up neither the file buttons
        // nor Edit Text, only Select All Children when there are children.
        showHeaderFor(object, kGroupPages);
        for (int list = 0; list < kPageListCount; ++list) hidePageList(list);
        current_ = kNoPageList;
        setContentHeight(kPaneTop, true);
        return;
    }
    showPage(object, kGroupPages, title);
}

void VellObjectPanel::showImportedObject(ObjectP* object) {
    showPage(object, kImportedPages, "Imported Object");
}
void VellObjectPanel::showTextObject(Object* object) {
    showPage(object, kTextPages, "3D Text");
}
void VellObjectPanel::showVectorObject(ObjectX* object) {
    showPage(object, kVectorPages, "Vector Object");
}
void VellObjectPanel::showLatheObject(ObjectX* object) {
    showPage(object, kLathePages, "3D Lathe Object");
}
void VellObjectPanel::showLayerCyclingObject(ObjectX* object) {
    showPage(object, kLayerCyclingPages, "Layer Cycling Object");
}
void VellObjectPanel::showFlagObject(Object* object) {
    showPage(object, kFlagPages, "Drapiko");
}

// ---- stacking

void VellObjectPanel::showPageList(int list, bool force) {
    // Stacks the list's panes downwards and makes it the current one. With a first pane 100 high
    // at 97, the second goes to 97 + 100 + 5 = 202; if that one is 40 high, the content ends at
    // 247, the last gap included.
    DynArray<ovTwirlyPane*>& panes = pages_[list];
    // An empty list changes nothing, not even current_.
    if (panes.isEmpty()) return;
    // The first pane speaks for the list: if it is visible, the list counts as shown and an
    // unforced call ends here.
    if (!force && !panes[0]->isHidden()) return;
    // The first pane is never moved, so its top anchors the column.
    int y = panes[0]->closedRect().top();
    for (int i = 0; i < panes.count(); ++i) {
        ovTwirlyPane* pane = panes[i];
        // A collapsed pane takes up only its closed height, so the panes below it move up.
        const int height = pane->isOpen() ? pane->openRect().height() : pane->closedRect().height();
        if (i > 0) pane->moveToY(y);
        pane->show();
        y += height + kPaneGap;
    }
    setContentHeight(y, true);
    current_ = list;
}

// Leaves current_ alone; a caller that hides the current list without showing another must reset
// it.
void VellObjectPanel::hidePageList(int list) {
    for (ovTwirlyPane* pane : pages_[list]) pane->hide();
}

void VellObjectPanel::restackPages() {
    // Force is needed here, because the panes are visible and an unforced call would return before
    // moving them.
    if (current_ != kNoPageList) showPageList(current_, true);
    invalidate();
}

// Searches the current list only, so an id used on several pages finds the control of the page
// being shown. That is why a list has to be made current before its controls are looked up.
ovControl* VellObjectPanel::findPageControl(int id) const {
    if (current_ == kNoPageList) return nullptr;
    for (ovTwirlyPane* pane : pages_[current_])
        if (ovControl* control = pane->findControl(id)) return control;
    return nullptr;
}

// Picks the object by the same rule as showPrimarySelection, including the first child of a group,
// so the two must be changed together. Only the transform fields are refreshed; the rest of the
// page is not loaded again.
void VellObjectPanel::refreshTransformOnTimeChange() {
    SceneX* scene = host_ != nullptr ? host_->scene() : nullptr;
    if (current_ == kNoPageList || scene == nullptr || scene->selectionCount() == 0) return;
    SceneMember* first = scene->selectionAt(0);
    if (auto* group = dynamic_cast<DAGNode*>(first);
        group != nullptr && group->memberKind() == kMemberGroup && group->childCount(false) > 0)
        first = group->childAt(0);
    if (auto* object = dynamic_cast<Object*>(first)) refreshOpenTransformFields(object);
}

// ---- the bevel names

const char* VellObjectPanel::bevelDisplayName(const char* storedName) {
    return bevelMenuName(storedName);
}

int VellObjectPanel::builtInBevelIndex(const char* menuName) {
    return bevelLibraryIndexOfMenuName(menuName);
}
