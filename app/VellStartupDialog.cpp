// VellStartupDialog: the start-up choices, their keys and the recent-scene menu.
#include "app/VellStartupDialog.h"

#include <cctype>

#include "foundation/BusyCursor.h"
#include "foundation/UserAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"

namespace {

constexpr int kButtonLeft = 45;
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 24;
// The first event of a slider drag.
constexpr int kChangeStarts = -12345;
// Longer names are cut to this many bytes before they go into the menu.
constexpr std::size_t kMaxShownName = 255;
// The divider's grey, in 16-bit components.
constexpr int kDividerGrey = 26214;

// One row of the button table. choice is both the recorded result and the button's command id. A
// textNumber of 0 means that there is no numbered string and fallbackText is used; a null help
// leaves the button without help text.
struct ButtonPlace {
    int choice;
    int top;
    int textNumber;
    const char* fallbackText;
    const char* tip;
    const char* help;
};

// Top to bottom; the Open button only in the program itself.
constexpr ButtonPlace kButtons[] = {
    {VellStartupDialog::k3DText, 18, 19, "Create 3D Text", "Create a 3D Scene\rand open the 3D Text window. ", nullptr},
    {VellStartupDialog::kIllustratorFile, 54, 16, "Open Illustrator File",
     "Create a 3D Scene with models\rmade from an Adobe Illustrator\r(.ai) file.", nullptr},
    {VellStartupDialog::kPrimitive, 90, 20, "Create 3D Primitive", "Create a 3D scene and add a sphere to it.",
     "Primitives start off as spheres\rbut they can be changed into planes,\rcubes, cones and other shapes."},
    {VellStartupDialog::kImport3DModels, 126, 0, "Import 3D Objects",
     "Create a 3D scene with models\rimported from other 3D programs.", nullptr},
    {VellStartupDialog::kEmptyScene, 175, 14, "Create an Empty Scene",
     "Create a 3D scene with nothing in it.\rAdd objects later.", nullptr},
    {VellStartupDialog::kOpenProject, 211, 15, "Open a Scene", "Open a previously created\rKinemora project.", nullptr},
};

// The choices of Ctrl with a letter.
int choiceOfCtrlLetter(int letter) {
    // Expects a lower-case letter, which onKeyDown provides. Since the choices start at 1, 0 is
    // free to mean that the letter has none. The letters l and u lead to choices that have no
    // button in the table.
    switch (letter) {
    case 'f': return VellStartupDialog::kIllustratorFile;
    case 'i': return VellStartupDialog::kImport3DModels;
    case 'l': return VellStartupDialog::kLatheObject;
    case 'n': return VellStartupDialog::kEmptyScene;
    case 'o': return VellStartupDialog::kOpenProject;
    case 'p': return VellStartupDialog::kPrimitive;
    case 't': return VellStartupDialog::k3DText;
    case 'u': return VellStartupDialog::kIllustratorSecondOption;
    default: return 0;
    }
}

// Keeps what follows the last slash: "/work/scenes/tower" is shown as "tower". A path without a
// slash is taken whole, and one that ends in a slash gives an empty name.
std::string shownName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return path.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, kMaxShownName);
}

// The numbered string comes first; the built-in English text steps in when the row has no number
// or uiString returns null.
const char* buttonText(const ButtonPlace& place) {
    const char* text = place.textNumber != 0 ? uiString(place.textNumber) : nullptr;
    return text != nullptr ? text : place.fallbackText;
}

} // namespace

// The setup parameter has been moved from by the time the body runs, so everything below must read
// setup_. The window starts hidden and is shown only after all its controls are in place.
VellStartupDialog::VellStartupDialog(const ovRect& rect, const char* title, StartupDialogSetup setup)
    : ovWindow(rect, nullptr, title, {.initiallyVisible = false, .popup = true}), setup_(std::move(setup)) {
    // The window is created before the controls, which all take it as their parent.
    create();
    for (const ButtonPlace& place : kButtons) {
        if (place.choice == kOpenProject && !setup_.standalone) continue;
        auto button = std::make_unique<ovButton>(
            ovRect(kButtonLeft, place.top, kButtonLeft + kButtonWidth, place.top + kButtonHeight), this,
            buttonText(place), place.choice, false, nullptr);
        button->setToolTip(place.tip);
        if (place.help != nullptr) button->setHelpText(place.help);
        buttons_.push_back(std::move(button));
    }
    if (setup_.standalone && !setup_.recentScenes.empty()) buildRecentMenu();
    // The line lies in the gap between the import button, which ends at 126 + 24 = 150, and the
    // empty scene button, which starts at 175.
    divider_ = std::make_unique<ovDivider>(ovRect(65, 162, 65 + 160, 162 + 2), this,
                                           ovColor(kDividerGrey, kDividerGrey, kDividerGrey), false);
    show();
}

VellStartupDialog::~VellStartupDialog() {
    // The controls go before the window that holds them.
    recentMenu_.reset();
    divider_.reset();
    buttons_.clear();
}

void VellStartupDialog::buildRecentMenu() {
    recentMenu_ =
        std::make_unique<ovMenu>(ovRect(104, 252, 104 + 140, 252 + 17), this, kRecentScene, 0, nullptr, false);
    recentMenu_->setTitle("Recent Scenes", false, false);
    // Items are numbered from 1, and the clearing item takes the number after the last scene. With
    // three scenes the values are 1, 2 and 3, and "Clear Recent Scenes" is 4; onCommand relies on
    // this numbering to tell them apart.
    const int count = static_cast<int>(setup_.recentScenes.size());
    for (int i = 0; i < count; ++i)
        recentMenu_->addItem(shownName(setup_.recentScenes[static_cast<std::size_t>(i)]).c_str(), i + 1);
    recentMenu_->addSeparator();
    recentMenu_->addItem("Clear Recent Scenes", count + 1);
    recentMenuShown_ = true;
}

// The choice is stored before ovQuit ends the message loop, so whoever ran the loop finds it in
// choice(). Only the standalone program hides the window here.
void VellStartupDialog::choose(int choice) {
    choice_ = choice;
    if (setup_.standalone) hide();
    ovQuit();
    ovSetFocus(this);
}

bool VellStartupDialog::onCommand(ovEvent& event) {
    // This has to come before the menu is handled: the start event's value would otherwise be
    // taken for an item number and end the dialog with a meaningless index in extra_.
    if (event.value == kChangeStarts) return true;
    const int command = event.commandId;
    if (command == kRecentScene) {
        const int count = static_cast<int>(setup_.recentScenes.size());
        // Turns the item number into an index into recentScenes: item 1 gives 0. With three scenes
        // the clearing item gives 3, which equals the count and so names no scene.
        extra_ = event.value - 1;
        if (extra_ == count) {
            // "Clear Recent Scenes": the list goes, the dialog stays.
            if (setup_.clearRecentScenes != nullptr) setup_.clearRecentScenes(setup_.owner);
            // The dialog's own copy is emptied as well, so that the digit keys find no scenes
            // afterwards and only beep.
            setup_.recentScenes.clear();
            extra_ = -1;
            if (recentMenu_ != nullptr) {
                // The menu is emptied and hidden but not destroyed, since the command being
                // handled can come from that very menu. From here on recentMenu() returns null
                // because of the flag below.
                recentMenu_->clear();
                recentMenu_->hide();
            }
            recentMenuShown_ = false;
            return true;
        }
        choose(kRecentScene);
        return true;
    }
    // kRecentScene also lies within this range, but it has been dealt with above, because it needs
    // its index in extra_.
    if (command >= kEmptyScene && command <= kCancelled) {
        choose(command);
        return true;
    }
    return ovWindow::onCommand(event);
}

bool VellStartupDialog::onKeyDown(ovEvent& event) {
    // std::tolower is defined only for values that fit an unsigned char and for EOF, so larger key
    // codes are passed on unchanged.
    const int key = event.key < 128 ? std::tolower(event.key) : event.key;
    if (event.control) {
        if (key == 'q' && setup_.standalone) {
            // Quits without going through choose, so choice_ keeps its initial kCancelled.
            ovQuit();
            return false;
        }
        // Letters without a choice are swallowed silently. The others are sent as commands, so
        // keyboard and buttons share the handling in onCommand.
        if (const int choice = choiceOfCtrlLetter(key)) sendCommand(choice, 0, ovEvent::kCommand);
        return false;
    }
    if (key >= '1' && key <= '9') {
        // The digit equals the menu's item number and is sent as the event's value. With two
        // recent scenes, 1 and 2 open them and 3 beeps; scenes after the ninth can be reached only
        // through the menu.
        const int digit = key - '0';
        if (digit > static_cast<int>(setup_.recentScenes.size()))
            warningBeep();
        else
            sendCommand(kRecentScene, digit, ovEvent::kCommand);
        return false;
    }
    return ovWindow::onKeyDown(event);
}

bool VellStartupDialog::onPaint(ovEvent& event) {
    return ovWindow::onPaint(event);
}
