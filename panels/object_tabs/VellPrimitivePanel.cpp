// VellPrimitivePanel: the primitive tab page, its type menu and its three size sliders.
#include "panels/object_tabs/VellPrimitivePanel.h"

#include "document/UndoSteps.h"
#include "panels/object_tabs/ObjectTabControls.h"
#include "panels/object_tabs/VellObjectTabHost.h"
#include "panels/objects/PrimitiveSizes.h"
#include "scene/ObjectP.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"

#include <algorithm>
#include <cstdint>

namespace {

// The type doubles as the menu item's id, so the value of a menu event is the primitive type
// itself and needs no lookup.
struct TypeItem {
    const char* text;
    int type;
};
constexpr TypeItem kTypeItems[] = {
    {"Sphere", kPrimitiveSphere},
    {"Plane", kPrimitivePlane},
    {"Cube", kPrimitiveCube},
    {"Cylinder", kPrimitiveCylinder},
    {"Cone", kPrimitiveCone},
    {"Torus", kPrimitiveTorus},
    {"Pyramid (3)", kPrimitivePyramid3},
    {"Pyramid (4)", kPrimitivePyramid4},
};

// The sliders start at 20, 48 and 76; the step equals the height, so each begins where the one
// before ends.
constexpr int kSliderTop = 20;
constexpr int kSliderStep = 28;
constexpr int kSliderWidth = 142;
constexpr int kSliderHeight = 28;
constexpr double kSizeMinimum = 1;
constexpr double kSizeMaximum = 1000;
constexpr int kFaceCount = 6;

// Decides which primitives the page may change. Custom primitives are not in the table, so the
// edits pass them by.
bool isOnMenu(int type) {
    return std::any_of(std::begin(kTypeItems), std::end(kTypeItems),
                       [type](const TypeItem& item) { return item.type == type; });
}

// Index 0, 1 or 2 for the first, second or third size; setSize must keep the same mapping, or a
// slider would show one size and change another.
double sizeOf(const ObjectP& object, int index) {
    return index == 0 ? object.primVal1() : index == 1 ? object.primVal2() : object.primVal3();
}

} // namespace

VellPrimitivePanel::VellPrimitivePanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host)
    : VellBasePanel(rect, pane, host) {
    typeMenu_ = std::make_unique<ovMenu>(pageBox(10, 0, 122, 17), this, kTypeMenuId, 0, nullptr, false);
    for (const TypeItem& item : kTypeItems) typeMenu_->addItem(item.text, item.type);
    const char* titles[kSliderCount] = {"Prim1", "Prim2", "Prim3"};
    // The ids run on from kFirstSliderId, 11202 to 11204, and onCommand gets the index back by
    // subtraction. The titles and ranges given here stand until enablePage sets those of the type.
    for (int i = 0; i < kSliderCount; ++i) {
        sliders_[i] = std::make_unique<ovSlider>(
            titles[i], pageBox(0, kSliderTop + kSliderStep * i, kSliderWidth, kSliderHeight), this, kFirstSliderId + i,
            ovSliderOptions{.minimum = kSizeMinimum,
                            .maximum = kSizeMaximum,
                            .value = kSizeMinimum,
                            .labelMode = 1,
                            .editFields = true});
        if (pane != nullptr) pane->addTabStop(sliders_[i].get());
    }
}

VellPrimitivePanel::~VellPrimitivePanel() {
    for (auto& slider : sliders_) slider.reset();
    typeMenu_.reset();
}

// This is the one primitive whose values are displayed; edits go to all that selectedPrimitives
// finds.
ObjectP* VellPrimitivePanel::shownPrimitive() const {
    if (host() == nullptr) return nullptr;
    auto* primitive = dynamic_cast<ObjectP*>(host()->currentObject());
    return primitive != nullptr && primitive->primitiveType() != kPrimitiveCustom ? primitive : nullptr;
}

// The list is emptied first, so without a host it comes back empty. Selected objects of other
// kinds are skipped, and a mixed selection still works.
void VellPrimitivePanel::selectedPrimitives(DynArray<ObjectP*>& out) const {
    out.clear();
    if (host() == nullptr) return;
    DynArray<Object*> selected;
    host()->selectedObjects(selected);
    for (Object* object : selected)
        if (auto* primitive = dynamic_cast<ObjectP*>(object);
            primitive != nullptr && isOnMenu(primitive->primitiveType()))
            out.append(primitive);
}

// Must run before the first change, so that the step holds the old state. An empty list records no
// step.
void VellPrimitivePanel::recordUndo(const DynArray<ObjectP*>& primitives) const {
    DynArray<SceneMember*> members;
    for (ObjectP* primitive : primitives) members.append(primitive);
    if (!members.isEmpty()) recordMembersUndo(members, true);
}

// The argument only decides whether the page is on; the values shown are read from the host's
// current object by enablePage.
void VellPrimitivePanel::updateForObject(Object* object) {
    auto* primitive = dynamic_cast<ObjectP*>(object);
    enablePage(primitive != nullptr && primitive->primitiveType() != kPrimitiveCustom);
}

// Turning the page off, or on without a primitive to show, hides the menu and all sliders.
void VellPrimitivePanel::enablePage(bool on) {
    ObjectP* primitive = on ? shownPrimitive() : nullptr;
    if (primitive == nullptr) {
        showWindow(typeMenu_.get(), false);
        for (auto& slider : sliders_) showWindow(slider.get(), false);
        return;
    }
    const int type = primitive->primitiveType();
    typeMenu_->selectItem(type);
    showWindow(typeMenu_.get(), true);
    // A type that is not on the menu has no layout here: the menu stays visible but every slider
    // is hidden.
    const PrimitiveLayout* layout = isOnMenu(type) ? primitiveLayout(type) : nullptr;
    for (int i = 0; i < kSliderCount; ++i) {
        ovSlider* slider = sliders_[i].get();
        const PrimitiveSizeSlider* shown = layout != nullptr ? &layout->sizes[i] : nullptr;
        // A null title marks a size that this type does not have.
        if (shown == nullptr || shown->title == nullptr) {
            showWindow(slider, false);
            continue;
        }
        slider->setTitle(shown->title);
        // The range comes before the value, which is clamped to the limits the slider then
        // reports. With a maximum of 1000, a size of 1500 shows as 1000.
        slider->setRange(kSizeMinimum, shown->maximum, 0);
        // A size beyond the range shows at the slider's end; the object keeps it.
        slider->setValue(std::clamp(sizeOf(*primitive, i), slider->minimum(), slider->maximum()));
        showWindow(slider, true);
    }
}

// One undo step covers the whole selection, and all primitives in it take the chosen type.
void VellPrimitivePanel::changeType(int type) {
    if (!isOnMenu(type)) return;
    DynArray<ObjectP*> primitives;
    selectedPrimitives(primitives);
    recordUndo(primitives);
    for (ObjectP* primitive : primitives) {
        // Kept because convertPrimitiveSizes needs the type the sizes were made for, after the
        // object already has the new one.
        const int oldType = primitive->primitiveType();
        if (oldType != type) {
            primitive->setPrimitiveType(type);
            // Faces 0 to 5 are all switched on, so that none switched off under the old type stays
            // missing from the new shape.
            for (int face = 0; face < kFaceCount; ++face) primitive->setFaceOn(face, true);
            convertPrimitiveSizes(*primitive, oldType);
        }
        primitive->markChanged(kObjectChangedShading | kObjectChangedGeometry);
        primitive->reapplySizeRules();
    }
    host()->refreshObjectControls();
    enablePage(true);
    host()->refreshMaterialDocks();
}

// Records no undo: this runs for each later event of a drag, and the step was recorded when the
// drag began. One per call would split a single drag into many steps.
void VellPrimitivePanel::setSize(int index, double value) {
    DynArray<ObjectP*> primitives;
    selectedPrimitives(primitives);
    for (ObjectP* primitive : primitives) {
        if (index == 0)
            primitive->setPrimVal1(value);
        else if (index == 1)
            primitive->setPrimVal2(value);
        else
            primitive->setPrimVal3(value);
        primitive->markChanged(kObjectChangedShading | kObjectChangedGeometry);
        primitive->reapplySizeRules();
    }
}

// The menu's value is a type; for a slider the id gives the index, so 11203 sets size 1 from that
// slider's present value.
bool VellPrimitivePanel::onCommand(ovEvent& event) {
    if (host() == nullptr) return false;
    const int id = event.commandId;
    if (id == kTypeMenuId) {
        changeType(event.value);
    } else if (id >= kFirstSliderId && id < kFirstSliderId + kSliderCount) {
        if (event.value == ovControl::kChangeStarts) {
            // The first event of a drag: the step that undo takes the sizes back to.
            DynArray<ObjectP*> primitives;
            selectedPrimitives(primitives);
            recordUndo(primitives);
            // Nothing has changed yet, so the sizes and the preview are left alone.
            return true;
        }
        setSize(id - kFirstSliderId, sliders_[id - kFirstSliderId]->value());
        // A tab typed in the slider's field also moves the focus along the pane's tab order.
        if (event.value == ovControl::kTabSeen && pane() != nullptr) pane()->onCommand(event);
    } else {
        return false;
    }
    host()->refreshPreview();
    return true;
}
