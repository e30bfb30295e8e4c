// The gradient editor's preset bin over a library folder of the test's own: unique names, the scroll range, what
// opening does to the index, and the folder and index that Save, Duplicate, Delete, rename and a drag leave;
// names that would leave the folder are refused, and failed writes and moves change nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SwatchTestSupport.h"
#include "ToolkitTestWindows.h"
#include "document/GradientLibrary.h"
#include "document/SwatchFiles.h"
#include "document/VellPresetStyle.h"
#include "foundation/UserAlert.h"
#include "panels/materials/GradientPicture.h"
#include "panels/materials/VellGradientEditor.h"
#include "panels/materials/VellSwatchControl.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "shading/Gradient.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovScrollbar.h"

namespace kw = kinemora::win;
namespace fs = std::filesystem;

namespace {

// One answer to a dialog: the text typed into a prompt's field (none: left as offered) and the key that ends it.
struct Answer {
    // Null differs from an empty text: null leaves what the dialog offers, so Return then accepts
    // the proposal.
    const char* typed = nullptr;
    int key = VK_RETURN;
};

// What a dialog showed: a prompt's offered text, or an alert's message.
std::vector<std::string>* shownLog = nullptr;
// The handlers set in SetUp capture nothing, so they reach the running test's log and answers
// through these two pointers.
std::deque<Answer>* answerQueue = nullptr;

// Makes a gradient from the given colour at 0.0 to white at 1.0 under a single full opacity stop.
// Components run from 0 to 65535. The first stop is what tells one test gradient from another.
Gradient twoColours(int red, int green, int blue, int type = Gradient::kLinear) {
    Gradient g;
    g.reset();
    g.colorStops.append(ColorStop(0.0, red, green, blue));
    g.colorStops.append(ColorStop(1.0, 65535, 65535, 65535));
    g.opacityStops.append(ColorStop(0.0, 65535, 65535, 65535));
    g.type = type;
    return g;
}

// Each test works on a library folder of its own and scripts the dialogs in advance: answers are
// used up from the front, and what each dialog showed is added to shown. The home folder is
// declared first, so it is there before the other members and outlives them.
struct PresetLibrary : ::testing::Test {
    DataHomeFolder home{"gradient-editor-presets"};
    std::vector<std::string> shown;
    std::deque<Answer> answers;
    std::unique_ptr<VellGradientEditor> editor;

    void SetUp() override {
        // Both pointers must be set before the handlers below can run, since those use them
        // unchecked.
        shownLog = &shown;
        answerQueue = &answers;
        // The library's own failures reach the user through the alert hook.
        installUserAlert([](const char* message) { shownLog->push_back(message); });
        kw::setDialogResponder([](HWND dialog) {
            // Control 1003 is the prompt's field, the same one that receives the typed answer. If
            // it yields no text the dialog is taken for an alert, whose message is looked for in
            // 11 and then in -1.
            std::string text = toolkittest::dialogText(dialog, 1003);
            if (text.empty()) text = toolkittest::dialogText(dialog, 11);
            if (text.empty()) text = toolkittest::dialogText(dialog, -1);
            shownLog->push_back(text);
            // A dialog without a prepared answer is cancelled with Escape, so an unexpected one
            // does not leave the test waiting; it still shows up in shown.
            Answer answer{nullptr, VK_ESCAPE};
            if (!answerQueue->empty()) {
                answer = answerQueue->front();
                answerQueue->pop_front();
            }
            // The text has to be in the field before the key is sent, because the key ends the
            // dialog.
            if (answer.typed != nullptr) SetDlgItemTextA(dialog, 1003, answer.typed);
            kw::injectKeyStroke(answer.key);
        });
    }
    void TearDown() override {
        // The editor goes first, while the handlers are still set. They are then removed because
        // they write to members of this fixture, which is about to end.
        editor.reset();
        kw::setDialogResponder(nullptr);
        installUserAlert(nullptr);
    }

    static std::string folder() { return libraryRootPath() + "/" + kEditorGradientFolder; }
    // A preset file written by the library's own writer, as an earlier session would have left it.
    static void addPreset(const char* name, int red, int green = 0, int blue = 0) {
        auto preset = std::make_unique<VellPresetStyle>(name, new Gradient(twoColours(red, green, blue)));
        preset->setThumbnail(renderGradientPicture(twoColours(red, green, blue), 50, 50, {}).release());
        // This ASSERT leaves only the helper, not the calling test; the failure is still recorded.
        ASSERT_EQ(saveGradientPreset(kEditorGradientFolder, name, preset.get(), false, nullptr), 0);
    }
    // Replaces the whole index: one preset name to a line, without the .ogr extension.
    static void writeIndex(const std::string& lines) { writeFileText(folder() + "/" + kGradientIndexName, lines); }
    // Presets P0 .. P(count - 1), in that order.
    static void numberedPresets(int count) {
        std::string lines;
        for (int i = 0; i < count; ++i) {
            const std::string name = "P" + std::to_string(i);
            // The red value grows by 1000 with each preset, so the colour identifies the number;
            // the 50 presets of the largest set reach 49000, within the range of a component.
            addPreset(name.c_str(), 1000 * i);
            lines += name + "\n";
        }
        // The index fixes the numeric order; sorted by name, P10 would come before P2.
        writeIndex(lines);
    }
    // The folder's files, sorted, then the index's lines.
    static std::string listing() {
        // The directory iterator promises no order, hence the sort. The index file and any folders
        // are listed too, so a stray entry of either kind changes the result.
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder())) files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        std::string out;
        for (const std::string& file : files) out += file + "\n";
        return out + "--\n" + fileText(folder() + "/" + kGradientIndexName);
    }
    // Each call builds a new editor, which reads the folder again, so a test can change the files
    // and reopen.
    void open(VellGradientEditor::Opening opening = {}) {
        editor = std::make_unique<VellGradientEditor>(ovRect(0, 0, 544, 687), "Gradient Editor", -10000, -10000,
                                                      GradientUnit(), opening);
    }
    // The cell is counted within the visible part of the bin, not in the preset list. The two
    // agree only while the bin is not scrolled.
    void click(int cell) { editor->sendCommand(VellGradientEditor::kFirstSwatch + cell, 0, ovControl::kNotifyKind); }
    // The tests use item 1 for Save, 2 for Duplicate, 3 for Delete and 4 for clearing the current
    // gradient.
    void menu(int item) { editor->sendCommand(VellGradientEditor::kPresetsMenu, item, ovControl::kNotifyKind); }
    void rename(const char* text) {
        editor->presetNameField().setText(text);
        // Setting the text alone does not rename anything; the field's notification is what the
        // editor acts on.
        editor->sendCommand(VellGradientEditor::kPresetName, 0, ovControl::kNotifyKind);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& preset : editor->presets()) out.push_back(preset->name());
        return out;
    }
    std::string fieldText() {
        char text[256] = {};
        editor->presetNameField().getText(text, sizeof text);
        return text;
    }
};

// The expected listing for threePresets(). The index has Noon before Dusk, unlike the sorted
// files, so the bin's order can be told from the alphabetical one.
const std::string kThree = "Dawn.ogr\nDusk.ogr\nGradient List.idx\nNoon.ogr\n--\nDawn\nNoon\nDusk\n";

void threePresets() {
    // Later tests recognise Dawn by the green value 30000 of its first stop.
    PresetLibrary::addPreset("Dawn", 65535, 30000);
    PresetLibrary::addPreset("Noon", 0, 0, 65535);
    PresetLibrary::addPreset("Dusk", 40000, 0, 40000);
    PresetLibrary::writeIndex("Dawn\nNoon\nDusk\n");
}

} // namespace

// The trailing digits are cut off and the highest number found after the same stem is raised by
// one. "Sky_2" gives the stem "Sky_", finds 2 and becomes "Sky_3". A name without digits gets a
// space before its number. "42" leaves no stem and falls back to "Gradient", and "v.x" is passed
// over because no number follows its stem.
TEST_F(PresetLibrary, UniqueNamesCountOnFromTheHighestTrailingNumber) {
    struct Case {
        const char* typed;
        std::vector<const char*> existing;
        const char* result;
    } cases[] = {
        {"Sunset", {}, "Sunset 1"}, {"Sunset", {"Sunset 3"}, "Sunset 4"}, {"Sky_2", {"Sky_2"}, "Sky_3"},
        {"", {}, "Gradient 1"},     {"42", {"Gradient 7"}, "Gradient 8"}, {"v.9", {"v.12", "v.x"}, "v.13"},
    };
    for (const Case& c : cases) {
        // Presets of the case before would count as existing names. Where a case has none, the
        // editor opens on a folder that is not there.
        fs::remove_all(folder());
        for (const char* name : c.existing) addPreset(name, 100);
        open();
        std::string name = c.typed;
        editor->makeUniquePresetName(name);
        EXPECT_EQ(name, c.result) << "typed '" << c.typed << "'";
    }
}

// The bin shows five rows of eight, so 40 presets need no scrolling and the 41st adds one row.
TEST_F(PresetLibrary, TheScrollRangeCoversTheRowsPastTheFifth) {
    for (int i = 0; i < 41; ++i) addPreset(("P" + std::to_string(i)).c_str(), 1000 * i);
    for (int count : {40, 41}) {
        // The first pass removes the 41st file and the second writes it again; each then opens a
        // new editor on the folder.
        if (count == 40) fs::remove(folder() + "/P40.ogr");
        if (count == 41) addPreset("P40", 100);
        open();
        ASSERT_EQ(static_cast<int>(editor->presets().size()), count);
        EXPECT_EQ(editor->binScrollbar().minimum(), 0);
        EXPECT_EQ(editor->binScrollbar().maximum(), count == 40 ? 0 : 1) << count << " presets";
        // Cell 39 is the last one visible without scrolling, and it is filled in both cases.
        EXPECT_EQ(editor->swatch(39).preset(), editor->presets()[39].get());
    }
}

TEST_F(PresetLibrary, OpeningDropsIndexLinesOfMissingFilesAndAppendsUnlistedFiles) {
    threePresets();
    addPreset("Late", 500);
    // The index names Gone, which has no file, and leaves out Late, which has one, so both repairs
    // happen in a single opening.
    writeIndex("Dawn\nGone\nNoon\nDusk\n");
    open();
    EXPECT_EQ(names(), (std::vector<std::string>{"Dawn", "Noon", "Dusk", "Late"}));
    // The repaired index is written back to disk while the window opens, without a save by the
    // user.
    EXPECT_EQ(fileText(folder() + "/" + kGradientIndexName), "Dawn\nNoon\nDusk\nLate\n");
    EXPECT_EQ(editor->swatch(3).preset()->name(), std::string("Late")) << "shown at the end of the bin";
    EXPECT_EQ(editor->swatch(4).preset(), nullptr);
}

TEST_F(PresetLibrary, SaveAddsReplacesInPlaceOrProposesANumberedName) {
    threePresets();
    open();
    // The circle type sets this gradient apart from the linear presets, so the checks below can
    // tell whose data was stored.
    editor->editedGradient() = twoColours(0, 65535, 0, Gradient::kCircle);
    answers = {{"Sunset"}};
    // The chosen name is added at the end of the list and of the index, which makes it number 3,
    // selected and with its name in the field.
    menu(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"Gradient 1"})) << "nothing applied yet: a numbered Gradient";
    EXPECT_EQ(listing(), "Dawn.ogr\nDusk.ogr\nGradient List.idx\nNoon.ogr\nSunset.ogr\n--\nDawn\nNoon\nDusk\nSunset\n");
    EXPECT_EQ(editor->selectedPreset(), 3);
    EXPECT_TRUE(editor->presets()[3]->selected());
    EXPECT_EQ(fieldText(), "Sunset");
    ASSERT_NE(editor->presets()[3]->thumbnail(), nullptr);
    // Saving draws a thumbnail of the edited gradient, 50 wide like those made by addPreset.
    EXPECT_EQ(editor->presets()[3]->thumbnail()->width(), 50);

    // Yes replaces Noon where it stands, with the edited gradient.
    shown.clear();
    // The first answer fills the name prompt, the second is Return for Yes at the question about
    // replacing.
    answers = {{"Noon"}, {nullptr, VK_RETURN}};
    menu(1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "\rThe preset named 'Noon' already exists. Do you want to replace it?");
    EXPECT_EQ(names(), (std::vector<std::string>{"Dawn", "Noon", "Dusk", "Sunset"}));
    EXPECT_EQ(editor->selectedPreset(), 1);
    EXPECT_EQ(static_cast<Gradient*>(editor->presets()[1]->data())->type, Gradient::kCircle);
    EXPECT_EQ(listing(), "Dawn.ogr\nDusk.ogr\nGradient List.idx\nNoon.ogr\nSunset.ogr\n--\nDawn\nNoon\nDusk\nSunset\n");
    // Reading the folder again proves that the file was replaced, not just the preset in memory.
    GradientPresetList reread;
    loadGradientLibrary(kEditorGradientFolder, reread);
    EXPECT_EQ(static_cast<Gradient*>(reread[1]->data())->type, Gradient::kCircle) << "the file holds the new one";

    // No offers a numbered variant of the typed name.
    shown.clear();
    // Escape at the question means No. The prompt then returns with the numbered proposal, and
    // Return accepts it as offered.
    answers = {{"Dusk"}, {nullptr, VK_ESCAPE}, {nullptr, VK_RETURN}};
    menu(1);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "Dusk 1");
    // "Dusk 1.ogr" sorts before "Dusk.ogr" because a space comes before a dot. The index takes the
    // new name at its end.
    EXPECT_EQ(listing(), "Dawn.ogr\nDusk 1.ogr\nDusk.ogr\nGradient List.idx\nNoon.ogr\nSunset.ogr\n--\n"
                         "Dawn\nNoon\nDusk\nSunset\nDusk 1\n");

    // Cancelling the name changes nothing.
    answers = {{"Other", VK_ESCAPE}};
    menu(1);
    EXPECT_EQ(editor->presets().size(), 5u);
}

TEST_F(PresetLibrary, ADoubleClickAppliesAndSaveThenProposesTheNextNumber) {
    threePresets();
    open();
    // A copy, because editedGradient() returns a reference that follows the coming change.
    const Gradient before = editor->editedGradient();
    // The swatch's own double click hands the preset to the editor.
    ovEvent doubleClick;
    doubleClick.position.set(30, 30);
    editor->swatch(0).onDoubleClick(doubleClick);
    EXPECT_EQ(editor->selectedPreset(), 0);
    EXPECT_EQ(editor->lastAppliedPreset(), "Dawn");
    EXPECT_EQ(editor->editedGradient().colorStops[0].color.green(), 30000) << "Dawn's gradient is edited now";
    EXPECT_EQ(fieldText(), "Dawn");
    // With the field empty, the proposal can only come from the preset applied last: "Dawn" gives
    // "Dawn 1".
    editor->presetNameField().setText("");
    answers = {{nullptr, VK_ESCAPE}};
    menu(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"Dawn 1"}));
    // Applying can be undone like any other change of the gradient.
    ovEvent undo;
    undo.key = 'z';
    undo.control = true;
    // The keystroke goes straight to the editor window, past the name field.
    editor->onKeyDown(undo);
    ASSERT_EQ(editor->editedGradient().colorStops.count(), before.colorStops.count());
    EXPECT_EQ(editor->editedGradient().colorStops[0].color.green(), before.colorStops[0].color.green());
}

TEST_F(PresetLibrary, DuplicatingTheLastPresetOfAFullBinScrollsToTheCopy) {
    // Forty presets fill the five rows exactly, so the copy is the first to need a sixth.
    numberedPresets(40);
    open();
    ASSERT_EQ(editor->binScrollbar().maximum(), 0);
    click(39);
    ASSERT_EQ(fieldText(), "P39");
    menu(2);
    ASSERT_EQ(editor->presets().size(), 41u);
    // "P39" gives the stem "P " and no preset has one yet.
    EXPECT_STREQ(editor->presets()[40]->name(), "P 1");
    EXPECT_EQ(editor->binScrollbar().position(), 1);
    // The copy has index 40 and so opens row 5, counted from 0. With row 1 at the top it is four
    // rows down, in cell 4 * 8 = 32.
    EXPECT_EQ(editor->swatch(32).preset(), editor->presets()[40].get()) << "the copy opens the bin's last row";
    EXPECT_TRUE(editor->presets()[40]->selected());
    EXPECT_TRUE(fs::exists(folder() + "/P 1.ogr"));
    const std::string index = fileText(folder() + "/" + kGradientIndexName);
    // "P39" and "P 1" with their line ends are 8 characters, so this compares the last two lines
    // of the index.
    EXPECT_EQ(index.substr(index.size() - 8), "P39\nP 1\n");
}

TEST_F(PresetLibrary, DeleteRenameAndDragsRewriteTheFolderAndTheIndex) {
    threePresets();
    open();
    ASSERT_EQ(listing(), kThree);
    // Without a selection, Delete and Duplicate only say so.
    menu(3);
    // Item 2 after item 3: both commands end in the same message, and neither opens a question
    // first.
    menu(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"\rPlease select a preset first.", "\rPlease select a preset first."}));
    shown.clear();

    click(1);
    // The rename moves the file and changes the line where it stands, so Midday keeps Noon's place
    // in the order.
    rename("Midday");
    EXPECT_EQ(listing(), "Dawn.ogr\nDusk.ogr\nGradient List.idx\nMidday.ogr\n--\nDawn\nMidday\nDusk\n");

    // Dusk dropped on Dawn goes before it (through the swatch's own drop); Dawn dropped on an empty cell goes to
    // the end.
    ovEvent dropAt;
    dropAt.position.set(30, 30);
    // The call is made on the target and is given the source: swatch 2 holds Dusk, swatch 0 holds
    // Dawn.
    editor->swatch(0).drop(&editor->swatch(2), dropAt);
    EXPECT_TRUE(editor->swatch(0).lastDropResult());
    EXPECT_EQ(names(), (std::vector<std::string>{"Dusk", "Dawn", "Midday"}));
    // The dragged preset becomes the selected one and the selection follows it to its new place.
    EXPECT_EQ(editor->selectedPreset(), 0);
    // Here the source comes first. Cell 20 lies far past the last preset, so the order Dusk, Dawn,
    // Midday becomes Dusk, Midday, Dawn.
    editor->dropPreset(editor->swatch(1), &editor->swatch(20));
    EXPECT_EQ(names(), (std::vector<std::string>{"Dusk", "Midday", "Dawn"}));
    EXPECT_EQ(editor->selectedPreset(), 2);
    EXPECT_EQ(editor->swatch(2).preset()->name(), std::string("Dawn"));
    EXPECT_EQ(editor->swatch(20).preset(), nullptr) << "no gaps in the bin";
    EXPECT_EQ(listing(), "Dawn.ogr\nDusk.ogr\nGradient List.idx\nMidday.ogr\n--\nDusk\nMidday\nDawn\n");

    // No keeps it; Yes deletes the selected preset's file.
    answers = {{nullptr, VK_ESCAPE}, {nullptr, VK_RETURN}};
    // The first call takes the Escape and the second the Return, so the list is still complete in
    // between.
    menu(3);
    EXPECT_EQ(editor->presets().size(), 3u);
    menu(3);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "\rDelete 'Dawn'?\r\rThis cannot be undone.");
    // The selection does not pass to a neighbour after a deletion, and without one the name field
    // is disabled.
    EXPECT_EQ(editor->selectedPreset(), -1);
    EXPECT_TRUE(editor->presetNameField().isDisabled());
    EXPECT_EQ(listing(), "Dusk.ogr\nGradient List.idx\nMidday.ogr\n--\nDusk\nMidday\n");
}

TEST_F(PresetLibrary, NamesThatCannotBeThePresetsFileAreRefused) {
    threePresets();
    open();
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {" Noon", nullptr},
        {"Dusk", "\rThe name 'Dusk' already exists.\r\rPlease choose another one."},
        {"a/b", "\r'a/b' contains illegal characters.\r(\\ / : * ? \" < > |)\r\rPlease type a new name.\r\r"
                "Suggestion: a_b"},
        {"..", "\r'..' contains illegal characters.\r(\\ / : * ? \" < > |)\r\rPlease type a new name.\r\r"
               "Suggestion: _."},
        {".dot", "\r'.dot' contains illegal characters.\r(\\ / : * ? \" < > |)\r\rPlease type a new name.\r\r"
                 "Suggestion: _dot"},
    };
    for (const Case& c : cases) {
        // Each case starts again from Noon as the selected preset, because a case may leave its
        // own text in the field.
        click(1);
        shown.clear();
        rename(c.typed);
        EXPECT_EQ(listing(), kThree) << c.typed;
        EXPECT_STREQ(editor->presets()[1]->name(), "Noon");
        // A null message marks input that is ignored without a dialog: the typed text stays in the
        // field. In the other cases the field returns to the preset's name.
        if (c.message == nullptr) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(fieldText(), c.typed) << "a name with a leading space is ignored and stays typed";
        } else {
            EXPECT_EQ(shown, (std::vector<std::string>{c.message}));
            EXPECT_EQ(fieldText(), "Noon");
        }
    }
    // Save explains the name and offers the cleaned one; cancelling then writes nothing.
    shown.clear();
    // Three dialogs follow: the name, the explanation, and the prompt with the cleaned name, which
    // is cancelled. In "../Escaped" the leading dot and the slash each become an underscore,
    // giving "_._Escaped".
    answers = {{"../Escaped"}, {nullptr, VK_RETURN}, {nullptr, VK_ESCAPE}};
    menu(1);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "_._Escaped");
    EXPECT_EQ(listing(), kThree);
    // listing() covers only the gradient folder, so the library root has to be checked separately.
    EXPECT_FALSE(fs::exists(libraryRootPath() + "/Escaped.ogr"));
    // Duplicate makes a name from the field: one that is not a plain file name is refused too.
    click(0);
    editor->presetNameField().setText("x/y");
    shown.clear();
    menu(2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("contains illegal characters"), std::string::npos);
    // The refused copy leaves neither a file nor a line in the index.
    EXPECT_EQ(listing(), kThree);
}

TEST_F(PresetLibrary, FailedWritesAndMovesChangeNothingAndSaySo) {
    threePresets();
    // A folder where the new preset's file would go: no file can be written there, as in a read-only library.
    fs::create_directory(folder() + "/Sunset.ogr");
    fs::create_directory(folder() + "/Taken.ogr");
    open();
    // A folder whose name ends in .ogr is not loaded as a preset, so these two do not appear in
    // the bin.
    ASSERT_EQ(names(), (std::vector<std::string>{"Dawn", "Noon", "Dusk"}));
    // Taken after opening, so that it includes the two folders and whatever the opening wrote to
    // the index.
    const std::string before = listing();
    // The second answer closes the error message.
    answers = {{"Sunset"}, {nullptr, VK_RETURN}};
    menu(1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "\rError while saving preset. Try a different name.");
    // The new preset must not stay in the list or the bin once its file could not be written.
    EXPECT_EQ(names(), (std::vector<std::string>{"Dawn", "Noon", "Dusk"}));
    EXPECT_EQ(editor->swatch(3).preset(), nullptr);
    EXPECT_EQ(listing(), before);

    // A library folder the user may not write to: the same, where permissions hold (not for root).
    if (geteuid() != 0) {
        // Without write permission on the folder no new file can be created in it, whatever the
        // name.
        fs::permissions(folder(), fs::perms::owner_write, fs::perm_options::remove);
        shown.clear();
        answers = {{"Other"}, {nullptr, VK_RETURN}};
        menu(1);
        EXPECT_EQ(shown.size(), 2u);
        EXPECT_EQ(names(), (std::vector<std::string>{"Dawn", "Noon", "Dusk"}));
        // The permission is given back before the last comparison, and so that the folder can be
        // emptied after the test.
        fs::permissions(folder(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(listing(), before);
    }

    // A move onto a name already taken on disk fails: the preset keeps its name and the index its file.
    click(0);
    shown.clear();
    answers = {{nullptr, VK_RETURN}};
    // Taken.ogr is a folder on disk but not a preset in the list, so the check for existing names
    // lets the name through and the move itself fails.
    rename("Taken");
    EXPECT_EQ(shown, (std::vector<std::string>{"\rUnable to rename preset file."}));
    EXPECT_STREQ(editor->presets()[0]->name(), "Dawn");
    EXPECT_EQ(fieldText(), "Dawn");
    EXPECT_EQ(listing(), before);
}

TEST_F(PresetLibrary, ClearCurrentLeavesOneWhiteStopAndCanBeUndone) {
    open();
    // Assigned past the editor's commands, with a type and a blend set on purpose to show that
    // clearing leaves both alone.
    editor->editedGradient() = twoColours(65535, 0, 0, Gradient::kSquare);
    editor->editedGradient().interpType = Gradient::kRGB;
    menu(4);
    Gradient& cleared = editor->editedGradient();
    ASSERT_EQ(cleared.colorStops.count(), 1);
    EXPECT_EQ(cleared.colorStops[0].color.red(), 65535);
    EXPECT_EQ(cleared.colorStops[0].color.blue(), 65535);
    EXPECT_EQ(cleared.opacityStops.count(), 1);
    EXPECT_EQ(cleared.type, Gradient::kSquare) << "type and blend stay";
    EXPECT_EQ(cleared.interpType, Gradient::kRGB);
    ovEvent undo;
    undo.key = 'z';
    undo.control = true;
    editor->onKeyDown(undo);
    ASSERT_EQ(editor->editedGradient().colorStops.count(), 2);
    // Blue 0 is the red first stop from before the clearing; white would have 65535.
    EXPECT_EQ(editor->editedGradient().colorStops[0].color.blue(), 0);
}

TEST_F(PresetLibrary, ANewShaderTakesTheFirstPresetAndTheBinStartsAtTheRememberedRow) {
    // Fifty presets take seven rows of eight, two more than the bin shows, so row 2 is the last
    // one it can start at.
    numberedPresets(50);
    open({.libraryFolder = nullptr,
          .preselectFirstPreset = true,
          .firstVisibleRow = 2,
          .preview = nullptr,
          .showHelp = {}});
    EXPECT_EQ(editor->selectedPreset(), 0);
    // P0 was written with red 1000 * 0, so the new shader has taken over its colour and not just
    // its selection.
    EXPECT_EQ(editor->editedGradient().colorStops[0].color.red(), 0);
    EXPECT_EQ(editor->binScrollbar().position(), 2);
    // Two rows of eight are scrolled away, so the first cell shows preset 16. The selected P0 is
    // out of sight, and selecting it does not scroll the bin back.
    EXPECT_EQ(editor->swatch(0).preset(), editor->presets()[16].get());
    EXPECT_EQ(fieldText(), "P0");
}
