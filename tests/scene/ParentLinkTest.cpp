// "parent" lines of scene text: a parent written after its child, loops, names of no node, and chains far
// deeper than any fixture.
#include "SceneTestSupport.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds scene text from small blocks, reads it with readScene and checks which node each child
// ends up under. The tests join the blocks in different orders, so a "parent" line may name a node
// that has not been read yet. An empty parent given to groupBlock leaves the line out. A
// successful read hands back a scene that the test holds in a unique_ptr, and a refused read gives
// null and a message. One test goes the other way round: it makes the nodes in code, writes them
// out and reads them back.
std::string groupBlock(const std::string& name, const std::string& parent) {
    std::string text = "begin Group\n name \"" + name + "\"\n";
    if (!parent.empty()) text += " parent \"" + parent + "\"\n";
    return text + "end Group\n";
}

// Unlike groupBlock, this writes the parent line whatever the name is, so callers pass a non-empty
// one.
std::string objectBlock(const std::string& name, const std::string& parent) {
    return "begin ObjectP\n name \"" + name + "\"\n translate 1 0 0\n parent \"" + parent + "\"\nend ObjectP\n";
}

TEST(ParentLink, ParentsWrittenBeforeOrAfterTheirChildrenAreLinked) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"parent first (every file written so far)", groupBlock("P", "root") + objectBlock("A", "P")},
        {"child first", objectBlock("A", "P") + groupBlock("P", "root")},
        {"object under an object read later", objectBlock("A", "P") + objectBlock("P", "root") + groupBlock("G", "")},
        {"camera under a group", "begin CameraX\n name \"A\"\n parent \"P\"\nend CameraX\n" + groupBlock("P", "")},
    };
    for (const Case& c : cases) {
        std::string message;
        std::unique_ptr<SceneX> scene(readScene(c.text, &message));
        ASSERT_NE(scene, nullptr) << c.what << ": " << message;
        auto* a = static_cast<DAGNode*>(scene->findMember("A"));
        auto* p = static_cast<DAGNode*>(scene->findMember("P"));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->parent(), p) << c.what;
        // Asserted, not expected, because the next line reads child 0.
        ASSERT_EQ(p->childCount(false), 1) << c.what;
        EXPECT_EQ(p->childAt(0), a);
        EXPECT_EQ(p->parent(), scene->root());
        // A child listed both under P and under the root would pass the checks above, so the
        // root's own children are searched too.
        for (int i = 0; i < scene->root()->childCount(false); ++i) EXPECT_NE(scene->root()->childAt(i), a) << c.what;
    }
}

TEST(ParentLink, ASavedChildUnderAParentCreatedAfterItReadsBack) {
    std::unique_ptr<SceneX> scene(new SceneX());
    // A exists before the node that becomes its parent, so a writer that goes by order of creation
    // puts the child's block first.
    auto* a = new ObjectP(scene.get(), "A");
    new ObjectP(scene.get(), "B");
    a->transform().setTranslate(Vector3{1, 2, 3});
    a->setParentByName("B");
    // Taken after the link to B, so the comparison covers whatever linking did to the local
    // transform.
    Matrix4 world = a->worldMatrix();
    std::string message;
    std::unique_ptr<SceneX> again(readScene(writeInUse(scene.get()), &message));
    ASSERT_NE(again, nullptr) << message;
    EXPECT_EQ(again->findObject("A")->parent(), again->findObject("B"));
    EXPECT_LT(Matrix4::rotationDistance(again->findObject("A")->worldMatrix(), world), 1e-9);
}

TEST(ParentLink, LoopsAreRefusedWithTheReadersMessage) {
    const std::string files[] = {
        groupBlock("A", "A"),                                               // its own parent
        groupBlock("A", "B") + groupBlock("B", "A"),                        // the second line closes it
        groupBlock("A", "C") + groupBlock("B", "A") + groupBlock("C", "B"), // closed once all is read
        "begin Group\n parent \"A\"\n name \"A\"\nend Group\n",             // named after its parent line
    };
    for (const std::string& file : files) {
        std::string message;
        std::unique_ptr<SceneX> scene(readScene(file, &message));
        EXPECT_EQ(scene, nullptr) << file;
        EXPECT_FALSE(message.empty()) << file;
        // The message has to speak of the parent, so a read that fails for some other reason does
        // not pass.
        EXPECT_TRUE(message.find("parent") != std::string::npos) << message;
    }
}

// Two ways to miss: "Missing" names nothing at all, while "M" names a member that exists but is a
// material. Neither fails the read.
TEST(ParentLink, AParentThatIsNoNodeLeavesTheChildBelowTheRoot) {
    std::string message;
    std::unique_ptr<SceneX> scene(
        readScene("begin MaterialX\n name \"M\"\nend MaterialX\n" + objectBlock("A", "Missing") + objectBlock("B", "M"),
                  &message));
    ASSERT_NE(scene, nullptr) << message;
    EXPECT_EQ(scene->findObject("A")->parent(), scene->root());
    EXPECT_EQ(scene->findObject("B")->parent(), scene->root());
}

TEST(ParentLink, ChainsOneHundredThousandDeepReadInEitherOrder) {
    constexpr int kDepth = 100000;
    for (bool parentsFirst : {true, false}) {
        std::string text;
        text.reserve(kDepth * 48);
        for (int k = 0; k < kDepth; ++k) {
            // Children first, k = 0 gives g99999, whose parent g99998 comes in the next block, so
            // each link but that of g0 waits for a later name. A reader that recursed once per
            // level could run out of stack at this depth.
            int i = parentsFirst ? k : kDepth - 1 - k;
            text += groupBlock("g" + std::to_string(i), i == 0 ? "root" : "g" + std::to_string(i - 1));
        }
        std::string message;
        std::unique_ptr<SceneX> scene(readScene(text, &message));
        ASSERT_NE(scene, nullptr) << message;
        ASSERT_EQ(scene->groupCount(), kDepth);
        // g0 alone names the root, so a link that was lost anywhere in the chain would show up as
        // a second child here.
        EXPECT_EQ(scene->root()->childCount(false), 1);
        for (int i : {1, kDepth / 2, kDepth - 1}) {
            EXPECT_EQ(scene->findGroup(("g" + std::to_string(i)).c_str())->parent(),
                      scene->findGroup(("g" + std::to_string(i - 1)).c_str()));
        }
    }
}

} // namespace
