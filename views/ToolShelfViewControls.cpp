// The Views menu, the grid colour and opacity menu and the Auto-Fit switch of a tool shelf.
#include "views/ToolShelfViewControls.h"

#include "toolkit/ovCheckbox.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMenuSlider.h"
#include "toolkit/ovSlider.h"
#include "views/ToolShelfButtons.h"
#include "views/ToolShelfIds.h"
#include "views/VellSceneView.h"

using namespace ToolShelfId;

namespace {

// Builds the three view-wide controls of a shelf and carries what two of them say into the views.
// A control is made once by its id; when it later reports a change, the same id selects the code
// that reads the control's current state and writes it to each view in the list. Opacities are
// fractions in a view's display state and percentages on the sliders, so they are converted at
// each crossing. The Views menu is only built here, and its commands are left to the caller.
constexpr int kTop = 7;
constexpr int kMenuWidth = 60, kMenuHeight = 17;
constexpr int kGridMenuWidth = 98, kGridMenuHeight = 31;
// These ids share one menu with the colour ids, so they must differ from all of VellSceneView's
// colour scheme values.
constexpr int kShowGrid = 100, kHideGrid = 101;
// The grid menu's second group, the grid switch, starts after the colours and their separator.
constexpr int kGridGroupStart = 4;
// Multiplied in on the way from slider to view and divided out on the way back: a slider at 40 is
// stored as 0.4, and 0.4 is shown as 40.
constexpr double kPercent = 0.01;

struct ViewsMenuItem {
    const char* text;
    int id;
};
// Shown in this order. The ids must match those that standardViewOfMenuItem knows, or an item
// would place no view.
constexpr ViewsMenuItem kViewsMenuItems[] = {
    {"Front", 10512},    {"Back", 10513},  {"High Right", 10514}, {"High Left", 10515}, {"Low Right", 10516},
    {"Low Left", 10517}, {"Right", 10518}, {"Left", 10519},       {"Top", 10520},       {"Bottom", 10521}};

ovControl* makeViewsMenu(ovWindow* shelf) {
    auto* menu = new ovMenu(ovRect(0, kTop, kMenuWidth, kTop + kMenuHeight), shelf, kViewsMenu, 0, nullptr, false);
    for (const ViewsMenuItem& item : kViewsMenuItems) menu->addItem(item.text, item.id);
    menu->addSeparator();
    // This item's id is outside the standard views, so the caller has to recognise it separately.
    menu->addItem("Fit All", kViewsMenuFitSelected);
    // The caption stays: the menu is a list of commands, not a choice it shows.
    menu->setTitle("Views", false, false);
    menu->setToolTip("Change Camera View");
    return menu;
}

ovControl* makeGridMenu(ovWindow* shelf) {
    // A default-made display state supplies the starting opacities, so the sliders open on the
    // same values as a view whose state is untouched, and a changed default needs no edit here.
    const ViewDisplayState fresh;
    auto* control = new ovMenuSlider(ovRect(0, kTop, kGridMenuWidth, kTop + kGridMenuHeight), shelf, kGridMenu, 0, 100,
                                     fresh.editorSelectedOpacity / kPercent, true, true);
    // The constructor was given the selected objects' opacity for the top slider; false addresses
    // the bottom one, which holds the opacity of the unselected objects.
    control->setSliderValue(fresh.editorOpacity / kPercent, false);
    ovMenu* menu = control->menu();
    menu->addItem("Light", VellSceneView::kLight);
    menu->addItem("Medium", VellSceneView::kMedium);
    menu->addItem("Dark", VellSceneView::kDark);
    menu->addSeparator();
    menu->addItem("Show Grid", kShowGrid);
    menu->addItem("Hide Grid", kHideGrid);
    // The index counts the separator: Light, Medium and Dark are 0 to 2, the separator is 3 and
    // Show Grid is 4. Adding a colour moves the group, so the constant must move with it.
    menu->setSplitIndex(kGridGroupStart);
    // One item is chosen in each group, after the split is set, so that the menu carries a colour
    // and a grid state side by side.
    menu->selectItem(VellSceneView::kMedium);
    menu->selectItem(kShowGrid);
    menu->setTitle("Grid Color", true, false);
    menu->setToolTip("Set Color of Lines and Paths");
    // Either slider may be absent, hence the tests before the tooltips.
    if (control->topSlider()) control->topSlider()->setToolTip("Set the Selected Object Opacity");
    if (control->bottomSlider()) control->bottomSlider()->setToolTip("Set the Unselected Object Opacity");
    return control;
}

ovControl* makeAutoFitBox(ovWindow* shelf) {
    auto* box = new ovCheckbox(ovRect(0, kTop, kMenuWidth, kTop + kMenuHeight), shelf, "Auto-Fit", kAutoFit,
                               ovCheckbox::Style{});
    box->check();
    box->setToolTip("Object List Auto-Fit");
    return box;
}

// The value tells which part of the control changed, and only that property is written. Views that
// differ in their other settings therefore keep them when one slider moves.
void applyGridMenu(int value, ovMenuSlider& control, const DynArray<VellSceneView*>& views) {
    // Show Grid is the answer if the menu leaves the second group's id unwritten.
    int grid = kShowGrid;
    // The colour comes back as the result and the grid choice through the pointer, one from each
    // group.
    const int colour = control.menu()->currentId(&grid);
    for (int i = 0; i < views.count(); ++i) {
        ViewDisplayState& state = views[i]->displayState();
        if (value == ovMenuSlider::kTopSliderId) state.editorSelectedOpacity = control.sliderValue(true) * kPercent;
        if (value == ovMenuSlider::kBottomSliderId) state.editorOpacity = control.sliderValue(false) * kPercent;
        if (value == ovMenuSlider::kMenuId) {
            // A choice in either group applies both: picking Dark also gives every view the grid
            // state now ticked in the menu.
            views[i]->setLineColorScheme(colour);
            state.showGrid2D = grid == kShowGrid;
            // The first view's opacities are what the strips show from now on.
            if (i == 0) {
                // The state is a reference, so these values are read after the colour scheme has
                // been set and include whatever that call did to them.
                control.setSliderValue(state.editorSelectedOpacity / kPercent, true);
                control.setSliderValue(state.editorOpacity / kPercent, false);
            }
        }
        views[i]->invalidate();
    }
}

} // namespace

ovControl* makeViewWideControl(int id, ovWindow* shelf) {
    switch (id) {
    case kViewsMenu: return makeViewsMenu(shelf);
    case kGridMenu: return makeGridMenu(shelf);
    case kAutoFit: return makeAutoFitBox(shelf);
    default: return nullptr;
    }
}

// The result says whether the id belongs here, not whether anything changed: a grid id with a
// control of another type still gives true and leaves the views alone.
bool applyViewWideControl(int id, int value, ovControl* control, const DynArray<VellSceneView*>& views) {
    if (id == kGridMenu) {
        if (auto* grid = dynamic_cast<ovMenuSlider*>(control)) applyGridMenu(value, *grid, views);
        return true;
    }
    if (id == kAutoFit) {
        auto* box = dynamic_cast<ovCheckbox*>(control);
        // The box itself is read and the value is ignored. A null control, or one that is no
        // checkbox, counts as unticked and switches Auto-Fit off in every view.
        for (int i = 0; i < views.count(); ++i) views[i]->setAutoFit(box != nullptr && box->isChecked());
        return true;
    }
    return false;
}
