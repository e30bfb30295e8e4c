// The text block of dragged character outlines and the outlines of a linked text as the canvas's selection.
#include "VectorCanvasFixture.h"
#include "extrude/ProfileT.h"
#include "scene/ObjectP.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"

#include <gtest/gtest.h>

namespace viewtest {
namespace {

// Both faces are built on the same block, each with the index of its own character, so a test can
// select one glyph object and read the effect on the block that both share.
class VectorCanvasText : public VectorCanvasFixture {
protected:
    // A text null "Title" with the characters "AB" as glyph objects "Title A" and "Title B".
    void SetUp() override {
        VectorCanvasFixture::SetUp();
        block = new TextBlock(&scene, "Title Block");
        block->setOfficialName("Title");
        ObjectP::createNullObject(&scene, "Title", 1);
        for (int i = 0; i < 2; ++i) {
            auto* character = new TextChar(uint16_t('A' + i));
            // Starts at 10 so that it differs from the character's index in the block; a
            // renumbering from zero would then show up in the checks.
            character->origIndex = 10 + i;
            character->posX = 30.0 * i;
            block->appendChar(character);
            const std::string name = std::string("Title ") + char('A' + i);
            auto* face = new ProfileT(&scene, (name + " face").c_str(), block, i);
            InputProfile2 outline;
            outline.shapes.append(squareShape(30.0 * i, 0, 20));
            face->setOutline(outline);
            auto* glyph = new ObjectX(&scene, name.c_str());
            // Face, style and parent are linked by name, so these strings must match the names
            // given when the face and the "Title" null were created above.
            glyph->setFaceByName((name + " face").c_str());
            glyph->setStyleByName("Style");
            glyph->setParentByName("Title");
            glyphs.push_back(glyph);
        }
        edit({"Title A", "Title B"});
    }
    TextBlock* block = nullptr;
    std::vector<ObjectX*> glyphs;
};

TEST_F(VectorCanvasText, ADraggedFirstCharacterMovesItsBlockAndKeepsTheCharacters) {
    // Unlinked, so that selecting one character leaves the other unselected.
    block->setLinkState(TextBlock::kUnlinked);
    const double start[3] = {5, 6, 0};
    struct Case {
        int selected;
        bool moving;
        double x, y;
    } cases[] = {{1, true, 5, 6}, {0, false, 5, 6}, {0, true, 12, 3}};
    for (const Case& c : cases) {
        // Each case starts again from (5, 6), so a move made by an earlier case cannot hide in the
        // result.
        block->setOrigin(start);
        scene.selectOnly(glyphs[size_t(c.selected)], false);
        // The drag goes from (1, 1) to (8, -2), an offset of (7, -3). Only the third case applies
        // it to the block: 5 + 7 = 12 and 6 - 3 = 3. Selecting the second character, or passing
        // false for moving, leaves the origin alone.
        canvas->moveObjectsWithOutline(canvas->editedObjects(), Vector3(1, 1, 0), Vector3(8, -2, 0), Vector3(),
                                       c.moving, false);
        EXPECT_DOUBLE_EQ(block->origin()[0], c.x) << c.selected;
        EXPECT_DOUBLE_EQ(block->origin()[1], c.y) << c.selected;
        ASSERT_EQ(block->charCount(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(block->charAt(i)->code, 'A' + i);
            EXPECT_EQ(block->charAt(i)->origIndex, 10 + i);
            // Positions are relative to the block, so they stay at 0 and 30 even when the origin
            // has moved.
            EXPECT_DOUBLE_EQ(block->charAt(i)->posX, 30.0 * i);
        }
    }
}

TEST_F(VectorCanvasText, ACharacterOfALinkedTextStandsForAllItsCharacters) {
    for (int state : {TextBlock::kUnlinked, TextBlock::kLinked}) {
        block->setLinkState(state);
        canvas->clearSelection(true);
        scene.selectOnly(glyphs[1], false);
        canvas->rebuildSelectionLists();
        const int before = canvas->selectedProfileCount();
        Matrix4 lifted;
        lifted.makeTranslation(0, 100, 0);
        // The lift shows that this matrix goes into the drag-start copies: the second square's
        // first point lies at y = 0 and is expected at 100 there.
        canvas->setBaseProfilesMatrix(lifted);
        canvas->selectOutlinesOfSelectedObjects();
        // The selection held before the call is saved in both link states, even when nothing is
        // added to it.
        EXPECT_EQ(canvas->savedSelectedProfiles().count(), before);
        if (state == TextBlock::kUnlinked) {
            EXPECT_EQ(canvas->selectedProfileCount(), before);
            continue;
        }
        ASSERT_EQ(canvas->selectedProfileCount(), 2);
        EXPECT_EQ(canvas->selectedProfile(0), glyphs[0]->faceProfile());
        EXPECT_EQ(canvas->selectedProfile(1), glyphs[1]->faceProfile());
        ASSERT_EQ(canvas->dragStartProfiles().count(), 2);
        EXPECT_DOUBLE_EQ(canvas->dragStartProfiles()[1].shapes[0].curves[0].points[0].y, 100);
    }
}

} // namespace
} // namespace viewtest
