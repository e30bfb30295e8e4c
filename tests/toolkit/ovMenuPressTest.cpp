// A pop-up menu opens its list on the press, so that pressing, dragging onto an item and letting go picks it;
// let go off the list after reaching it picks nothing, and let go where it was pressed leaves the list open.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ControlOwner.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovMenu.h"

namespace kw = kinemora::win;

namespace {

// What the hand does once the list is open: moves to the middle of a row by its label, or to a point of the
// screen, lets go, and strokes keys.
struct Step {
    enum Kind { ToRow, ToPoint, Release, Key } kind;
    std::string label;
    POINT point{};
    int key = 0;
};

HWND rowLabelled(HWND popup, const std::string& label) {
    struct Search {
        std::string label;
        HWND found = nullptr;
    } search{label};
    EnumChildWindows(
        popup,
        [](HWND child, LPARAM arg) -> BOOL {
            auto* s = reinterpret_cast<Search*>(arg);
            char text[256] = {};
            GetWindowTextA(child, text, sizeof text);
            if (std::string(text).find(s->label) == std::string::npos) return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void perform(HWND popup, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::ToRow: {
            RECT row{};
            GetWindowRect(rowLabelled(popup, step.label), &row);
            kw::injectMouseMove((row.left + row.right) / 2, (row.top + row.bottom) / 2);
            break;
        }
        case Step::ToPoint: kw::injectMouseMove(step.point.x, step.point.y); break;
        case Step::Release: kw::injectMouseButton(0, false); break;
        case Step::Key: kw::injectKeyStroke(step.key); break;
        }
    }
}

} // namespace

TEST(MenuPress, ThePressOpensTheListAndLettingGoOverAnItemPicksIt) {
    toolkittest::ControlOwner owner(300, 200, 100, 100);
    ovMenu menu(ovRect(10, 10, 110, 25), &owner, 700, 0, nullptr, false);
    menu.addItem("Front Camera", 1);
    menu.addItem("Top Camera", 2);
    menu.addItem("Left Camera", 3);
    toolkittest::painted(owner);
    // Where the press lands: inside the menu button, 100 + 10 + 5 across and down.
    const POINT press{115, 115};
    const Step back{Step::ToPoint, "", press};
    const Step away{Step::ToPoint, "", {600, 600}};
    const Step release{Step::Release, "", {}};
    // Were the list still open after the release, Tab and Enter would pick the second row.
    const Step tab{Step::Key, "", {}, VK_TAB}, enter{Step::Key, "", {}, VK_RETURN};
    const struct Case {
        const char* gesture;
        std::vector<Step> steps;
        std::vector<int> heard;
        int shown;
    } cases[] = {
        {"drag onto an item and let go", {{Step::ToRow, "Top Camera", {}}, release}, {2}, 2},
        {"drag over one item onto another",
         {{Step::ToRow, "Front Camera", {}}, {Step::ToRow, "Left Camera", {}}, release},
         {3},
         3},
        {"drag onto the list, off it and let go", {{Step::ToRow, "Top Camera", {}}, away, release, tab, enter}, {}, 3},
        {"let go where pressed, then choose", {back, release, tab, enter}, {2}, 2},
    };
    for (const Case& c : cases) {
        owner.heard.clear();
        kw::setDialogResponder([&c](HWND popup) { perform(popup, c.steps); });
        kw::injectMouseMove(press.x, press.y);
        kw::dispatchPending();
        kw::injectMouseButton(0, true);
        kw::dispatchPending();
        kw::setDialogResponder(nullptr);
        // The release went to the list; the button is up again.
        kw::dispatchPending();
        EXPECT_EQ(owner.values(), c.heard) << c.gesture;
        EXPECT_EQ(menu.currentId(), c.shown) << c.gesture;
    }
}
