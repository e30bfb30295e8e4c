// The Object Controls panel's "Lathe Settings" pane: the axis a lathe profile is revolved around, the angles of
// the revolution, the parts built and the end caps, loaded from the object's style and applied to each selected
// extruded object's style.
#include "panels/objects/VellObjectPanel.h"

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "panels/objects/VellObjectPanelHost.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"

#include <iterator>

namespace {

// The ids tie the three methods together: buildLathePane creates each control under one,
// refreshLathePane finds the control again by it, and applyLatheCommand switches on it as the
// event's commandId. An id added here needs a place in all of these, and two controls must not
// share one.
constexpr int kAxisMenu = 701;
constexpr int kAnglesKnob = 702;
constexpr int kFrontCapMenu = 703;
constexpr int kFrontCapSize = 704;
constexpr int kBackCapMenu = 705;
constexpr int kBackCapSize = 706;
// The four part checkboxes take consecutive ids from kFrontPart to kHolePart, because
// refreshLathePane turns the distance from kFrontPart into a bit of the style's parts. Id 56
// stands for bit value 1 and id 59 for bit value 8, so a gap or a new order would tick the wrong
// boxes.
constexpr int kFrontPart = 56;
constexpr int kHolePart = 59;

constexpr int kPaneHeight = 172;
constexpr int kMenuWidth = 135;
constexpr int kZAxis = 3;
constexpr int kFlatCap = 2;
constexpr double kCapSizeAtStart = 20;

constexpr const char* kAxisTip = "Select the axis around which a lathe profile is revolved";
constexpr const char* kAxisHelp =
    "X axis creates lathe objects\r   that are lying down\rY axis creates lathe objects\r"
    "   that are standing up\rZ axis creates lathe objects\r   that are pointed toward you";
constexpr const char* kCapTip = "End caps are formed when the lathe\rprofile doesn't touch the axis";
constexpr const char* kCapSizeTip = "Set the size of the End Cap's point or rounding";
// The order matters: a name's position plus one is the cap value that the style stores.
constexpr const char* kCapNames[] = {"None", "Flat", "Beveled", "Pointed", "Rounded", "Domed"};

// Item ids start at 1, so "Flat" at index 1 gets id 2, which is what kFlatCap selects. The same
// ids go to the style as cap values and come back from it in refreshLathePane.
ovMenu* addCapMenu(ovTwirlyPane* pane, int x, int y, int id) {
    ovMenu* menu = pane->addMenu(x, y, id, kMenuWidth);
    for (int i = 0; i < static_cast<int>(std::size(kCapNames)); ++i) menu->addItem(kCapNames[i], i + 1);
    menu->selectItem(kFlatCap);
    menu->setToolTip(kCapTip);
    return menu;
}

} // namespace

// The values set here are only starting ones; refreshLathePane replaces them with those of the
// object's style. The two sliders are added to the tab order from front to back.
void VellObjectPanel::buildLathePane(int list) {
    ovTwirlyPane* pane = addPane(list, kPaneHeight, "Lathe Settings", true);
    pane->setToolTip("Controls how lathe objects are built");
    ovCaption* axisCaption = pane->addCaption(5, 5, "Build Axis");
    axisCaption->setToolTip(kAxisTip);
    axisCaption->setHelpText(kAxisHelp);
    ovMenu* axis = pane->addMenu(12, 22, kAxisMenu, kMenuWidth);
    // The item ids are the style's own axis values: refreshLathePane selects by buildAxis(), and a
    // chosen item's value goes straight to setBuildAxis().
    axis->addItem("X Axis", 1);
    axis->addItem("Y Axis", 2);
    axis->addItem("Z Axis", 3);
    axis->selectItem(kZAxis);
    pane->addCaption(5, 47, "Object Parts");
    pane->addCheckbox(3, 63, kFrontPart, "Front Faces", true);
    pane->addCheckbox(3, 81, kFrontPart + 1, "Back Faces", true);
    pane->addCheckbox(79, 63, kFrontPart + 2, "Outside Edges", true);
    pane->addCheckbox(79, 81, kFrontPart + 3, "Hole Edges", true);
    // One knob carries both ends of the revolution, so both angles share a single command id.
    pane->addDirectionKnob(5, 107, kAnglesKnob, "Build Angles", 0, 360, true);
    pane->addVerticalDivider(160, 5, 146);
    pane->addCaption(170, 5, "Front/Top End Cap");
    addCapMenu(pane, 177, 22, kFrontCapMenu);
    ovSlider* frontSize = pane->addSlider(170, 44, kFrontCapSize, "End Cap Size", {0, 100, kCapSizeAtStart, 0});
    frontSize->setToolTip(kCapSizeTip);
    addTabStop(frontSize);
    pane->addCaption(170, 79, "Back/Bottom End Cap");
    addCapMenu(pane, 177, 96, kBackCapMenu);
    ovSlider* backSize = pane->addSlider(170, 118, kBackCapSize, "End Cap Size", {0, 100, kCapSizeAtStart, 0});
    backSize->setToolTip(kCapSizeTip);
    addTabStop(backSize);
}

// Without an object or a style the pane keeps what it last showed. Each control is looked up by id
// and checked, so one that is not on the page is skipped and the rest are still filled.
void VellObjectPanel::refreshLathePane(ObjectX* object) {
    ObjectXStyle* style = object != nullptr ? object->style() : nullptr;
    if (style == nullptr) return;
    if (auto* axis = dynamic_cast<ovMenu*>(findPageControl(kAxisMenu))) axis->selectItem(style->buildAxis());
    // Each box shows one bit of parts(). With parts() equal to 5, bits 0 and 2 are set, so ids 56
    // and 58 are ticked, "Front Faces" and "Outside Edges", and ids 57 and 59 are cleared.
    for (int id = kFrontPart; id <= kHolePart; ++id)
        setCheckState(id, (style->parts() & (1 << (id - kFrontPart))) != 0);
    if (auto* front = dynamic_cast<ovMenu*>(findPageControl(kFrontCapMenu))) front->selectItem(style->frontEndCap());
    setFieldNumber(kFrontCapSize, style->frontEndCapSize());
    if (auto* back = dynamic_cast<ovMenu*>(findPageControl(kBackCapMenu))) back->selectItem(style->backEndCap());
    setFieldNumber(kBackCapSize, style->backEndCapSize());
    if (auto* knob = dynamic_cast<ovDirectionKnob*>(findPageControl(kAnglesKnob))) {
        knob->setAngle1(style->buildAngleStart());
        knob->setAngle2(style->buildAngleEnd());
    }
}

// Writes one changed setting to one object's style. The object must not be null, as its style is
// read before any test; an object without a style is passed over.
void VellObjectPanel::applyLatheCommand(const ovEvent& event, ObjectX* object) {
    ObjectXStyle* style = object->style();
    if (style == nullptr) return;
    switch (event.commandId) {
    case kAxisMenu: style->setBuildAxis(event.value); break;
    // A single event value cannot hold two angles, so both are read back from the knob and written
    // together, whichever one was moved.
    case kAnglesKnob:
        if (auto* knob = dynamic_cast<ovDirectionKnob*>(findPageControl(kAnglesKnob))) {
            style->setBuildAngleStart(knob->angle1());
            style->setBuildAngleEnd(knob->angle2());
        }
        break;
    case kFrontCapMenu: style->setFrontEndCap(event.value); break;
    // Menu choices arrive in event.value, while a size is read from its field by id.
    case kFrontCapSize: style->setFrontEndCapSize(fieldNumber(kFrontCapSize)); break;
    case kBackCapMenu: style->setBackEndCap(event.value); break;
    case kBackCapSize: style->setBackEndCapSize(fieldNumber(kBackCapSize)); break;
    // An id not handled above returns before the mark below, so a style that was not changed is
    // not queued for an update.
    default: return;
    }
    host_->markStyleForUpdate(style);
}
