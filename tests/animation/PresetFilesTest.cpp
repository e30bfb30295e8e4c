// Preset names and files: hostile names never leave the preset folder, deletes go to the trash without following
// links, renames ask before replacing, failed saves keep the old file, listings skip hidden entries.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "tests/animation/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Exercises saving, deleting, renaming, loading and listing of presets against real files in a
// temporary home. Every test starts with one track of three segments and a saved preset "Kept". A
// test then calls the manager and checks the return code, the files on disk and, where it matters,
// the text of the dialogs. A DialogAnswers object has to exist before a call that brings up a
// dialog, since it supplies the answer.
constexpr char kCategory[] = "Object Tracks";
constexpr int kTrack = 1;

// Member order matters: home comes first, so the environment is redirected before the scene and
// manager are built and is put back after they are gone. The track's initializer uses s and must
// follow it.
struct PresetFiles : ::testing::Test {
    PresetHome home;
    PresetScene s;
    AnimTrack* track = s.track("Title", s.object("T"), {{0, 9}, {10, 19}, {20, 29}});

    void SetUp() override {
        // Selects the track with its first pose before the first save.
        s.select(track, {0});
        // A neighbour of the preset tree, and a preset beside which the hostile names would land.
        PresetHome::write(home.path() + "/Documents/Orvalis/Kinemora 5/neighbour", "mine");
        PresetHome::write(home.path() + "/Documents/x", "outside");
        save("Kept");
    }
    // The answers live for this one call, and their destructor removes the dialog responder.
    // Calling this while a test holds its own DialogAnswers would therefore leave that one without
    // effect.
    int save(const char* name) {
        DialogAnswers answers({kTrack});
        return s.manager.saveTrackPreset(name, kCategory);
    }
    std::string presetPath(const std::string& name) const { return home.preset(kCategory, name); }
    // The default trash folder of a Linux desktop below HOME; it applies as long as XDG_DATA_HOME
    // does not point elsewhere.
    std::string trashed(const std::string& name) const { return home.path() + "/.local/share/Trash/files/" + name; }
};

TEST_F(PresetFiles, HostileNamesAreRefusedAndTouchNothing) {
    const std::string hostile[] = {"../x",
                                   "a/b",
                                   "",
                                   ".",
                                   "..",
                                   ".hidden",
                                   "a\\b",
                                   "a\nb",
                                   "tab\there",
                                   std::string(300, 'n'),
                                   "../../../../neighbour"};
    for (const std::string& name : hostile) {
        // Holds the paths and file contents below the home, so a file created, removed or altered
        // anywhere in it by the six calls shows up in the comparison.
        const std::string before = home.listing();
        DialogAnswers answers({1, 1, 1});
        EXPECT_EQ(s.manager.saveTrackPreset(name.c_str(), kCategory), -1) << name;
        EXPECT_EQ(s.manager.savePosePreset(track, name.c_str()), -1) << name;
        EXPECT_EQ(s.manager.deletePreset(kCategory, name.c_str(), false, nullptr), -1) << name;
        // The bad name is tried as the target here and as the source in the next call.
        EXPECT_EQ(s.manager.renamePreset(kCategory, "Kept", name.c_str(), nullptr), -1) << name;
        EXPECT_EQ(s.manager.renamePreset(kCategory, name.c_str(), "Other", nullptr), -1) << name;
        EXPECT_EQ(s.manager.loadTrackPreset(name.c_str(), kCategory, nullptr), -1) << name;
        EXPECT_EQ(home.listing(), before) << name;
        ASSERT_FALSE(answers.shown().empty()) << name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(answers.shown()[0].rfind("\rThe name '", 0), 0u) << answers.shown()[0];
    }
    // Full paths must lie in the preset tree.
    const std::string before = home.listing();
    DialogAnswers answers;
    // Two of these climb out of the tree and resolve to the neighbour file that SetUp wrote, so
    // they are refused although the file exists. The category folder and the root are refused too,
    // as they are not presets themselves.
    for (const std::string& path :
         {home.path() + "/Documents/x", home.root() + "/../neighbour", home.root() + "/" + kCategory, home.root(),
          home.root() + "/" + kCategory + "/../../neighbour", std::string("relative")}) {
        EXPECT_EQ(s.manager.deletePreset(nullptr, nullptr, false, path.c_str()), -1) << path;
        EXPECT_EQ(s.manager.loadTrackPreset(nullptr, nullptr, path.c_str()), -1) << path;
    }
    EXPECT_EQ(home.listing(), before);
}

// The longest name leaves room for the temporary file a save writes beside the preset.
TEST_F(PresetFiles, TheLongestNameIsKeptWholeAndALongerOneRefused) {
    // Linux file systems commonly allow 255 bytes in a name, so 223 leaves 32 for what the
    // temporary name adds.
    const std::string longest(223, 'L');
    EXPECT_EQ(save(longest.c_str()), 0);
    EXPECT_TRUE(fs::exists(presetPath(longest)));
    // 224 bytes would still fit as a file name, so the refusal comes from the preset's own limit.
    EXPECT_EQ(save((longest + "L").c_str()), -1);
    EXPECT_FALSE(fs::exists(presetPath(longest + "L")));
}

// A save that cannot write keeps the old file whole and says so.
TEST_F(PresetFiles, AFailedSaveKeepsTheOldPresetWhole) {
    const std::string old = PresetHome::read(presetPath("Kept"));
    ASSERT_FALSE(old.empty());
    // Makes the track differ from what was saved, so an unchanged file cannot be mistaken for an
    // identical rewrite.
    track->segment(1)->setDescription("changed");
    // Files may grow no further than a few bytes: every write of the new file fails, also for the superuser.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // fails with an error the save can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    // Lowers the soft limit alone. The hard limit stays, so the old value can be restored without
    // privileges.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    DialogAnswers answers({kTrack});
    const int result = s.manager.saveTrackPreset("Kept", kCategory);
    // The limit holds for the whole process, so it is lifted before anything else is written, and
    // before the signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(answers.said("\rThe preset 'Kept' could not be saved.\r\rIts folder may be missing or may not be "
                             "written."));
    EXPECT_EQ(PresetHome::read(presetPath("Kept")), old);
    // Nothing half-written is left beside it.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(home.root() + "/" + kCategory)) entries += entry.exists();
    EXPECT_EQ(entries, 1);
}

TEST_F(PresetFiles, ASaveIntoAFolderThatCannotBeWrittenSaysSo) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    const std::string old = PresetHome::read(presetPath("Kept"));
    // The folder can still be read and entered but takes no new entries; the preset file keeps its
    // own permissions.
    fs::permissions(home.root() + "/" + kCategory, fs::perms::owner_read | fs::perms::owner_exec);
    DialogAnswers answers({kTrack});
    EXPECT_EQ(s.manager.saveTrackPreset("Kept", kCategory), -1);
    // Restored before the checks, so that the folder's entries can be removed again when the home
    // is cleared.
    fs::permissions(home.root() + "/" + kCategory, fs::perms::owner_all);
    EXPECT_EQ(PresetHome::read(presetPath("Kept")), old);
}

TEST_F(PresetFiles, DeletingMovesThePresetOrItsFolderToTheTrash) {
    PresetHome::write(presetPath("Group/One"), "1");
    PresetHome::write(presetPath("Group/Two"), "2");
    {
        DialogAnswers answers({2});
        // Answering "No" also returns 0, so the file's presence is what tells a declined delete
        // from a completed one.
        EXPECT_EQ(s.manager.deletePreset(kCategory, "Kept", true, nullptr), 0);
        EXPECT_EQ(answers.shown(), std::vector<std::string>{"\rAre you sure you want to delete the preset 'Kept'?"
                                                            "\r\rIt will be moved to the trash."});
        EXPECT_TRUE(fs::exists(presetPath("Kept"))); // "No" keeps it
    }
    // Created after the block above has closed, because the destructor of the earlier object
    // clears the responder.
    DialogAnswers answers({1});
    EXPECT_EQ(s.manager.deletePreset(kCategory, "Kept", true, nullptr), 0);
    EXPECT_FALSE(fs::exists(presetPath("Kept")));
    EXPECT_TRUE(fs::exists(trashed("Kept")));
    EXPECT_EQ(s.manager.deletePreset(kCategory, "Group", false, nullptr), 0);
    EXPECT_FALSE(fs::exists(presetPath("Group")));
    // The folder moves as a whole, with its files still inside.
    EXPECT_EQ(PresetHome::read(trashed("Group") + "/Two"), "2");
}

TEST_F(PresetFiles, DeletingALinkNeverReachesWhatItPointsTo) {
    const std::string outside = home.path() + "/Documents/precious";
    PresetHome::write(outside + "/file", "keep me");
    fs::create_directory_symlink(outside, presetPath("Linked"));
    fs::create_symlink(outside + "/file", presetPath("LinkedFile"));
    // Passes false for the question, and no dialog answers are set up.
    EXPECT_EQ(s.manager.deletePreset(kCategory, "Linked", false, nullptr), 0);
    EXPECT_EQ(s.manager.deletePreset(kCategory, "LinkedFile", false, nullptr), 0);
    // Looks at the link itself. A plain exists follows it and would also report false for a link
    // left behind with its target gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(presetPath("Linked"))));
    EXPECT_EQ(PresetHome::read(outside + "/file"), "keep me");
    // A path through the linked folder is not inside the preset tree.
    fs::create_directory_symlink(outside, presetPath("Again"));
    DialogAnswers answers;
    // The path begins with the preset folder as text but leads outside through the link, so
    // comparing prefixes would not be enough to refuse it.
    EXPECT_EQ(s.manager.deletePreset(nullptr, nullptr, false, (presetPath("Again") + "/file").c_str()), -1);
    EXPECT_EQ(PresetHome::read(outside + "/file"), "keep me");
}

// Renaming onto an existing preset name asks once whether to replace it (the panels ask nothing more); "Yes"
// moves the old one to the trash, "No" keeps both; a folder is never replaced.
TEST_F(PresetFiles, RenamingOntoAnExistingPresetAsksOnceAndNeverReplacesAFolder) {
    ASSERT_EQ(save("Other"), 0);
    const std::string kept = PresetHome::read(presetPath("Kept"));
    // Different contents let the later checks tell which of the two files ended up under the name.
    PresetHome::write(presetPath("Other"), "other preset");
    EXPECT_EQ(s.manager.renamePreset(kCategory, "Kept", "Kept", nullptr), 0);
    {
        // No answers are queued, so the question gets Enter, which means "Yes".
        DialogAnswers answers;
        EXPECT_EQ(s.manager.renamePreset(kCategory, "Kept", "Other", nullptr), 0);
        EXPECT_EQ(answers.shown(), std::vector<std::string>{"\rA preset with this name already exists. Replace?"});
        EXPECT_EQ(PresetHome::read(presetPath("Other")), kept);
        EXPECT_FALSE(fs::exists(presetPath("Kept")));
        EXPECT_EQ(PresetHome::read(trashed("Other")), "other preset");
    }
    PresetHome::write(presetPath("Taken"), "taken");
    {
        DialogAnswers answers({2});
        // Answer 2 is Escape. Unlike a declined delete, a declined rename returns -1.
        EXPECT_EQ(s.manager.renamePreset(nullptr, "Other", "Taken", presetPath("Other").c_str()), -1);
        EXPECT_EQ(answers.shown().size(), 1u);
    }
    EXPECT_EQ(PresetHome::read(presetPath("Taken")), "taken");
    EXPECT_EQ(PresetHome::read(presetPath("Other")), kept);
    PresetHome::write(presetPath("Folder/inside"), "x");
    // Enter is queued, so even a "Yes" would not let the folder be replaced.
    DialogAnswers answers({1});
    EXPECT_EQ(s.manager.renamePreset(kCategory, "Other", "Folder", nullptr), -1);
    EXPECT_EQ(PresetHome::read(presetPath("Folder/inside")), "x");
    EXPECT_TRUE(fs::exists(presetPath("Other")));
    // With a full path the file keeps its folder and takes the new name there.
    EXPECT_EQ(s.manager.renamePreset(nullptr, "inside", "renamed", presetPath("Folder/inside").c_str()), 0);
    EXPECT_EQ(PresetHome::read(presetPath("Folder/renamed")), "x");
    EXPECT_EQ(s.manager.renamePreset(kCategory, "Missing", "Else", nullptr), -1);
}

TEST_F(PresetFiles, ListingSkipsHiddenEntriesAndDescendsIntoFolders) {
    PresetHome::write(presetPath(".hidden"), "h");
    // Left out of the expected list just like the names that begin with a dot.
    PresetHome::write(presetPath("(Factory)"), "f");
    PresetHome::write(presetPath("Sub/Inner"), "i");
    PresetHome::write(presetPath("Sub/.dot"), "d");
    // Points back to an ancestor of its own folder: following it would list "Kept" again and could
    // go round without end.
    fs::create_directory_symlink(home.root(), presetPath("Loop"));
    // The old entries must be gone afterwards, which shows that the lists are replaced and not
    // appended to.
    std::vector<std::string> names = {"stale"}, paths = {"stale"};
    ASSERT_EQ(s.manager.listPresets(kCategory, &names, &paths), 0);
    // Names are bare, without "Sub/", and match the paths index by index; the category's own file
    // comes before those of its subfolder.
    EXPECT_EQ(names, (std::vector<std::string>{"Kept", "Inner"}));
    EXPECT_EQ(paths, (std::vector<std::string>{presetPath("Kept"), presetPath("Sub/Inner")}));
    // A category not seen before is made, empty.
    ASSERT_EQ(s.manager.listPresets("Camera Tracks", &names, &paths), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(fs::is_directory(home.root() + "/Camera Tracks"));
}

} // namespace
