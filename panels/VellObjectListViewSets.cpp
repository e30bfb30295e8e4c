// The Object List's View Sets: the eight buttons above the rows, storing, recalling and clearing the rows' display
// and lock states, and the panel's interface state that carries them by member name.
#include "panels/VellObjectPanels.h"

#include "animation/VellTrackManager.h"
#include "foundation/NameRef.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "panels/objectlist/VellObjectListPanelUIState.h"
#include "panels/objectlist/ViewSetFlags.h"
#include "panels/objectlist/ViewSetResources.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovPrompt.h"

#include <cstdio>
#include <string>

namespace {

// Button i takes picture 20581 + i while its set is empty and 20589 + i once it is stored, so
// button 2 switches between 20583 and 20591. The two runs lie back to back: a ninth button's empty
// picture would be the first stored one.
constexpr int kFirstEmptyPicture = 20581;
constexpr int kFirstStoredPicture = 20589;
constexpr int kButtonSize = 20;
constexpr int kCaptionWidth = 53;
// Doubles as the saved viewQuality and the preview's shadingMode, so it has to equal the value
// refreshPreview sets for a pressed shading button.
constexpr int kQualityShaded = 2;
constexpr const char* kStoreTip = "Click to store the current view and\rlock state for the Object List.";

} // namespace

// Both parts are required: a set that was named while no row had a member still counts as empty,
// and its button offers to store again.
bool VellObjectListPanel::isStored(const VellViewSet& set) {
    return set.name()[0] != '\0' && set.itemCount() > 0;
}

// ensureList runs this before the first fitList, which replaces the provisional bounds given here.
// The count check makes later calls harmless. The panel's destructor deletes the buttons, which
// are held as plain pointers.
void VellObjectListPanel::makeViewSetButtons() {
    if (viewSetButtons_.count() > 0) return;
    registerViewSetResources();
    const ovColor black(0, 0, 0);
    viewSetCaption_ = std::make_unique<ovCaption>(ovRect(0, 0, kCaptionWidth, kButtonSize), this, "View Sets:", 0,
                                                  ovCaption::kCentreVertically);
    viewSetLine_ = std::make_unique<ovFill>(ovRect(0, 0, 1, 1), this, black, false);
    for (int i = 0; i < kViewSetCount; ++i) {
        // onCommand subtracts kFirstViewSetId to get the set's index back, so the ids must stay
        // consecutive and in the order of viewSets_.
        auto* button = new ovPictureButton(ovRect(0, 0, kButtonSize, kButtonSize), this, kFirstViewSetId + i, 0);
        button->setNormalPicture(kFirstEmptyPicture + i);
        button->setOnPicture(kFirstStoredPicture + i);
        button->setOnHoverPicture(kFirstStoredPicture + i);
        button->setToolTip(kStoreTip);
        viewSetButtons_.append(button);
        button->show();
    }
    viewSetCaption_->show();
    viewSetLine_->show();
    // Sets restored before the buttons existed get their look and tool tip here.
    updateViewSetButtons();
}

// The caption and buttons at the right end of their row under the splitter, the black line under them.
void VellObjectListPanel::placeViewSetStrip(const ovRect& caption, const ovRect* buttons, const ovRect& line) {
    // The caption and line are made together with the buttons, so this check covers their pointers
    // too. The caller's array must hold a rectangle for each button.
    if (viewSetButtons_.count() == 0) return;
    viewSetCaption_->setBounds(caption);
    for (int i = 0; i < viewSetButtons_.count(); ++i) viewSetButtons_[i]->setBounds(buttons[i]);
    viewSetLine_->setBounds(line);
}

void VellObjectListPanel::updateViewSetButtons() {
    for (int i = 0; i < viewSetButtons_.count() && i < viewSets_.count(); ++i) {
        ovPictureButton* button = viewSetButtons_[i];
        if (isStored(viewSets_[i])) {
            button->setOn();
            const std::string tip =
                std::string("Click to activate '") + viewSets_[i].name() + "' (reset by Option clicking)";
            button->setToolTip(tip.c_str());
        } else {
            button->setOff();
            button->setToolTip(kStoreTip);
        }
    }
}

void VellObjectListPanel::storeViewSet(int index, bool ask) {
    if (index < 0 || index >= viewSets_.count()) return;
    VellViewSet& set = viewSets_[index];
    // The prompt opens with the set's present name, or with a numbered one counted from 1: index 0
    // proposes "ViewSet 1". Longer names are cut to the buffer.
    char name[kPromptTextSize];
    if (isStored(set))
        std::snprintf(name, sizeof name, "%s", set.name());
    else
        std::snprintf(name, sizeof name, "ViewSet %d", index + 1);
    if (ask && !askForText(this, "View Set Name", "Set View Set Name:", 200, name, name)) return;
    SceneX* scene = currentScene();
    // Starting from a fresh set drops items of members that are no longer listed. It also drops
    // the name, which is why setName comes after it.
    set = VellViewSet(scene != nullptr ? &scene->nameTable() : nullptr);
    set.setName(name);
    if (list_) {
        DynArray<VellLayer*> rows;
        list_->collectAllRows(rows);
        for (VellLayer* row : rows)
            if (SceneMember* member = row->member())
                set.addItem(member->nameRef(), static_cast<int>(view_set_flags::flagWordOfRow(*row)));
    }
    updateViewSetButtons();
}

// The stored words go to the scene's nodes first, and the rows are then refreshed from them.
// Members the set doesn't name keep their present state.
void VellObjectListPanel::activateViewSet(int index) {
    if (index < 0 || index >= viewSets_.count()) return;
    const VellViewSet& set = viewSets_[index];
    for (int i = 0; i < set.itemCount(); ++i) {
        NameRef item = *set.itemAt(i);
        // A member deleted since the set was stored is passed over.
        auto* node = dynamic_cast<DAGNode*>(static_cast<SceneMember*>(item.target()));
        if (node != nullptr) view_set_flags::applyFlagWord(*node, static_cast<uint32_t>(set.valueAt(i)));
    }
    if (list_) {
        list_->refreshAllRows();
        list_->invalidate();
    }
}

void VellObjectListPanel::clearViewSet(int index, bool ask) {
    if (index < 0 || index >= viewSets_.count()) return;
    VellViewSet& set = viewSets_[index];
    if (ask) {
        const std::string message =
            std::string("\rWould you like to clear this View Set button?\r\rCurrently named: ") + set.name();
        if (ovAlert(nullptr, message.c_str(), "Yes", "No", nullptr, 0, nullptr) != 1) return;
    }
    set.clear();
    updateViewSetButtons();
}

// The index must be in range, as onCommand ensures. Alt on a stored set wins over Shift and clears
// it; Alt on an empty set has nothing to clear and stores instead.
void VellObjectListPanel::onViewSetButton(int index, const ovEvent& event) {
    ovPictureButton* button = viewSetButton(index);
    // Alt counts if the event, the keyboard now or the button at its press reports it, so letting
    // go of the key early doesn't turn a clear into a recall.
    const bool alt = event.alt || ovIsAltDown() || (button != nullptr && button->altAtPress());
    const bool shift = event.shift || ovIsShiftDown();
    const bool stored = isStored(viewSets_[index]);
    if (stored && alt) {
        clearViewSet(index, true);
    } else if (!stored || shift) {
        storeViewSet(index, true);
    } else {
        activateViewSet(index);
        if (host_) host_->syncSelection();
        if (host_) host_->refreshPanel(1);
    }
    // The button shows its set's state, not the press.
    updateViewSetButtons();
}

// The height saved is the one shown, already clamped to the panel. Without a shelf or preview,
// their fields in the state keep the values they came with.
void VellObjectListPanel::captureUIState(VellObjectListPanelUIState& state) const {
    state.previewHeight = shownPreviewHeight();
    if (shelf_) {
        state.mode = shelf_->currentMode();
        state.tool = shelf_->currentTool();
        auto* shading = dynamic_cast<ovPictureButton*>(shelf_->findButton(ToolShelfId::kShading));
        state.viewQuality = shading != nullptr && shading->isOn() ? kQualityShaded : 0;
    }
    if (preview_) state.autoFit = preview_->autoFit();
    // Emptied first, so that a state captured into twice doesn't hold the sets twice.
    state.viewSets.setCount(0);
    for (const VellViewSet& set : viewSets_) {
        VellViewSetFlat flat;
        flat.assignFromSet(set);
        state.viewSets.append(flat);
    }
}

void VellObjectListPanel::restoreUIState(const VellObjectListPanelUIState& state) {
    previewHeight_ = state.previewHeight;
    if (shelf_) {
        shelf_->selectMode(state.mode);
        shelf_->selectTool(state.tool, -1, true);
        // The button has to agree with the shadingMode set further down, because refreshPreview
        // derives the mode from the button again.
        if (auto* shading = dynamic_cast<ovPictureButton*>(shelf_->findButton(ToolShelfId::kShading))) {
            if (state.viewQuality != 0)
                shading->setOn();
            else
                shading->setOff();
        }
        // The box only shows the setting; fitList and captureUIState ask the preview, which is set
        // separately below.
        if (auto* box = dynamic_cast<ovCheckbox*>(shelf_->findButton(ToolShelfId::kAutoFit))) {
            if (state.autoFit)
                box->check();
            else
                box->uncheck();
        }
    }
    if (preview_) {
        preview_->setAutoFit(state.autoFit);
        preview_->displayState().shadingMode = state.viewQuality != 0 ? kQualityShaded : 0;
    }
    SceneX* scene = currentScene();
    // Every set is replaced, even when the state holds fewer: with three saved, those from index 3
    // on become empty. Surplus saved sets are ignored.
    for (int i = 0; i < viewSets_.count(); ++i) {
        viewSets_[i] = VellViewSet(scene != nullptr ? &scene->nameTable() : nullptr);
        if (i < state.viewSets.count()) viewSets_[i].assignFromFlat(state.viewSets[i], viewSets_[i].nameTable());
    }
    updateViewSetButtons();
    // fitList needs the list. Without one, the restored height waits in previewHeight_ until
    // ensureList makes the list and fits it.
    if (list_) fitList();
}
