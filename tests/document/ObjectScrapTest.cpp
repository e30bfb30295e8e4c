/*
 * Checks ObjectScrap as a clipboard for scene objects, curves and shader blocks. The object tests
 * copy from the title scene, which fills a scene held by the scrap, and then inspect that scene or
 * paste it back and compare links, names and world matrices. For each copied object,
 * textBlockIndex and parentIndex give the position of its text block and its parent within the
 * scrap. The last test shows that one kind of content displaces another, so a paste after setting
 * curves brings no objects.
 */
#include "UndoTestScene.h"

#include "document/ObjectScrap.h"
#include "foundation/Matrix4.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The list keeps the order of the names, and the index checks below rely on that order.
DynArray<Object*> objectsNamed(SceneX* scene, std::initializer_list<const char*> names) {
    DynArray<Object*> list(0, 10);
    for (const char* name : names) list.append(scene->findObject(name));
    return list;
}

// Returns null for an object that belongs to no glyph text block.
TextBlock* glyphBlock(Object* object) {
    TextBlock* block = nullptr;
    return TextBlock::getGlyphTextBlock(object, &block) ? block : nullptr;
}

// The length is tested first because the subtraction is unsigned and would wrap around for a text
// shorter than the ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ObjectScrap, OneGlyphBringsItsWholeBlockAndThePair) {
    auto manager = titleSceneManager();
    ObjectScrap scrap;
    scrap.copyObjects(objectsNamed(manager->currentScene(), {"Text 1 g4"}));
    SceneX* held = scrap.scene();
    ASSERT_EQ(held->objectCount(), 10);
    ASSERT_EQ(held->textBlockCount(), 2);
    auto* block = static_cast<TextBlock*>(held->textBlockAt(0));
    auto* partner = static_cast<TextBlock*>(held->textBlockAt(1));
    // The pair must be linked in both directions inside the scrap's own scene.
    EXPECT_EQ(block->editorBlock(), partner);
    EXPECT_EQ(partner->objectBlock(), block);
    for (int i = 0; i < 10; ++i) {
        // Every glyph refers to block 0, the object block; its editor partner is block 1.
        EXPECT_EQ(scrap.textBlockIndex()[i], 0);
        EXPECT_EQ(glyphBlock(held->objectAt(i)), block);
    }
    EXPECT_TRUE(scrap.hasObjects());
}

TEST(ObjectScrap, PastingTwiceGivesTwoLinkedBlocksUnderFreeNames) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    // Something is selected before the paste so that a changed selection would show afterwards.
    scene->addToSelection(scene->findObject("BoxA"), {.notify = true});
    ObjectScrap scrap;
    scrap.copyObjects(objectsNamed(scene, {"Text 1 g0"}));
    DynArray<Object*> first(0, 10), second(0, 10);
    scrap.paste(first, scene, true);
    scrap.paste(second, scene, true);
    ASSERT_EQ(first.count(), 10);
    ASSERT_EQ(second.count(), 10);
    TextBlock* a = glyphBlock(first[0]);
    TextBlock* b = glyphBlock(second[0]);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, glyphBlock(scene->findObject("Text 1 g0")));
    EXPECT_STRNE(a->officialName(), b->officialName());
    EXPECT_STRNE(a->name(), b->name());
    EXPECT_TRUE(endsWith(a->name(), " Block") || std::strstr(a->name(), " Block.") != nullptr) << a->name();
    EXPECT_TRUE(endsWith(b->name(), " Block") || std::strstr(b->name(), " Block.") != nullptr) << b->name();
    for (TextBlock* block : {a, b}) {
        ASSERT_NE(block->editorBlock(), nullptr);
        EXPECT_EQ(block->editorBlock()->objectBlock(), block);
        // Both pastes start from the scrap, so the offset does not add up: the second block is
        // also at 50, -50 and not at 100, -100.
        EXPECT_DOUBLE_EQ(block->origin()[0], 50.0);
        EXPECT_DOUBLE_EQ(block->origin()[1], -50.0);
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(glyphBlock(first[i]), a);
        EXPECT_EQ(glyphBlock(second[i]), b);
    }
    // The scene's own text is untouched, and the selection is the one before the paste.
    TextBlock* original = glyphBlock(scene->findObject("Text 1 g0"));
    ASSERT_NE(original, nullptr);
    EXPECT_STREQ(original->name(), "Text 1");
    ASSERT_NE(original->editorBlock(), nullptr);
    EXPECT_EQ(original->editorBlock()->objectBlock(), original);
    EXPECT_EQ(selectedNames(scene), "BoxA;");
    // Saved and read back, the pasted scene is whole.
    auto reread = newProjectManager();
    ASSERT_EQ(readProjectText(*reread, projectText(*manager)), 0);
    // The original pair and the two pasted pairs make 2 + 2 + 2 blocks.
    EXPECT_EQ(reread->currentScene()->textBlockCount(), 6);
}

TEST(ObjectScrap, ChildrenKeepTheirPlacement) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    ObjectScrap scrap;
    scrap.copyObjects(objectsNamed(scene, {"Parent", "Child"}));
    // -1 means the parent was not copied along; the child's 0 is the position of "Parent" in the
    // list.
    EXPECT_EQ(scrap.parentIndex()[0], -1);
    EXPECT_EQ(scrap.parentIndex()[1], 0);
    DynArray<Object*> pasted(0, 10);
    scrap.paste(pasted, scene, false);
    ASSERT_EQ(pasted.count(), 2);
    // The pasted child hangs under the pasted parent, not under the scene's original one.
    EXPECT_EQ(pasted[1]->parent(), static_cast<DAGNode*>(pasted[0]));
    const Matrix4 world = pasted[1]->worldMatrix();
    const Matrix4 original = scene->findObject("Child")->worldMatrix();
    // The single counter covers the 4 by 4 matrix: i = 6 is row 1, column 2.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(world.m[i / 4][i % 4], original.m[i / 4][i % 4], 1e-9) << i;

    // The child alone is pasted at the top level where it stood.
    scrap.copyObjects(objectsNamed(scene, {"Child"}));
    scrap.paste(pasted, scene, false);
    // The list still held two objects from the first paste, so a count of 1 shows that paste
    // empties it first.
    ASSERT_EQ(pasted.count(), 1);
    EXPECT_TRUE(pasted[0]->isTopLevel());
    const Matrix4 alone = pasted[0]->worldMatrix();
    // With no parent above it, the pasted child must carry the parent's transform itself to stay
    // in place.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(alone.m[i / 4][i % 4], original.m[i / 4][i % 4], 1e-9) << i;
}

TEST(ObjectScrap, CurvesAndShaderSlotsReplaceEachOther) {
    auto manager = titleSceneManager();
    ObjectScrap scrap;
    scrap.copyObjects(objectsNamed(manager->currentScene(), {"BoxA"}));
    EXPECT_TRUE(scrap.hasObjects());
    DynArray<CompositeCurve2> curves(0, 10);
    curves.append(CompositeCurve2());
    scrap.setCurveScrap(curves);
    EXPECT_FALSE(scrap.hasObjects());
    EXPECT_EQ(scrap.curveScrap().count(), 1);
    DynArray<Object*> pasted(0, 10);
    scrap.paste(pasted, manager->currentScene(), false);
    EXPECT_EQ(pasted.count(), 0);

    DynArray<ShaderBlock> blocks(0, 10);
    blocks.append(ShaderBlock());
    blocks.append(ShaderBlock());
    scrap.setShaderBlocksScrap(blocks);
    ShaderBlock one;
    // A single block replaces the list of two, so the list read back below is empty.
    scrap.setShaderBlockScrap(&one);
    DynArray<ShaderBlock> out(0, 10);
    scrap.shaderBlocksScrap(out);
    EXPECT_EQ(out.count(), 0);
    EXPECT_NE(scrap.shaderBlockScrap(), nullptr);
    // Setting a null shader still replaces the content, and the single block is gone afterwards.
    scrap.setShaderScrap(nullptr);
    EXPECT_EQ(scrap.shaderBlockScrap(), nullptr);
    EXPECT_EQ(scrap.shaderScrap(), nullptr);
}

} // namespace
