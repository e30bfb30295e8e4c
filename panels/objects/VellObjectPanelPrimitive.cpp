// The Object Controls panel's "Primitive Settings" pane: the primitive's type, its three sizes and its faces, laid
// out by the type, and their commands applied to each selected primitive.
#include "panels/objects/VellObjectPanel.h"

#include "panels/objects/PrimitiveSizes.h"
#include "scene/ObjectP.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"

#include <algorithm>
#include <string>

namespace {

// Ids run on without gaps: sizes use 302 to 304 and faces 305 to 310. The methods below reach them
// as first id plus index, so a fourth slider would collide with the first face box unless the face
// ids move up.
constexpr int kTypeMenu = 301;
constexpr int kFirstSize = 302;
constexpr int kFirstFace = 305;
constexpr int kFaceBoxes = 6;
constexpr int kSizeSliders = 3;
constexpr int kPaneHeight = 150;
constexpr int kTypeMenuWidth = 135;
// Slider i sits at kSliderTop + kSliderStep * i, which puts the three at 27, 63 and 99, below the
// type menu.
constexpr int kSliderTop = 27;
constexpr int kSliderStep = 36;
constexpr int kFaceStep = 20;
constexpr double kSizeMaximum = 1000;

struct TypeItem {
    const char* text;
    int type;
};
// Each type constant doubles as the menu item's id, so refreshPrimitivePane can select by
// primitiveType() and a chosen item's value can be stored as the type.
constexpr TypeItem kTypeItems[] = {
    {"Sphere", kPrimitiveSphere}, {"Plane", kPrimitivePlane},          {"Cube", kPrimitiveCube},
    {"Slab", kPrimitiveSlab},     {"Cylinder", kPrimitiveCylinder},    {"Cone", kPrimitiveCone},
    {"Torus", kPrimitiveTorus},   {"Pyramid (3)", kPrimitivePyramid3}, {"Pyramid (4)", kPrimitivePyramid4},
};

// Accepts null so that a control that was not found can be passed in without a test.
void showOrHide(ovWindow* window, bool shown) {
    if (window == nullptr) return;
    if (shown)
        window->show();
    else
        window->hide();
}

// Custom, null and group null types are not offered in the type menu; applyPrimitiveCommand uses
// this test to leave such objects untouched.
bool isShapedPrimitive(const ObjectP* object) {
    const int type = object->primitiveType();
    return type != kPrimitiveCustom && type != kPrimitiveNull && type != kPrimitiveGroupNull;
}

} // namespace

// Creates the largest set of controls the pane can show, three sliders and six boxes, with neutral
// titles. refreshPrimitivePane later renames, hides or shows them for the object's type, so no
// control is created or deleted when the type changes.
void VellObjectPanel::buildPrimitivePages(int list) {
    InfoPaneOptions info;
    info.smoothness = info.hardShading = true;
    buildInfoPanes(list, info);
    ovTwirlyPane* pane = addPane(list, kPaneHeight, "Primitive Settings", true);
    ovMenu* menu = pane->addMenu(12, 5, kTypeMenu, kTypeMenuWidth);
    for (const TypeItem& item : kTypeItems) menu->addItem(item.text, item.type);
    for (int i = 0; i < kSizeSliders; ++i) {
        const char* title = i == 0 ? "Size 1" : i == 1 ? "Size 2" : "Size 3";
        ovSlider* size =
            pane->addSlider(5, kSliderTop + kSliderStep * i, kFirstSize + i, title, {1, kSizeMaximum, 100, 0});
        addTabStop(size);
    }
    pane->addVerticalDivider(160, 5, 123);
    for (int i = 0; i < kFaceBoxes; ++i) {
        const std::string label = "Face " + std::to_string(i + 1);
        pane->addCheckbox(175, 5 + kFaceStep * i, kFirstFace + i, label.c_str(), true);
    }
}

// Lays the pane out for the object's type and then fills in its values. The object must not be
// null. A missing type menu is taken to mean that the pane is not there, and nothing is done.
void VellObjectPanel::refreshPrimitivePane(ObjectP* object) {
    auto* menu = dynamic_cast<ovMenu*>(findPageControl(kTypeMenu));
    if (menu == nullptr) return;
    const int type = object->primitiveType();
    menu->selectItem(type);
    // Curves are cleared on all three sliders first, because the layout below only turns a curve
    // on. Otherwise a slider would keep the curve of the type shown before.
    for (int i = 0; i < kSizeSliders; ++i)
        if (auto* size = dynamic_cast<ovSlider*>(findPageControl(kFirstSize + i))) size->setCurve(false, 0);
    // A type without a layout keeps the titles, ranges and face boxes last shown; only the slider
    // values below are still updated.
    if (const PrimitiveLayout* layout = primitiveLayout(type)) {
        for (int i = 0; i < kSizeSliders; ++i) {
            auto* size = dynamic_cast<ovSlider*>(findPageControl(kFirstSize + i));
            if (size == nullptr) continue;
            const PrimitiveSizeSlider& shown = layout->sizes[i];
            // A null title in the layout means that the type has no such size, so the slider is
            // hidden and its title and range are left alone.
            showOrHide(size, shown.title != nullptr);
            if (shown.title == nullptr) continue;
            size->setTitle(shown.title);
            size->setRange(1, shown.maximum, 0);
            if (shown.curveMiddle > 0) size->setCurve(true, shown.curveMiddle);
        }
        for (int i = 0; i < kFaceBoxes; ++i) {
            auto* box = dynamic_cast<ovCheckbox*>(findPageControl(kFirstFace + i));
            if (box == nullptr) continue;
            // Box i need not stand for face i: the layout names the face behind each box, and that
            // face's state is what is shown. A null label hides the box.
            const PrimitiveFaceBox& face = layout->faces[i];
            showOrHide(box, face.label != nullptr);
            if (face.label == nullptr) continue;
            box->setLabel(face.label);
            setCheckState(kFirstFace + i, object->faceOn(face.face));
        }
    }
    // The slider shows a size beyond its range at its end; the object keeps the size.
    const double sizes[kSizeSliders] = {object->primVal1(), object->primVal2(), object->primVal3()};
    // This has to follow the layout step, since the clamp uses the range just set. A size of 1500
    // on a slider that ends at 1000 is shown as 1000.
    for (int i = 0; i < kSizeSliders; ++i)
        if (auto* size = dynamic_cast<ovSlider*>(findPageControl(kFirstSize + i)))
            size->setValue(std::clamp(sizes[i], size->minimum(), size->maximum()));
    menu->show();
}

// Applies one command to one object and returns false, with the object unchanged, if its type has
// no shape of its own or the chosen type has no layout.
bool VellObjectPanel::applyPrimitiveCommand(const ovEvent& event, ObjectP* object) {
    if (!isShapedPrimitive(object)) return false;
    const int id = event.commandId;
    if (id == kTypeMenu) {
        if (primitiveLayout(event.value) == nullptr) return false;
        // The old type has to be read before it is overwritten, because convertPrimitiveSizes
        // needs both: the new one from the object and the old one as an argument.
        const int oldType = object->primitiveType();
        object->setPrimitiveType(event.value);
        convertPrimitiveSizes(*object, oldType);
    } else if (id == kFirstSize) {
        object->setPrimVal1(fieldNumber(id));
    } else if (id == kFirstSize + 1) {
        object->setPrimVal2(fieldNumber(id));
    } else if (id == kFirstSize + 2) {
        object->setPrimVal3(fieldNumber(id));
    } else if (id >= kFirstFace && id < kFirstFace + kFaceBoxes) {
        // Converts the box's position into the face it stands for under the object's current type,
        // as the same box can mean another face on another type.
        object->setFaceOn(primitiveFaceOfBox(object->primitiveType(), id - kFirstFace), checkState(id));
    }
    // Marked after the new values are in place, and for face changes as well as sizes. The size
    // rules are then reapplied to the object as it now stands.
    object->markChanged(kObjectChangedShading | kObjectChangedGeometry);
    object->reapplySizeRules();
    return true;
}
