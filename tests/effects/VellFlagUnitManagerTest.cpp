// The flag unit manager: its block's version line and nested settings, building a pinned and placed cloth, the
// current pair, and preparing a scene for flags without touching any other scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/MemberKinds.h"
#include "effects/FlagUnit.h"
#include "effects/VellFlagUnitManager.h"
#include "effects/ovFlag.h"
#include "foundation/LastErrorText.h"
#include "scene/MemberRegistry.h"
#include "scene/ObjectP.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"
#include "tests/foundation/RecordTextSupport.h"

namespace {

// The version line stands ahead of the nested unit, so an unknown version can stop the read before
// a single setting reaches the unit.
std::string block(const std::string& version, const std::string& lines) {
    return "begin VellFlagUnitManager\nVersion \"" + version + "\"\nbegin FlagUnit\n" + lines +
           "end FlagUnit\nend VellFlagUnitManager\n";
}

} // namespace

TEST(FlagUnitManager, ReadsBothVersionsAndRefusesAnyOther) {
    struct Case {
        const char* version;
        int result;
    };
    const Case cases[] = {
        {"Drapiko Version 1.0", 0},
        {"Vexilor Version 1.0", 0},
        {"Drapiko Version 2.0", VellFlagUnitManager::kVersionError},
        {"", VellFlagUnitManager::kVersionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VellFlagUnitManager manager;
        FlagUnit unit("Mine", 100, 50, 1);
        // The nested FlagUnit block is read into whichever unit is current, so one has to be set
        // before the read. No cloth is needed for that.
        manager.setCurrent(&unit, nullptr);
        // The last error text outlives a single read. Without clearing it, the message of a
        // refused version could show up in a later case that expects an empty text.
        clearLastErrorText();
        const int result = readRecord(block(c.version, "Width 77\nNu 9\n"), manager);
        if (c.result == 0) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(unit.Width, 77);
            EXPECT_EQ(unit.Nu, 9);
            EXPECT_STREQ(lastErrorText(), "");
        } else {
            EXPECT_NE(result, 0);
            // Width 77 stood in the block, so the old 100 shows that the refusal came before the
            // nested settings were applied.
            EXPECT_EQ(unit.Width, 100);
            EXPECT_NE(std::string(lastErrorText()).find("File version error."), std::string::npos);
        }
    }
    // The handler itself answers -2.
    VellFlagUnitManager manager;
    // The block is declared ahead of the reader that uses it, so it is destroyed after it.
    OwnedBlock text(blockFromText("Version \"Other 1.0\"\n"));
    MemCmdIO in(&manager);
    in.setInput(text, 0);
    // This text has no begin line to name a receiver, so the manager is pushed by hand to get the
    // Version command. That way its own return code is seen, where the reads above check just for
    // a nonzero result.
    in.pushObject(&manager);
    EXPECT_EQ(in.processNextCommand(), VellFlagUnitManager::kVersionError);
}

TEST(FlagUnitManager, TheWrittenUnitCarriesTheCurrentUnitsName) {
    VellFlagUnitManager manager;
    // With no unit set the manager still writes its own block.
    EXPECT_NE(recordText(manager).find("begin VellFlagUnitManager"), std::string::npos);
    FlagUnit unit("Harbour Flag", 120, 80, 3);
    unit.Nu = 13;
    unit.LockEdge = FlagUnit::kLockTopBottom;
    manager.setCurrent(&unit, nullptr);
    const std::string text = recordText(manager);
    EXPECT_NE(text.find("Version \"Drapiko Version 1.0\""), std::string::npos) << text;
    EXPECT_NE(text.find("Name \"Harbour Flag\""), std::string::npos) << text;
    EXPECT_EQ(text.find("Saver"), std::string::npos) << text;
    // The name, size and scale all differ from the written unit's, which separates what the text
    // carries over from what the reading unit keeps.
    FlagUnit read("Other", 10, 10, 1);
    VellFlagUnitManager reader;
    reader.setCurrent(&read, nullptr);
    ASSERT_EQ(readRecord(text, reader), 0);
    EXPECT_STREQ(read.Name, "Harbour Flag");
    EXPECT_EQ(read.Nu, 13);
    EXPECT_EQ(read.ScaleX, 1) << "the reading unit keeps the scale it was made with";
    EXPECT_EQ(read.LockEdge, FlagUnit::kLockTopBottom);
}

TEST(FlagUnitManager, ABlockWithoutACurrentUnitOrOfAnotherKindFails) {
    VellFlagUnitManager manager;
    // The version is valid here, so the failure comes from having no unit to receive the nested
    // lines.
    EXPECT_NE(readRecord(block("Drapiko Version 1.0", "Width 3\n"), manager), 0);
    FlagUnit unit;
    manager.setCurrent(&unit, nullptr);
    // A unit is current this time, so a missing one cannot be what makes the read fail.
    EXPECT_NE(readRecord("begin VellFlagUnitManager\nbegin WarpUnit\nend WarpUnit\nend VellFlagUnitManager\n", manager),
              0);
}

TEST(FlagUnitManager, BuildsAPinnedPlacedClothAndKeepsOnlyTheOneItOwns) {
    VellFlagUnitManager manager;
    // Null asks for a cloth of the current unit, and with none set there is nothing to build.
    EXPECT_EQ(manager.buildCloth(nullptr), nullptr);
    FlagUnit unit("Flag", 40, 20, 1);
    // Five columns by three rows give 15 particles. Both counts are odd, so one particle, column 2
    // of row 1, lies exactly in the middle and is the one the centre lock pins.
    unit.Nu = 5;
    unit.Nv = 3;
    unit.LockEdge = FlagUnit::kLockCentre;
    unit.placement.setTranslate(Vector3(100, 0, 0));
    manager.setCurrent(&unit, nullptr);
    ovFlag* first = manager.buildCloth(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager.currentCloth(), first);
    int locked = 0;
    for (int i = 0; i < first->particles.count(); ++i) locked += first->isLocked(i) ? 1 : 0;
    EXPECT_EQ(locked, 1);
    EXPECT_TRUE(first->isLocked(first->index(2, 1)));
    EXPECT_EQ(first->restParticles.count(), 15);
    // The middle particle sits at the flag's own origin, so its position is purely what was added
    // to it: 100 in x from the placement and the nudge in y.
    EXPECT_NEAR(first->particles[first->index(2, 1)].position.x, 100, 1e-9);
    EXPECT_NEAR(first->particles[first->index(2, 1)].position.y, unit.FlagNudge.y, 1e-9);
    // A second build replaces the cloth the manager still owns (the sanitizer build sees a leak otherwise).
    ovFlag* second = manager.buildCloth(&unit);
    // The first cloth is gone after that second build, so first must not be used from here on.
    EXPECT_EQ(manager.currentCloth(), second);
    // Once a pair names it, the cloth is its owner's: a later build leaves it alone.
    manager.setCurrent(&unit, second);
    std::unique_ptr<ovFlag> kept(second);
    ovFlag* third = manager.buildCloth(&unit);
    // Reading a field of the second cloth shows that building the third did not delete it.
    EXPECT_EQ(kept->columns, 5);
    // Clearing the pair makes the manager let go of the third cloth without deleting it, so the
    // test has to. Deleting it first would leave the manager holding a pointer to freed memory.
    manager.setCurrent(nullptr, nullptr);
    delete third;
    manager.setCurrent(&unit, kept.get());
    // forget drops both pointers but does not free the cloth, which kept still owns. It has to
    // come before kept is destroyed, and that happens ahead of the manager at the end of the test.
    manager.forget(&unit, kept.get());
    EXPECT_EQ(manager.currentUnit(), nullptr);
    EXPECT_EQ(manager.currentCloth(), nullptr);
}

TEST(FlagUnitManager, PreparesOnlyTheSceneItIsGiven) {
    // The kinds have to be registered first, because the results of MemberRegistry::find are used
    // below without a null test.
    registerMemberKinds();
    // This scene is a bystander: its one object and one light are counted after the managers are
    // made and again at the very end.
    SceneX users("Users");
    ObjectP::createCubeObject(&users, "Logo", 1, 1, 1);
    auto makeLight = MemberRegistry::find("LightX")->create;
    makeLight(&users, "Key");
    // Managers are made without touching any scene.
    VellFlagUnitManager first, second;
    EXPECT_EQ(users.objectCount(), 1);
    EXPECT_EQ(users.lightCount(), 1);

    SceneX flags("Flags");
    ObjectP::createCubeObject(&flags, "Old", 1, 1, 1);
    ObjectP::createSphereObject(&flags, "Older", 1);
    makeLight(&flags, "Fill");
    // One of the two materials is already there, so the preparation has to find and keep it and
    // add just the pole's.
    MemberRegistry::find("MaterialX")->create(&flags, "FlagMaterial");
    VellFlagUnitManager::prepareFlagScene(&flags);
    EXPECT_EQ(flags.objectCount(), 0);
    EXPECT_EQ(flags.lightCount(), 0);
    ASSERT_EQ(flags.cameraCount(), 1);
    EXPECT_NE(flags.findCamera("dflt_cam"), nullptr);
    int flagMaterials = 0, poleMaterials = 0;
    for (int i = 0; i < flags.materialCount(); ++i) {
        const std::string name = static_cast<SceneMember*>(flags.materialAt(i))->name();
        // rfind with position 0 tests for a prefix, so a duplicate whose name had gained a suffix
        // would be counted too. The two prefixes cannot be confused, since they differ after Flag.
        flagMaterials += name.rfind("FlagMaterial", 0) == 0 ? 1 : 0;
        poleMaterials += name.rfind("FlagPoleMaterial", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(flagMaterials, 1);
    EXPECT_EQ(poleMaterials, 1);
    // Again: no second camera or material.
    VellFlagUnitManager::prepareFlagScene(&flags);
    EXPECT_EQ(flags.cameraCount(), 1);
    EXPECT_EQ(flags.materialCount(), 2);
    // A null scene is accepted and nothing happens.
    VellFlagUnitManager::prepareFlagScene(nullptr);
    EXPECT_EQ(users.objectCount(), 1);
    EXPECT_EQ(users.lightCount(), 1);
}
