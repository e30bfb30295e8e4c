// The effect's forty parameters as the test host records them, and the plug's operations on the call's
// parameter array: change-only writes, enabling, look-ups and copies.
#include "platform/hostsdk/HostSuites.h"
#include "plugin/effect/KinemoraPlug.h"
#include "tests/plugin/EffectHostFixture.h"
#include "toolkit/ovParam.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

using namespace effecttest;

namespace {

// Checks the parameter list against a text fixture, then calls the plug's parameter operations
// directly on the host's own array. The direct calls need a plug bound to the host's call data,
// which the Instance fixture arranges after a real set-up and render and undoes before set-down.
// The plug is reached through the pointer in the second half of the 16-byte live record; any other
// size yields null, which the tests check before use.
OrvalisPlug* livePlug(TestHost& host) {
    const std::vector<unsigned char> live = host.handles().bytesOf(host.sequenceData());
    OrvalisPlug* plug = nullptr;
    if (live.size() == 16) std::memcpy(&plug, live.data() + 8, sizeof plug);
    return plug;
}

// One parameter's row as the fixture writes it.
std::string rowOf(int index, const hostsdk::HostParamDef& def) {
    char row[512];
    std::snprintf(row, sizeof row, "%d | %d | %d | 0x%X | 0x%X | %g | %g | %g | %g | %g | %d | %d | %d | 0x%X | %s",
                  index, def.id, static_cast<int>(def.type), def.flags, def.uiFlags,
                  def.type == hostsdk::ParamType::Checkbox ? static_cast<double>(def.checkedDefault) : def.defaultValue,
                  def.validMin, def.validMax, def.sliderMin, def.sliderMax, def.precision, def.uiWidth, def.uiHeight,
                  def.customMarker, def.name);
    return row;
}

std::vector<std::string> fixtureRows() {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/plugin/effect_parameters.txt");
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') rows.push_back(line);
    return rows;
}

// An instance of the title project with its parameters set up, and the live plug bound to the host's call.
struct Instance {
    std::unique_ptr<TestHost> host = makeHost();
    OrvalisPlug* plug = nullptr;
    Instance() {
        // A fatal failure in openTitle returns only from openTitle, so the constructor carries on
        // and plug may end up null.
        openTitle(*host);
        EXPECT_EQ(host->paramsSetup(), 0);
        EXPECT_EQ(host->render(0), 0);
        plug = livePlug(*host);
        CommandContext context;
        // The context points into the host's data rather than copying it, so what a test writes
        // through entry() is what the plug reads.
        context.inData = &host->callData();
        context.params = host->paramArray();
        if (plug != nullptr) plug->setCommandContext(context);
    }
    ~Instance() {
        // Unbound while the plug still exists, since sequence set-down ends the instance. EXPECT
        // is used here because the ASSERT macros return from the function, which a constructor or
        // destructor does not allow.
        if (plug != nullptr) plug->setCommandContext(CommandContext());
        EXPECT_EQ(host->sequenceSetdown(), 0);
        EXPECT_EQ(host->globalSetdown(), 0);
        expectCleanHandles(*host);
    }
    // There is no range check; valid indices are 0 to 40.
    hostsdk::HostParamDef& entry(int index) { return *host->paramArray()[index]; }
};

} // namespace

TEST(EffectParameters, TheHostRecordsTheFortyRowsInOrder) {
    auto host = makeHost();
    openTitle(*host);
    ASSERT_EQ(host->paramsSetup(), 0);
    // One more than the forty rows, because index 0 is not an added parameter. Row i of the
    // fixture is thus parameter i + 1.
    EXPECT_EQ(host->reply().numParams, 41);
    const std::vector<std::string> expected = fixtureRows();
    ASSERT_EQ(expected.size(), 40u);
    ASSERT_EQ(host->addedParams().size(), 40u);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rowOf(static_cast<int>(i) + 1, host->addedParams()[i]), expected[i]);
    const auto& journal = host->journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "register custom ui 4"), journal.end());
    // A second global set-up (another host session in the same process) does not add the list twice.
    ASSERT_EQ(host->globalSetup(), 0);
    ASSERT_EQ(host->paramsSetup(), 0);
    EXPECT_EQ(host->addedParams().size(), 40u);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    ASSERT_EQ(host->globalSetdown(), 0);
}

TEST(EffectParameters, ChangeOnlyWritesTouchTheEntryOnlyWhenTheValueDiffers) {
    Instance instance;
    ASSERT_NE(instance.plug, nullptr);
    OrvalisPlug& plug = *instance.plug;
    hostsdk::HostParamDef& offset = instance.entry(8);
    // 0.1 stored through a float differs from the double 0.1 by about 1.5e-9, and this must not
    // count as a change.
    offset.value = static_cast<float>(0.1);
    EXPECT_FALSE(plug.setSliderIfChanged(8, 0.1));
    EXPECT_EQ(offset.changeFlags, 0);
    EXPECT_TRUE(plug.setSliderIfChanged(8, 0.2));
    EXPECT_EQ(offset.value, 0.2);
    EXPECT_EQ(offset.changeFlags, hostsdk::kParamChangedValue);

    hostsdk::HostParamDef& camera = instance.entry(2);
    EXPECT_FALSE(plug.setCheckboxIfChanged(2, false));
    EXPECT_TRUE(plug.setCheckboxIfChanged(2, true));
    EXPECT_EQ(camera.checked, 1);

    hostsdk::HostParamDef& color = instance.entry(3);
    // An odd alpha of 9 shows that colour writes leave that byte alone. Components scale by 256,
    // so 0.5 becomes 128.
    color.argb[0] = 9;
    color.argb[1] = 255;
    EXPECT_FALSE(plug.setColorIfChanged(3, 1.0, 0.0, 0.0)); // 256 held to 255
    EXPECT_TRUE(plug.setColorIfChanged(3, 1.0, 0.5, 0.0));
    EXPECT_EQ(color.argb[2], 128);
    EXPECT_EQ(color.argb[0], 9);

    hostsdk::HostParamDef& popup = instance.entry(5);
    // The entry counts choices from 1 and the setter from 0: stored 3 equals argument 2, and
    // argument 0 is stored as 1.
    popup.value = 3;
    EXPECT_FALSE(plug.setPopupIfChanged(5, 2));
    EXPECT_TRUE(plug.setPopupIfChanged(5, 0));
    EXPECT_EQ(popup.value, 1.0);
    // Past the declared parameters there is no entry to write.
    EXPECT_FALSE(plug.setSliderIfChanged(41, 3.0));
    EXPECT_FALSE(plug.setSliderIfChanged(-1, 3.0));
}

TEST(EffectParameters, LookUpsEnablingAndCopies) {
    Instance instance;
    ASSERT_NE(instance.plug, nullptr);
    OrvalisPlug& plug = *instance.plug;
    ASSERT_NE(plug.descriptorById(29), nullptr);
    // Stable id and index are separate numberings: id 29 sits at index 23, and index 4 carries id
    // 41. Index 4 exists although id 4 does not, so mixing them up finds the wrong entry or none.
    EXPECT_EQ(plug.descriptorById(29)->index(), 23);
    EXPECT_EQ(plug.descriptorByIndex(4)->stableId(), 41);
    EXPECT_EQ(plug.descriptorById(4), nullptr);
    EXPECT_EQ(plug.descriptorByIndex(41), nullptr);

    instance.host->journal().clear();
    plug.setParamEnabled(7, false);
    EXPECT_EQ(instance.entry(7).uiFlags, hostsdk::kParamUIFlagDisabled);
    plug.setParamEnabled(7, true);
    const auto& journal = instance.host->journal();
    // Disabling must reach the host as ui 32 and enabling as ui 0. The searches prove that both
    // updates happened, not their order.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "update param ui 7 flags 96 ui 32"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "update param ui 7 flags 96 ui 0"), journal.end());

    instance.entry(8).value = 25.0;
    plug.copySliderValue(8, 12);
    EXPECT_EQ(instance.entry(12).value, 25.0);
    // A copy marks its target as changed, just as a direct write does.
    EXPECT_EQ(instance.entry(12).changeFlags, hostsdk::kParamChangedValue);
    instance.entry(2).checked = 1;
    plug.copyCheckboxValue(2, 39);
    EXPECT_EQ(instance.entry(39).checked, 1);
    // A layer is no slider: nothing is copied.
    plug.copySliderValue(7, 9);
    EXPECT_EQ(instance.entry(9).changeFlags, 0);

    // Without the suite the call must throw rather than skip the update quietly. The fixture's
    // set-down still has to succeed afterwards.
    instance.host->withholdSuite(hostsdk::kParamUtilsSuite, hostsdk::kParamUtilsSuiteVersion);
    EXPECT_THROW(plug.setParamEnabled(7, false), std::exception);
}
