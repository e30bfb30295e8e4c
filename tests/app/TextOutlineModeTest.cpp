// The text command's outline mode, reached as the vector canvas's Text tool reaches it: the window's text comes
// back as shapes whose points are FreeType's outline of the same glyphs, placed as the text's objects would be,
// and no text object or block stays behind.
#include "TextObjectsFixture.h"
#include "TextOutlineReference.h"

#include "app/OrvalisApp.h"
#include "app/TextOutlineShapes.h"
#include "document/VellSceneManager.h"
#include "document/VellTextManager.h"
#include "TextWindowScript.h"
#include "toolkit/ovEvent.h"
#include "views/VectorToolState.h"

#include <cstdio>

using namespace textobjects;

namespace {

// An application with its object manager, as the running program has it.
struct AppWithObjects : OrvalisApp {
    AppWithObjects() { buildManager(ManagerKind::Object); }
};

class TextOutlineMode : public TextObjectsTest {
protected:
    void SetUp() override {
        TextObjectsTest::SetUp();
        app.sceneManager().setCurrentScene(&scene);
        std::snprintf(app.sceneManager().textManager().lastFontUsed(), 256, "%s", kSans);
        connectTextOutlineTool(hooks);
    }
    void TearDown() override {
        app.sceneManager().setCurrentScene(nullptr);
        TextObjectsTest::TearDown();
    }
    // The user types the text, sets the window's centring switch and presses OK (or Cancel).
    static apptest::TextWindowScript::Act typing(const char* text, bool centred, bool ok = true) {
        return [text, centred, ok](VellTextDialog& window) {
            window.setCenterTextBlockChecked(centred);
            // A new text opens centred; the reference layout is set left.
            window.sendCommand(VellTextDialog::kAlignLeft, 0, ovEvent::kCommand);
            apptest::TextWindowScript::typing(text, ok)(window);
        };
    }
    DynArray<CompositeCurve2> outlinesAt(const Vector3& at, bool* made = nullptr) {
        DynArray<CompositeCurve2> shapes;
        const bool answer = hooks.textOutlines(at, shapes);
        if (made) *made = answer;
        return shapes;
    }
    void expectNothingLeft() {
        EXPECT_EQ(scene.objectCount(), 0);
        EXPECT_EQ(scene.textBlockCount(), 0);
    }

    AppWithObjects app;
    VectorToolHooks hooks;
    apptest::TextWindowScript script;
};

TEST_F(TextOutlineMode, KinemoraComesBackAsFreeTypesOutlinesPlacedAtThePoint) {
    const auto reference = readOutlineReference();
    const std::vector<ReferenceGlyph>& expected = reference.at("DejaVu Sans Book");
    script.everyTime(typing("Kinemora", false));
    const Vector3 at(30.0, -12.0, 0.0);
    bool made = false;
    const DynArray<CompositeCurve2> shapes = outlinesAt(at, &made);
    EXPECT_TRUE(made);
    expectNothingLeft();

    // The same text laid out as a text object's block: the letters' places the outlines must stand at.
    TextBlock* layout = makeBlock("Layout", "Kinemora");
    rebuildTextBlockFonts(layout);
    layoutTextBlockLines(*layout, layout->maxWidth(), TextAttr());
    layout->updateTopBaseline();
    const double size = layout->attributeAt(0)->size;
    const double shift = layout->maxWidth() / 2.0;
    int next = 0;
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(expected[k].code);
        const TextChar* character = layout->charAt(int(k));
        std::vector<std::vector<std::vector<Point2D>>> model;
        for (size_t c = 0; c < expected[k].contours.size() && next < shapes.count(); ++c)
            model.push_back(piecesOf(shapes[next++]));
        expectPlacedGlyph(model, expected[k], at.x + shift + character->posX,
                          at.y + layout->topBaseline() - character->posY, size);
    }
    EXPECT_EQ(next, shapes.count());
}

TEST_F(TextOutlineMode, CentredTextStandsAboutThePointWithBlanksGivingNoShape) {
    script.everyTime(typing("Kinemora", false));
    const int unspaced = outlinesAt(Vector3(0, 0, 0)).count();
    script.everyTime(typing("Kine mora", true));
    const Vector3 at(-25.0, 40.0, 0.0);
    DynArray<CompositeCurve2> shapes = outlinesAt(at);
    expectNothingLeft();
    EXPECT_EQ(shapes.count(), unspaced);
    InputProfile2 all;
    for (const CompositeCurve2& shape : shapes) all.shapes.append(shape);
    const Bounds2 box = Profile::outlineBox(all, true);
    EXPECT_NEAR((box.xmin + box.xmax) / 2.0, at.x, 1e-9);
    EXPECT_NEAR((box.ymin + box.ymax) / 2.0, at.y, 1e-9);
}

TEST_F(TextOutlineMode, ACancelledWindowGivesNoShapes) {
    script.everyTime(typing("Kinemora", false, false));
    bool made = true;
    EXPECT_EQ(outlinesAt(Vector3(5, 5, 0), &made).count(), 0);
    EXPECT_FALSE(made);
    expectNothingLeft();
}

} // namespace
