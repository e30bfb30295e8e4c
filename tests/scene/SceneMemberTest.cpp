// Tests of SceneMember: new member starts unmarked and exported; reading a taken name adds the duplicate marker.
#include "SceneTestSupport.h"
#include "scene/Group.h"
#include "scene/OutputPort.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks how scene members receive, change and give up their names, and how a member finds its
// ports. A NameRef follows a name through the scene's table, so it survives both the renaming and
// the destruction of its member. NullPort is a port with no value, there just to be entered and
// found: constructing one enters it in its member and destroying it takes it out, so it must not
// outlive that member. The port tests keep their own record of what should be there and compare
// the member with it as ports come and go.
class NullPort : public OutputPort {
public:
    using OutputPort::OutputPort;
    bool compute(Settings*) override { return true; }
    void* value() override { return nullptr; }
};

TEST(SceneMember, NewMemberStartsUnmarkedAndExported) {
    SceneX scene;
    auto* material = new MaterialX(&scene, "Gold");
    EXPECT_EQ(material->exportMark(), 1);
    EXPECT_EQ(material->mark(), 0);
    EXPECT_EQ(material->keep(), 0);
    EXPECT_STREQ(material->name(), "Gold");
    EXPECT_EQ(scene.findMaterial("Gold"), material);
    EXPECT_FALSE(material->isTransformable());
    EXPECT_TRUE((new LightX(&scene, "Key"))->isTransformable());
}

TEST(SceneMember, ReadingATakenNameAddsTheDuplicateMarker) {
    std::unique_ptr<SceneX> scene(readScene("begin MaterialX\n name \"Box\"\nend MaterialX\n"
                                            "begin MaterialX\n name \"Box\"\nend MaterialX\n"
                                            "begin MaterialX\n name \"Box\"\nend MaterialX\n"));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->materialCount(), 3);
    // The first of the name keeps it, and the later ones carry the marker with a rising number.
    EXPECT_STREQ(scene->materialAt(0)->name(), "Box");
    EXPECT_STREQ(scene->materialAt(1)->name(), "Box_DUPLICATE_FOUND.1");
    EXPECT_STREQ(scene->materialAt(2)->name(), "Box_DUPLICATE_FOUND.2");
}

TEST(SceneMember, LongestNamesAreCutToMakeThemUniqueAndLongerOnesFailTheRead) {
    const std::string overlong = "begin MaterialX\n name \"" + std::string(400, 'n') + "\"\nend MaterialX\n";
    EXPECT_EQ(std::unique_ptr<SceneX>(readScene(overlong)), nullptr);
    std::string longName(255, 'n');
    std::string text = "begin MaterialX\n name \"" + longName + "\"\nend MaterialX\n";
    std::unique_ptr<SceneX> scene(readScene(text + text));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->materialCount(), 2);
    const char* first = scene->materialAt(0)->name();
    const char* second = scene->materialAt(1)->name();
    EXPECT_EQ(std::strlen(first), 255u);
    // The marker with its number takes 18 characters, so at most 237 of the 255 letters can stay
    // in front of it.
    EXPECT_LE(std::strlen(second), 255u);
    EXPECT_STRNE(first, second);
    EXPECT_NE(std::strstr(second, "_DUPLICATE_FOUND.1"), nullptr);
}

TEST(SceneMember, RenameReplacesCharactersThatBreakTheFileForm) {
    SceneX scene;
    auto* material = new MaterialX(&scene, "Gold");
    // The quote, tab, backslash and delete character each become one underscore, and the member is
    // then found under the cleaned name.
    material->rename("a\"b\tc\\d\x7f");
    EXPECT_STREQ(material->name(), "a_b_c_d_");
    EXPECT_EQ(scene.findMaterial("a_b_c_d_"), material);
}

TEST(SceneMember, RenameForwardsReferencesAndRenamingToTheSameNameChangesNothing) {
    SceneX scene;
    auto* material = new MaterialX(&scene, "Box");
    NameRef ref(&scene.nameTable(), "Box", nullptr);
    NameEntry* before = ref.entry();
    // Asking for the name it already has must not be taken for a clash with itself, which would
    // add a number. It returns 0 and leaves the entry in the name table alone.
    EXPECT_EQ(material->rename("Box"), 0);
    EXPECT_EQ(ref.entry(), before);
    // The reference was made for "Box" and is not touched here, yet it reads "Lid" afterwards, so
    // holders of a reference need no update when a member is renamed.
    material->rename("Lid");
    EXPECT_STREQ(ref.name(), "Lid");
    EXPECT_EQ(ref.target(), material);
    EXPECT_EQ(scene.findMaterial("Box"), nullptr);
}

TEST(SceneMember, ReferencesToADestroyedMemberResolveToNothingUntilTheNameIsTakenAgain) {
    SceneX scene;
    auto* light = new LightX(&scene, "Key");
    NameRef ref(&scene.nameTable(), "Key", nullptr);
    EXPECT_EQ(ref.target(), light);
    // Deleting a member directly takes it out of the scene's list too. The reference stays usable
    // and gives null, then finds the next member that takes the name.
    delete light;
    EXPECT_EQ(ref.target(), nullptr);
    EXPECT_EQ(scene.lightCount(), 0);
    auto* replacement = new LightX(&scene, "Key");
    EXPECT_EQ(ref.target(), replacement);
}

TEST(SceneMember, RegisterPortReplacesByExactNameAndFindPortIsCaseSensitive) {
    SceneX scene;
    auto* group = new Group(&scene, "G");
    // Declared after the scene, so both ports are destroyed before the group they are entered in.
    NullPort first("PreviewBounds", group);
    EXPECT_EQ(group->findPort("PreviewBounds"), &first);
    EXPECT_EQ(group->findPort("previewbounds"), nullptr);
    int count = group->portCount();
    // Entering the same name again swaps the port in the table, so the count stays the same. The
    // first port is still alive but can no longer be found.
    NullPort second("PreviewBounds", group);
    EXPECT_EQ(group->portCount(), count);
    EXPECT_EQ(group->findPort("PreviewBounds"), &second);
}

// A member of many ports finds them through an index of their hashes; entering over a name and taking ports out
// in any order must answer as the list of names would.
TEST(SceneMember, ManyPortsAreFoundAsEnteredReplacedAndRemoved) {
    SceneX scene;
    auto* group = new Group(&scene, "G");
    // A group may bring ports of its own, so the counts below are taken relative to this number.
    const int ownPorts = group->portCount();
    std::map<std::string, OutputPort*> expected;
    std::vector<std::unique_ptr<NullPort>> ports;
    // A port that was replaced is no longer the one held under its name, so destroying it must
    // leave the newer port in place. The record is therefore erased only when it points at this
    // very port.
    auto forget = [&](const NullPort* port) {
        auto entry = expected.find(port->name());
        if (entry != expected.end() && entry->second == port) expected.erase(entry);
    };
    auto check = [&] {
        EXPECT_EQ(group->portCount() - ownPorts, int(expected.size()));
        // Goes through all 40 possible names, so a removed port that could still be found is
        // noticed as well as a lost one.
        for (int n = 0; n < 40; ++n) {
            const std::string name = "Port" + std::to_string(n);
            auto found = expected.find(name);
            EXPECT_EQ(group->findPort(name.c_str()), found == expected.end() ? nullptr : found->second) << name;
        }
    };
    // Names repeat, so some ports replace earlier ones of their name.
    for (int i = 0; i < 60; ++i) {
        // 7 and 40 share no factor, so the first 40 ports take each name once and the last 20
        // replace earlier ones: port 40 gets 280 % 40 = 0, the name of port 0. All 60 stay alive
        // while the group holds 40 of them.
        const std::string name = "Port" + std::to_string(i * 7 % 40);
        ports.push_back(std::make_unique<NullPort>(name.c_str(), group));
        expected[name] = ports.back().get();
    }
    check();
    std::mt19937 random(7);
    for (int round = 0; round < 3; ++round) {
        std::shuffle(ports.begin(), ports.end(), random);
        // Taken out from the end, once in a while from the middle.
        while (ports.size() > 20) {
            // A size that divides by five takes the middle port, so at 60 ports number 30 goes.
            // Other sizes take the last one.
            const size_t at = ports.size() % 5 == 0 ? ports.size() / 2 : ports.size() - 1;
            // Must come before the erase, which destroys the port whose name is read here.
            forget(ports[at].get());
            ports.erase(ports.begin() + long(at));
            check();
        }
        for (int i = 0; i < 25; ++i) {
            // 11 and 40 share no factor either, so the 25 new ports of a round have 25 different
            // names. Each takes over a name in use or fills a gap.
            const std::string name = "Port" + std::to_string((i * 11 + round) % 40);
            ports.push_back(std::make_unique<NullPort>(name.c_str(), group));
            expected[name] = ports.back().get();
        }
        check();
    }
    // The last ports leave from the end, the order a member destroys its own ports in.
    while (!ports.empty()) {
        forget(ports.back().get());
        ports.pop_back();
        check();
    }
}

// Room made ahead for a block of ports (from an empty table or one already indexed) must find every port as a
// table grown port by port does, also once ports leave again and the index is dropped.
TEST(SceneMember, PortsEnteredIntoRoomMadeAheadAreFoundAndRemoved) {
    for (int ahead : {3, 12, 40}) {
        SceneX scene;
        auto* group = new Group(&scene, "G");
        const int ownPorts = group->portCount();
        std::vector<std::unique_ptr<NullPort>> ports;
        // expectPorts takes the total number of ports, not the number to come, so those already
        // there are added. With 20 ports entered, room for 3 or 12 runs short, while 40 is more
        // than enough.
        group->expectPorts(ownPorts + ahead);
        for (int i = 0; i < 20; ++i) {
            if (i == 10) group->expectPorts(group->portCount() + ahead);
            const std::string name = "Port" + std::to_string(i);
            ports.push_back(std::make_unique<NullPort>(name.c_str(), group));
        }
        auto check = [&] {
            EXPECT_EQ(group->portCount() - ownPorts, int(ports.size())) << ahead;
            for (int i = 0; i < 20; ++i) {
                const std::string name = "Port" + std::to_string(i);
                // Ports leave from the end, so those left are numbers 0 to size - 1 and the index
                // matches the number in the name.
                OutputPort* expected = i < int(ports.size()) ? ports[size_t(i)].get() : nullptr;
                EXPECT_EQ(group->findPort(name.c_str()), expected) << name << " " << ahead;
            }
        };
        check();
        while (!ports.empty()) {
            ports.pop_back();
            check();
        }
    }
}

TEST(SceneMember, CopyModesChooseTheName) {
    SceneX source;
    auto* gold = new MaterialX(&source, "Gold");
    SceneX target;
    auto* existing = new MaterialX(&target, "Gold");

    auto* keepBoth = new MaterialX(&target, gold, 1); // both names stay in use
    EXPECT_STREQ(keepBoth->name(), "Gold.1");
    EXPECT_EQ(target.findMaterial("Gold"), existing);

    auto* takeOver = new MaterialX(&target, gold, 0); // the name is taken: the copy must not steal it
    // Mode 0 does not push out the member that holds the name. The copy gets "Gold.2", because the
    // copy before it already took "Gold.1".
    EXPECT_EQ(target.findMaterial("Gold"), existing);
    EXPECT_STREQ(takeOver->name(), "Gold.2");

    auto* free = new MaterialX(&target, new MaterialX(&source, "Silver"), 4);
    EXPECT_STREQ(free->name(), "Silver");
    // Counts the existing "Gold" and the three listed copies.
    EXPECT_EQ(target.materialCount(), 4);

    auto* unlisted = new MaterialX(&target, gold, 9); // an unknown mode leaves the copy out of the lists
    EXPECT_EQ(target.materialCount(), 4);
    // The scene does not list this copy, so the test destroys it itself.
    delete unlisted;
}

} // namespace
