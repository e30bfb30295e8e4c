// The Object Drawing panel's saved look: written, read and written again byte for byte; the Prefs file's
// shorter form; the embedded thumbnail as djpeg decodes it; and the damaged lines a reader passes over.
#include "../document/ThumbnailTestSupport.h"

#include "panels/VellObjectEditorPanelUIState.h"
#include "toolkit/ovPicture.h"
#include "views/ToolShelfIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = VellObjectEditorPanelUIState;

// The outcome of one read: 0 for a record read to its end, -2 when the file did not open,
// otherwise the reader's own failure code. The notes tell of lines that were passed over without
// failing the read.
struct ReadResult {
    int status = 0;
    std::vector<std::string> notes;
};

// The record's lines followed by its end line, read as the workspace reader reads a nested block.
ReadResult readState(State& state, const std::string& body, const char* endName = "VellObjectEditorPanelUIState") {
    const std::string path = projectTempPath("drawing-state.txt");
    writeFileText(path, body + "end " + endName + "\n");
    ReadResult result;
    AFileIO io(&state, false);
    if (io.openInput(path.c_str()) != 0) return {-2, {}};
    // The body has no begin line: the reader starts inside the state's record, and the end line
    // added above brings the depth to 0 and stops the loop.
    while (io.hasInput() && io.depth() > 0) {
        const int status = io.processNextCommand();
        if (status != 0) {
            // Here -3 counts as a normal finish and becomes 0. Any other code that is not 0 is
            // kept and ends the read at once.
            result.status = status == -3 ? 0 : status;
            break;
        }
    }
    result.notes = io.recoveryNotes();
    return result;
}

// Writes through a file of its own, separate from the one readState uses, so making a text never
// disturbs the file being read.
std::string stateText(State& state) {
    return recordText(state, "drawing-written.txt");
}

// The scalar settings are given values that differ from the defaults. A line the reader skipped
// would leave its default behind and change the text on the second writing.
void fillEveryField(State& state) {
    state.mode = ToolShelfId::kModeObject;
    state.tool = ToolShelfId::kPen;
    state.subTool = ToolShelfId::kFirstSubTool + 2;
    // The position in the list is the shelf button. The last entry is not 0 on purpose: a read
    // extends the list only as far as the highest index it meets, so trailing zeros could not be
    // told from a shorter list.
    state.lastSubTools = {0, ToolShelfId::kFirstSubTool + 1, 0, ToolShelfId::kFirstSubTool + 3};
    state.viewQuality = 0;
    // These fractions are exact in binary, so they pass through decimal text without rounding.
    const float colour[4] = {0.25f, 0.5f, 0.75f, 0.5f};
    std::copy(colour, colour + 4, state.backgroundColor);
    // Longer than any fixed token buffer, with a quote and a backslash run before it.
    state.backgroundImage = "/pictures/" + std::string(300, 'x') + "/say \\\"cheese\\\".png";
    state.backgroundOpacity = 0.4;
    state.backgroundImageOn = false;
    state.backgroundImageLocked = true;
    state.backgroundTransform.setPivot(Vector3(1, 2, 3));
    state.backgroundTransform.setTranslate(Vector3(-4, 5.5, 0));
    state.backgroundTransform.setRotate(Vector3(0, 0, 30));
    state.backgroundTransform.setScale(Vector3(2, 2, 1));
    state.colorScheme = State::kDarkScheme;
    state.selectedOpacity = 0.6;
    state.unselectedOpacity = 0.1;
    state.insetLeft = 0.5, state.insetRight = 0.9, state.insetTop = 0.4, state.insetBottom = 0.95;
    // The tests below look for this size in the text, as "ThumbnailSize 40 30", and in the decoded
    // picture.
    state.setThumbnail(gradientPicture(40, 30));
}

// Runs in two passes: first without the picture, where the text must match exactly, then with it,
// where the pixels are compared within a tolerance.
TEST(ObjectEditorUIState, WrittenReadAndWrittenAgainIsTheSameText) {
    State written;
    fillEveryField(written);
    // The JPEG is encoded anew from the decoded picture, so its bytes are compared by what they decode to.
    std::unique_ptr<ovPicture> picture = std::move(written.thumbnailSlot());
    // The move above left the thumbnail slot empty, so this text has no JPEG in it and can be
    // compared byte for byte.
    const std::string text = stateText(written);
    State read;
    ReadResult result = readState(read, text);
    ASSERT_EQ(result.status, 0) << text;
    EXPECT_TRUE(result.notes.empty());
    EXPECT_EQ(stateText(read), text);
    // Equal texts alone would not reveal a field that is missing from both, so some values are
    // also compared directly.
    EXPECT_EQ(read.backgroundImage, written.backgroundImage);
    EXPECT_EQ(read.lastSubTools, written.lastSubTools);
    EXPECT_EQ(read.tool, ToolShelfId::kPen);
    EXPECT_EQ(read.colorScheme, State::kDarkScheme);
    EXPECT_DOUBLE_EQ(read.insetTop, 0.4);
    EXPECT_DOUBLE_EQ(read.backgroundTransform.rotate().z, 30.0);

    // Hands the picture back to the state, which owns it from here on; the local pointer is empty
    // afterwards.
    written.setThumbnail(std::move(picture));
    State withPicture;
    ASSERT_EQ(readState(withPicture, stateText(written)).status, 0);
    ASSERT_NE(withPicture.thumbnail(), nullptr);
    EXPECT_EQ(withPicture.thumbnail()->width(), 40);
    EXPECT_EQ(withPicture.thumbnail()->height(), 30);
    const uint8_t* original = written.thumbnail()->pixelAddress(30, 20);
    const uint8_t* decoded = withPicture.thumbnail()->pixelAddress(30, 20);
    // JPEG is lossy, so each of the three colour bytes may be off by up to 8. The pixel at 30, 20
    // lies well inside the 40 by 30 picture.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(decoded[k], original[k], 8) << k;

    // The text form of the thumbnail reads back as well.
    written.setTextThumbnail(true);
    const std::string hex = stateText(written);
    EXPECT_NE(hex.find("JPEGThumbnail\n"), std::string::npos);
    State fromHex;
    ASSERT_EQ(readState(fromHex, hex).status, 0);
    ASSERT_NE(fromHex.thumbnail(), nullptr);
    // The size is enough here, as the pixels were already compared through the binary form.
    EXPECT_EQ(fromHex.thumbnail()->width(), 40);
}

// The whole text is compared, so the order of the lines counts too. An empty sub-tool list and a
// missing thumbnail write no line at all, which is why neither appears below.
TEST(ObjectEditorUIState, DefaultsAreTheFreshPanelsLook) {
    State state;
    const std::string text = stateText(state);
    std::string expected;
    for (const char* line : {"Mode \"Camera\"",
                             "Tool \"Tumble\"",
                             "SubTool \"Tumble\"",
                             "ViewQuality 2",
                             "BackgroundColor 0.9 0.9 0.9 1",
                             "BackgroundOpacity 1",
                             "BackgroundImage \"\"",
                             "BackgroundImageOn 1",
                             "BackgroundImageLocked 0",
                             "BackgroundImageTransform",
                             "\t0 0 0",
                             "\t0 0 0",
                             "\t0 0 0",
                             "\t1 1 1",
                             "ColorScheme Light",
                             "ColorSchemeSelectedOpacity 0.75",
                             "ColorSchemeUnselectedOpacity 0.25",
                             "InsetViewLeft 0.65",
                             "InsetViewRight 1",
                             "InsetViewTop 0.65",
                             "InsetViewBottom 1"})
        expected += std::string(" ") + line + "\n";
    EXPECT_EQ(text, expected) << text;
}

// One state is written twice, with only the scene's prefsMode changed in between. The state has to
// look at its document scene at each writing and may not remember the mode from when the scene was
// set.
TEST(ObjectEditorUIState, ThePrefsFileLeavesTheBackgroundImageOut) {
    SceneX scene("document");
    State state;
    fillEveryField(state);
    // The lambda refers to the local scene. That scene is declared before the state, so it is
    // destroyed after it and the reference stays good for the state's whole life.
    state.setDocumentScene([&scene] { return &scene; });
    const std::string workspace = stateText(state);
    scene.prefsMode = 1;
    const std::string prefs = stateText(state);
    scene.prefsMode = 0;
    // The space at the end of the first name matters: without it the search would also match
    // BackgroundImageOn and the other longer names, and the check of the workspace text would pass
    // without the line itself.
    for (const char* line : {"BackgroundImage ", "ThumbnailSize", "JPEGBinaryThumbnail", "BackgroundImageOn",
                             "BackgroundImageLocked", "BackgroundImageTransform"}) {
        EXPECT_NE(workspace.find(line), std::string::npos) << line;
        EXPECT_EQ(prefs.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(prefs.find('\t'), std::string::npos) << "the four transform rows go with their line";
    // In the shorter form these two lines are neighbours, so nothing of the image block is left
    // between them.
    EXPECT_NE(prefs.find(" BackgroundOpacity 0.4\n ColorScheme Dark\n"), std::string::npos) << prefs;
}

// The size is stored twice, in the record's ThumbnailSize line and inside the JPEG itself. Both
// have to say 40 by 30, because a reader drops a picture whose JPEG disagrees with its line.
TEST(ObjectEditorUIState, TheEmbeddedJpegDecodesToTheStoredSize) {
    State state;
    fillEveryField(state);
    const std::vector<EmbeddedThumbnail> found = embeddedThumbnails(stateText(state));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].width, 40);
    EXPECT_EQ(found[0].height, 30);
    int width = 0, height = 0;
    ASSERT_TRUE(djpegSize(found[0].jpeg, &width, &height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
}

// One valid record is written, and each case swaps only its size line while the JPEG stays 40 by
// 30. The first two are refused at the size line; 20 by 10 is an acceptable size, so the mismatch
// is found only at the JPEG line.
TEST(ObjectEditorUIState, ABadThumbnailIsDroppedWithANoteAndTheRestLoads) {
    State source;
    source.setThumbnail(gradientPicture(40, 30));
    const std::string good = stateText(source);
    const size_t size = good.find("ThumbnailSize 40 30\n");
    ASSERT_NE(size, std::string::npos);
    struct Case {
        const char* what;
        const char* sizeLine;
        const char* note;
    };
    const Case cases[] = {
        {"a side past the largest thumbnail", "ThumbnailSize 100000 100000\n", "ThumbnailSize"},
        {"a negative side", "ThumbnailSize -5 30\n", "ThumbnailSize"},
        {"a JPEG of another size", "ThumbnailSize 20 10\n", "JPEGBinaryThumbnail"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        text.replace(size, std::strlen("ThumbnailSize 40 30\n"), c.sizeLine);
        // Added behind the whole record, after the line that already set 0.65. Reading 0.125 shows
        // that the reader passed over the refused picture's bytes, came back into step and let the
        // later line win.
        text += "InsetViewLeft 0.125\n";
        State read;
        ReadResult result = readState(read, text);
        EXPECT_EQ(result.status, 0) << c.what;
        EXPECT_EQ(read.thumbnail(), nullptr) << c.what;
        // Exactly one note: a refused size line must not lead to a second complaint about the JPEG
        // that follows it. The assertion also guards the access to the first note below.
        ASSERT_EQ(result.notes.size(), 1u) << c.what;
        EXPECT_NE(result.notes[0].find(c.note), std::string::npos) << c.what << ": " << result.notes[0];
        EXPECT_DOUBLE_EQ(read.insetLeft, 0.125) << c.what;
        EXPECT_EQ(read.colorScheme, State::kLightScheme) << c.what;
    }
}

// The list grows to fit the index: a name for button 5 gives six entries, 0 to 5, with zeros in
// the gaps. An index outside the shelf has to be refused before the list grows, or 2000000000
// would ask for a list of that length.
TEST(ObjectEditorUIState, RememberedSubToolsStayWithinTheShelf) {
    const std::string sub = toolShelfName(ToolShelfId::kFirstSubTool);
    State read;
    ReadResult result = readState(read, "LastSubTool 5 \"" + sub + "\"\n");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(read.lastSubTools, (std::vector<int>{0, 0, 0, 0, 0, ToolShelfId::kFirstSubTool}));

    for (const char* index : {"-1", "12", "2000000000"}) {
        State state;
        // The line after the bad one changes the quality from its default 2 to 0, which shows that
        // only the bad line was lost.
        result = readState(state, std::string("LastSubTool ") + index + " \"" + sub + "\"\nViewQuality 0\n");
        EXPECT_EQ(result.status, 0) << index;
        EXPECT_TRUE(state.lastSubTools.empty()) << index;
        EXPECT_EQ(result.notes.size(), 1u) << index;
        EXPECT_EQ(state.viewQuality, 0) << index;
    }
}

// Dark is set first because it is not the default: had "dark" or "Purple" reset the scheme, Light
// would be found. Unknown words are passed over with status 0, while an end line naming another
// class fails the read.
TEST(ObjectEditorUIState, OtherSchemeWordsKeepTheSchemeAndAnotherEndFails) {
    State read;
    ASSERT_EQ(readState(read, "ColorScheme Dark\nColorScheme dark\nColorScheme Purple\nInsetViewTop 0.3\n").status, 0);
    EXPECT_EQ(read.colorScheme, State::kDarkScheme);
    EXPECT_DOUBLE_EQ(read.insetTop, 0.3);

    State wrongEnd;
    EXPECT_NE(readState(wrongEnd, "ViewQuality 0\n", "Vell3DPanelUIState").status, 0);
}

} // namespace
