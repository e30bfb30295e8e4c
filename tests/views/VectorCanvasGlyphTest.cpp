// Delete, nudge and copy on DejaVu Sans glyph outlines: the outline as written to a file after each command
// equals the written form of the outline the command should leave.
#include "../geometry/GlyphOutlines.h"
#include "VectorCanvasFixture.h"
#include "foundation/MemCmdIO.h"
#include "platform/sys/GlobalMemory.h"

#include <gtest/gtest.h>

namespace viewtest {
namespace {

template <class Written>
std::string writtenText(Written& item) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    {
        MemCmdIO io(&item);
        io.setOutput(block, 0);
        EXPECT_EQ(item.writeBody(&io), 0);
        io.finishOutput();
    }
    const std::string text(static_cast<const char*>(GlobalLock(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
}

class VectorCanvasGlyph : public VectorCanvasFixture {
protected:
    ObjectX* glyphObject(char code) {
        const std::vector<glyphs::Glyph> loaded = glyphs::loadGlyphs(std::string(1, code));
        if (loaded.empty()) return nullptr;
        InputProfile2 outline = glyphs::profileOf(loaded[0]);
        // Font units down to the canvas: the em 64 units high.
        outline.scale(64.0 / 2048.0);
        std::vector<CompositeCurve2> shapes;
        for (const CompositeCurve2& shape : outline.shapes) shapes.push_back(shape);
        ObjectX* object = outlineObject("Glyph", shapes);
        edit({"Glyph"});
        return object;
    }
};

TEST_F(VectorCanvasGlyph, ANudgeMovesTheWholeOutlineByOneUnit) {
    ObjectX* object = glyphObject('B');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
    for (int s = 0; s < outlineOf(object).shapes.count(); ++s) selectShape(object, s);
    InputProfile2 expected(outlineOf(object));
    expected.translate(1, 0);
    canvas->setBoxShown(true);
    ovEvent right = key(VellSceneViewVector::kKeyRight);
    EXPECT_TRUE(canvas->onKeyDown(right));
    EXPECT_EQ(writtenText(outlineOf(object)), writtenText(expected));
}

TEST_F(VectorCanvasGlyph, DeletingAnInnerAnchorOfALineKeepsTheRest) {
    ObjectX* object = glyphObject('E');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kPointSelect, true);
    InputProfile2& outline = outlineOf(object);
    // The first linear run with an inner point.
    int curveIndex = -1;
    for (int c = 0; c < outline.shapes[0].curves.count() && curveIndex < 0; ++c)
        if (outline.shapes[0].curves[c].type == Curve2::Linear && outline.shapes[0].curves[c].pointCount() >= 4)
            curveIndex = c;
    ASSERT_GE(curveIndex, 0);
    InputProfile2 expected(outline);
    expected.shapes[0].curves[curveIndex].points.removeAt(2, 1);
    outline.shapes[0].shapeSelected = 1;
    outline.shapes[0].curves[curveIndex].points[2].selected = 1;
    canvas->rebuildSelectionLists();
    ovEvent del = key(VellSceneViewVector::kKeyDelete);
    EXPECT_TRUE(canvas->onKeyDown(del));
    expected.shapes[0].shapeSelected = outline.shapes[0].shapeSelected;
    EXPECT_EQ(writtenText(outline), writtenText(expected));
}

TEST_F(VectorCanvasGlyph, CopyPutsTheSelectedContoursOnTheClipboardAsTheyAre) {
    ObjectX* object = glyphObject('B');
    if (!object) GTEST_SKIP() << "DejaVu Sans is not installed";
    shelf->selectTool(ToolShelfId::kArrow, ToolShelfId::kCurveSelect, true);
    const int last = outlineOf(object).shapes.count() - 1;
    selectShape(object, last);
    ASSERT_TRUE(canvas->copy());
    ASSERT_EQ(scrap.curveScrap().count(), 1);
    CompositeCurve2 copied(scrap.curveScrap()[0]);
    EXPECT_EQ(writtenText(copied), writtenText(outlineOf(object).shapes[last]));
    EXPECT_TRUE(canvas->cut());
    EXPECT_EQ(outlineOf(object).shapes.count(), last);
}

} // namespace
} // namespace viewtest
