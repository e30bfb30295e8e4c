// The effect parameter descriptors: ids in both builds, defaults, the picture made once and a
// window made only by a factory.
#include <gtest/gtest.h>

#include "toolkit/ovCustomUIParam.h"
#include "toolkit/ovMenuParam.h"
#include "toolkit/ovValueParams.h"
#include "toolkit/ovWindow.h"

namespace {

AString named(const char* text) {
    return AString::fromCString(text);
}

} // namespace

TEST(Param, TheStableIdFollowsTheBuild) {
    struct Case {
        int index, stableId;
        ovParamBuild build;
        int expected;
    } cases[] = {
        {4, 9, ovParamBuild::effect, 9},
        {4, 0, ovParamBuild::effect, 0},
        {4, -1, ovParamBuild::effect, 4},
        {4, 9, ovParamBuild::application, 4},
    };
    for (const Case& c : cases) {
        ovCheckboxParam param(named("Use Comp Camera"), c.index, c.stableId, c.build);
        EXPECT_EQ(param.stableId(), c.expected);
        EXPECT_EQ(param.index(), c.index);
        EXPECT_TRUE(param.isShown());
        EXPECT_FALSE(param.flagA() || param.flagB());
        EXPECT_EQ(param.addToHost(), 0);
    }
}

TEST(Param, DefaultsOfTheValueDescriptors) {
    ovSliderParam slider(named("Offset X"), 1, 1);
    EXPECT_EQ(slider.validMax(), 100);
    EXPECT_EQ(slider.sliderMax(), 100);
    EXPECT_EQ(slider.value(), 0);
    ovColorParam color(named("Colour"), 2, 2);
    EXPECT_EQ(color.color().a, 1.0f);
    ovGroupParam group(named("Layer Maps"), 3, 3);
    EXPECT_TRUE(group.groupStart());
    ovMenuParam menu(named("Mode"), 4, 4);
    menu.addItem("One");
    menu.addItem(named("Two"));
    DynArray<AString> copied{0, 10};
    copied.append(named("Three"));
    menu.setItems(copied);
    ASSERT_EQ(menu.items().count(), 1);
    EXPECT_STREQ(menu.items()[0].cString(), "Three");
}

TEST(Param, APictureIsBuiltOnceAndAWindowOnlyByAFactory) {
    ovPictureButtonParam button(named("Click To Edit"), 0, 0);
    button.setPictureId(9001);
    ovPicture* first = button.picture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(button.picture(), first);

    ovWindowParam area(named("Editor"), 1, 1);
    area.createWindow();
    EXPECT_EQ(area.window(), nullptr);
    area.setFactory(
        [](int w, int h, int) { return new ovWindow(ovRect(0, 0, w, h), nullptr, "custom", {.popup = true}); });
    area.setFactoryArguments(175, 50, 0);
    area.createWindow();
    ASSERT_NE(area.window(), nullptr);
    ovRect bounds;
    area.window()->getBounds(bounds);
    EXPECT_EQ(bounds.width(), 175);
    delete area.window();
}
