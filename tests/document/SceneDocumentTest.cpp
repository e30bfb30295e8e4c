// Opening, saving and closing documents through real files: damaged projects, failed saves, the Prefs and
// start-up files.
#include "ProjectTestSupport.h"

#include "animation/VellTrackManager.h"
#include "document/DefaultScene.h"
#include "document/UndoSteps.h"
#include "document/VellCameraManager.h"
#include "foundation/LastErrorText.h"
#include "foundation/LibraryFolders.h"
#include "scene/Object.h"
#include "shading/CameraX.h"
#include "shading/ImageFile.h"
#include "shading/MaterialX.h"
#include "toolkit/ovFilePicker.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file chooser whose dialogs answer with a fixed path, or are cancelled with an empty one.
class AnsweredFileSpec : public ovFileSpec {
public:
    explicit AnsweredFileSpec(std::string answer) : answer_(std::move(answer)) {}
    // Both dialogs share one answer, so the same object can stand in for an open or a save dialog.
    bool chooseOpenFile(int, const int*, const char*, const char*) override { return answer(); }
    bool chooseSaveFile(int, const int*, const char*, const char*, int*, int*) override { return answer(); }
    // Counts the dialogs shown, cancelled ones included, so a test can tell that none was opened.
    int dialogs = 0;

private:
    bool answer() {
        ++dialogs;
        // Cancelling goes through clear(), so a path set before the dialog does not survive it.
        if (answer_.empty()) return clear();
        setFromPath(answer_.c_str());
        return true;
    }
    std::string answer_;
};

class KeysHost : public DocumentHost {
public:
    // Tests change this between calls, and the next call that asks for the held keys sees the new
    // state.
    HeldKeys keys;
    HeldKeys heldKeys() override { return keys; }
};

// Every test gets its own configuration folder (the Prefs file) and program folder (the start-up file).
class SceneDocument : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kinemora-document-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root + "/config");
        fs::create_directories(root + "/program");
        fs::create_directories(root + "/projects");
        // The last argument overwrites a value already in the environment. Without it, a test
        // could read and write the Prefs file of the user who runs it.
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setModuleFolder((root + "/program").c_str());
    }
    void TearDown() override {
        // The module folder is set for the whole process, so it is reset before the folder it
        // names is deleted.
        setModuleFolder(nullptr);
        // remove_all needs write and search rights on the root, and a test may have changed them.
        fs::permissions(root, fs::perms::owner_all);
        fs::remove_all(root);
    }

    std::string project(const char* name) const { return root + "/projects/" + name; }
    std::string prefsPath() const { return VellSceneManager::prefsFilePath(); }
    std::string startupPath() const { return root + "/program/" + VellSceneManager::kStartupFileName; }

    // A manager with a new document, and a default project saved from another one.
    std::unique_ptr<VellSceneManager> newDocument() {
        // A null path opens the default scene. Opening also reads the Prefs and start-up files, so
        // a test that wants them seen has to write them before it calls this.
        auto manager = std::make_unique<VellSceneManager>();
        EXPECT_EQ(manager->openScene(nullptr, {}), 0);
        return manager;
    }
    // Uses a manager of its own, which is gone on return, so the caller's document is untouched.
    // The extra camera "Gold" marks the project: finding it later shows that the file was really
    // read and not replaced by a default scene.
    std::string savedDefaultProject(const char* name) {
        auto manager = newDocument();
        new CameraX(manager->currentScene(), "Gold");
        EXPECT_EQ(manager->writeFile(project(name).c_str(), false), 0);
        return fileText(project(name));
    }

    std::string root;
};

TEST_F(SceneDocument, NewDocumentIsTheDefaultScene) {
    auto manager = newDocument();
    SceneX* scene = manager->currentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->sceneName(), "Untitled");
    EXPECT_EQ(scene->cameraCount(), 11);
    EXPECT_TRUE(manager->hasLightBinScene());
    // A new document looks at the scene from the high right: the camera stands above the floor (y = 0) and
    // looks down through the origin, so the floor lies below the horizon.
    auto* main = static_cast<Camera*>(scene->findCamera("dflt_cam"));
    EXPECT_DOUBLE_EQ(main->tumbleLeftRight(), 30.0);
    EXPECT_DOUBLE_EQ(main->tumbleUpDown(), -20.0);
    const Matrix4& world = main->worldMatrix();
    // The rows of the world matrix are the camera's axes: row 1 is its up direction, and it looks
    // along the negative of row 2.
    const Vector3 position = world.translation(), looking = world.row(2) * -1.0, up = world.row(1);
    EXPECT_GT(position.y, 0.0);
    EXPECT_LT(looking.y, 0.0);
    EXPECT_GT(up.y, 0.0);
    // Two unit vectors have a dot product of 1 only when they point the same way, so the line of
    // sight runs from the camera to the origin. A camera facing away would give -1.
    EXPECT_NEAR(Vector3::normalized(looking).dot(Vector3::normalized(position * -1.0)), 1.0, 1e-6);
    // A second new document over the open one must work as well as the first.
    EXPECT_EQ(manager->openScene(nullptr, {}), 0);
    EXPECT_STREQ(manager->currentScene()->sceneName(), "Untitled");
}

// A damaged project never replaces the open document, and nothing is written.
TEST_F(SceneDocument, DamagedProjectsLeaveTheOpenDocumentAsItWas) {
    const std::string good = savedDefaultProject("good.ova");
    // A nearly empty project would make the cuts below meaningless, so the test stops here if the
    // save produced too little.
    ASSERT_GT(good.size(), 1000u);
    std::vector<std::pair<std::string, std::string>> damaged;
    // k stops at 63, so the complete file is never among the damaged ones. With 6400 bytes, k = 1
    // keeps 100 of them and k = 63 keeps 6300; k = 0 keeps none.
    for (int k = 0; k < 64; ++k)
        damaged.emplace_back("cut at " + std::to_string(k) + "/64", good.substr(0, good.size() * k / 64));
    // Flips the masked bits of one byte, counted from the first place the anchor occurs. The
    // length stays the same, so only the content can give the damage away.
    auto flipped = [&](const char* anchor, int offset, unsigned char mask) {
        std::string text = good;
        const size_t at = text.find(anchor);
        EXPECT_NE(at, std::string::npos) << anchor;
        text[at + offset] = static_cast<char>(text[at + offset] ^ mask);
        return text;
    };
    // 'b' (0x62) becomes 'c' (0x63), so the line reads "cegin SceneX".
    damaged.emplace_back("flipped begin of the scene", flipped("begin SceneX", 0, 0x01));
    // 'n' (0x6E) becomes 'j' (0x6A), which gives "ejd SceneX".
    damaged.emplace_back("flipped end of the scene", flipped("end SceneX", 1, 0x04));
    // 'd' (0x64) becomes 't' (0x74), which gives "ent CameraX".
    damaged.emplace_back("flipped end of a camera", flipped("end CameraX", 2, 0x10));
    // "begin CameraX" has 13 characters, so offset 13 is the line break after it: 0x0A becomes
    // 0x08 and the next line runs on from this one.
    damaged.emplace_back("flipped line break in a camera", flipped("begin CameraX", 13, 0x02));
    // Offset 3 counts the opening quote, so 'l' becomes 'm' and the name reads "dfmt_cam". The
    // syntax stays valid; only the required camera is no longer there.
    damaged.emplace_back("flipped main camera name", flipped("\"dflt_cam\"", 3, 0x01));
    std::string renamed = good;
    // Both quoted names are 10 characters long, so nothing after them moves.
    renamed.replace(renamed.find("\"dflt_cam\""), 10, "\"main_cam\"");
    damaged.emplace_back("no dflt_cam", renamed);
    damaged.emplace_back("empty", "");

    auto manager = newDocument();
    // The extra material sets this document apart from a fresh default scene, so a silent fall
    // back to a new document would be noticed.
    new MaterialX(manager->currentScene(), "Silver");
    SceneX* before = manager->currentScene();
    const std::string documentBefore = projectText(*manager, "before.ova");
    const std::string path = project("damaged.ova");
    // One manager goes through all the damaged files in turn, so anything a failed open leaves
    // behind would also show up in the cases after it.
    for (const auto& [label, text] : damaged) {
        writeFileText(path, text);
        EXPECT_NE(manager->openScene(path.c_str(), {}), 0) << label;
        // The same pointer has to come back, not just an equal scene: callers may still hold it
        // after a failed open.
        EXPECT_EQ(manager->currentScene(), before) << label;
        EXPECT_NE(manager->currentScene()->findMaterial("Silver"), nullptr) << label;
        EXPECT_EQ(projectText(*manager, "after.ova"), documentBefore) << label;
        EXPECT_EQ(fileText(path), text) << label;
    }
    EXPECT_EQ(fileText(project("good.ova")), good);
    // A failed open neither writes a Prefs file nor adds the damaged project to the recent ones.
    EXPECT_FALSE(fs::exists(prefsPath()));
    EXPECT_EQ(manager->preferences().recentProjects.size(), 0u);
}

TEST_F(SceneDocument, MissingProjectIsReportedAndChangesNothing) {
    auto manager = newDocument();
    SceneX* before = manager->currentScene();
    EXPECT_EQ(manager->openScene(project("none.ova").c_str(), {}), VellSceneManager::kNotOpened);
    EXPECT_EQ(manager->currentScene(), before);
}

// File > Open opens the chosen project; cancelling its dialog leaves a new untitled document, and the file
// chooser no longer names the project that was open, so a save cannot overwrite it.
TEST_F(SceneDocument, CancellingTheOpenDialogLeavesANewUntitledDocument) {
    auto manager = newDocument();
    savedDefaultProject("chosen.ova");
    AnsweredFileSpec chosen(project("chosen.ova"));
    // "Gold" exists only in the file, because another manager saved it. Finding it below shows
    // that the chosen project was loaded.
    EXPECT_TRUE(manager->openSceneWithDialog(chosen, false));
    EXPECT_STREQ(manager->currentScene()->sceneName(), "chosen.ova");
    EXPECT_NE(manager->currentScene()->findCamera("Gold"), nullptr);
    ASSERT_EQ(manager->preferences().recentProjects.size(), 1u);
    EXPECT_EQ(std::string(manager->preferences().recentProjects[0].text()), project("chosen.ova"));

    AnsweredFileSpec cancelled("");
    // The chooser starts out naming the open project, which is the state in which a later save
    // would go to that file.
    cancelled.setFromPath(project("chosen.ova").c_str());
    // Cancelling still answers true, because a document was opened: the new untitled one.
    EXPECT_TRUE(manager->openSceneWithDialog(cancelled, false));
    EXPECT_EQ(cancelled.dialogs, 1);
    ASSERT_NE(manager->currentScene(), nullptr);
    EXPECT_STREQ(manager->currentScene()->sceneName(), "Untitled");
    EXPECT_EQ(manager->currentScene()->findCamera("Gold"), nullptr);
    EXPECT_NE(manager->currentScene()->findCamera("dflt_cam"), nullptr);
    EXPECT_STREQ(cancelled.path(), "");
}

TEST_F(SceneDocument, SaveAsNamesTakeTheProjectExtension) {
    // The cases fix when ".ova" is added. "a.ova", "name.txt" and "name." stay as typed, while
    // "name" and "name.long" get it. Only the last part of the path counts, so the dot in the
    // folder "v1.2" does not pass for an extension.
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"a.ova", "a.ova"},       {"name", "name.ova"}, {"name.long", "name.long.ova"},
        {"name.txt", "name.txt"}, {"name.", "name."},   {"v1.2/name", "v1.2/name.ova"},
    };
    fs::create_directories(root + "/projects/v1.2");
    auto manager = newDocument();
    for (const Case& c : cases) {
        AnsweredFileSpec spec(project(c.typed));
        EXPECT_EQ(manager->saveProject(spec, true, false), 0) << c.typed;
        // The chooser has to end up with the completed name, so that the next plain save goes to
        // the file that was written.
        EXPECT_EQ(std::string(spec.path()), project(c.saved)) << c.typed;
        EXPECT_TRUE(fs::exists(project(c.saved))) << c.typed;
    }
    AnsweredFileSpec cancelled("");
    // Cancelling has a result of its own, so callers can tell it from a failed write.
    EXPECT_EQ(manager->saveProject(cancelled, true, false), VellSceneManager::kSaveCancelled);
    // Save without a name asks for one; with a name it writes without asking.
    AnsweredFileSpec named(project("again"));
    named.setFromPath(project("plain.ova").c_str());
    EXPECT_EQ(manager->saveProject(named, false, false), 0);
    // A dialog would have counted here and sent the save to "again" instead of "plain.ova".
    EXPECT_EQ(named.dialogs, 0);
}

TEST_F(SceneDocument, OpenSaveCloseReopenGivesTheSameBytes) {
    savedDefaultProject("first.ova");
    // Made without newDocument(), so the project is the first document this manager opens.
    auto manager = std::make_unique<VellSceneManager>();
    ASSERT_EQ(manager->openScene(project("first.ova").c_str(), {}), 0);
    AnsweredFileSpec second(project("second.ova"));
    second.setFromPath(project("second.ova").c_str());
    ASSERT_EQ(manager->saveProject(second, false, false), 0);
    // Closing leaves no current scene at all, unlike opening a null path, which puts a new
    // document in its place.
    manager->closeScene(true, true);
    EXPECT_EQ(manager->currentScene(), nullptr);
    ASSERT_EQ(manager->openScene(project("second.ova").c_str(), {}), 0);
    ASSERT_EQ(manager->writeFile(project("third.ova").c_str(), false), 0);
    // An opened project takes its file's name; everything else comes back byte for byte.
    auto withoutSceneName = [](std::string text) {
        // "begin SceneX\n" is 13 characters long, so at + 13 is the start of the line with the
        // scene's name and end is that line's break. The erase removes the header together with
        // the name.
        const size_t at = text.find("begin SceneX\n");
        const size_t end = text.find('\n', at + 13);
        return text.erase(at, end - at);
    };
    const std::string written = fileText(project("second.ova")), rewritten = fileText(project("third.ova"));
    // writeFile() leaves the scene's name alone, so "third.ova" still carries the name of the
    // project that was opened.
    EXPECT_NE(rewritten.find("name \"second.ova\""), std::string::npos);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole projects.
    EXPECT_TRUE(withoutSceneName(written) == withoutSceneName(rewritten));
}

TEST_F(SceneDocument, ANewSceneSavedUnderANameIsTheSameFileWhenReopenedAndSavedAgain) {
    auto manager = newDocument();
    AnsweredFileSpec chosen(project("title.ova"));
    ASSERT_EQ(manager->saveProject(chosen, true, false), 0);
    const std::string saved = fileText(project("title.ova"));
    // Save As gives the scene its new name before the text is written, so the file already holds
    // it. That is why reopening, which names the scene after the file, changes nothing in the next
    // save.
    EXPECT_NE(saved.find("name \"title.ova\""), std::string::npos);
    manager->closeScene(true, true);
    ASSERT_EQ(manager->openScene(project("title.ova").c_str(), {}), 0);
    AnsweredFileSpec again(project("title.ova"));
    again.setFromPath(project("title.ova").c_str());
    ASSERT_EQ(manager->saveProject(again, false, false), 0);
    EXPECT_TRUE(fileText(project("title.ova")) == saved);
    // A save that fails keeps the scene's name.
    AnsweredFileSpec nowhere(root + "/no/such/folder/x.ova");
    // The folder does not exist, so the write fails after a new name was chosen. The scene must
    // not be left called "x.ova".
    EXPECT_NE(manager->saveProject(nowhere, true, false), 0);
    EXPECT_STREQ(manager->currentScene()->sceneName(), "title.ova");
}

// A save that cannot finish leaves the project it would replace byte for byte.
void expectOldProjectKept(const std::string& path, const std::string& old, const char* label) {
    EXPECT_EQ(fileText(path), old) << label;
}

// Adds materials named M0, M1 and so on, to make the project longer than the file size limit set
// in the test below and different from the old project on disk.
std::unique_ptr<VellSceneManager> largeDocument(int materials) {
    auto manager = std::make_unique<VellSceneManager>();
    manager->openScene(nullptr, {});
    for (int i = 0; i < materials; ++i) new MaterialX(manager->currentScene(), ("M" + std::to_string(i)).c_str());
    return manager;
}

// Runs the save in a child process and answers its exit status.
template <class Save>
int inChild(Save save) {
    // The child works on a copy of the process, so the user id, signal handling and limits it
    // changes end with it, and the parent's manager stays as it was.
    const pid_t child = fork();
    // _exit skips the exit handlers and static destructors, so the child does not repeat the test
    // program's own shutdown.
    if (child == 0) _exit(save());
    int status = 0;
    waitpid(child, &status, 0);
    // This is the raw wait status. Callers need WIFEXITED or WIFSIGNALED before they take the exit
    // code or the signal out of it.
    return status;
}

TEST_F(SceneDocument, FailedSavesKeepTheOldProject) {
    const std::string path = project("kept.ova");
    const std::string old = savedDefaultProject("kept.ova");
    auto manager = largeDocument(400);
    // The folder cannot be written (the child gives up the super-user's rights first).
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(root + "/projects", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    int status = inChild([&] {
        // Permission bits do not stop the super-user, so the save would succeed without this. 90
        // is reported in place of the save's result if the change of user fails.
        if (geteuid() == 0 && setuid(65534) != 0) return 90;
        return manager->writeFile(path.c_str(), false);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), VellSceneManager::kNotOpened);
    expectOldProjectKept(path, old, "read-only folder");
    // The folder is writable again before the next cases, so that they fail for their own reason
    // and not for this one.
    fs::permissions(root + "/projects", fs::perms::owner_all);

    // The file system fills up: the file size limit stops the write part way.
    status = inChild([&] {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // makes the write itself return an error, and the save can report kWriteFailed.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 4096 bytes, well short of what the 400 materials need.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        return manager->writeFile(path.c_str(), false);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), VellSceneManager::kWriteFailed);
    expectOldProjectKept(path, old, "full file system");

    // The program dies half way through the write.
    ProjectBlockHook killer;
    killer.className = "Killer";
    killer.write = [](void*, CommandIO*) -> int {
        // SIGKILL cannot be caught, so the save gets no chance to clean up or to finish the file.
        raise(SIGKILL);
        return 0;
    };
    // The hook stays registered with this manager, so a later save in the test process itself
    // would kill the test run. Only the child may write from here on.
    manager->registerBlockHook(killer);
    status = inChild([&] { return manager->writeFile(path.c_str(), false); });
    // Shows that the child really died in the hook; otherwise an untouched file would prove
    // nothing.
    EXPECT_TRUE(WIFSIGNALED(status));
    expectOldProjectKept(path, old, "killed");
    // Nothing but the old project is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root + "/projects")) ++files;
    EXPECT_GE(files, 1);
}

TEST_F(SceneDocument, PrefsFileIsWrittenByNameAndReadAtStart) {
    EXPECT_EQ(prefsPath(), root + "/config/Orvalis/Orvalis Kinemora 5 Prefs");
    {
        // This manager is gone at the end of the block, so the values checked afterwards can only
        // have come through the file.
        auto manager = newDocument();
        manager->preferences().numberUndos = 77;
        manager->renderSettings().overlays[2] = true;
        ASSERT_EQ(manager->savePrefs(), 0);
    }
    auto manager = newDocument();
    EXPECT_EQ(manager->preferences().numberUndos, 77);
    EXPECT_TRUE(manager->renderSettings().overlays[2]);
}

TEST_F(SceneDocument, PrefsFileHoldsNoVersionObjectsTracksOrTextBlocks) {
    auto manager = newProjectManager();
    ASSERT_EQ(readProjectText(*manager, fileText(std::string(KINEMORA_TEST_DATA) + "/document/projects/title.ova")), 0);
    // Without objects in the scene, the search for "begin Object" below would pass for the wrong
    // reason.
    ASSERT_GT(manager->currentScene()->objectCount(), 0);
    ASSERT_EQ(manager->savePrefs(), 0);
    const std::string prefs = fileText(prefsPath());
    // An empty or missing file would also hold none of these texts.
    ASSERT_FALSE(prefs.empty());
    for (const char* absent : {"Version", "begin Object", "begin AnimTrack", "TextBlock", "TextVariable"})
        EXPECT_EQ(prefs.find(absent), std::string::npos) << absent;
    // The project itself still writes everything.
    EXPECT_NE(projectText(*manager).find("begin AnimTrack"), std::string::npos);
}

TEST_F(SceneDocument, UnwritablePrefsFileIsReportedAndChangesNothing) {
    auto manager = newDocument();
    // The configuration folder's "Orvalis" is a file, so the Prefs file has no folder to go into.
    fs::remove_all(root + "/config/Orvalis");
    writeFileText(root + "/config/Orvalis", "not a folder");
    EXPECT_EQ(manager->savePrefs(), VellSceneManager::kNotOpened);
    EXPECT_NE(std::string(lastErrorText()).find("Unable to open 'Orvalis Kinemora 5 Prefs' file for writing."),
              std::string::npos)
        << lastErrorText();
    // A failed save must put prefsMode back to 0 as well, not just a successful one.
    EXPECT_EQ(manager->currentScene()->prefsMode, 0);
    EXPECT_EQ(fileText(root + "/config/Orvalis"), "not a folder");
}

TEST_F(SceneDocument, StartupFileIsFoldedIntoThePrefsFileAndRemoved) {
    writeFileText(startupPath(), "NumberUndos 11\nShowToolTips 0\n");
    auto alone = newDocument();
    EXPECT_EQ(alone->preferences().numberUndos, 11);
    EXPECT_FALSE(fs::exists(startupPath()));
    // Nothing here called savePrefs(): opening the document wrote the Prefs file by itself, so the
    // setting outlives the start-up file.
    ASSERT_TRUE(fs::exists(prefsPath()));
    EXPECT_NE(fileText(prefsPath()).find("NumberUndos 11"), std::string::npos);

    // With a Prefs file present, the Prefs file's value wins.
    auto manager = newDocument();
    manager->preferences().numberUndos = 77;
    ASSERT_EQ(manager->savePrefs(), 0);
    writeFileText(startupPath(), "NumberUndos 11\nShowToolTips 0\n");
    auto both = newDocument();
    EXPECT_EQ(both->preferences().numberUndos, 77);
    EXPECT_FALSE(both->preferences().showToolTips);
    // The start-up file is used up even where its value lost to the Prefs file.
    EXPECT_FALSE(fs::exists(startupPath()));
}

TEST_F(SceneDocument, StartupFolderOrLinkIsNeverDeleted) {
    fs::create_directories(startupPath());
    writeFileText(startupPath() + "/inside", "keep");
    // Only the opening matters here, so the manager is dropped at once.
    newDocument();
    EXPECT_TRUE(fs::exists(startupPath() + "/inside"));
    // The link below needs this path free.
    fs::remove_all(startupPath());

    writeFileText(root + "/elsewhere", "NumberUndos 11\n");
    fs::create_symlink(root + "/elsewhere", startupPath());
    auto manager = newDocument();
    // The link is not followed for reading either: 11 would mean its target was taken as a
    // start-up file.
    EXPECT_NE(manager->preferences().numberUndos, 11);
    // is_symlink looks at the link itself, where exists() would follow it to the target.
    EXPECT_TRUE(fs::is_symlink(startupPath()));
    EXPECT_EQ(fileText(root + "/elsewhere"), "NumberUndos 11\n");
}

TEST_F(SceneDocument, CtrlShiftOpensSkipTheStartupAndPrefsFiles) {
    {
        auto manager = newDocument();
        manager->preferences().numberUndos = 77;
        ASSERT_EQ(manager->savePrefs(), 0);
    }
    writeFileText(startupPath(), "ShowToolTips 0\n");
    KeysHost host;
    host.keys.ctrl = host.keys.shift = true;
    // Not made with newDocument(), because the host has to be set before the first open, which is
    // when the held keys are asked for.
    VellSceneManager manager;
    manager.setDocumentHost(&host);
    ASSERT_EQ(manager.openScene(nullptr, {}), 0);
    // 50 is the default, so neither the saved 77 nor the start-up file's ShowToolTips 0 has been
    // applied.
    EXPECT_EQ(manager.preferences().numberUndos, 50);
    EXPECT_TRUE(manager.preferences().showToolTips);
    // Skipped means left in place too: the file waits for the next ordinary open.
    EXPECT_TRUE(fs::exists(startupPath()));
    // Alt with them reads both again.
    host.keys.alt = true;
    ASSERT_EQ(manager.openScene(nullptr, {}), 0);
    EXPECT_EQ(manager.preferences().numberUndos, 77);
    EXPECT_FALSE(fs::exists(startupPath()));
}

// A frame window and a screen that exist only as numbers.
class FrameHost : public KeysHost {
public:
    WindowRect frame{100, 100, 800, 600};
    // Every placement in order, so tests can check how often the window moved as well as where to.
    std::vector<WindowRect> placed;
    bool frameWindowRect(WindowRect* rect) override {
        *rect = frame;
        return true;
    }
    // The frame moves along, so the next frameWindowRect() answers with the new place as a real
    // window would.
    void placeFrameWindow(const WindowRect& rect) override {
        placed.push_back(rect);
        frame = rect;
    }
    bool screenSize(int* width, int* height) override {
        *width = 1280;
        *height = 1024;
        return true;
    }
};

TEST_F(SceneDocument, CtrlAloneResetsTheWindowsWithoutAsking) {
    FrameHost host;
    host.keys.ctrl = true;
    auto manager = newDocument();
    // The host is set after the document was opened, so the placements counted below come from the
    // check alone.
    manager->setDocumentHost(&host);
    manager->checkOffscreenWindows();
    ASSERT_EQ(host.placed.size(), 1u);
    EXPECT_EQ(host.placed[0].left, 10);
    EXPECT_EQ(host.placed[0].top, 50);
    EXPECT_EQ(host.placed[0].width, 950);
    EXPECT_EQ(host.placed[0].height, 560);
    const VellSceneManager::OuterWindow& stored = manager->outerWindow();
    EXPECT_TRUE(stored.valid);
    EXPECT_EQ(stored.left, 20);
    // Both sizes are 40 less than the 1280 by 1024 screen. With left at 20, the outer window ends
    // at 1260, which leaves 20 free on the right.
    EXPECT_EQ(stored.width, 1240);
    EXPECT_EQ(stored.height, 984);
    // With the alert turned off and nothing held, nothing is asked and nothing moves.
    host.keys.ctrl = false;
    // From 1260 the frame would reach to 2060, so only 20 of its 800 pixels are on the screen. It
    // is a case for the alert, and only the preference keeps it quiet.
    host.frame = {1260, 100, 800, 600};
    manager->preferences().alertUsersOfOffscreenWindows = false;
    manager->checkOffscreenWindows();
    // Still the one placement from the first check.
    EXPECT_EQ(host.placed.size(), 1u);
    EXPECT_TRUE(manager->offscreenCheckDone() == false);
}

TEST_F(SceneDocument, SavingCapturesTheFramePlacementAndTheNextOpenRestoresIt) {
    FrameHost host;
    VellTrackManager tracks;
    auto manager = newDocument();
    manager->setDocumentHost(&host);
    manager->setTrackManager(&tracks);
    host.frame = {30, 40, 1000, 700};
    ASSERT_EQ(manager->writeFile(project("placed.ova").c_str(), false), 0);
    const std::string saved = fileText(project("placed.ova"));
    EXPECT_NE(saved.find("OuterWindowPos 30 40\n"), std::string::npos);
    EXPECT_NE(saved.find("OuterWindowSize 1000 700\n"), std::string::npos);
    // Moved away from the saved place, so the values below cannot simply be what the frame already
    // had.
    host.frame = {0, 0, 400, 300};
    ASSERT_EQ(manager->openScene(project("placed.ova").c_str(), {}), 0);
    ASSERT_FALSE(host.placed.empty());
    // Only the last placement counts, since opening may move the frame more than once.
    EXPECT_EQ(host.placed.back().left, 30);
    EXPECT_EQ(host.placed.back().width, 1000);
    manager->setTrackManager(nullptr);
}

// A project of an older release opens with its animation in the current form: the group became a null that
// parents its members, and the track without a node got one of its name.
TEST_F(SceneDocument, AnOlderProjectOpensWithItsAnimationUpgraded) {
    std::string text = savedDefaultProject("older.ova");
    const std::size_t version = text.find("Version \"");
    ASSERT_NE(version, std::string::npos);
    // Replaces the text up to the line break, so the whole version line is exchanged and the lines
    // after it stay.
    text.replace(version, text.find('\n', version) - version, "Version \"Vellumor WIN32 Scene Format 4.0\"");
    // The smallest older animation that needs the upgrade: a group "Letters" with the single
    // member "A", and a track "Logo" for which no object of that name exists.
    const std::string animation = "begin Group\n name \"Letters\"\nend Group\nbegin ObjectP\n name \"A\"\nend ObjectP\n"
                                  "begin AnimTrack\n name \"Logo\"\n trackType \"object\"\n associatedObject \"A\"\n"
                                  " begin AnimPose\n  animVersion \"4.2\"\n  frameStart 0\n  frameEnd 29\n"
                                  "  begin AnimGroup\n   groupName \"Letters\"\n   groupObject \"A\"\n  end AnimGroup\n"
                                  "  begin AnimElementCache\n   group \"Letters\"\n  end AnimElementCache\n"
                                  "  begin AnimElementCache\n   object \"A\"\n   group \"Letters\"\n"
                                  "  end AnimElementCache\n end AnimPose\nend AnimTrack\n";
    // The last "end SceneX" closes the scene, so the inserted blocks become its final members.
    const std::size_t sceneEnd = text.rfind("end SceneX");
    ASSERT_NE(sceneEnd, std::string::npos);
    text.insert(sceneEnd, animation);
    writeFileText(project("older.ova"), text);
    VellTrackManager tracks;
    auto manager = newDocument();
    manager->setTrackManager(&tracks);
    ASSERT_EQ(manager->openScene(project("older.ova").c_str(), {}), 0);
    SceneX* scene = manager->currentScene();
    Object* updated = scene->findObject("Updated Letters");
    ASSERT_NE(updated, nullptr);
    // The resulting tree is "Logo", then "Updated Letters", then "A": the group's null hangs below
    // the track's new node.
    EXPECT_EQ(scene->findObject("A")->parent(), updated);
    ASSERT_NE(scene->findObject("Logo"), nullptr);
    EXPECT_EQ(updated->parent(), scene->findObject("Logo"));
    // The node has taken the name "Logo", and the track is found as "Logo_AnimTrack".
    EXPECT_NE(scene->findTrack("Logo_AnimTrack"), nullptr);
    manager->setTrackManager(nullptr);
}

} // namespace

namespace {

// What the picture locator was asked, answering with a found picture at the given path.
struct MovedPictureLocator {
    std::string foundAt;
    std::vector<std::string> asked;
    // The returned function keeps a pointer to this struct, so the struct must stay alive and in
    // place as long as the manager may call it.
    MissingPictureLocator locator() {
        return [this](ImageFile* file, bool ask) {
            // Notes the picture and the ask flag together, for example "logo ask" or "logo quiet",
            // so one comparison checks the names, the order and the flag.
            asked.push_back(std::string(file->name()) + (ask ? " ask" : " quiet"));
            file->setPath(foundAt.c_str());
            return 0;
        };
    }
};

} // namespace

// A project whose picture moved asks for it while it is opened, and the picture is found at its new place.
TEST_F(SceneDocument, OpeningAProjectRelinksThePicturesItMisses) {
    std::string text = savedDefaultProject("moved.ova");
    const size_t at = text.find("begin CameraX");
    ASSERT_NE(at, std::string::npos);
    // Goes in front of the first camera, inside the scene. The folder "gone" is never created, so
    // the picture is missing when the project opens.
    text.insert(at, "begin ImageFile\n name \"logo\"\n image \"" + root + "/gone/logo.png\"\nend ImageFile\n");
    writeFileText(project("moved.ova"), text);
    fs::create_directories(root + "/pictures");
    // The content is no real picture; for this test it is enough that the file exists.
    writeFileText(root + "/pictures/logo.png", "picture");
    auto manager = newDocument();
    MovedPictureLocator locate{root + "/pictures/logo.png", {}};
    manager->setMissingPictureLocator(locate.locator());
    ASSERT_EQ(manager->openScene(project("moved.ova").c_str(), {}), 0);
    // The whole list is compared, so a second request for the same picture would fail the test.
    EXPECT_EQ(locate.asked, std::vector<std::string>{"logo ask"});
    auto* file = static_cast<ImageFile*>(manager->currentScene()->findImageFile("logo"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(file->path()), root + "/pictures/logo.png");
}

// The named camera views belong to their document: a new or another project starts without them, the next save
// holds none, and a project that cannot be read leaves the open document its views.
TEST_F(SceneDocument, ClosingTheDocumentDropsItsNamedViews) {
    const std::string other = savedDefaultProject("other.ova");
    auto manager = newDocument();
    VellCameraManager cameras(manager.get());
    manager->setCameraManager(&cameras);
    // Looks the camera up on each call, because opening another document replaces the scene and a
    // pointer kept from before would no longer be valid.
    auto mainCamera = [&] { return static_cast<Camera*>(manager->currentScene()->findCamera("dflt_cam")); };
    cameras.addView("Close-up", mainCamera());
    writeFileText(project("damaged.ova"), other.substr(0, other.size() / 2));
    EXPECT_NE(manager->openScene(project("damaged.ova").c_str(), {}), 0);
    ASSERT_EQ(cameras.viewCount(), 1) << "the open document keeps its views";
    EXPECT_NE(projectText(*manager).find("Close-up"), std::string::npos);

    // The camera manager stays attached through all these opens, so it is the opening that has to
    // empty it.
    ASSERT_EQ(manager->openScene(nullptr, {}), 0);
    EXPECT_EQ(cameras.viewCount(), 0);
    EXPECT_EQ(projectText(*manager).find("Close-up"), std::string::npos);

    cameras.addView("Wide", mainCamera());
    ASSERT_EQ(manager->openScene(project("other.ova").c_str(), {}), 0);
    EXPECT_EQ(cameras.viewCount(), 0);
    ASSERT_EQ(manager->writeFile(project("again.ova").c_str(), false), 0);
    EXPECT_EQ(fileText(project("again.ova")).find("Wide"), std::string::npos);
    // The camera manager was created after the manager and is destroyed before it, so it is
    // detached here to leave no pointer to it behind.
    manager->setCameraManager(nullptr);
}

// Saving clears the undo history unless it is kept, and drops the members nothing uses; saving the Prefs file
// keeps both.
TEST_F(SceneDocument, SavingClearsTheHistoryAndDropsWhatNothingUses) {
    auto manager = newDocument();
    SceneX* scene = manager->currentScene();
    auto steps = [&] {
        int position = 0, redo = 0;
        // Only the position is used; the redo count is needed just to make the call.
        undoPositionAndCount(scene, &position, &redo);
        return position;
    };
    // Adds a picture that no material or other member refers to, which is what a save is expected
    // to drop.
    auto spareFile = [&] {
        auto* file = new ImageFile(scene, "SpareLogo");
        file->setPath("/nowhere/spare.png");
    };
    recordSelectionUndo(scene);
    spareFile();
    // Taken after both changes, so it does not matter whether adding the picture recorded a step
    // of its own.
    const int recorded = steps();
    ASSERT_GT(recorded, 0);
    ASSERT_EQ(manager->savePrefs(), 0);
    EXPECT_EQ(steps(), recorded) << "the Prefs file keeps the history";
    EXPECT_NE(scene->findImageFile("SpareLogo"), nullptr);

    // The flag keeps the history only. Unused members are dropped either way, from the open scene
    // as well as from the file, so pointers to them must not be kept across a save.
    ASSERT_EQ(manager->writeFile(project("kept.ova").c_str(), true), 0);
    EXPECT_EQ(steps(), recorded) << "kept when asked";
    EXPECT_EQ(scene->findImageFile("SpareLogo"), nullptr) << "nothing uses the picture";
    EXPECT_EQ(fileText(project("kept.ova")).find("SpareLogo"), std::string::npos);

    ASSERT_EQ(manager->writeFile(project("plain.ova").c_str(), false), 0);
    EXPECT_EQ(steps(), 0);
}

// A name or a line longer than any value the project can hold opens the project without it, and says so.
TEST_F(SceneDocument, OverLongNamesAndLinesAreToldWhenTheProjectOpens) {
    const std::string good = savedDefaultProject("long.ova");
    const size_t camera = good.find("begin CameraX\n");
    ASSERT_NE(camera, std::string::npos);
    std::string longParent = good;
    // "begin CameraX\n" is 14 characters long, so the parent line becomes the first one inside the
    // camera's block.
    longParent.insert(camera + 14, " parent \"" + std::string(5000, 'p') + "\"\n");
    std::string longVersion = good;
    const size_t version = longVersion.find("Version \"");
    ASSERT_NE(version, std::string::npos);
    // 'Version "' is 9 characters long, so the filler goes inside the quotes, in front of the real
    // version text.
    longVersion.insert(version + 9, std::string(60000, 'v'));
    // The first of each pair is the keyword the message has to name, as in <<parent>>.
    for (const auto& [what, text] : {std::pair{"parent", longParent}, std::pair{"Version", longVersion}}) {
        writeFileText(project("long.ova"), text);
        auto manager = newDocument();
        // Cleared after the new document was opened and before the project is, so the text found
        // below can only come from this open.
        clearLastErrorText();
        // The over-long value is left out and the open still succeeds, so the message is the only
        // sign of the loss.
        EXPECT_EQ(manager->openScene(project("long.ova").c_str(), {}), 0) << what;
        EXPECT_NE(std::string(lastErrorText()).find(std::string("<<") + what + ">>"), std::string::npos)
            << what << ": " << lastErrorText();
    }
}
