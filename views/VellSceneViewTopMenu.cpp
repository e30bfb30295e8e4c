// VellSceneViewTopMenu: the camera bar's menus and what their choices do to the view and its camera.
#include "views/VellSceneViewTopMenu.h"

#include "document/VellCameraManager.h"
#include "document/VellSceneManager.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "views/CameraBarLabels.h"
#include "foundation/UserAlert.h"
#include "views/NamedViews.h"
#include "views/VellLensDialog.h"
#include "views/VellSceneView.h"

namespace {
constexpr int kLastUserSlot = 3;
constexpr int kNormalLensPosition = 4;

// All three menus are 17 high and 5 from the top. With the widths used below they span 5 to 155,
// 160 to 260 and 265 to 365, which leaves gaps of 5.
ovRect menuRect(int x, int width) {
    return ovRect(x, 5, x + width, 5 + 17);
}
} // namespace

// A null camera name becomes an empty one, since a std::string cannot be built from null.
VellSceneViewTopMenu::VellSceneViewTopMenu(const ovRect& rect, ovWindow* parent, const char* cameraName,
                                           VellSceneView* view)
    : ovControl(rect, parent, "", 0), cameraName_(cameraName ? cameraName : ""), view_(view) {
    create();
    cameraMenu_ = new ovMenu(menuRect(5, 150), this, kCameraMenu, 0, nullptr, false);
    for (int slot = 1; slot <= kCameraSlotCount; ++slot) cameraMenu_->addItem(cameraSlotLabel(slot, false), slot);
    cameraMenu_->setToolTip("Switches between cameras");

    lensMenu_ = new ovMenu(menuRect(160, 100), this, kLensMenu, 0, nullptr, false);
    for (int item = kLensItemFirst; item <= kLensItemOther; ++item) {
        lensMenu_->addItem(lensItemLabel(item), item);
        if (item == kLensItemFirst) lensMenu_->addSeparator();
    }
    lensMenu_->setCurrentIndex(kNormalLensPosition);
    lensMenu_->setToolTip("Changes lens perspective");
    lensMenu_->setHelpText("Orthographic has no perspective.\rIt is used for positioning and aligning objects.\r\r"
                           "The other lenses influence perspective.\rThe lower the mm rating, the more\r"
                           "perspective affects the image.");
    // When the camera is not found, the menu keeps the position set above.
    if (Camera* cam = camera()) refreshLensTitle(cam->lensType());

    viewMenu_ = new ovMenu(menuRect(265, 100), this, kViewMenu, 0, nullptr, false);
    fillViewMenu();
    viewMenu_->setTitle("View", false, false);
    viewMenu_->setToolTip("Snaps the current camera to a new view");
}

VellSceneViewTopMenu::~VellSceneViewTopMenu() {
    delete viewMenu_;
    delete lensMenu_;
    delete cameraMenu_;
}

ovMenu* VellSceneViewTopMenu::menu(int which) const {
    switch (which) {
    case kCameraMenu: return cameraMenu_;
    case kLensMenu: return lensMenu_;
    case kViewMenu: return viewMenu_;
    default: return nullptr;
    }
}

// The camera is looked up by name on each call, so no pointer is left over when the scene changes.
// The result is null without a view or scene, or when the name is missing or belongs to something
// other than a camera.
Camera* VellSceneViewTopMenu::camera() const {
    SceneX* scene = view_ ? view_->context().currentScene() : nullptr;
    return scene ? dynamic_cast<Camera*>(scene->findMember(cameraName_.c_str())) : nullptr;
}

void VellSceneViewTopMenu::fillViewMenu() {
    // Clearing comes first, so repeated calls do not pile up entries, and without a camera manager
    // the menu stays empty. An entry's uiString id takes precedence over its label, and an entry
    // whose text comes back null is left out.
    viewMenu_->clear();
    VellCameraManager* cameras = view_ && view_->context().scenes ? view_->context().scenes->cameraManager() : nullptr;
    if (!cameras) return;
    for (const ViewsMenuItem& item : cameras->viewsMenuItems(true)) {
        if (item.separator)
            viewMenu_->addSeparator();
        else if (const char* text = item.uiString ? uiString(item.uiString) : item.label.c_str())
            viewMenu_->addItem(text, item.command);
    }
}

void VellSceneViewTopMenu::setLensTitle(const std::string& title, bool markCurrent) {
    lensTitle_ = title;
    lensMenu_->setTitle(title.c_str(), markCurrent, false);
}

void VellSceneViewTopMenu::setCameraSlot(int slot) {
    static constexpr const char* kSlotNames[kCameraSlotCount] = {
        "dflt_cam", "|CamAlt1", "|CamAlt2", "|CamFront", "|CamBack", "|CamLeft", "|CamRight", "|CamTop", "|CamBottom"};
    // Slots count from 1 and the names from 0, so slot 4 picks "|CamFront" and, being above
    // kLastUserSlot, hides the lens and view menus. A slot out of range leaves the camera name and
    // both menus as they were.
    if (slot >= 1 && slot <= kCameraSlotCount) {
        cameraName_ = kSlotNames[slot - 1];
        // Built-in cameras keep their lens and direction.
        for (ovMenu* menu : {lensMenu_, viewMenu_}) {
            if (slot <= kLastUserSlot)
                menu->show();
            else
                menu->hide();
        }
    }
    // camera() searches by cameraName_, so the title can be refreshed only after the name has
    // changed.
    if (Camera* cam = camera()) refreshLensTitle(cam->lensType());
    cameraMenu_->selectItem(slot);
    fillViewMenu();
}

void VellSceneViewTopMenu::refreshLensTitle(const char* lensType) {
    const LensTitle title = lensTitleOf(lensType);
    // Item 0 means that no menu entry stands for this lens: its text is then shown without marking
    // an entry, and an empty text leaves the old title in place.
    if (title.item == 0) {
        if (!title.text.empty()) setLensTitle(title.text, false);
        return;
    }
    lensMenu_->selectItem(title.item);
    setLensTitle(title.text, true);
}

void VellSceneViewTopMenu::applyLensItem(int item) {
    VellCameraManager* cameras = view_ && view_->context().scenes ? view_->context().scenes->cameraManager() : nullptr;
    if (item >= kLensItemFirst && item <= kLensItemLast) {
        // Presets count from 0, so kLensItemFirst becomes preset 0. The menu and title follow the
        // choice even when there is no camera manager to apply it.
        if (cameras) cameras->setLensPreset(item - kLensItemFirst, true, camera());
        lensMenu_->selectItem(item);
        setLensTitle(lensChosenTitle(item), true);
    } else if (item == kLensItemOther) {
        askFocalLength();
    }
}

void VellSceneViewTopMenu::askFocalLength() {
    VellCameraManager* cameras = view_ && view_->context().scenes ? view_->context().scenes->cameraManager() : nullptr;
    LensDialogResult result;
    // The dialog starts from the camera's present lens with the fraction dropped, so 49.9 shows as
    // 49, or from 50 without a camera manager. It is given a pointer to result, which therefore
    // has to outlive it.
    result.focalLength = cameras ? static_cast<int>(cameras->cameraLens(camera())) : 50;
    auto* dialog = new VellLensDialog(ovRect(0, 0, 190, 115), "", &result);
    ovRunModalLoop(dialog);
    delete dialog;
    // Cancelling leaves both the camera and the title alone. An accepted 35 reads "35 mm", with no
    // menu entry marked.
    if (!result.accepted) return;
    if (cameras) cameras->setCustomLens(result.focalLength, true, camera());
    setLensTitle(std::to_string(result.focalLength) + " mm", false);
}

bool VellSceneViewTopMenu::onCommand(ovEvent& event) {
    const int value = event.value;
    switch (event.commandId) {
    case kCameraMenu:
        if (value != kChangeStarts && view_) {
            // The view switches first and the bar follows; the owner is notified last, when both
            // already agree on the slot.
            view_->setCameraSlot(value);
            // The bar shows what its view now looks through, and the panel keeps it for the layout.
            setCameraSlot(value);
            notifyOwner(0, kNotifyKind);
        }
        break;
    case kLensMenu:
        if (value >= 0) applyLensItem(value);
        break;
    case kViewMenu: {
        if (!view_) break;
        applyViewCommand(*view_, value);
        // Saving a view can change the list this menu is filled from, so it is filled again after
        // the command has run.
        if (value == VellCameraManager::kSaveViewCommand) fillViewMenu();
        const bool mainCamera = cameraName_ == VellSceneView::kMainCameraName;
        view_->setMainCameraMarks(mainCamera);
        // Only a move of the main camera is recorded and announced to the rest of the application;
        // the other cameras change just this view. Either callback may be empty.
        if (mainCamera) {
            if (const auto& record = view_->context().input.recordPoseEdit) record(false);
            if (const auto& changed = view_->context().input.selectionChanged) changed(9, 0);
        }
        break;
    }
    default: return false;
    }
    // Every command of the three menus ends here, even one that changed nothing; an unknown
    // command has already returned false without a redraw.
    if (view_) {
        view_->setPictureMode(false);
        view_->redraw();
    }
    return true;
}
