// The four swatch bins over real libraries in a data folder of the test's own: the layout table, the interface
// state, and the menu, field and pane commands checked by the files they leave in the kind's folder (with the
// mends: Clear Bin names what it deletes and never reaches outside the folder, refused renames and over-long
// notes show the stored text again with a beep, Apply leaves no undo step when nothing is applied).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../document/SwatchTestSupport.h"
#include "../document/ThumbnailTestSupport.h"
#include "ToolkitTestWindows.h"
#include "document/DefaultScene.h"
#include "document/MemberCopying.h"
#include "document/SwatchList.h"
#include "document/VellLightingStyle.h"
#include "document/VellLightingStyleManager.h"
#include "document/VellLightManager.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "document/VellObjectStyle.h"
#include "document/VellObjectStyleManager.h"
#include "extrude/ObjectXStyle.h"
#include "panels/materials/SwatchBinKind.h"
#include "panels/materials/SwatchBinLayout.h"
#include "panels/materials/VellPane.h"
#include "panels/materials/VellSwatchBinPanels.h"
#include "panels/materials/VellSwatchBinUIState.h"
#include "panels/materials/VellSwatchControl.h"
#include "document/UndoSteps.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovScrollbar.h"

namespace fs = std::filesystem;

namespace {

// The hand-built events and the calls to notifyOwner and sendCommand all carry this kind, so a
// simulated click, menu choice or field commit reaches the panel in one form.
constexpr int kNotify = ovControl::kNotifyKind;

// Past 200 lighting styles, or 200 and 400 object styles, the table's consecutive ids would run into the next
// field's: a name field would be taken for a swatch. Every control of a thousand swatches has an id of its own,
// which leads back to it, and the first ones keep the table's ids.
TEST(SwatchBinKind, EveryControlOfAThousandSwatchesHasItsOwnId) {
    // Each row gives the ids expected at index 0 of a bin's three parts. A 0 under name or notes
    // means that the bin has no such field, as for materials and lights.
    struct Case {
        VellSwatchBinUIState::Bin bin;
        int swatch, name, notes;
    };
    // Counting on from these bases, lighting swatch 200 would get 11400 + 200 = 11600, the id of
    // the first name field. Object style name 200 would likewise get 12000, the id of the first
    // notes field.
    const Case cases[] = {{VellSwatchBinUIState::kLightingStyles, 11400, 11600, 11800},
                          {VellSwatchBinUIState::kObjectStyles, 11400, 11800, 12000},
                          {VellSwatchBinUIState::kMaterials, 11200, 0, 0},
                          {VellSwatchBinUIState::kLights, 11200, 0, 0}};
    constexpr int kSwatches = 1000;
    for (const Case& c : cases) {
        const SwatchBinKind& kind = SwatchBinKind::of(c.bin);
        EXPECT_EQ(kind.controlId(SwatchBinKind::kSwatchPart, 0), c.swatch);
        EXPECT_EQ(kind.controlId(SwatchBinKind::kNamePart, 0), c.name);
        EXPECT_EQ(kind.controlId(SwatchBinKind::kNotesPart, 0), c.notes);
        // One set serves all parts of a bin, so a swatch id equal to a name or notes id is caught
        // as well as a repeat within one part.
        std::set<int> ids;
        for (int part = SwatchBinKind::kSwatchPart; part < SwatchBinKind::kControlPartCount; ++part)
            for (int index = 0; index < kSwatches; ++index) {
                const auto which = static_cast<SwatchBinKind::ControlPart>(part);
                const int id = kind.controlId(which, index);
                // An id of 0 stands for a part the bin lacks. It has to be skipped before the
                // insert, since the second 0 would count as a duplicate.
                if (id == 0) continue;
                EXPECT_TRUE(ids.insert(id).second) << c.swatch << " part " << part << " index " << index;
                int found = -1;
                SwatchBinKind::ControlPart foundPart = SwatchBinKind::kSwatchPart;
                // The way back from id to control: the lookup is given how many swatches are shown
                // and must return the same index and part that made the id.
                ASSERT_TRUE(kind.controlAt(id, kSwatches, found, foundPart)) << id;
                EXPECT_EQ(found, index);
                EXPECT_EQ(foundPart, which);
                // Passing the index as the count means that swatches 0 to index - 1 are shown, so
                // this id lies one past the end and must be refused. At index 0 this is an empty
                // bin.
                EXPECT_FALSE(kind.controlAt(id, index, found, foundPart)) << "a swatch the bin does not show";
            }
        // The total guards against ids skipped as 0 by mistake: a bin without fields must give
        // 1000 ids, one with names and notes 3000.
        EXPECT_EQ(ids.size(), static_cast<size_t>(c.name == 0 ? kSwatches : 3 * kSwatches));
    }
}

TEST(SwatchBinLayout, ColumnsRowsAndScrollRangeFollowThePane) {
    // Scroll values count rows, not pixels. For the grid of 250, 250 / 60 gives 4 columns, 10
    // swatches need 3 rows, and 120 / 60 shows 2 of them, which leaves a largest scroll of 1.
    struct Case {
        const char* what;
        int swatchWidth, rowHeight;
        bool oneColumn;
        int count, paneWidth, bottom, scroll;
        // The expected results include two floors: a pane of 40 still has one column for swatches
        // 60 wide, and an empty library still counts one row. With only 30 pixels of height no
        // whole row fits, so the empty library has a largest scroll of 1 and the requested 5
        // becomes 1.
        int columns, rows, maxScroll, clampedScroll;
    };
    // The pane is the client width less the 16 pixels of the scroll bar; the bin is the client below y 25.
    const Case cases[] = {
        {"grid of 250", 60, 60, false, 10, 250, 25 + 120, 0, 4, 3, 1, 0},
        {"grid of 119", 60, 60, false, 3, 119, 25 + 600, 0, 1, 3, 0, 0},
        {"narrower than a swatch", 60, 60, false, 2, 40, 25 + 600, 0, 1, 2, 0, 0},
        {"empty library", 60, 60, false, 0, 250, 25 + 30, 5, 4, 1, 1, 1},
        {"empty library, room", 60, 60, false, 0, 250, 25 + 600, 5, 4, 1, 0, 0},
        {"object styles with names", 74, 83, true, 5, 400, 25 + 166, 0, 1, 5, 3, 0},
        {"object styles as a grid", 74, 83, false, 5, 400, 25 + 166, 0, 5, 1, 0, 0},
        {"scroll clamped after a delete", 60, 60, false, 4, 250, 25 + 60, 7, 4, 1, 0, 0},
        {"scroll kept within range", 60, 60, false, 40, 250, 25 + 120, 3, 4, 10, 8, 3},
    };
    for (const Case& c : cases) {
        SwatchBinLayout::Input input;
        input.swatchWidth = c.swatchWidth;
        input.rowHeight = c.rowHeight;
        // One column overrides the width: at 400 pixels five swatches of 74 would fit, yet five
        // object styles with names take five rows. Two rows of 83 fit in 166 pixels, so the
        // largest scroll is 3.
        input.oneColumn = c.oneColumn;
        input.count = c.count;
        // The input takes the client's right edge, so the scroll bar's width is added here for the
        // layout to take off again.
        input.right = c.paneWidth + SwatchBinLayout::kScrollBarWidth;
        input.bottom = c.bottom;
        input.scroll = c.scroll;
        const SwatchBinLayout layout = SwatchBinLayout::compute(input);
        EXPECT_EQ(layout.paneWidth, c.paneWidth) << c.what;
        EXPECT_EQ(layout.columns, c.columns) << c.what;
        EXPECT_EQ(layout.rows, c.rows) << c.what;
        EXPECT_EQ(layout.maxScroll, c.maxScroll) << c.what;
        EXPECT_EQ(layout.scroll, c.clampedScroll) << c.what;
        // This must stop the case on a mismatch, because the loop below indexes the cells up to
        // the expected count.
        ASSERT_EQ(static_cast<int>(layout.cells.size()), c.count) << c.what;
        for (int i = 0; i < c.count; ++i) {
            const SwatchBinLayout::Cell& cell = layout.cells[static_cast<size_t>(i)];
            EXPECT_EQ(cell.row, i / c.columns) << c.what << " swatch " << i;
            EXPECT_EQ(cell.x, (i % c.columns) * c.swatchWidth) << c.what << " swatch " << i;
            // Positions are relative to the scrolled pane, so rows above the top get a negative y.
            // With scroll 3 and rows of 60, row 0 sits at -180 and row 3 at 0.
            EXPECT_EQ(cell.y, (cell.row - c.clampedScroll) * c.rowHeight) << c.what << " swatch " << i;
        }
    }
}

// Feeds the body to the state through a real file, closed by an end line with the state's own
// class name. Gives 0 when the record is read to its end, -2 when the file can't be opened, and
// otherwise the reader's status.
int readState(VellSwatchBinUIState& state, const std::string& body) {
    const std::string path = projectTempPath("swatch-bin-state.txt");
    writeFileText(path, body + "end " + state.className() + "\n");
    AFileIO io(&state, false);
    if (io.openInput(path.c_str()) != 0) return -2;
    while (io.hasInput() && io.depth() > 0) {
        const int status = io.processNextCommand();
        // The reader reports the matching end line as -3, which is the normal way out and so
        // becomes 0. Any other nonzero status stops the reading and is handed to the caller.
        if (status != 0) return status == -3 ? 0 : status;
    }
    return 0;
}

TEST(SwatchBinUIState, WritesItsKeysUnderItsClassAndReadsANegativeRowAsTheTop) {
    VellSwatchBinUIState objects(VellSwatchBinUIState::kObjectStyles);
    objects.scrollPosition = 4;
    objects.showNamesAndNotes = true;
    EXPECT_EQ(recordText(objects, "object-bin.txt"), " BinScrollPos 4\n ShowStyleNamesAndNotes 1\n");
    VellSwatchBinUIState materials(VellSwatchBinUIState::kMaterials);
    EXPECT_STREQ(materials.className(), "VellMaterialStylePanelUIState");
    // A materials bin writes its scroll position alone; the names-and-notes key appears in the
    // object styles' record.
    EXPECT_EQ(recordText(materials, "material-bin.txt"), " BinScrollPos 0\n");
    EXPECT_EQ(readState(materials, "BinScrollPos -3\n"), 0);
    EXPECT_EQ(materials.scrollPosition, 0);
    // The position was 0 before the negative row was read, so that check alone could pass with the
    // key ignored. Reading 7 shows that the key is really taken.
    EXPECT_EQ(readState(materials, "BinScrollPos 7\n"), 0);
    EXPECT_EQ(materials.scrollPosition, 7);
    VellSwatchBinUIState read(VellSwatchBinUIState::kObjectStyles);
    EXPECT_EQ(readState(read, "BinScrollPos 2\nShowStyleNamesAndNotes 1\n"), 0);
    EXPECT_TRUE(read.showNamesAndNotes);
    EXPECT_EQ(read.scrollPosition, 2);
    // An end naming another record is damage.
    const std::string path = projectTempPath("swatch-bin-wrong-end.txt");
    // readState can't serve here, since it adds the matching end line itself. The loop below is
    // its own so that the raw status can be seen: -1 for a foreign end, against -3 for the right
    // one.
    writeFileText(path, "BinScrollPos 1\nend VellLightStylePanelUIState\n");
    VellSwatchBinUIState wrong(VellSwatchBinUIState::kObjectStyles);
    AFileIO io(&wrong, false);
    ASSERT_EQ(io.openInput(path.c_str()), 0);
    int status = 0;
    while (io.hasInput() && io.depth() > 0 && status == 0) status = io.processNextCommand();
    EXPECT_EQ(status, -1);
}

// A bin panel over the libraries of a data folder of its own.
struct BinDesk {
    // Builds the libraries and a popup parent, then the panel for the asked bin. The callbacks
    // capture this, so they count and record into the very desk that the test inspects.
    BinDesk(const char* folder, VellSwatchBinUIState::Bin bin) : home(folder) {
        context.libraries = desk.libraries.get();
        context.beep = [this] { ++beeps; };
        // Kind and level are packed into one number, so 70 means kind 7 at level 0 and 90 means
        // kind 9 at level 0. This reads back clearly while levels have one digit.
        context.tellPanel = [this](int kind, int level) { told.push_back(kind * 10 + level); };
        // Every name passes by default, so any refusal seen with this callback comes from the
        // panel or the library. A test that wants the validation to refuse replaces it and builds
        // a new panel.
        context.validateName = [](char*, int) { return true; };
        parent.reset(toolkittest::makePopup(400, 600));
        const ovRect bounds(0, 0, 316, 415);
        switch (bin) {
        case VellSwatchBinUIState::kLightingStyles:
            panel = std::make_unique<VellLightingStylePanel>(bounds, parent.get(), "Lighting Style Swatches", context);
            break;
        case VellSwatchBinUIState::kLights:
            panel = std::make_unique<VellLightStylePanel>(bounds, parent.get(), "Light Swatches", context);
            break;
        case VellSwatchBinUIState::kMaterials:
            panel = std::make_unique<VellMaterialStylePanel>(bounds, parent.get(), "Material Swatches", context);
            break;
        case VellSwatchBinUIState::kObjectStyles:
            panel = std::make_unique<VellObjectStylePanel>(bounds, parent.get(), "Object Style Swatches", context);
            break;
        }
        panel->create();
        panel->refreshFromModel();
    }
    // The panel goes first by hand. Members are destroyed in reverse order of declaration, so told
    // would otherwise be gone before the panel, while the context's callbacks still refer to it.
    ~BinDesk() { panel.reset(); }

    VellLightingStyleManager& lightingStyles() { return desk.libraries->lightingStyles(); }
    VellMaterialManager& materials() { return desk.libraries->materials(); }

    // Puts a style straight into the library and writes it to disk, without telling the panel.
    // Tests call selectionChanged afterwards so that the panel shows it.
    void addLightingStyle(const char* name, const char* notes) {
        VellLightingStyleManager& styles = lightingStyles();
        auto* style =
            static_cast<VellLightingStyle*>(styles.adopt(new VellLightingStyle(styles.libraryScene(), desk.scene())));
        // Name and notes are set before the store below, because the file takes its name from the
        // style and holds the notes.
        style->rename(name);
        style->setDescription(notes);
        // A failed ASSERT in a helper returns from the helper alone, so the style would go
        // unstored and the test would carry on. The tests' own checks of the swatch count then
        // stop them.
        ASSERT_TRUE(styles.list().add(style, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin));
        styles.store(style, false);
    }
    void addMaterial(const char* name) {
        VellMaterialManager& library = materials();
        VellStyle* style =
            library.adopt(new VellMaterialStyle(desk.scene(), new MaterialX(desk.scene(), name), kCopyReuse));
        ASSERT_TRUE(library.list().add(style, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin));
        library.store(style, false);
    }
    void menu(int value, bool alt = false) {
        ovEvent event;
        event.eventKind = kNotify;
        event.commandId = VellSwatchBinPanel::kMenu;
        event.value = value;
        event.alt = alt;
        panel->onCommand(event);
    }
    // Counts on from the first swatch id, which matches the bin's ids for the small indexes used
    // in these tests. It is not a general replacement for controlId.
    void click(int index, bool shift = false) {
        ovEvent event;
        event.eventKind = kNotify;
        event.commandId = panel->kind().firstSwatchId + index;
        event.value = ovControl::kActionDone;
        event.shift = shift;
        panel->onCommand(event);
    }
    // The text has to be in the field before the commit is sent, as the panel takes it while
    // handling the notice. The event goes through the field's owner, not straight to onCommand.
    void commitField(ovEditField* field, const char* text) {
        field->setText(text);
        field->notifyOwner(ovEditField::kCommitted, kNotify);
    }
    // The folder's files, sorted, then the index's lines.
    std::string listing(const char* folder) {
        // A folder that doesn't exist gives just the separator line, so a test can tell "nothing
        // written" from an empty index, which is listed by its file name.
        const std::string path = home.kindFolder(folder);
        std::vector<std::string> files;
        if (fs::exists(path))
            for (const auto& entry : fs::directory_iterator(path)) files.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted to make the text
        // comparable. The underscore sorts after capital letters, which puts the index last among
        // these files.
        std::sort(files.begin(), files.end());
        std::string out;
        for (const std::string& file : files) out += file + "\n";
        out += "--\n";
        for (const std::string& file : files)
            if (file.front() == '_') out += fileText(path + "/" + file);
        return out;
    }
    // One value for each entry of the list, read from the styles and not from the controls: 0 for
    // unselected, 1 for the primary selection and 2 for the others selected with it.
    std::vector<int> states() {
        std::vector<int> out;
        SwatchList& list = *panel->list();
        for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i)->displayState());
        return out;
    }

    // The order of these members matters. The data folder is set up before the libraries that use
    // it and outlives them, and the parent window is declared before the panel so that it is
    // destroyed after it.
    DataHomeFolder home;
    SwatchDesk desk;
    SwatchBinContext context;
    std::unique_ptr<ovWindow> parent;
    std::unique_ptr<VellSwatchBinPanel> panel;
    int beeps = 0;
    std::vector<int> told;
};

constexpr const char* kLightingFolder = "Lighting Style Swatches";
constexpr const char* kMaterialFolder = "Material Swatches";

TEST(SwatchBins, LightingStylesDuplicateRenameNotesAndDeleteLeaveTheFilesTheyShould) {
    BinDesk bin("bin-lighting", VellSwatchBinUIState::kLightingStyles);
    bin.addLightingStyle("Dawn", "soft");
    bin.addLightingStyle("Noon", "hard");
    // The styles were added behind the panel's back; this call makes it build its swatches from
    // the list.
    bin.panel->selectionChanged(0);
    ASSERT_EQ(bin.panel->swatchCount(), 2);
    EXPECT_EQ(bin.listing(kLightingFolder), "Dawn.ovi\nNoon.ovi\n_Lighting Style Swatches.idx\n--\nDawn\nNoon\n");

    bin.click(1);
    bin.menu(10315);
    ASSERT_EQ(bin.panel->swatchCount(), 3);
    // The library picks the copy's name, so the test reads it back instead of fixing it. The file
    // lists below place it before Noon.ovi, which relies on the name sorting there, while the
    // index keeps bin order with the copy last.
    const std::string copy = bin.panel->swatchAt(2)->style()->name();
    EXPECT_NE(copy, "Noon");
    EXPECT_EQ(bin.listing(kLightingFolder), "Dawn.ovi\n" + copy + ".ovi\nNoon.ovi\n_Lighting Style Swatches.idx\n--\n" +
                                                "Dawn\nNoon\n" + copy + "\n");

    // A rename must replace the file, not add one: Dawn.ovi is gone afterwards, and the index line
    // changes in its place without moving.
    bin.commitField(bin.panel->nameFieldAt(0), "Dusk");
    EXPECT_STREQ(bin.panel->swatchAt(0)->style()->name(), "Dusk");
    EXPECT_EQ(bin.listing(kLightingFolder), "Dusk.ovi\n" + copy + ".ovi\nNoon.ovi\n_Lighting Style Swatches.idx\n--\n" +
                                                "Dusk\nNoon\n" + copy + "\n");
    bin.commitField(bin.panel->notesFieldAt(0), "orange glow");
    // Changed notes alter neither file names nor index lines, so the listing can't show them and
    // the style's own file is searched.
    EXPECT_NE(fileText(bin.home.kindFolder(kLightingFolder) + "/Dusk.ovi").find("orange glow"), std::string::npos);

    // Delete asks first; "No" keeps everything, "Yes" removes the selected swatch and its file.
    bin.click(2);
    // The answers are scripted before the command that asks, here 2 for "No" and below 1 for
    // "Yes".
    bin.desk.answers = {2};
    bin.menu(10317);
    EXPECT_EQ(bin.panel->swatchCount(), 3);
    bin.desk.answers = {1};
    bin.menu(10317);
    EXPECT_EQ(bin.panel->swatchCount(), 2);
    EXPECT_EQ(bin.listing(kLightingFolder), "Dusk.ovi\nNoon.ovi\n_Lighting Style Swatches.idx\n--\nDusk\nNoon\n");
    EXPECT_EQ(bin.desk.asked.back(), "Are you sure you want to delete the selected\rswatch(es)? This will also delete "
                                     "them from the disk.\r\rThis cannot be undone.");
    EXPECT_EQ(bin.beeps, 0);
}

TEST(SwatchBins, ARefusedRenameOrOverlongNotesShowTheStoredTextAgainWithABeep) {
    BinDesk bin("bin-refusals", VellSwatchBinUIState::kLightingStyles);
    bin.addLightingStyle("Dawn", "soft");
    bin.panel->selectionChanged(0);
    // The listing before any refusal; the last check of the test compares with it to show that
    // none of the refused edits reached the disk.
    const std::string before = bin.listing(kLightingFolder);
    bin.context.validateName = [](char*, int) { return false; };
    // The panel is built again so that it works with the refusing validation. The new one is
    // created on the same parent before the assignment destroys the old one.
    bin.panel = std::make_unique<VellLightingStylePanel>(ovRect(0, 0, 316, 415), bin.parent.get(),
                                                         "Lighting Style Swatches", bin.context);
    bin.panel->create();
    bin.panel->refreshFromModel();
    char shown[ovEditField::kTextSize];
    bin.commitField(bin.panel->nameFieldAt(0), "Refused");
    bin.panel->nameFieldAt(0)->getText(shown, sizeof shown);
    EXPECT_STREQ(shown, "Dawn");
    EXPECT_EQ(bin.beeps, 1);
    // A name the validation passed but that would name another folder is never taken.
    BinDesk escaping("bin-escape", VellSwatchBinUIState::kLightingStyles);
    escaping.addLightingStyle("Dawn", "soft");
    escaping.panel->selectionChanged(0);
    // Joined to the kind's folder, this name would lead one folder up, to the victim.ovi looked
    // for below. This desk still has the callback that accepts every name, so the refusal doesn't
    // come from there.
    escaping.commitField(escaping.panel->nameFieldAt(0), "../victim");
    escaping.panel->nameFieldAt(0)->getText(shown, sizeof shown);
    EXPECT_STREQ(shown, "Dawn");
    EXPECT_EQ(escaping.beeps, 1);
    EXPECT_FALSE(fs::exists(escaping.home.kindFolder("") + "victim.ovi"));

    // Notes of 255 characters are refused as a whole, not cut to fit: the field goes back to
    // "soft". The beep count reaches 2, one for the name and one for the notes.
    const std::string longNotes(255, 'n');
    bin.commitField(bin.panel->notesFieldAt(0), longNotes.c_str());
    bin.panel->notesFieldAt(0)->getText(shown, sizeof shown);
    EXPECT_STREQ(shown, "soft");
    EXPECT_EQ(bin.beeps, 2);
    EXPECT_EQ(bin.listing(kLightingFolder), before);
}

TEST(SwatchBins, ClearBinNamesWhatGoesAndNeverReachesOutsideTheFolder) {
    BinDesk bin("bin-clear", VellSwatchBinUIState::kLightingStyles);
    bin.addLightingStyle("Dawn", "");
    bin.addLightingStyle("Noon", "");
    // A swatch in another bin, to show that a plain Clear Bin leaves it alone and that the Alt
    // form takes it.
    bin.addMaterial("Red");
    // An index line naming a file in the folder above, and that file.
    const std::string folder = bin.home.kindFolder(kLightingFolder);
    const std::string victim = bin.home.kindFolder("") + "victim.ovi";
    writeFileText(victim, "keep me");
    // The temporary stream closes at the end of this statement, so the extra line is on disk
    // before any command reads or rewrites the index.
    std::ofstream(folder + "/_Lighting Style Swatches.idx", std::ios::app) << "../victim\n";
    bin.panel->selectionChanged(0);

    bin.desk.answers = {2};
    bin.menu(10322);
    // The question counts the two swatches in the bin; the line added to the index by hand is not
    // among them.
    EXPECT_EQ(bin.desk.asked.back(), "Delete all 2 swatches of this bin from the disk?");
    EXPECT_EQ(bin.panel->swatchCount(), 2);
    bin.desk.answers = {1};
    bin.menu(10322);
    EXPECT_EQ(bin.panel->swatchCount(), 0);
    // Clearing leaves the index file in place with no lines, so the folder lists the index and
    // nothing else.
    EXPECT_EQ(bin.listing(kLightingFolder), "_Lighting Style Swatches.idx\n--\n");
    EXPECT_EQ(fileText(victim), "keep me");
    EXPECT_EQ(bin.listing(kMaterialFolder), "Red.ovm\n_Material Swatches.idx\n--\nRed\n");

    // With Alt every bin goes.
    bin.addLightingStyle("Dusk", "");
    bin.desk.answers = {1};
    bin.menu(10322, true);
    // The 2 is now one lighting style, Dusk, and one material, Red: the count runs over all the
    // bins.
    EXPECT_EQ(bin.desk.asked.back(), "Delete all 2 swatches of all four bins from the disk?");
    EXPECT_EQ(bin.listing(kLightingFolder), "_Lighting Style Swatches.idx\n--\n");
    EXPECT_EQ(bin.listing(kMaterialFolder), "_Material Swatches.idx\n--\n");
    EXPECT_EQ(fileText(victim), "keep me");
}

TEST(SwatchBins, ShiftClickingThePrimaryLeavesApplyAndDeleteIdle) {
    BinDesk bin("bin-shift", VellSwatchBinUIState::kLightingStyles);
    bin.addLightingStyle("Dawn", "");
    bin.addLightingStyle("Noon", "");
    bin.addLightingStyle("Dusk", "");
    bin.panel->selectionChanged(0);
    bin.click(0);
    bin.click(1, true);
    bin.click(2, true);
    EXPECT_EQ(bin.states(), (std::vector<int>{1, 2, 2}));
    bin.click(0, true);
    // Shift-clicking the primary takes it out of the selection without promoting another. Two
    // swatches stay selected but none is primary, which is the state in which Delete and Apply
    // have nothing to act on.
    EXPECT_EQ(bin.states(), (std::vector<int>{0, 2, 2}));
    const std::string before = bin.listing(kLightingFolder);
    int steps = 0, after = 0;
    undoPositionAndCount(bin.desk.scene(), &steps, nullptr);
    // A "Yes" is ready on purpose: if Delete asked after all, it would go through and the checks
    // of the count and files would show it.
    bin.desk.answers = {1};
    bin.menu(10317);
    bin.menu(10312);
    // Delete must stop before asking, not merely do nothing after the answer.
    EXPECT_TRUE(bin.desk.asked.empty());
    EXPECT_EQ(bin.panel->swatchCount(), 3);
    EXPECT_EQ(bin.listing(kLightingFolder), before);
    undoPositionAndCount(bin.desk.scene(), &after, nullptr);
    EXPECT_EQ(after, steps);
}

TEST(SwatchBins, MaterialsMoveToTheEndOfTheBinOnADoubleClickOfTheEmptyPane) {
    BinDesk bin("bin-materials", VellSwatchBinUIState::kMaterials);
    for (const char* name : {"Red", "Green", "Blue", "Gold"}) bin.addMaterial(name);
    bin.panel->selectionChanged(0);
    ASSERT_EQ(bin.panel->swatchCount(), 4);
    bin.click(0);
    bin.click(2, true);
    // Red and Blue are selected, so they move behind the rest and keep their order: Red, Green,
    // Blue, Gold becomes Green, Gold, Red, Blue. Only the index shows this, since the files are
    // listed by name.
    bin.panel->sendCommand(bin.panel->kind().paneId, ovControl::kDoubleClicked, kNotify);
    EXPECT_EQ(bin.listing(kMaterialFolder),
              "Blue.ovm\nGold.ovm\nGreen.ovm\nRed.ovm\n_Material Swatches.idx\n--\nGreen\nGold\nRed\nBlue\n");
    EXPECT_EQ(bin.panel->list()->selectedCount(), 2);
    // A plain click on the empty pane deselects everything.
    bin.panel->sendCommand(bin.panel->kind().paneId, ovControl::kActionDone, kNotify);
    EXPECT_EQ(bin.states(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(bin.panel->list()->selectedCount(), 0);
    // The docks and the editor followed each event.
    EXPECT_NE(std::find(bin.told.begin(), bin.told.end(), 70), bin.told.end());
}

TEST(SwatchBins, AReloadOfTheLibraryKeepsTheSwatchControlsBoundToTheNewSwatches) {
    BinDesk bin("bin-reload", VellSwatchBinUIState::kMaterials);
    for (const char* name : {"Red", "Green", "Blue", "Gold", "Jade", "Rust"}) bin.addMaterial(name);
    bin.panel->selectionChanged(0);
    ASSERT_EQ(bin.panel->swatchCount(), 6);
    // The controls from before the reload. They are compared by address and later asked for their
    // state, so the test relies on the panel keeping them alive even when they are spare.
    std::set<VellSwatchControl*> controls;
    for (int i = 0; i < 6; ++i) controls.insert(bin.panel->swatchAt(i));
    // The reload empties the bin, reads the files, and the program shows the bin afresh.
    bin.materials().removeSwatches(false, false);
    bin.panel->selectionChanged(0);
    EXPECT_EQ(bin.panel->swatchCount(), 0);
    // Reads back the files that addMaterial stored; removing the swatches above must therefore
    // have left them on disk.
    ASSERT_EQ(bin.desk.manager->loadMaterialSwatches(nullptr, true, false), 0);
    bin.panel->selectionChanged(1);
    ASSERT_EQ(bin.panel->swatchCount(), 6);
    SwatchList& list = *bin.panel->list();
    for (int i = 0; i < 6; ++i) {
        VellSwatchControl* swatch = bin.panel->swatchAt(i);
        EXPECT_EQ(controls.count(swatch), 1u) << i;
        EXPECT_EQ(swatch->id(), bin.panel->kind().firstSwatchId + i);
        // The control must point at the style now in the list, as the one it showed before was
        // removed with the old contents.
        EXPECT_EQ(swatch->style(), list.at(i));
        EXPECT_FALSE(swatch->isHidden());
    }
    // The controls answer for their new swatches.
    bin.click(3);
    EXPECT_EQ(bin.states(), (std::vector<int>{0, 0, 0, 1, 0, 0}));
    // Fewer swatches leave spare controls hidden and bound to none; more take them again before making new ones.
    bin.click(4);
    bin.click(5, true);
    // With true only the two selected swatches go, leaving four; the call with false above emptied
    // the whole bin.
    bin.materials().removeSwatches(true, false);
    bin.panel->selectionChanged(0);
    ASSERT_EQ(bin.panel->swatchCount(), 4);
    int hidden = 0;
    for (VellSwatchControl* swatch : controls) {
        if (!swatch->isHidden()) continue;
        ++hidden;
        EXPECT_EQ(swatch->style(), nullptr);
    }
    EXPECT_EQ(hidden, 2);
    for (const char* name : {"Teal", "Plum", "Sand"}) bin.addMaterial(name);
    bin.panel->selectionChanged(0);
    ASSERT_EQ(bin.panel->swatchCount(), 7);
    // The removed swatches stay in the list, out of the bins.
    std::vector<VellStyle*> binned;
    // Removed swatches still have places in the list, so list position and swatch position no
    // longer agree. The binned styles are gathered in order to compare them with the controls.
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i)->hasBin()) binned.push_back(list.at(i));
    ASSERT_EQ(binned.size(), 7u);
    int reused = 0;
    for (int i = 0; i < 7; ++i) {
        reused += static_cast<int>(controls.count(bin.panel->swatchAt(i)));
        EXPECT_EQ(bin.panel->swatchAt(i)->id(), bin.panel->kind().firstSwatchId + i);
        EXPECT_EQ(bin.panel->swatchAt(i)->style(), binned[static_cast<size_t>(i)]);
        EXPECT_FALSE(bin.panel->swatchAt(i)->isHidden());
    }
    // Four shown and two spare controls cover six of the seven swatches, so exactly one new
    // control is made.
    EXPECT_EQ(reused, 6);
}

TEST(SwatchBins, TheMenusAndTheObjectStyleNamesItem) {
    BinDesk objects("bin-objects", VellSwatchBinUIState::kObjectStyles);
    // The pointer is taken once and read again after the command, so the item's text must change
    // in the same menu.
    ovMenu* menu = objects.panel->commandMenu();
    ASSERT_EQ(menu->itemCount(), 11);
    EXPECT_STREQ(menu->itemText(9), "Show Names and Notes");
    objects.menu(10310);
    EXPECT_TRUE(objects.panel->namesShown());
    EXPECT_STREQ(menu->itemText(9), "Hide Names and Notes");
    VellSwatchBinUIState state(VellSwatchBinUIState::kObjectStyles);
    objects.panel->captureUIState(state);
    EXPECT_TRUE(state.showNamesAndNotes);
    BinDesk lights("bin-lights", VellSwatchBinUIState::kLights);
    ASSERT_EQ(lights.panel->commandMenu()->itemCount(), 6);
    EXPECT_STREQ(lights.panel->commandMenu()->itemText(0), "Apply Swatch to Light");
    EXPECT_STREQ(lights.panel->className(), "VellLightStylePanel");
}

} // namespace

namespace {

TEST(SwatchBins, ApplyingALightingStyleIsOneUndoStepThatGivesTheLightsBack) {
    BinDesk bin("bin-apply-style", VellSwatchBinUIState::kLightingStyles);
    SceneX* scene = bin.desk.scene();
    // The scene needs lights before the undo capacity is set and the swatch is made, as the style
    // is taken from them.
    createDefaultLights(scene, false);
    bin.desk.manager->setUndoCapacity(10);
    auto* light = dynamic_cast<LightX*>(scene->lightAt(1));
    ASSERT_NE(light, nullptr);
    // A copy of the rotation, not a reference, so that turning the light below doesn't change the
    // value to compare with.
    const Vector3 saved = light->transform().rotate();
    // Makes a swatch from the scene's present lights. No selectionChanged is needed here: the
    // panel shows its own new swatch at once.
    bin.menu(10311);
    ASSERT_EQ(bin.panel->swatchCount(), 1);
    light->transform().setRotate(Vector3(10, 20, 0));
    bin.click(0);
    int before = 0, after = 0;
    undoPositionAndCount(scene, &before, nullptr);
    bin.menu(10312);
    undoPositionAndCount(scene, &after, nullptr);
    EXPECT_EQ(after, before + 1);
    // The light is looked up again after the apply and after the undo, so the test doesn't depend
    // on the same object staying in the scene.
    light = dynamic_cast<LightX*>(scene->lightAt(1));
    EXPECT_NEAR(light->transform().rotate().y, saved.y, 1e-9);
    bin.desk.manager->undo();
    light = dynamic_cast<LightX*>(scene->lightAt(1));
    // Undo must bring back the 20 degrees set by hand just before the apply, not the rotation
    // stored in the swatch.
    EXPECT_NEAR(light->transform().rotate().y, 20.0, 1e-9);
}

} // namespace

namespace {

TEST(SwatchBins, ApplySwatchToLightWithoutTheLightEditorLeavesNoUndoStep) {
    BinDesk bin("bin-apply-light", VellSwatchBinUIState::kLights);
    SceneX* scene = bin.desk.scene();
    createDefaultLights(scene, false);
    bin.desk.manager->setUndoCapacity(10);
    VellLightManager& lights = bin.desk.libraries->lights();
    // The swatch goes in through the light library itself, so the panel learns of it from the
    // selectionChanged that follows.
    ASSERT_NE(lights.addLightSwatch(dynamic_cast<LightX*>(scene->lightAt(1)), VellStyle::kAutomaticBin,
                                    VellStyle::kAutomaticBin),
              nullptr);
    bin.panel->selectionChanged(0);
    ASSERT_EQ(bin.panel->swatchCount(), 1);
    bin.click(0);
    int before = 0, after = 0;
    undoPositionAndCount(scene, &before, nullptr);
    bin.menu(1);
    undoPositionAndCount(scene, &after, nullptr);
    EXPECT_EQ(after, before);
    // Besides leaving no undo step, the command must not send the message of kind 9 at level 0, as
    // nothing was applied.
    EXPECT_EQ(std::find(bin.told.begin(), bin.told.end(), 90), bin.told.end());
}

} // namespace

namespace {

// Every part of a style: front and back faces, bevels and sides.
constexpr int kEveryStylePart = 15;

TEST(SwatchBins, AnObjectStyleUsingAnEditedMaterialIsWrittenAgain) {
    BinDesk bin("bin-object-material", VellSwatchBinUIState::kObjectStyles);
    SceneX* scene = bin.desk.scene();
    auto* red = new MaterialX(scene, "Red");
    auto* blue = new MaterialX(scene, "Blue");
    VellObjectStyleManager& styles = bin.desk.libraries->objectStyles();
    for (const char* name : {"Uses Red", "Uses Blue"}) {
        auto* member = new ObjectXStyle(scene, name, kEveryStylePart);
        // The sixth letter of the name tells the two apart: "Uses Red" has R there and gets Red,
        // "Uses Blue" has B and gets Blue.
        member->assignMaterialByName(0, name[5] == 'R' ? "Red" : "Blue", true);
        VellStyle* style = styles.adopt(new VellObjectStyle(styles.libraryScene(), member, kCopyReuse, true));
        // The styles join the list but are not stored, so neither has a file yet. Any .ovs file
        // found later was written by one of the refresh calls.
        ASSERT_TRUE(styles.list().add(style, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin));
    }
    auto* panel = dynamic_cast<VellObjectStylePanel*>(bin.panel.get());
    ASSERT_NE(panel, nullptr);
    panel->selectionChanged(0);
    ASSERT_EQ(panel->swatchCount(), 2);
    const std::string folder = bin.home.kindFolder("Object Style Swatches");
    // Only the style that uses Red may be written; the missing file of the other shows that the
    // panel goes by material and doesn't rewrite the whole bin.
    panel->refreshSwatchesUsingMaterial(red);
    EXPECT_TRUE(fs::exists(folder + "/Uses Red.ovs"));
    EXPECT_FALSE(fs::exists(folder + "/Uses Blue.ovs"));
    // The second way in starts from the scene's own object style, found by name, and must lead to
    // the swatch that belongs to it.
    panel->refreshSwatchOfStyleMember(scene->findObjectStyle("Uses Blue"));
    EXPECT_TRUE(fs::exists(folder + "/Uses Blue.ovs"));
    (void)blue;
}

} // namespace
