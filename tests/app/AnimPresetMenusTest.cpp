// The Animation Controls panel's preset menus in the program: a pose preset saved under a typed name, the replace
// question with "No" keeping the file, the menu's ids, applying onto the selected pose and deleting to the trash.
#include "tests/animation/PresetTestSupport.h"
#include "tests/app/AnimControlPanelFixture.h"

#include "toolkit/ovMenu.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace animcontrols {
namespace {

constexpr char kPoses[] = "Pose Presets";
// The leading carriage return is part of the dialog's text. The alert is compared with this string
// character for character, so it must stay.
constexpr char kReplace[] = "\rA preset with this name already exists. Replace?";

// Types into the name dialog (its field is item 1003) and answers alerts with the queued keys, Return when none.
// A name of texts is put into the field whole (for the characters no key stroke here makes) and confirmed.
struct TypedAnswers {
    // One entry answers one name dialog. An entry is a list of key codes and must include the
    // Return that confirms it, while an entry of texts gets its Return from the responder.
    std::deque<std::vector<int>> names;
    std::deque<std::string> texts;
    std::deque<int> keys;
    // Holds the text of alerts only, in the order they appeared. Name dialogs leave no entry, so
    // an empty list means that no question or message came up.
    std::vector<std::string> shown;
    // The responder captures this object's address, so the object must stay in place while dialogs
    // can open. Queued texts are used before queued names.
    TypedAnswers() {
        kinemora::win::setDialogResponder([this](HWND dialog) {
            if (GetDlgItem(dialog, 1003) != nullptr && !texts.empty()) {
                SetDlgItemTextA(dialog, 1003, texts.front().c_str());
                texts.pop_front();
                kinemora::win::injectKeyStroke(VK_RETURN);
                return;
            }
            if (GetDlgItem(dialog, 1003) != nullptr) {
                // With no name left the dialog gets Escape, so one that opens unexpectedly is
                // cancelled and does not wait for input.
                std::vector<int> typed = names.empty() ? std::vector<int>{VK_ESCAPE} : names.front();
                if (!names.empty()) names.pop_front();
                for (int key : typed) kinemora::win::injectKeyStroke(key);
                return;
            }
            char text[512] = {};
            // Reads the alert's text from item 11 and falls back to item -1 when that yields
            // nothing. Text beyond the buffer is cut off.
            if (GetDlgItemTextA(dialog, 11, text, sizeof text) == 0) GetDlgItemTextA(dialog, -1, text, sizeof text);
            shown.push_back(text);
            const int key = keys.empty() ? VK_RETURN : keys.front();
            if (!keys.empty()) keys.pop_front();
            kinemora::win::injectKeyStroke(key);
        });
    }
    // Takes the responder away before the captured object is gone. The responder is shared, so
    // each test block ends one TypedAnswers before it starts the next; overlapping ones would
    // clear each other's.
    ~TypedAnswers() { kinemora::win::setDialogResponder(nullptr); }
};

class AnimPresetMenusTest : public AnimControlPanelTest {
protected:
    void SetUp() override {
        AnimControlPanelTest::SetUp();
        pick(title->segment(0));
    }
    // A null menu gives an empty list, so a submenu that is not found fails the comparison and
    // does not crash the test.
    std::vector<int> ids(ovMenu* menu) {
        std::vector<int> out;
        for (int i = 0; menu != nullptr && i < menu->itemCount(); ++i) out.push_back(menu->itemNumber(i));
        return out;
    }
    // Items numbered below kApplyBase, such as saving, are left out, so just the names of the
    // presets remain. Unlike ids, this needs a menu that is not null.
    std::vector<std::string> presetItems(ovMenu* menu) {
        std::vector<std::string> out;
        for (int i = 0; i < menu->itemCount(); ++i)
            if (menu->itemNumber(i) >= SegmentPresetMenus::kApplyBase) out.push_back(menu->itemText(i));
        return out;
    }
    PresetHome home;
};

TEST_F(AnimPresetMenusTest, APosePresetIsSavedUnderTheTypedNameAndNoKeepsAnExistingFile) {
    ovMenu* menu = panel->presetMenu(SegmentPresetMenus::kPosePresets);
    ASSERT_NE(menu, nullptr);
    // The folder follows the home of this test.
    panel->rebuildPresetMenus();
    EXPECT_TRUE(presetItems(menu).empty());
    // Only the position matters here; the redo count is fetched because the call fills both.
    // Saving a preset must leave this position unchanged.
    const int undoBefore = [&] {
        int position = 0, redo = 0;
        undoPositionAndCount(scene.get(), &position, &redo);
        return position;
    }();
    {
        TypedAnswers answers;
        // Letter keys without Shift type small letters, so these keys give lift, calm and wave.
        // The names are not in alphabetical order, which lets the check of the menu show that it
        // sorts them.
        answers.names = {
            {'L', 'I', 'F', 'T', VK_RETURN}, {'C', 'A', 'L', 'M', VK_RETURN}, {'W', 'A', 'V', 'E', VK_RETURN}};
        for (int k = 0; k < 3; ++k) command(SegmentPresetMenus::kPosePresets, SegmentPresetMenus::kSave);
        EXPECT_TRUE(answers.shown.empty());
    }
    for (const char* name : {"lift", "calm", "wave"}) EXPECT_TRUE(std::filesystem::exists(home.preset(kPoses, name)));
    EXPECT_EQ(presetItems(menu), (std::vector<std::string>{"calm", "lift", "wave"}));
    // The submenu is found by its text, so its place in the menu may change. Its three ids run on
    // from 17000, one for each preset.
    ovMenu* deletes = menu->submenuAt(menu->indexOfText("Delete Preset"));
    EXPECT_EQ(ids(deletes), (std::vector<int>{17000, 17001, 17002}));
    int position = 0, redo = 0;
    undoPositionAndCount(scene.get(), &position, &redo);
    EXPECT_EQ(position, undoBefore);
    // The same name again asks, and "No" keeps the file.
    PresetHome::write(home.preset(kPoses, "lift"), "kept");
    {
        TypedAnswers answers;
        answers.names = {{'L', 'I', 'F', 'T', VK_RETURN}};
        // Escape is the "No" to the replace question; without a queued key the Return given by
        // default would agree to it.
        answers.keys = {VK_ESCAPE};
        command(SegmentPresetMenus::kPosePresets, SegmentPresetMenus::kSave);
        EXPECT_EQ(answers.shown, std::vector<std::string>{kReplace});
    }
    // The marker text is unlike anything a save would write, so an overwritten file would be
    // noticed.
    EXPECT_EQ(PresetHome::read(home.preset(kPoses, "lift")), "kept");
}

TEST_F(AnimPresetMenusTest, ApplyingRecordsOneStepAndDeletingMovesTheFileToTheTrash) {
    {
        TypedAnswers answers;
        answers.names = {{'L', 'I', 'F', 'T', VK_RETURN}};
        command(SegmentPresetMenus::kPosePresets, SegmentPresetMenus::kSave);
    }
    int before = 0, redo = 0;
    undoPositionAndCount(scene.get(), &before, &redo);
    {
        TypedAnswers answers;
        command(SegmentPresetMenus::kPosePresets, SegmentPresetMenus::kApplyBase);
        // The message part runs only when the check fails. That matters because front() on an
        // empty list is undefined.
        EXPECT_TRUE(answers.shown.empty()) << answers.shown.front();
    }
    int after = 0;
    undoPositionAndCount(scene.get(), &after, &redo);
    EXPECT_EQ(after, before + 1);
    {
        TypedAnswers answers; // Return: "Yes" to the delete question
        // The base id itself means the first preset, and here lift is the only one. Exactly one
        // question is expected before the file goes.
        command(SegmentPresetMenus::kPosePresets, SegmentPresetMenus::kDeleteBase);
        EXPECT_EQ(answers.shown.size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(home.preset(kPoses, "lift")));
    EXPECT_TRUE(presetItems(panel->presetMenu(SegmentPresetMenus::kPosePresets)).empty());
}

TEST_F(AnimPresetMenusTest, HostileAndTakenNamesAreAnsweredByTheTrackManagerAndTheFolderStaysAsItWas) {
    {
        TypedAnswers answers;
        answers.texts = {"lift", "calm"};
        command(SegmentPresetMenus::kPosePresets, SegmentPresetMenus::kSave);
        command(SegmentPresetMenus::kPosePresets, SegmentPresetMenus::kSave);
    }
    // Taken once, after both presets exist. The cases share this snapshot, so none of them may
    // leave a change behind.
    const std::string listing = home.listing();
    const int renameCalm = SegmentPresetMenus::kRenameBase; // "calm" is listed first
    struct Case {
        const char* what;
        int item;
        const char* typed;
        const char* said; // the start of the one message shown
    } cases[] = {
        {"a save up out of the folder", SegmentPresetMenus::kSave, "../escaped", "\rThe name '"},
        {"a save into a folder", SegmentPresetMenus::kSave, "a/b", "\rThe name '"},
        {"a rename up out of the folder", renameCalm, "../../x", "\rThe name '"},
        {"a rename onto a taken name, answered No", renameCalm, "lift", kReplace},
    };
    for (const Case& c : cases) {
        TypedAnswers answers;
        // One text for one name dialog. Should the dialog open again after the message, no text or
        // name is left and it gets Escape, so the command ends.
        answers.texts = {c.typed};
        answers.keys = {VK_ESCAPE};
        command(SegmentPresetMenus::kPosePresets, c.item);
        // Fatal, because the next line reads the first entry.
        ASSERT_EQ(answers.shown.size(), 1u) << c.what;
        // A search from the end limited to position 0 finds the text only at the very start, so
        // this tests a prefix. The rest of the message may then vary with the name.
        EXPECT_EQ(answers.shown[0].rfind(c.said, 0), 0u) << c.what << ": " << answers.shown[0];
        EXPECT_EQ(home.listing(), listing) << c.what;
    }
    EXPECT_EQ(presetItems(panel->presetMenu(SegmentPresetMenus::kPosePresets)),
              (std::vector<std::string>{"calm", "lift"}));
    // A free name renames the file, and the menu follows.
    {
        TypedAnswers answers;
        answers.texts = {"still"};
        // The listing is unchanged, so the base id still means calm. After the rename the menu is
        // sorted anew and lift comes first.
        command(SegmentPresetMenus::kPosePresets, renameCalm);
        EXPECT_TRUE(answers.shown.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(home.preset(kPoses, "calm")));
    EXPECT_TRUE(std::filesystem::exists(home.preset(kPoses, "still")));
    EXPECT_EQ(presetItems(panel->presetMenu(SegmentPresetMenus::kPosePresets)),
              (std::vector<std::string>{"lift", "still"}));
}

} // namespace
} // namespace animcontrols
