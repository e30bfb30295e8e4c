// The plug-in builds' menu bar of the set-up window: OK, Cancel and six menu controls whose commands reach the
// application's menu handlers through the frame window.
#include "app/VellFrameManager.h"

#include "app/MenuBarSlots.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameWindow.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"

#include <string>

namespace {

// Lays out a row of two buttons and six menus from one constant table, and refills the Window menu
// as windows come and go. buildSetupMenuBar is handed to the set-up window by buildPanels as its
// top-bar filler; it frees the controls of an earlier run and creates new ones from left to right.
// The Window menu is left empty there, and rebuildWindowMenu fills it afterwards, finding the
// control again through the frame window. The order of the table therefore matters, since menus
// are picked out by their index. A command of 0 marks a separator, so no real item may use it.
constexpr int kSeparator = 0;
constexpr int kOkWidth = 60;
// Measured from the left edge of OK, not its right: 65 less the width of 60 leaves a gap of 5
// pixels.
constexpr int kCancelOffset = 65;
// Measured from the left edge of Cancel, which leaves 15 pixels before the first menu.
constexpr int kFirstMenuOffset = 75;
constexpr int kSetupWindowItem = 5004;
// Render window i gets the id 5005 + i, so the third one is 5007. The ids are positions in the
// application's list and go stale when that list changes, until the menu is rebuilt.
constexpr int kFirstRenderWindowItem = 5005;

// One item: its command, its text, and for a shortcut the number of double spaces before "Ctrl+" and the key.
struct BarItem {
    int command;
    const char* text;
    int gap = 0;
    // Null means no shortcut, and labelOf then ignores gap. Here the key is text in the label;
    // nothing in this table binds it to the keyboard.
    const char* key = nullptr;
};

struct BarMenu {
    const char* title;
    int id;
    int width;
    // Distance from this menu's left edge to the next one's, separate from the width: Edit is 45
    // wide and advances 60, so Object starts 15 pixels after Edit ends.
    int advance;
    // The list does not own its items. Their storage lasts as long as the kMenus table it is
    // initialised in; a BarMenu copied out of a temporary would be left pointing at nothing.
    std::initializer_list<BarItem> items;
};

const BarMenu kMenus[] = {
    {"File",
     ovFrameWindowHost::kFileGroup,
     45,
     45,
     {{1001, "New Scene", 3, "N"}, {1002, "Open Scene...", 2, "O"}, {kSeparator, ""}, {1008, "Save Scene As..."}}},
    {"Edit",
     ovFrameWindowHost::kEditGroup,
     45,
     60,
     {{2001, "Undo", 3, "Z"},
      {2002, "Redo", 3, "Y"},
      {kSeparator, ""},
      {2004, "Cut", 4, "X"},
      {2005, "Copy", 3, "C"},
      {2006, "Paste", 3, "V"},
      {2007, "Paste On New Layer"},
      {kSeparator, ""},
      {2009, "Delete"},
      {2010, "Clear Objects"},
      {2011, "Clear Scene"},
      {kSeparator, ""},
      {2013, "Duplicate", 2, "D"},
      {2014, "Select All", 2, "A"},
      {2015, "Select Invisible"},
      {2016, "Deselect All"},
      {kSeparator, ""},
      {2018, "Move To 3D Center"},
      {2019, "Move To New Track"},
      {2020, "Reset Tweaks"},
      {kSeparator, ""},
      {2022, "Edit Segment Label"}}},
    {"Object",
     ovFrameWindowHost::kObjectGroup,
     60,
     65,
     {{3001, "Reset Object Transform"},
      {kSeparator, ""},
      {3003, "Create 3D Text...", 5, "T"},
      {3008, "Open Illustrator File...", 4, "F"},
      {3005, "Create 3D Primitive", 5, "P"},
      {3007, "Create 3D Flag"},
      {kSeparator, ""},
      {3009, "Import 3D Objects...", 5, "I"},
      {3010, "Export 3D Objects...", 5, "E"},
      {kSeparator, ""},
      {3012, "Convert To Lathe Object"},
      {3013, "Convert Text To Outlines"}}},
    {"Panels",
     ovFrameWindowHost::kPanelGroup,
     65,
     75,
     {{4001, "Output Settings"},
      {4002, "3D Preview"},
      {4003, "Animation Timeline"},
      {4004, "Animation Controls"},
      {4005, "Object List"},
      {4006, "Object Controls"},
      {4007, "Object Drawing"},
      {4008, "Object Style Swatches"},
      {4009, "Material Editor"},
      {4010, "Material Docks"},
      {4011, "Material Splits"},
      {4012, "Material Swatches"},
      {4013, "Light Editor"},
      {4014, "Light Swatches"},
      {4015, "Lighting Style Swatches"},
      {4017, "Forces"}}},
    {"Window", ovFrameWindowHost::kWindowGroup, 75, 50, {}},
    {"Help",
     ovFrameWindowHost::kHelpGroup,
     50,
     0,
     {{6001, "Kinemora Help..."},
      {kSeparator, ""},
      {6003, "About Kinemora..."},
      {kSeparator, ""},
      {1015, "Preferences...", 5, ","}}},
};
// Must match the row order of kMenus, and the position 4 that buildPanels stores in
// windowMenuPosition_.
constexpr int kWindowMenuIndex = 4;
constexpr int kPanelsMenuIndex = 3;

std::string labelOf(const BarItem& item) {
    std::string label = item.text;
    if (item.key == nullptr) return label;
    // Each step adds two spaces, so "New Scene" with a gap of 3 gets six spaces before "Ctrl+N".
    for (int i = 0; i < item.gap; ++i) label += "  ";
    return label + "Ctrl+" + item.key;
}

// The bar picture's middle pixel, each 8-bit component widened to 16 bits.
ovColor barColor(const ovPicture* picture) {
    const uint8_t* middle =
        picture != nullptr ? picture->pixelAddress(picture->width() / 2, picture->height() / 2) : nullptr;
    if (middle == nullptr) return ovColor(52000, 52000, 52000);
    // Pictures keep their pixels blue, green, red.
    return ovColor(middle[2] * 257, middle[1] * 257, middle[0] * 257);
}

ovMenu* windowMenuOf(ovFrameWindow* window) {
    // The entries start as null, so a control that is not found comes back as null, which
    // rebuildWindowMenu checks for.
    ovMenu* controls[5] = {};
    findMenuBarControls(window, controls);
    return controls[kWindowMenuIndex];
}

} // namespace

void VellFrameManager::buildSetupMenuBar(ovFrameWindow* window, int margin, int spacing, ovPicture* picture,
                                         DynArray<ovControl*>& buttons, DynArray<ovControl*>& menus) {
    // The window may have the bar built again, so the old controls are deleted and both lists
    // emptied before new ones are added.
    for (ovControl* control : buttons) delete control;
    for (ovControl* control : menus) delete control;
    buttons.setCount(0);
    menus.setCount(0);
    const ovColor color = barColor(picture);
    // The spacing is kept above and below: a bar of 30 with a spacing of 4 gives controls 22 high.
    const int height = window->topBarHeight() - 2 * spacing;
    const int x = margin, y = spacing;
    buttons.append(
        new ovButton(ovRect(x, y, x + kOkWidth, y + height), window, "OK", ovFrameWindow::kOkCommand, false, &color));
    const int cancel = x + kCancelOffset;
    buttons.append(new ovButton(ovRect(cancel, y, cancel + kOkWidth, y + height), window, "Cancel",
                                ovFrameWindow::kCancelCommand, false, &color));
    int left = cancel + kFirstMenuOffset;
    for (const BarMenu& bar : kMenus) {
        auto* menu = new ovMenu(ovRect(left, y, left + bar.width, y + height), window, bar.id, false, &color, false);
        menu->setFlatStyle(true);
        menu->setTitle(bar.title, false, false);
        for (const BarItem& item : bar.items) {
            if (item.command == kSeparator)
                menu->addSeparator();
            else
                menu->addItem(labelOf(item).c_str(), item.command);
        }
        menus.append(menu);
        left += bar.advance;
    }
    // The cast holds because the loop above put nothing but ovMenu objects into this list.
    static_cast<ovMenu*>(menus[kPanelsMenuIndex])->setCheckMode(true);
}

void VellFrameManager::rebuildWindowMenu() {
    if (windowMenuPosition_ < 0) return;
    ovMenu* menu = windowMenuOf(frameWindow_);
    if (menu == nullptr) return;
    menu->clear();
    menu->addItem(frameWindow_->title(), kSetupWindowItem);
    menu->addSeparator();
    // The set-up window stays the current item unless a render window turns out to have the focus.
    int current = kSetupWindowItem;
    if (OrvalisApp* app = OrvalisApp::instance()) {
        const ovWindow* focused = ovFocusedWindow();
        const std::vector<ovWindow*>& windows = app->renderWindows();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const int item = kFirstRenderWindowItem + static_cast<int>(i);
            menu->addItem(windows[i]->title(), item);
            if (windows[i] == focused) current = item;
        }
    }
    // The menu wants a position, not an id, and the separator takes part in the list, so the id is
    // looked up first.
    menu->setCurrentIndex(menu->indexOfId(current));
    // Set last, so that the control reads "Window" again whatever clearing and selecting did to
    // its title.
    menu->setTitle(kMenus[kWindowMenuIndex].title, false, false);
}
