// VellObjCommonPanel: the common object tab page, its name field, file caption and object commands.
#include "panels/object_tabs/VellObjCommonPanel.h"

#include "animation/AnimTrack.h"
#include "document/UndoSteps.h"
#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/object_tabs/ObjectTabControls.h"
#include "panels/object_tabs/VellObjectTabHost.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovTwirlyPane.h"

#include <cstring>
#include <string>

namespace {

// Objects with this class code are cast to ObjectX without a further check, so the code and the
// class must stay in step.
constexpr int kExtrudedClass = 2;
// The characters alone: the buffer in renameFromField is one longer, for the closing zero.
constexpr int kLongestName = 64;
constexpr char kBuiltInNameMark = '|';
// A level of 140 out of 255 on the 16-bit scale: 255 * 257 is 65535, so 140 * 257 = 35980 is the
// same grey.
constexpr int kGreyLevel = 140 * 257;

constexpr const char* kNoSelection = "\rYou must have a selection";
constexpr const char* kNameTaken = "\rThat name already exists. Please choose another.";
constexpr const char* kCannotBeReplaced = "\rSelected type of object cannot be replaced.";

// The class code is tested first because the static_cast tests nothing itself; the const_cast only
// allows the call of faceProfile(). An ObjectX without a face is not character-faced, so
// commonPageRoles gives it the file caption, Reload and Replace.
bool isCharacterFaced(const Object* object) {
    if (object == nullptr || object->classCode() != kExtrudedClass) return false;
    const Profile* face = const_cast<ObjectX*>(static_cast<const ObjectX*>(object))->faceProfile();
    return face != nullptr && face->classCode() == Profile::kCharacter;
}

// The set-up window frame is disabled for the modal window and enabled again however the window ends.
class FrameDisabled {
public:
    explicit FrameDisabled(VellObjectTabHost& host) : host_(host) { host_.setFrameEnabled(false); }
    // Enables the frame whatever its state was before, so the guard belongs only where the frame
    // was enabled to begin with; showStats tests that first.
    ~FrameDisabled() { host_.setFrameEnabled(true); }
    // A copy would enable the frame when the first of the two goes, perhaps with the modal window
    // still running.
    FrameDisabled(const FrameDisabled&) = delete;
    FrameDisabled& operator=(const FrameDisabled&) = delete;

private:
    VellObjectTabHost& host_;
};

} // namespace

// No object, a character-faced extrusion and a built-in primitive such as a sphere get neither
// role. Any other extrusion and a custom primitive get both.
CommonPageRoles commonPageRoles(const Object* object) {
    CommonPageRoles roles;
    if (object == nullptr) return roles;
    if (object->classCode() == kExtrudedClass) {
        roles.showsFile = roles.reloadsAndReplaces = !isCharacterFaced(object);
        return roles;
    }
    if (const auto* primitive = dynamic_cast<const ObjectP*>(object)) {
        roles.showsFile = roles.reloadsAndReplaces = primitive->primitiveType() == kPrimitiveCustom;
        return roles;
    }
    // Other objects (flags and such) have no file of their own to reload, but the caption stays.
    roles.showsFile = true;
    return roles;
}

VellObjCommonPanel::VellObjCommonPanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host)
    : VellBasePanel(rect, pane, host) {
    name_ = std::make_unique<ovEditField>(pageBox(10, 1, 143, 18), this, kNameId, ovEditFieldOptions{});
    // Only the name field joins the pane's tab order; the three buttons do not.
    if (pane != nullptr) pane->addTabStop(name_.get());
    stats_ = std::make_unique<ovButton>(pageBox(10, 25, 43, 17), this, "Stats", kStatsId, false, nullptr);
    reload_ = std::make_unique<ovButton>(pageBox(57, 25, 48, 17), this, "Reload", kReloadId, false, nullptr);
    replace_ = std::make_unique<ovButton>(pageBox(108, 25, 48, 17), this, "Replace", kReplaceId, false, nullptr);
    // The commands stay off until updateForObject finds a selection.
    for (ovButton* button : {stats_.get(), reload_.get(), replace_.get()}) button->disable();
    fileLabel_ = addCaption(pageBox(10, 45, 24, 16), this, "File:", 0, {}, nullptr);
    const ovColor grey(kGreyLevel, kGreyLevel, kGreyLevel);
    fileName_ = addCaption(pageBox(34, 44, 110, 16), this, "", 0, {}, &grey);
    rule_ = addFill(pageBox(34, 61, 115, 1), this, ovColor(0, 0, 0));
}

// The page's own controls go while its window still stands. The captions and the fill belong to
// the base, which deletes them after this.
VellObjCommonPanel::~VellObjCommonPanel() {
    name_.reset();
    stats_.reset();
    reload_.reset();
    replace_.reset();
}

// The argument is not used. The name is that of the first selected object, while the file is the
// one the host gives for its current object. With nothing selected both texts are emptied and the
// commands disabled.
void VellObjCommonPanel::updateForObject(Object*) {
    DynArray<Object*> selected;
    if (host() != nullptr) host()->selectedObjects(selected);
    if (selected.isEmpty()) {
        name_->setText("");
        fileName_->setText("");
        enablePage(false);
        return;
    }
    name_->setText(selected[0]->name());
    char file[260] = {};
    // A false answer empties the buffer again, so nothing the host may have written into it is
    // shown.
    if (!host()->sourceFileName(file)) file[0] = 0;
    fileName_->setText(file);
    enablePage(true);
}

// Stats needs no current object to be enabled, since showStats answers that case with an alert;
// Reload and Replace do. Turning the page off only disables the buttons: what is shown or hidden
// stays as it was.
void VellObjCommonPanel::enablePage(bool on) {
    const bool current = host() != nullptr && host()->currentObject() != nullptr;
    enableControl(stats_.get(), on);
    enableControl(reload_.get(), on && current);
    enableControl(replace_.get(), on && current);
    if (on) showByKind();
}

// A hidden page is left as it is. With no current object both roles are false, so the file parts,
// Reload and Replace are hidden and only the name field and Stats remain.
void VellObjCommonPanel::showByKind() {
    if (isHidden()) return;
    const CommonPageRoles roles = commonPageRoles(host() != nullptr ? host()->currentObject() : nullptr);
    for (ovWindow* part :
         {static_cast<ovWindow*>(fileLabel_), static_cast<ovWindow*>(fileName_), static_cast<ovWindow*>(rule_)})
        showWindow(part, roles.showsFile);
    showWindow(reload_.get(), roles.reloadsAndReplaces);
    showWindow(replace_.get(), roles.reloadsAndReplaces);
}

// Called from onCommand, which has made sure of the host. A frame that is already disabled means a
// modal window is running, and a second one is not started.
void VellObjCommonPanel::showStats() {
    if (!host()->isFrameEnabled()) return;
    if (host()->currentObject() == nullptr) {
        ovAlert(this, kNoSelection, "Cancel", nullptr, nullptr, 0, nullptr);
        return;
    }
    {
        // The inner block ends the guard's life, so the frame is enabled again before the timeline
        // is refreshed.
        const FrameDisabled disabled(*host());
        host()->showObjectStats();
    }
    host()->refreshTimeline();
}

// Renames only the first selected object. A refused name puts the object's present name back in
// the field.
void VellObjCommonPanel::renameFromField() {
    DynArray<Object*> selected;
    host()->selectedObjects(selected);
    SceneX* scene = host()->scene();
    if (selected.isEmpty() || scene == nullptr) return;
    Object* object = selected[0];
    char name[kLongestName + 1] = {};
    name_->getText(name, sizeof name);
    // An unchanged name has to leave here: the search further down could find the object itself
    // and refuse its own name as taken.
    if (name[0] == 0 || std::strcmp(name, object->name()) == 0) return;
    // The scene's own members ("|ExtMap1") are named so; a typed name must not take their place.
    if (name[0] == kBuiltInNameMark) {
        MessageBeep(0);
        name_->setText(object->name());
        return;
    }
    if (scene->findMember(name) != nullptr) {
        ovMessageBox(kNameTaken, nullptr);
        name_->setText(object->name());
        return;
    }
    // The old name is copied and the track looked up before the rename, because afterwards the
    // object answers to the new name.
    const std::string oldName = object->name();
    // The track named after a top-level object follows it, so that the two still find each other.
    AnimTrack* track = object->isTopLevel() ? layer_model::trackNamedAfter(object) : nullptr;
    // The step is recorded with both names while the object still has the old one.
    recordRenameUndo(scene, oldName.c_str(), name);
    object->rename(name);
    if (track != nullptr) track->rename((std::string(name) + layer_model::kTrackSuffix).c_str());
    host()->refreshObjectControls();
    host()->syncSelection();
}

// The parent is offered each command first, and what it takes goes no further. False means the
// page did not handle the command.
bool VellObjCommonPanel::onCommand(ovEvent& event) {
    if (parent() != nullptr && parent()->onCommand(event)) return true;
    if (host() == nullptr) return false;
    switch (event.commandId) {
    case kStatsId: showStats(); break;
    case kReloadId: host()->reloadSelectedObjects(); break;
    case kReplaceId: {
        const Object* current = host()->currentObject();
        const auto* primitive = dynamic_cast<const ObjectP*>(current);
        // Only an existing object that is neither an extrusion nor a primitive is refused here.
        // With no current object the command still goes to the host, which gives its own message.
        if (current != nullptr && current->classCode() != kExtrudedClass && primitive == nullptr)
            ovMessageBox(kCannotBeReplaced, nullptr);
        else
            host()->replaceCurrentObject();
        break;
    }
    case kNameId:
        // Only the value 0 renames; other events of the field are left unhandled and refresh
        // nothing.
        if (event.value != 0) return false;
        renameFromField();
        break;
    default: return false;
    }
    // Reached by refused commands too, such as a name already taken.
    host()->refreshPreview();
    return true;
}
