// The effect parameter descriptors: ids in both builds, defaults, the picture made once and a
// window made only by a factory.
#include <gtest/gtest.h>

#include "toolkit/ovCustomUIParam.h"
#include "toolkit/ovMenuParam.h"
#include "toolkit/ovValueParams.h"
#include "toolkit/ovWindow.h"

#include <vector>

namespace {

AString named(const char* text) {
    return AString::fromCString(text);
}

} // namespace

// In the effect build a stable id of 0 is a real id and is kept, while -1 means none was given and
// falls back to the index. The application build answers with the index even when a stable id of 9
// is present.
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
    // setItems replaces the list instead of adding to it, so the two items appended before are
    // gone and the count is 1, not 3.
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
    // The same address on the second call shows that the picture is kept after the first request
    // and not built again.
    EXPECT_EQ(button.picture(), first);

    ovWindowParam area(named("Editor"), 1, 1);
    // With no factory set this call has to leave the window null and must not fail.
    area.createWindow();
    EXPECT_EQ(area.window(), nullptr);
    area.setFactory(
        [](int w, int h, int) { return new ovWindow(ovRect(0, 0, w, h), nullptr, "custom", {.popup = true}); });
    // These three numbers reach the factory as its w, h and unnamed argument, which is how the
    // window below comes to be 175 wide.
    area.setFactoryArguments(175, 50, 0);
    area.createWindow();
    ASSERT_NE(area.window(), nullptr);
    ovRect bounds;
    area.window()->getBounds(bounds);
    EXPECT_EQ(bounds.width(), 175);
    delete area.window();
}

// A host parameter array of the given size whose entries the test owns.
struct HostArray {
    // Each pointer aims at an element of entries, so entries must not grow after construction, and
    // a copy of the struct would still point into the first one. Index i here is the index given
    // to a descriptor's constructor.
    explicit HostArray(int count) : entries(count), pointers(count) {
        for (int i = 0; i < count; ++i) pointers[i] = &entries[i];
    }
    hostsdk::HostParamDef** params() { return pointers.data(); }
    std::vector<hostsdk::HostParamDef> entries;
    std::vector<hostsdk::HostParamDef*> pointers;
};

TEST(Param, AColourWritesItsBytesAndKeepsTheHostsAlpha) {
    HostArray host(3);
    // The alpha byte is preset to an odd value, so the check for 77 below shows that setColor left
    // it alone although it was passed an alpha of 0.25.
    host.entries[2].argb[0] = 77;
    ovColorParam color(named("Colour"), 2, 2);
    color.setColor(1.0f, 0.5f, 0.0f, 0.25f, host.params());
    const hostsdk::HostParamDef& entry = host.entries[2];
    EXPECT_EQ(entry.argb[0], 77);
    EXPECT_EQ(entry.argb[1], 255);
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 127.
    EXPECT_EQ(entry.argb[2], 127);
    EXPECT_EQ(entry.argb[3], 0);
    EXPECT_EQ(entry.changeFlags, hostsdk::kParamChangedValue);
    // The flag is cleared so that the last check of this test can tell that reading the colour
    // marks the entry as changed too.
    host.entries[2].changeFlags = 0;
    const RGBAColor back = color.colorFrom(host.params());
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    EXPECT_FLOAT_EQ(back.g, 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(back.b, 0.0f);
    // The result is opaque whatever the host holds: neither its byte of 77 nor the 0.25 set
    // earlier comes back.
    EXPECT_FLOAT_EQ(back.a, 1.0f);
    EXPECT_EQ(host.entries[2].changeFlags, hostsdk::kParamChangedValue);
}

TEST(Param, WithoutAnArrayOnlyTheDefaultChanges) {
    HostArray host(4);
    // Index and stable id differ on purpose. The array is addressed by the index, 1; the stable
    // id, 8, would lie beyond its four entries.
    ovSliderParam slider(named("Offset X"), 1, 8, ovParamBuild::effect);
    slider.setValue(12.5);
    EXPECT_EQ(slider.value(), 12.5);
    EXPECT_EQ(slider.hostDefinition().defaultValue, 12.5);
    for (const hostsdk::HostParamDef& entry : host.entries) EXPECT_EQ(entry.changeFlags, 0);
    // With the array the entry takes the value and tells the host; reading takes the entry's value back.
    slider.setValue(-3.0, host.params());
    EXPECT_EQ(host.entries[1].value, -3.0);
    EXPECT_EQ(host.entries[1].changeFlags, hostsdk::kParamChangedValue);
    host.entries[1].value = 44.0;
    EXPECT_EQ(slider.valueFrom(host.params()), 44.0);
    // Reading from the array also stored 44 in the descriptor, so a null array now gives that
    // value and not the -3 set before.
    EXPECT_EQ(slider.valueFrom(nullptr), 44.0);

    ovCheckboxParam box(named("Use Comp Camera"), 2, 2);
    box.setValue(1, host.params());
    EXPECT_EQ(host.entries[2].checked, 1);
    host.entries[2].checked = 0;
    EXPECT_FALSE(box.valueFrom(host.params()));

    ovMenuParam menu(named("Mode"), 3, 3);
    menu.setValue(2, host.params());
    EXPECT_EQ(host.entries[3].value, 3.0); // the host counts from 1
    // Reading takes the one off again, so the host's 1.0 is item 0.
    host.entries[3].value = 1.0;
    EXPECT_EQ(menu.valueFrom(host.params()), 0);
}

TEST(Param, DisablingAndHidingShowInTheHostsFlags) {
    HostArray host(2);
    ovPictureButtonParam button(named("Click To Edit"), 1, 1, ovParamBuild::effect);
    EXPECT_EQ(button.hostDefinition().uiFlags, 0x82);
    button.setDisabled(true, host.params());
    EXPECT_EQ(host.entries[1].uiFlags, hostsdk::kParamUIFlagDisabled);
    EXPECT_EQ(host.entries[1].flags, 0x60);
    // Disabling adds a single bit to the descriptor's own flags, 0x82 + 0x20 = 0xA2, while the
    // host entry, which began at zero, holds that bit alone.
    EXPECT_EQ(button.hostDefinition().uiFlags, 0xA2);
    button.setDisabled(false, host.params());
    EXPECT_EQ(host.entries[1].uiFlags, 0);
    EXPECT_EQ(host.entries[1].flags, 0x60); // enabling un-greys only
    button.setHiddenFromControls(true);
    // The whole field is compared, so no other flag may remain beside this one.
    EXPECT_EQ(button.hostDefinition().uiFlags, hostsdk::kParamUIFlagNoControls);
    ovImageParam layer(named("Layer Map 1"), 1, 7);
    // A null array has to be accepted and ignored; the call after it does the marking.
    layer.markChanged(nullptr);
    layer.markChanged(host.params());
    EXPECT_EQ(host.entries[1].changeFlags, hostsdk::kParamChangedValue);
    // Called without an array, this changes the descriptor's own definition.
    layer.setDisabled(true);
    EXPECT_EQ(layer.hostDefinition().uiFlags, hostsdk::kParamUIFlagDisabled);
}
