// Tests of MemberRegistry: the reader creates a registered class by its name; an unknown class fails the read.
#include "SceneTestSupport.h"
#include "scene/MemberRegistry.h"
#include "shading/LightX.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A light class that only this program registers: the scene reads and copies it through the registry alone.
class ProbeLight : public LightX {
public:
    using LightX::LightX;
    // This string ties the class to its registry entry. It must equal the name given in
    // registerProbe and the word after "begin" in the scene text.
    const char* className() const override { return "ProbeLight"; }
    static int copies;
};

// Static because copyProbe is a plain function with no test state to reach. It keeps counting
// across tests, so a test that reads it sets it to 0 first.
int ProbeLight::copies = 0;

SceneMember* makeProbe(SceneX* scene, const char* name) {
    return new ProbeLight(scene, name);
}

// The cast is unchecked, so the source must really be a ProbeLight. That holds as long as this
// function is registered under that class name alone.
SceneMember* copyProbe(SceneX* target, SceneMember* source) {
    ++ProbeLight::copies;
    return new ProbeLight(target, source->name(), static_cast<ProbeLight*>(source));
}

// The registry is shared by the whole program. Each test that needs the entry calls this itself,
// so it can run alone or in any order, and a repeated call just replaces the entry.
void registerProbe() {
    MemberRegistry::registerClass(MemberClass{"ProbeLight", "probe", false, makeProbe, copyProbe, 0, nullptr, nullptr});
}

// The probe is found among the lights although its class name is not "LightX". className() is
// virtual, so the last check shows that the reader built the derived class.
TEST(MemberRegistry, TheReaderCreatesARegisteredClassByItsName) {
    registerProbe();
    std::unique_ptr<SceneX> scene(readScene("begin ProbeLight\n name \"Probe\"\nend ProbeLight\n"));
    ASSERT_NE(scene, nullptr);
    DAGNode* probe = scene->findLight("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_STREQ(probe->className(), "ProbeLight");
}

// A failed read shows in two ways: the result is null and the message is filled in.
TEST(MemberRegistry, AnUnknownClassFailsTheRead) {
    std::string message;
    std::unique_ptr<SceneX> scene(readScene("begin NoSuchMember\n name \"X\"\nend NoSuchMember\n", &message));
    EXPECT_EQ(scene, nullptr);
    EXPECT_FALSE(message.empty());
}

// The counter proves that the copy went through copyProbe, once for the one light. The class name
// proves that the new scene holds a ProbeLight and not a plain LightX.
TEST(MemberRegistry, CopyingASceneCopiesThroughTheRegisteredClass) {
    registerProbe();
    SceneX source;
    new ProbeLight(&source, "Probe");
    ProbeLight::copies = 0;
    SceneX copy("Copy", &source);
    EXPECT_EQ(ProbeLight::copies, 1);
    ASSERT_NE(copy.findLight("Probe"), nullptr);
    EXPECT_STREQ(copy.findLight("Probe")->className(), "ProbeLight");
}

// The first entry has another prefix and no copy function. Finding both new values shows that the
// entry is replaced, not kept beside the old one. Registering the full entry last also leaves a
// usable one for other tests.
TEST(MemberRegistry, ARegistrationReplacesTheEntryOfTheSameClassName) {
    MemberRegistry::registerClass(MemberClass{"ProbeLight", "first", false, makeProbe, nullptr, 0, nullptr, nullptr});
    registerProbe();
    const MemberClass* entry = MemberRegistry::find("ProbeLight");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->namePrefix, "probe");
    EXPECT_EQ(entry->copy, copyProbe);
    EXPECT_EQ(MemberRegistry::find("NoSuchMember"), nullptr);
    EXPECT_EQ(MemberRegistry::findCluster(99), nullptr);
}

// Every listed class needs both a create and a copy function, since reading uses the one and
// copying a scene the other.
TEST(MemberRegistry, EveryModelClassIsRegistered) {
    for (const char* name : {"AnimTrack", "TextBlock", "ObjectP", "ObjectC-FlagCluster", "Group", "CameraX", "LightX",
                             "MaterialX", "ImageMap", "ImageFile"}) {
        SCOPED_TRACE(name);
        const MemberClass* entry = MemberRegistry::find(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->create, nullptr);
        EXPECT_NE(entry->copy, nullptr);
    }
    // The makers and the deformer are looked up without a class name, so the loop above can't
    // cover them.
    EXPECT_NE(MemberRegistry::findCluster(1), nullptr);
    EXPECT_NE(MemberRegistry::timingMaker(), nullptr);
    EXPECT_NE(MemberRegistry::undoMaker(), nullptr);
    EXPECT_NE(MemberRegistry::warpDeformer(), nullptr);
}

} // namespace
