// The Material Splits panel: its canvas and tool strip, laid out and refreshed.
#include "panels/materials/VellProfilePanel.h"

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "panels/materials/VellProfileToolbar.h"
#include "panels/materials/VellProfileViewer.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "views/ProfileViewState.h"

namespace {

constexpr const char* kShortHelp = "This is where you assign materials\rto different parts of an object";
constexpr const char* kLongHelp =
    "Vector and Lathe Objects can have their\redges split into several pieces so each\rpiece can be colored by a "
    "different\rmaterial.\r\rPrimitives and Imported 3D objects\rdon't show up in this window.";
constexpr unsigned short kLineGrey = 0x2828;

} // namespace

VellProfilePanel::VellProfilePanel(const ovRect& bounds, ovWindow* parent, const char* title,
                                   const MaterialSplitsContext& context)
    : VellPanelStandIn(bounds, parent, title, "VellProfilePanel"), context_(context) {
    setToolTip(kShortHelp);
    setHelpText(kLongHelp);
    build();
}

// The strip goes first, and with it the view states it owns and the refresh callback that points
// back to this panel.
VellProfilePanel::~VellProfilePanel() {
    delete toolbar_;
    delete viewer_;
    delete line1_;
    delete line2_;
}

// Makes the controls once, as soon as there is a native window; until then it does nothing, and
// the methods that need the controls call it again. toolbar_ serves as the mark that building is
// done, so the nested build from onSize below returns at once.
void VellProfilePanel::build() {
    if (toolbar_ != nullptr || nativeHandle() == nullptr) return;
    viewer_ = new VellProfileViewer(ovRect(0, kCanvasTop, 10, kCanvasTop + 10), this, context_);
    const ovColor grey(kLineGrey, kLineGrey, kLineGrey);
    line1_ = new ovFill(ovRect(0, 40, 10, 41), this, grey, false);
    line2_ = new ovFill(ovRect(0, 40, 10, 41), this, grey, false);
    toolbar_ = new VellProfileToolbar(this);
    toolbar_->setRefresh([this] { selectionChanged(0); });
    // The canvas works from the start on the scene there is; refreshFromModel makes the states anew.
    ovRect client;
    getClientRect(client);
    // The order matters: the strip passes a style or a tool on only to view states that exist, so
    // the states come first, then the style, then the tool. onSize then replaces the provisional
    // bounds with real ones.
    toolbar_->rebuildViewStates(context_.scene ? context_.scene() : nullptr, client);
    takeCurrentStyle();
    toolbar_->setTool(VellProfileToolbar::kSplitEditing);
    ovEvent none;
    onSize(none);
}

// New view states know no style; the object manager tells the style only when the selection changes, so a panel
// opened (or refreshed) on a selection made before would show an empty canvas until the next change.
void VellProfilePanel::takeCurrentStyle() {
    ObjectX* current = context_.currentExtruded ? context_.currentExtruded() : nullptr;
    toolbar_->setEditedObject(current != nullptr ? current->style() : nullptr);
}

// The client area below the tool strip. A client 300 high from 0 gives a canvas from 41 to 300,
// 259 high; one only 30 high gives height 0 instead of a negative one, which onSize takes as the
// sign to hide the canvas.
ovRect VellProfilePanel::canvasRect() const {
    ovRect client;
    getClientRect(client);
    ovRect canvas(client.left(), kCanvasTop, client.right(), client.bottom());
    if (client.height() < kCanvasTop) canvas = ovRect(client.left(), kCanvasTop, client.right(), kCanvasTop);
    return canvas;
}

bool VellProfilePanel::onSize(ovEvent&) {
    build();
    if (toolbar_ == nullptr) return true;
    const ovRect canvas = canvasRect();
    if (canvas.height() > 0) {
        // Shown only when it was hidden before; canvasShown_ carries that from one size change to
        // the next, and redrawViewer reads it too.
        if (!canvasShown_) viewer_->show();
        canvasShown_ = true;
        viewer_->setBounds(canvas);
    } else {
        viewer_->hide();
        canvasShown_ = false;
    }
    SceneX* scene = context_.scene ? context_.scene() : nullptr;
    toolbar_->setViewport(scene, canvas);
    ovRect client;
    getClientRect(client);
    line1_->setBounds(ovRect(0, 40, client.width(), 41));
    // The lower line never rises above the upper one: with a client bottom of 25 it is held at 40,
    // where line1_ lies, and with 300 it goes to 300.
    const int bottom = client.bottom() < 40 ? 40 : client.bottom();
    line2_->setBounds(ovRect(0, bottom, client.width(), bottom + 1));
    toolbar_->setBounds(ovRect(10, 7, 10 + client.width(), 37));
    if (context_.fitProfileCamera) context_.fitProfileCamera(canvas.width(), canvas.height(), false);
    return true;
}

// Replaces the view states and then restores what went with the old ones: the style, the viewport
// and the tool. The tool does not survive a refresh; it goes back to split editing.
void VellProfilePanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    build();
    if (toolbar_ == nullptr) return;
    SceneX* scene = context_.scene ? context_.scene() : nullptr;
    ovRect client;
    getClientRect(client);
    toolbar_->rebuildViewStates(scene, client);
    takeCurrentStyle();
    const ovRect canvas = canvasRect();
    if (toolbar_->profileView() != nullptr) {
        toolbar_->setViewport(scene, canvas);
        toolbar_->setTool(VellProfileToolbar::kSplitEditing);
    }
    if (context_.fitProfileCamera) context_.fitProfileCamera(canvas.width(), canvas.height(), true);
    selectionChanged(0);
}

// Only repaints the canvas. The style to show comes separately, through setEditedObject or
// takeCurrentStyle.
void VellProfilePanel::selectionChanged(int mode) {
    VellPanelStandIn::selectionChanged(mode);
    redrawViewer();
}

// Also reached from the tool strip, which passes its handled commands up, so the style swatch
// follows the tools.
bool VellProfilePanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    if (context_.refreshStyleSwatch) context_.refreshStyleSwatch();
    return false;
}

// May come before the controls exist, so it tries to build first. A build at this point takes the
// current object's style, and the style passed in then replaces it; if there is still no strip,
// the style is dropped.
void VellProfilePanel::setEditedObject(ObjectXStyle* style) {
    noteCall("setEditedObject", style != nullptr ? 1 : 0);
    build();
    if (toolbar_ != nullptr) toolbar_->setEditedObject(style);
}

ObjectXStyle* VellProfilePanel::shownStyle() const {
    ProfileViewState* view = profileViewState();
    return view != nullptr ? view->editedStyle() : nullptr;
}

int VellProfilePanel::assignPartMaterial(ObjectXStyle* style, int part, const NameRef& material) {
    // A state of its own, without a camera: the canvas's view is neither switched nor zoomed.
    ProfileViewState scratch;
    // The false leaves out the zoom to fit that the strip asks for with true when it sets a style.
    scratch.setEditedStyle(style, false);
    return scratch.assignMaterial(part, material);
}

// Repainting comes after the views have let go, so the next paint finds neither style nor camera
// of the old scene.
void VellProfilePanel::forgetScene() {
    if (toolbar_ != nullptr) toolbar_->forgetScene();
    redrawViewer();
}

void VellProfilePanel::setTool(int code) {
    if (toolbar_ != nullptr) toolbar_->setTool(code);
}

int VellProfilePanel::currentToolCode() const {
    return toolbar_ != nullptr ? toolbar_->currentToolCode() : 0;
}

int VellProfilePanel::toolKind() const {
    return toolbar_ != nullptr ? toolbar_->toolKind() : VellProfileToolbar::kNoToolYet;
}

bool VellProfilePanel::redrawViewer() {
    if (viewer_ == nullptr) return false;
    if (!canvasShown_) return true;
    viewer_->invalidate();
    return false;
}

ProfileViewState* VellProfilePanel::profileViewState() const {
    return toolbar_ != nullptr ? toolbar_->profileView() : nullptr;
}

ViewManipulator* VellProfilePanel::manipulator() const {
    return toolbar_ != nullptr ? toolbar_->manipulator() : nullptr;
}
