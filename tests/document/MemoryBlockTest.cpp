// The document in memory blocks, and the search for missing pictures in remembered folders, the picture
// libraries and through the user's "Skip" / "Skip All" dialog.
#include "ProjectTestSupport.h"
#include "SwatchTestSupport.h"

#include "document/MissingPictures.h"
#include "document/SwatchFiles.h"
#include "document/SwatchLibraries.h"
#include "foundation/MemCmdIO.h"
#include "foundation/UserAlert.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "toolkit/ovPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace kw = kinemora::win;

// The tests copy this one PNG under names such as sky.tga and wood, so the extension of a copy
// says nothing about the bytes inside it.
const std::string kPicture = std::string(KINEMORA_TEST_DATA) + "/pictures/rgb.png";

std::string titleProject() {
    return fileText(std::string(KINEMORA_TEST_DATA) + "/document/projects/title.ova");
}

// The block must hold zero-terminated text, since the copy runs up to the first zero byte. The
// text is copied while the block is locked, because the pointer from GlobalLock may not be used
// after the unlock.
std::string blockText(HGLOBAL block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text(bytes);
    GlobalUnlock(block);
    return text;
}

// The caller owns the returned block and releases it with GlobalFree. The one extra byte, zeroed
// by GMEM_ZEROINIT, ends the text: a text of 5 characters asks for 6 bytes, and the copy fills
// only the first 5.
HGLOBAL blockHolding(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    return block;
}

TEST(MemoryBlocks, AParkedDocumentReadBackWritesTheSameProject) {
    auto manager = newProjectManager();
    ASSERT_EQ(readProjectText(*manager, titleProject()), 0);
    // The read ends with the scene set-up; the document it parks has had it already.
    manager->ensureSceneSetup();
    const std::string before = projectText(*manager);
    // These bytes start out undefined, so blockText below depends on writeToBlock storing the
    // terminating zero itself.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5000000);
    int size = 0;
    ASSERT_EQ(manager->writeToBlock(block, 0, &size, {}), 0);
    // The reported size counts the terminating zero: a text of 100 characters gives 101.
    EXPECT_EQ(size, static_cast<int>(blockText(block).size()) + 1);
    EXPECT_NE(blockText(block).find("**EndOfStream**"), std::string::npos);
    VellSceneManager::BlockReadOptions read;
    // The parked text already reflects the ensureSceneSetup call above. Reading without the
    // after-read step lets the comparison see just what the block carried.
    read.runAfterRead = false;
    ASSERT_EQ(manager->readFromBlock(block, 0, nullptr, read), 0);
    const std::string after = projectText(*manager);
    if (after != before) {
        writeFileText(projectTempPath("parked-before.ova"), before);
        writeFileText(projectTempPath("parked-after.ova"), after);
    }
    // Comparing inside EXPECT_TRUE keeps a failure short. EXPECT_EQ would print both whole
    // projects, which are in the two files instead.
    EXPECT_TRUE(after == before) << "see parked-before.ova and parked-after.ova";
    GlobalFree(block);
}

TEST(MemoryBlocks, ABlockWithoutObjectsCarriesNoObjectsTracksOrTextBlocks) {
    auto manager = newProjectManager();
    ASSERT_EQ(readProjectText(*manager, titleProject()), 0);
    // The project must hold objects to begin with, or the checks for their absence below would
    // pass without proving anything.
    ASSERT_NE(projectText(*manager).find("begin ObjectX"), std::string::npos);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4096);
    VellSceneManager::BlockWriteOptions options;
    options.keepObjects = false;
    // The size pointer is optional: this call passes null where the round-trip test passes an
    // address.
    ASSERT_EQ(manager->writeToBlock(block, 0, nullptr, options), 0);
    const std::string text = blockText(block);
    EXPECT_EQ(text.find("begin ObjectX"), std::string::npos);
    EXPECT_EQ(text.find("begin AnimTrack"), std::string::npos);
    EXPECT_EQ(text.find("begin TextBlock"), std::string::npos);
    // The marks come back: the project itself still holds its objects.
    EXPECT_NE(projectText(*manager).find("begin ObjectX"), std::string::npos);
    GlobalFree(block);
}

// A block that fails to read is reported and the open document stays, not a new untitled one.
TEST(MemoryBlocks, ADamagedBlockLeavesTheDocumentAsItWas) {
    auto manager = newProjectManager();
    ASSERT_EQ(readProjectText(*manager, titleProject()), 0);
    // The pointer and the text are both kept, because a new scene with the same contents would
    // pass the text comparison alone.
    SceneX* scene = manager->currentScene();
    const std::string before = projectText(*manager);
    std::vector<std::string> alerts;
    // A lambda can use a static local without capturing it, so the alert handler stays captureless
    // and still reaches this run's list through the pointer.
    static std::vector<std::string>* shown = nullptr;
    shown = &alerts;
    installUserAlert([](const char* message) { shown->push_back(message); });
    // The reader gets as far as opening the scene before it meets a member it cannot read, so the
    // failure comes in the middle of a read.
    HGLOBAL block = blockHolding("begin SceneX\n begin NoSuchMember\nend SceneX\n");
    EXPECT_NE(manager->readFromBlock(block, 0, nullptr, {}), 0);
    // The handler is removed before the list it writes to goes out of scope.
    installUserAlert(nullptr);
    EXPECT_EQ(manager->currentScene(), scene);
    EXPECT_EQ(projectText(*manager), before);
    EXPECT_FALSE(alerts.empty());
    GlobalFree(block);
}

// Picture libraries under a data folder of the test's own, with one picture in each.
struct PictureLibraries : testing::Test {
    // GoogleTest builds a new fixture for each test, so this folder is set up before SetUp fills
    // it and is released after the test body.
    DataHomeFolder home{"missing-pictures"};
    // Plain joining of strings, so it also takes a path with a folder in it, such as "Orvalis
    // Maps/brick.tga", as the expected results below do.
    std::string library(const char* name) const { return home.root() + "/Orvalis/Kinemora 5/" + name; }
    // Each picture is in one library only, so the path a search returns tells which library it
    // came from. copy_file without options throws if the target exists, so the libraries must
    // start out empty.
    void SetUp() override {
        fs::create_directories(library("Orvalis Environments"));
        fs::create_directories(library("Orvalis Maps"));
        fs::copy_file(kPicture, library("Orvalis Environments") + "/sky.tga");
        fs::copy_file(kPicture, library("Orvalis Maps") + "/brick.tga");
        fs::copy_file(kPicture, library("Orvalis Maps") + "/wood");
    }
};

TEST_F(PictureLibraries, NamesWithoutExtensionAreAlsoTriedAsTargaInBothLibraries) {
    struct Case {
        const char* name;
        int result;
        const char* found;
    };
    // "sky" matches no file as it stands and is found once .tga is added, while "wood" is found as
    // it is. "/old/disk/brick.tga" loses its folder and is looked up as brick.tga. "brick.png"
    // fails because an extension already there is not exchanged for .tga. ".." and the empty name
    // would lead to existing folders if joined to a library path, yet must not count as pictures.
    const Case cases[] = {
        {"sky", 0, "Orvalis Environments/sky.tga"},
        {"brick", 0, "Orvalis Maps/brick.tga"},
        {"/old/disk/brick.tga", 0, "Orvalis Maps/brick.tga"},
        {"wood", 0, "Orvalis Maps/wood"},
        {"brick.png", -1, nullptr},
        {"..", -1, nullptr},
        {"", -1, nullptr},
    };
    MissingPictureSearch search;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path;
        std::unique_ptr<ovPicture> thumbnail;
        EXPECT_EQ(search.locate(c.name, path, thumbnail, false), c.result);
        // After a failed search only the result code is checked, not what the path and thumbnail
        // hold.
        if (c.found == nullptr) continue;
        EXPECT_EQ(path, library(c.found));
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->width(), ImageFile::kThumbnailWidth);
        EXPECT_EQ(thumbnail->height(), ImageFile::kThumbnailHeight);
    }
}

// Returns at most 399 characters and cuts off longer text. The zeroed buffer gives an empty string
// when the control does not exist.
std::string textOf(HWND dialog, int id) {
    char text[400] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// SendMessageA returns only after the control has handled the key, so the click has taken effect
// before the caller's next step.
void click(HWND dialog, int id) {
    SendMessageA(GetDlgItem(dialog, id), WM_KEYDOWN, VK_SPACE, 0);
}

constexpr int kSkipAllBox = 1082;

// Neither path exists, and the two file names differ, so each picture needs its own search.
// logo.png comes first, which is why the first question names it.
const char* const kMissingPictures =
    "begin ImageFile\n name \"first\"\n image \"/nonexistent/logo.png\"\nend ImageFile\n"
    "begin ImageFile\n name \"other\"\n image \"/nonexistent/other.png\"\nend ImageFile\n"
    "end SceneX\n";

// Each call reads a separate scene that the caller owns, so a test can relink a second copy
// untouched by the first relinking.
std::unique_ptr<SceneX> sceneMissingPictures() {
    const std::string path = projectTempPath("missing-pictures.txt");
    writeFileText(path, kMissingPictures);
    char message[300];
    return std::unique_ptr<SceneX>(SceneTextReader::readFile(path.c_str(), message, sizeof message));
}

// "Skip All" ends the questions for the rest of the relinking and for later ones until the scene is closed.
TEST_F(PictureLibraries, SkipAllStopsFurtherQuestions) {
    int dialogs = 0;
    std::vector<std::string> titles;
    // The responder refers to locals of this test, so it has to be removed before the test
    // returns.
    kw::setDialogResponder([&](HWND dialog) {
        ++dialogs;
        char title[400] = {};
        GetWindowTextA(dialog, title, sizeof title);
        titles.push_back(title);
        // The box has to be ticked before Escape closes the dialog, or only this one picture would
        // be skipped.
        click(dialog, kSkipAllBox);
        kw::injectKeyStroke(VK_ESCAPE);
    });
    VellSceneManager manager;
    manager.adoptScene(std::make_unique<SceneX>("current"));
    auto scene = sceneMissingPictures();
    ASSERT_TRUE(scene);
    // Two pictures are missing but only one dialog appears: the answer for logo.png also covers
    // other.png. The result is -3 here, against 0 when the pictures are found.
    EXPECT_EQ(manager.relinkSceneMaps(scene.get(), manager.pictureLocator(), true, false), -3);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(titles.front(), MissingPictureSearch::dialogTitle("logo.png"));
    EXPECT_TRUE(manager.missingMapsDeclined());
    auto again = sceneMissingPictures();
    manager.relinkSceneMaps(again.get(), manager.pictureLocator(), true, false);
    // The second scene misses the same two pictures, and the count stays at 1 because the refusal
    // is kept in the manager, not in the scene being relinked.
    EXPECT_EQ(dialogs, 1);
    manager.closeScene(false, false);
    EXPECT_FALSE(manager.missingMapsDeclined());
    kw::setDialogResponder(nullptr);
}

// A picture the user locates is taken, and its folder is searched first for the next missing picture.
TEST_F(PictureLibraries, ALocatedPicturesFolderIsSearchedNext) {
    // This folder is outside both libraries, so the search can reach it only through the user's
    // answer.
    const std::string folder = home.root() + "/chosen";
    fs::create_directories(folder);
    fs::copy_file(kPicture, folder + "/logo.png");
    fs::copy_file(kPicture, folder + "/other.png");
    int dialogs = 0;
    kw::setDialogResponder([&](HWND dialog) {
        ++dialogs;
        // The full path goes into the name field, so the folder the dialog happens to show does
        // not matter.
        SetDlgItemTextA(dialog, kFileDialogNameField, (folder + "/logo.png").c_str());
        kw::injectKeyStroke(VK_RETURN);
    });
    VellSceneManager manager;
    manager.adoptScene(std::make_unique<SceneX>("current"));
    auto scene = sceneMissingPictures();
    ASSERT_TRUE(scene);
    EXPECT_EQ(manager.relinkSceneMaps(scene.get(), manager.pictureLocator(), true, false), 0);
    kw::setDialogResponder(nullptr);
    EXPECT_EQ(dialogs, 1);
    auto* first = static_cast<ImageFile*>(scene->findImageFile("first"));
    auto* other = static_cast<ImageFile*>(scene->findImageFile("other"));
    // fs::equivalent compares the files themselves, so another spelling of the same path still
    // passes.
    EXPECT_TRUE(fs::equivalent(first->path(), folder + "/logo.png"));
    EXPECT_TRUE(fs::equivalent(other->path(), folder + "/other.png"));
    EXPECT_FALSE(other->isMissing());
    // Both pictures came from the same folder, which is remembered once.
    EXPECT_EQ(manager.pictureSearch().rememberedFolders().size(), 1u);
}

// The question about a swatch's missing maps, answered on the alert: only Repair relinks the current scene's
// pictures, asking where the picture went, and the material and object-style libraries are written whatever the
// answer.
TEST_F(PictureLibraries, RepairingMissingMapsRelinksOnlyOnRepairAndAlwaysWritesTheLibraries) {
    struct Case {
        const char* button;
        int buttonId;
        int answer;
        bool relinked;
    };
    // The answer is not the control number: Cancel is button 10 but comes back as 3.
    const Case cases[] = {{"Repair", 1, 1, true}, {"Delete", 2, 2, false}, {"Cancel", 10, 3, false}};
    const std::string folder = home.root() + "/chosen";
    fs::create_directories(folder);
    fs::copy_file(kPicture, folder + "/logo.png");
    createBuiltInResources();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string path = projectTempPath("missing-logo.txt");
        writeFileText(path, "begin ImageFile\n name \"logo\"\n image \"/nonexistent/logo.png\"\nend ImageFile\n"
                            "end SceneX\n");
        char error[300];
        VellSceneManager manager;
        manager.adoptScene(std::unique_ptr<SceneX>(SceneTextReader::readFile(path.c_str(), error, sizeof error)));
        ASSERT_NE(manager.currentScene(), nullptr);
        manager.ensureSceneSetup();
        // The test owns the libraries, and the manager is handed a plain pointer to them.
        auto libraries = std::make_unique<SwatchLibraries>(manager);
        manager.setSwatchLibraries(libraries.get());
        // Stale indexes: each is rewritten from its library's list, empty here.
        std::string indexes[2];
        for (int kind : {kSwatchMaterial, kSwatchObjectStyle}) {
            FilePath kindFolder;
            ASSERT_FALSE(swatchKindFolder(kindFolder, kind, true).isEmpty());
            // The subscript works only because the two kinds are numbered 1 and 2, which gives
            // slots 0 and 1.
            indexes[kind - 1] = std::string(kindFolder.text()) + "/" + swatchIndexName(kind);
            writeFileText(indexes[kind - 1], "Gone\n");
        }
        std::vector<std::string> alerts, pictureQuestions;
        // One responder serves two dialogs and tells them apart by title. The alert comes first,
        // and Repair then brings up the picture question while askRepairMissingMaps is still
        // running.
        kw::setDialogResponder([&](HWND dialog) {
            char title[400] = {};
            GetWindowTextA(dialog, title, sizeof title);
            if (title == MissingPictureSearch::dialogTitle("logo.png")) {
                pictureQuestions.push_back(title);
                SetDlgItemTextA(dialog, kFileDialogNameField, (folder + "/logo.png").c_str());
                kw::injectKeyStroke(VK_RETURN);
                return;
            }
            alerts.push_back(textOf(dialog, 11));
            EXPECT_EQ(textOf(dialog, c.buttonId), c.button);
            HWND button = GetDlgItem(dialog, c.buttonId);
            RECT r;
            GetClientRect(button, &r);
            // A client rectangle starts at 0, 0, so half its right and bottom edges is the
            // button's centre: 80 by 24 gives 40, 12.
            kw::injectClick(button, r.right / 2, r.bottom / 2);
        });
        EXPECT_EQ(manager.askRepairMissingMaps(nullptr, "material"), c.answer);
        kw::setDialogResponder(nullptr);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts.front(), "\rThis material is missing one or more texture maps.\r\rDo you want to Repair the "
                                  "problem, Delete the swatch, or deal with it later?");
        EXPECT_EQ(pictureQuestions.size(), c.relinked ? 1u : 0u);
        auto* logo = static_cast<ImageFile*>(manager.currentScene()->findImageFile("logo"));
        ASSERT_NE(logo, nullptr);
        if (c.relinked) {
            EXPECT_TRUE(fs::equivalent(logo->path(), folder + "/logo.png"));
            EXPECT_FALSE(logo->isMissing());
        } else {
            // Without Repair the picture keeps the path it was read with.
            EXPECT_STREQ(logo->path(), "/nonexistent/logo.png");
        }
        for (const std::string& index : indexes) EXPECT_EQ(fileText(index), "");
        // The libraries were built on the manager, so they are released while it still exists.
        libraries.reset();
    }
}

} // namespace
