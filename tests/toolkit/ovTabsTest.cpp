// The tab strip: which tab a release lands on, counted by the tab widths.
#include <gtest/gtest.h>

#include "ControlOwner.h"
#include "toolkit/ovTabs.h"

using toolkittest::ControlOwner;
using toolkittest::mouseAt;

TEST(Tabs, AReleaseReportsTheTabUnderThePointer) {
    ControlOwner owner;
    ovTabs tabs(ovRect(0, 0, 200, 20), &owner, 40);
    // The widths place the tabs at 0 to 49, 50 to 79 and 80 to 149. A tab's right edge belongs to
    // the next one, and from 150 on there is no tab.
    for (int width : {50, 30, 70}) tabs.addTab(0, width);
    struct Case {
        int x;
        int tab;
    };
    const Case cases[] = {{0, 0}, {49, 0}, {50, 1}, {79, 1}, {80, 2}, {149, 2}, {150, -1}, {199, -1}};
    for (const Case& c : cases) EXPECT_EQ(tabs.tabAt(c.x), c.tab) << c.x;

    // The click at 170 is past the last tab: it notifies nobody, so only tabs 1 and 2 are heard,
    // under the strip's id 40.
    for (int x : {60, 170, 100}) {
        ovEvent at = mouseAt(x, 5);
        tabs.onMouseDown(at);
        tabs.onMouseUp(at);
    }
    EXPECT_EQ(owner.heard, (std::vector<std::pair<int, int>>{{40, 1}, {40, 2}}));
    EXPECT_EQ(tabs.selected(), 2);
}
