// VellToolShelf: the buttons, the mode, tool and sub-tool selection and the view-wide commands of a tool shelf.
#include "views/VellToolShelf.h"

#include <algorithm>

#include "document/StandardViews.h"
#include "foundation/BusyCursor.h"
#include "shading/Camera.h"
#include "toolkit/ovBackgroundChooser.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovPictureSlider.h"
#include "views/ToolShelfButtons.h"
#include "views/ToolShelfViewControls.h"
#include "views/VellSceneView.h"
#include "views/ViewManipulator.h"
#include "views/ViewResources.h"

using namespace ToolShelfId;

namespace {
// The margin the Views menu leaves around what it fits.
constexpr double kFitMargin = 0.1;
// The Pencil slider's range and start, curve tightness in percent.
constexpr double kLeastTightness = 1, kMostTightness = 100, kDefaultTightness = 50;
constexpr const char* kLocalAxesLabel = "Drag Using Object's Axes";
// This is the least width; makeControl takes the larger of it and the width the label needs.
constexpr int kLocalAxesWidth = 140;
// The background chooser's size; both forms report under the one command of the full form.
constexpr int kChooserWidth = 83, kChooserHeight = 28;
constexpr const char* kChooserTip = "Background Color and Image";
} // namespace

VellToolShelf::VellToolShelf(const ovRect& rect, ovWindow* parent, int controlId, const Options& options)
    : ovControl(rect, parent, "Toolbar", controlId), options_(options) {
    // The buttons' pictures are the views' own resources.
    registerViewResources();
    create();
}

// The shelf owns its buttons and sub-tools, and deleting the null control of a gap does nothing.
// The registered views are not deleted, as they belong to others.
VellToolShelf::~VellToolShelf() {
    for (int i = 0; i < subTools_.count(); ++i) delete subTools_[i].control;
    for (int i = 0; i < buttons_.count(); ++i) delete buttons_[i].control;
}

// Tries the view-wide controls first, then the chooser and the axes box, and last the table of
// button looks. An id found in none of them gives null, which addTool and addSubTools both handle.
ovControl* VellToolShelf::makeControl(int id) {
    if (ovControl* control = makeViewWideControl(id, this)) return control;
    if (id == kBackground || id == kBackgroundWithoutLock) {
        auto* chooser = new ovBackgroundChooser(ovRect(0, 9, kChooserWidth, 9 + kChooserHeight), this, kBackground,
                                                id == kBackground);
        chooser->setToolTips(kChooserTip);
        return chooser;
    }
    if (id == kLocalAxes) {
        // The box is 140 wide where its label fits; a wider font widens it to keep the label on one line.
        const ovCheckbox::Style style;
        const int width = std::max(kLocalAxesWidth, ovCheckbox::widthShowingLabel(*this, kLocalAxesLabel, style));
        return new ovCheckbox(ovRect(0, 7, width, 24), this, kLocalAxesLabel, id, style);
    }
    const ToolButtonLook* look = toolButtonLook(id);
    if (!look) return nullptr;
    const int width = id == kPencilSlider ? 34 : kButtonWidth;
    const int height = id == kPencilSlider ? 27 : kButtonHeight;
    // The Pencil's sub-tool is a slider whose value is the curve tightness in percent.
    auto* button = id == kPencilSlider ? new ovPictureSlider(ovRect(0, 0, width, height), this, id, kLeastTightness,
                                                             kMostTightness, kDefaultTightness, false)
                                       : new ovPictureButton(ovRect(0, 0, width, height), this, id, 0);
    button->setNormalPicture(look->normal);
    button->setOnPicture(look->on);
    button->setPressedPicture(look->on);
    if (look->disabled) button->setDisabledPicture(look->disabled);
    if (look->tooltip) button->setToolTip(look->tooltip);
    if (look->help) button->setHelpText(look->help);
    if (id == kZoom) button->setDoubleClickNotifies(true);
    // The pressed Tumble button matches the initial currentTool_, so the shelf shows the right
    // tool before any selection is made.
    if (id == kTumble || id == kShading) button->setOn();
    return button;
}

// The order of the calls is the order of the buttons from left to right, and also the position
// that setRememberedSubTool takes. A new button has no remembered sub-tool (-1) and no gap after
// it.
void VellToolShelf::addTool(int id) {
    ovControl* control = makeControl(id);
    if (!control) return;
    buttons_.append(Button{control, -1, 0});
    if (options_.showSubTools) addSubTools(id);
}

// The row ends at a zero id. The controls are made at once but stay hidden until setBounds finds
// their tool current. A gap, or an id without a control, is stored as a null control and takes up
// space in the row.
void VellToolShelf::addSubTools(int tool) {
    for (const int* entry = subToolRow(tool); entry && *entry; ++entry) {
        ovControl* control = *entry == kSubToolRowGap ? nullptr : makeControl(*entry);
        if (control) control->hide();
        subTools_.append(SubToolEntry{control, tool});
    }
}

// The gap is kept on the last button added, so this is called between two addTool calls. A second
// call replaces the gap instead of adding to it, and a call before the first button has no effect.
void VellToolShelf::addSeparator(int gap) {
    if (!buttons_.isEmpty()) buttons_[buttons_.count() - 1].gapAfter = gap;
}

// The shelf keeps only the pointer, so the view has to stay alive as long as the shelf may notify
// it. A view added twice is told twice.
void VellToolShelf::addView(VellSceneView* view) {
    if (view) views_.append(view);
}

ovControl* VellToolShelf::findButton(int id) const {
    for (int i = 0; i < buttons_.count(); ++i)
        if (buttons_[i].control->id() == id) return buttons_[i].control;
    return nullptr;
}

// Gaps in the row have no control, hence the null test before the id is read.
ovControl* VellToolShelf::findSubToolButton(int id) const {
    for (int i = 0; i < subTools_.count(); ++i)
        if (subTools_[i].control && subTools_[i].control->id() == id) return subTools_[i].control;
    return nullptr;
}

VellToolShelf::Button* VellToolShelf::buttonOf(int id) {
    for (int i = 0; i < buttons_.count(); ++i)
        if (buttons_[i].control->id() == id) return &buttons_[i];
    return nullptr;
}

// Controls that are not picture buttons, null among them, are passed over, and a button already in
// the wanted state is left alone.
void VellToolShelf::setOnState(ovControl* control, bool on) {
    auto* button = dynamic_cast<ovPictureButton*>(control);
    if (!button || button->isOn() == on) return;
    if (on)
        button->setOn();
    else
        button->setOff();
}

bool VellToolShelf::isToolEnabled(int id) const {
    const ovControl* control = findButton(id);
    return control && !control->isDisabled();
}

bool VellToolShelf::enableTool(int id) {
    ovControl* control = findButton(id);
    if (!control || !control->isDisabled()) return false;
    control->enable();
    return true;
}

// The position is the button's place in the row, not its id.
void VellToolShelf::setRememberedSubTool(int position, int subTool) {
    if (position >= 0 && position < buttons_.count()) buttons_[position].rememberedSubTool = subTool;
}

int VellToolShelf::rememberedSubTool(int position) const {
    return position >= 0 && position < buttons_.count() ? buttons_[position].rememberedSubTool : -1;
}

bool VellToolShelf::editsPoints(int tool, int subTool) const {
    return toolEditsPoints(tool < 0 ? currentTool_ : tool, subTool < 0 ? currentSubTool_ : subTool);
}

bool VellToolShelf::selectsShapes(int tool, int subTool) const {
    return toolSelectsShapes(tool < 0 ? currentTool_ : tool, subTool < 0 ? currentSubTool_ : subTool);
}

bool VellToolShelf::selectsObjects(int tool, int subTool) const {
    return toolSelectsObjects(tool < 0 ? currentTool_ : tool, subTool < 0 ? currentSubTool_ : subTool);
}

// This relies on the ids of the navigation tools forming one unbroken range from kFirstTool to
// kLastNavigationTool; a new tool id put inside that range counts as navigation.
bool VellToolShelf::isNavigationTool(int tool) {
    return tool >= kFirstTool && tool <= kLastNavigationTool;
}

bool VellToolShelf::allowsDoubleClickEdit() const {
    return currentMode_ != kModeLight && currentTool_ != kZoom && currentTool_ != kZoomOut;
}

void VellToolShelf::setToolCursor(int tool, int subTool) {
    if (isHidden() || isWindowless()) return;
    if (tool < 0) tool = currentTool_;
    if (subTool < 0) subTool = currentSubTool_;
    // The tools from kTumble to kScale, and kSplit, have a cursor of their own. For the others the
    // cursor follows the sub-tool, so it must be set again when only the sub-tool changes.
    const bool ownCursor = (tool >= kTumble && tool <= kScale) || tool == kSplit;
    setCursorResource(toolShelfCursor(ownCursor ? tool : subTool));
}

// The manipulator gets its mode and tool before onToolChanged, so a view that looks at it there
// finds the new state. A view without a manipulator is still told of the change.
void VellToolShelf::notifyViews(bool setManipulatorMode, bool setManipulatorTool, bool levelChanged) {
    for (int i = 0; i < views_.count(); ++i) {
        VellSceneView* view = views_[i];
        if (ViewManipulator* manipulator = view->manipulator()) {
            if (setManipulatorMode) manipulator->setMode(manipulatorModeOf(currentMode_));
            if (setManipulatorTool) manipulator->setTool(manipulatorToolOf(currentTool_));
        }
        view->onToolChanged(levelChanged, true, true);
    }
}

// In camera mode Roll, Track and Dolly are enabled and Scale is not; in light mode all four are
// disabled; in other modes all four are enabled. Tumble stays available in each mode, and tools
// absent from this shelf are skipped.
void VellToolShelf::enableToolsForMode(int mode) {
    // Lights only turn; the camera cannot be scaled.
    const bool light = mode == kModeLight;
    for (const int tool : {kRoll, kTrack, kDolly, kScale}) {
        ovControl* control = findButton(tool);
        if (!control) continue;
        const bool enabled = !light && !(tool == kScale && mode == kModeCamera);
        if (enabled)
            control->enable();
        else
            control->disable();
    }
    if (ovControl* tumble = findButton(kTumble)) tumble->enable();
}

bool VellToolShelf::selectMode(int mode) {
    ovControl* control = findButton(mode);
    if (!control || mode > kModeLight) return false;
    bool applied = false;
    if (!control->isDisabled()) {
        const bool points = editsPoints(), shapes = selectsShapes();
        // The mode buttons act as one group: the chosen one is pressed and the other enabled ones
        // are released. This needs the mode ids to run without a break from kModeCamera to
        // kModeLight.
        for (int id = kModeCamera; id <= kModeLight; ++id) {
            ovControl* modeButton = findButton(id);
            if (!modeButton || modeButton->isDisabled()) continue;
            applied = true;
            if (id == mode) currentMode_ = mode;
            setOnState(modeButton, id == mode);
        }
        notifyViews(true, false, points != editsPoints() || shapes != selectsShapes());
    }
    enableToolsForMode(mode);
    return applied;
}

// Makes the tool current and then settles its sub-tool in order of preference: the one passed in,
// the one remembered for the tool, the first in its row. The inner selectSubTool calls pass false,
// so the views hear of the whole change once, at the end.
bool VellToolShelf::selectTool(int tool, int subTool, bool notify) {
    ovControl* target = findButton(tool);
    if (!target) return false;
    ++selectCount_;
    // This must happen before currentTool_ changes, or the sub-tool would be stored with the wrong
    // tool. It also means that choosing the current tool again brings back its present sub-tool,
    // although the loop below first picks the first in the row.
    if (Button* current = buttonOf(currentTool_)) current->rememberedSubTool = currentSubTool_;
    // A mode button's id, or a disabled tool, leaves the selection as it was; the cursor and the
    // layout are still refreshed.
    if (!isTool(tool) || target->isDisabled()) {
        if (notify) setToolCursor();
        relayout();
        return false;
    }
    // Taken before the loop, since levels() reads the current tool and sub-tool that the loop
    // replaces.
    const Levels before = levels();
    bool found = false;
    for (int i = 0; i < buttons_.count(); ++i) {
        ovControl* control = buttons_[i].control;
        const int id = control->id();
        if (!isTool(id)) continue;
        found = true;
        if (control->isDisabled()) continue;
        if (id != tool) {
            setOnState(control, false);
            continue;
        }
        currentTool_ = tool;
        setOnState(control, true);
        if (options_.showSubTools)
            for (int s = 0; s < subTools_.count(); ++s)
                if (subTools_[s].control && subTools_[s].parent == tool) {
                    // The first sub-tool is the default for a tool that has none remembered yet. A
                    // gap has no control and is passed over.
                    selectSubTool(subTools_[s].control->id(), false);
                    break;
                }
    }
    // A sub-tool that this shelf lacks or has disabled is refused by selectSubTool, and the choice
    // made in the loop stands.
    if (subTool != -1) {
        selectSubTool(subTool, false);
    } else if (const Button* chosen = buttonOf(tool); chosen && chosen->rememberedSubTool != -1) {
        selectSubTool(chosen->rememberedSubTool, false);
    }
    if (notify) {
        // Moving to a navigation tool never counts as a change of level, even if the three answers
        // differ.
        notifyViews(false, true, !isNavigationTool(currentTool_) && !(levels() == before));
        setToolCursor();
    }
    relayout();
    return found;
}

// An unknown or disabled sub-tool changes nothing and gives false. The return value speaks only of
// the sub-tool; the layout is redone either way.
bool VellToolShelf::selectSubTool(int subTool, bool notify) {
    ovControl* entry = isSubTool(subTool) ? findSubToolButton(subTool) : nullptr;
    const bool applied = entry && !entry->isDisabled();
    if (applied) {
        const bool points = editsPoints(), shapes = selectsShapes();
        const int previous = currentSubTool_;
        currentSubTool_ = subTool;
        for (int i = 0; i < subTools_.count(); ++i) {
            ovControl* control = subTools_[i].control;
            // This runs over the rows of all tools, not only the current one, so no sub-tool of a
            // tool left earlier stays pressed.
            if (control && !control->isDisabled()) setOnState(control, control->id() == subTool);
        }
        if (notify) {
            // Switching between the two pen kinds is reported as a change of level even when both
            // give the same answers to editsPoints and selectsShapes.
            const bool penSwitch =
                (previous == kPenBezier && subTool == kPenAuto) || (previous == kPenAuto && subTool == kPenBezier);
            notifyViews(false, false, penSwitch || points != editsPoints() || shapes != selectsShapes());
        }
    }
    if (notify) setToolCursor();
    relayout();
    return applied;
}

// The layout is done in setBounds, so giving the shelf its own bounds again rearranges the buttons
// without moving it.
void VellToolShelf::relayout() {
    ovRect rect;
    getBounds(rect);
    setBounds(rect);
}

void VellToolShelf::setBounds(const ovRect& rect) {
    ovWindow::setBounds(rect);
    if (buttons_.isEmpty()) return;
    // Two buttons 24 wide with a gap of 10 between them stand at 5 to 29 and 39 to 63.
    int x = 5;
    for (int i = 0; i < buttons_.count(); ++i) {
        ovControl* control = buttons_[i].control;
        ovRect bounds;
        control->getBounds(bounds);
        // The grid menu and the background chooser stand lower than the buttons.
        const bool low = control->id() == kGridMenu || control->id() == kBackground;
        // Controls are aligned by their bottom edge: a button 22 high spans 7 to 29, the chooser,
        // 28 high, spans 8 to 36.
        const int bottom = low ? kRowBottom + 7 : kRowBottom;
        const int width = bounds.width(), height = bounds.height();
        control->setBounds(ovRect(x, bottom - height, x + width, bottom));
        x += width + buttons_[i].gapAfter;
    }
    if (!options_.showSubTools) return;
    x = currentTool_ == kPencil ? 0 : 5;
    for (int i = 0; i < subTools_.count(); ++i) {
        const SubToolEntry& entry = subTools_[i];
        // Hiding the entries of other tools here is what swaps the second row when the tool
        // changes, which is why selectTool ends with relayout.
        if (entry.parent != currentTool_) {
            if (entry.control) entry.control->hide();
            continue;
        }
        if (!entry.control) {
            x += kSubToolGap;
            continue;
        }
        ovRect bounds;
        entry.control->getBounds(bounds);
        const int width = bounds.width(), height = bounds.height();
        // The control is placed before it is shown, so it does not appear at its old position
        // first.
        entry.control->setBounds(ovRect(x, kSubRowBottom - height, x + width, kSubRowBottom));
        entry.control->show();
        x += width;
    }
}

bool VellToolShelf::onPaint(ovEvent&) {
    if (isWindowless()) return true;
    ovPaintDevice device(this);
    paintBackground(device);
    return true;
}

// The id decides which branch runs, and the owner is notified after each command, including one
// that no branch took.
bool VellToolShelf::onCommand(ovEvent& event) {
    const int id = event.commandId;
    const int value = event.value;
    if (isMode(id)) {
        selectMode(id);
    } else if (isTool(id)) {
        selectTool(id, -1, true);
        // A double click on Zoom selects the tool like a single click and then also fits every
        // view. makeControl turns on the double-click notice for this button alone.
        if (id == kZoom && value == kDoubleClicked)
            for (int i = 0; i < views_.count(); ++i) {
                views_[i]->fitView(false, nullptr, false);
                views_[i]->invalidate();
            }
    } else if (id == kShading) {
        auto* button = dynamic_cast<ovPictureButton*>(findButton(kShading));
        if (button) {
            // The button is toggled first and then read, so the views follow the state it now
            // shows.
            button->toggleOn();
            for (int i = 0; i < views_.count(); ++i) {
                views_[i]->displayState().shadingMode = button->isOn() ? 2 : 0;
                views_[i]->invalidate();
            }
        }
    } else if (id == kBackground) {
        applyBackgroundChooser();
    } else if (id == kViewsMenu) {
        applyViewMenu(value, false, options_.fitFlagA, options_.fitFlagB);
    } else if (applyViewWideControl(id, value, findButton(id), views_)) {
        // The grid menu and the Auto-Fit box have told the views.
    } else if (id == kLocalAxes) {
        auto* box = dynamic_cast<ovCheckbox*>(findButton(kLocalAxes));
        if (box && multiView_)
            for (int i = 0; i < views_.count(); ++i)
                if (ViewManipulator* manipulator = views_[i]->manipulator())
                    manipulator->setLocalAxes(box->isChecked());
    } else if (isSubTool(id)) {
        selectSubTool(id, true);
    }
    notifyOwner(0, kNotifyKind);
    return true;
}

// The search goes by type and not by id, so it finds the chooser in either of its forms.
ovBackgroundChooser* VellToolShelf::backgroundChooser() const {
    for (int i = 0; i < buttons_.count(); ++i)
        if (auto* chooser = dynamic_cast<ovBackgroundChooser*>(buttons_[i].control)) return chooser;
    return nullptr;
}

void VellToolShelf::applyBackgroundChooser() {
    ovBackgroundChooser* chooser = backgroundChooser();
    if (chooser == nullptr) return;
    const RGBAColor colour = chooser->getColor();
    const char* path = chooser->imagePath();
    // A null path and an empty one both mean no image; the view then gets an empty path and a null
    // picture along with the colour.
    const bool hasImage = path != nullptr && path[0] != '\0';
    for (int i = 0; i < views_.count(); ++i) {
        VellSceneView* view = views_[i];
        view->setBackground(colour.r, colour.g, colour.b, static_cast<float>(chooser->opacity()));
        // The view takes over the picture it is given: each gets a copy of the chooser's.
        const ovPicture* picture = hasImage ? chooser->picture() : nullptr;
        view->setBackgroundImage(hasImage ? path : "", picture != nullptr ? new ovPicture(picture, 0, 0) : nullptr,
                                 chooser->isImageOn(), chooser->isLocked());
        view->invalidate();
    }
    chooser->redraw();
}

// A negative value is ignored. Other values are first looked up as a standard view; only when that
// gives none is the fit to the selection considered. Views whose camera member is not a Camera are
// skipped.
void VellToolShelf::applyViewMenu(int value, bool fitAll, bool fitFlagA, bool fitFlagB) {
    if (value < 0) return;
    const int view = standardViewOfMenuItem(value);
    for (int i = 0; i < views_.count(); ++i) {
        auto* camera = dynamic_cast<Camera*>(views_[i]->cameraMember());
        if (!camera) continue;
        if (view >= 0)
            applyStandardCameraView(camera, view, ViewFit{true, fitAll, fitFlagA, fitFlagB});
        else if (value == kViewsMenuFitSelected)
            camera->fitToSelection(kFitMargin, fitFlagA, fitFlagB);
        views_[i]->invalidate();
    }
}
