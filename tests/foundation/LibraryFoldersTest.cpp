// Tests of LibraryFolders: names and paths; module folder is the test programs folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "foundation/HostPluginFolders.h"
#include "foundation/LastErrorText.h"
#include "foundation/LibraryFolders.h"
#include "foundation/LibraryInstaller.h"
#include "platform/sys/Registry.h"
#include "tests/platform/sys/TempHome.h"

namespace fs = std::filesystem;

namespace {

// Every file below a folder, as paths relative to it.
std::set<std::string> filesBelow(const std::string& folder) {
    std::set<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
    }
    return files;
}

// A temporary HOME and a module folder with the shipped support files.
class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = home_.path() + "/program";
        support_ = module_ + "/Support Files - Do not edit";
        for (const char* file :
             {"Orvalis Swatches/Gold.ovm", "Orvalis Swatches/Metals/Steel.ovm", "Orvalis Swatches/.DS_Store",
              "Animator Presets/Pose Presets/Spin", "Orvalis Environments/Sky.ova", "Orvalis Maps/Brick.jpg",
              "Custom Edges/Edge.ovs", "Orvalis Gradients/Sunset.ogr", "Orvalis Kinemora 5 Button Workspaces",
              "Orvalis Kinemora 5 System Workspaces", "Orvalis Kinemora 5 User Workspaces",
              "Orvalis Kinemora 5 Prefs"}) {
            TempHome::writeFile(support_ + "/" + file, std::string("shipped ") + file);
        }
        setModuleFolder(module_.c_str());
        library_ = home_.path() + "/Documents/Orvalis/Kinemora 5";
        userData_ = home_.path() + "/.config/Orvalis";
    }
    void TearDown() override { setModuleFolder(nullptr); }

    TempHome home_;
    std::string module_, support_, library_, userData_;
};

} // namespace

TEST(LibraryFolders, NamesAndPaths) {
    TempHome home;
    EXPECT_STREQ(productFileName("Kinemora", "Prefs").cString(), "Orvalis Kinemora 5 Prefs");
    AString name;
    EXPECT_STREQ(versionedFolderName("Formavia", name, true).cString(), "Formavia 5");
    EXPECT_STREQ(versionedFolderName("Formavia", name, false).cString(), "Formavia");

    FilePath path;
    documentsLibraryPath(path, "Libraries", nullptr, false);
    EXPECT_STREQ(path.text(), (home.path() + "/Documents/Orvalis/Libraries").c_str());
    EXPECT_FALSE(fs::exists(path.text())); // nothing created without the flag
    documentsLibraryPath(path, "Kinemora", "Animator Presets", true);
    EXPECT_STREQ(path.text(), (home.path() + "/Documents/Orvalis/Kinemora 5/Animator Presets").c_str());
    EXPECT_TRUE(fs::is_directory(home.path() + "/Documents/Orvalis/Kinemora 5"));
    EXPECT_FALSE(fs::exists(path.text())); // the sub-path is not created

    userDataFolder(path, "Orvalis Kinemora 5 Prefs");
    EXPECT_STREQ(path.text(), (home.path() + "/.config/Orvalis/Orvalis Kinemora 5 Prefs").c_str());
    EXPECT_TRUE(fs::is_directory(home.path() + "/.config/Orvalis"));

    programFilesFolder(path, true);
    EXPECT_STREQ(path.text(), "C:/Program Files (x86)");
}

TEST(LibraryFolders, ModuleFolderIsTheTestProgramsFolder) {
    FilePath path;
    moduleFolderPath(path, nullptr, nullptr);
    const fs::path executable = fs::canonical("/proc/self/exe");
    EXPECT_EQ(std::string(path.text()), executable.parent_path().string());
    supportFilePath(path, "Startup.ova");
    EXPECT_EQ(std::string(path.text()), executable.parent_path().string() + "/Support Files - Do not edit/Startup.ova");
    installFilesPath(path, "Readme.txt", "Docs");
    EXPECT_EQ(std::string(path.text()), executable.parent_path().string() + "/install files/Docs/Readme.txt");
    // A name that would not fit gives the empty path.
    moduleFolderPath(path, std::string(FilePath::maxLength, 'n').c_str(), nullptr);
    EXPECT_TRUE(path.isEmpty());
}

TEST_F(Installation, FreshInstallCopiesTheShippedTrees) {
    EXPECT_FALSE(isLibraryFolderWritable("Kinemora")); // no product folder yet
    createLibraryFolders("Kinemora", {});
    EXPECT_TRUE(isLibraryFolderWritable("Kinemora"));
    const std::set<std::string> expected = {"Orvalis Swatches/Gold.ovm",
                                            "Orvalis Swatches/Metals/Steel.ovm",
                                            "Animator Presets/Pose Presets/Spin",
                                            "Orvalis Environments/Sky.ova",
                                            "Orvalis Maps/Brick.jpg",
                                            "Custom Edges/Edge.ovs",
                                            "Orvalis Gradients/Sunset.ogr"};
    EXPECT_EQ(filesBelow(library_), expected);
    EXPECT_EQ(filesBelow(userData_),
              (std::set<std::string>{"Orvalis Kinemora 5 Button Workspaces", "Orvalis Kinemora 5 System Workspaces",
                                     "Orvalis Kinemora 5 User Workspaces", "Orvalis Kinemora 5 Prefs"}));
    EXPECT_EQ(TempHome::readFile(library_ + "/Orvalis Swatches/Metals/Steel.ovm"),
              "shipped Orvalis Swatches/Metals/Steel.ovm");
}

TEST_F(Installation, TheLibraryHomeAloneMakesTheProductFolderAndCopiesNothing) {
    createLibraryHome("Kinemora");
    EXPECT_TRUE(fs::is_directory(library_));
    EXPECT_TRUE(fs::is_empty(library_));
    EXPECT_TRUE(filesBelow(userData_).empty());
    // On a writable library folder it does nothing.
    TempHome::writeFile(library_ + "/Orvalis Swatches/Mine.ovm", "user swatch");
    createLibraryHome("Kinemora");
    EXPECT_EQ(filesBelow(library_), std::set<std::string>{"Orvalis Swatches/Mine.ovm"});
    EXPECT_EQ(std::distance(fs::directory_iterator(library_), fs::directory_iterator()), 1);
    EXPECT_TRUE(filesBelow(userData_).empty());
}

TEST_F(Installation, ExistingLibraryIsLeftAloneWithoutReplace) {
    TempHome::writeFile(library_ + "/Orvalis Swatches/Mine.ovm", "user swatch");
    TempHome::writeFile(userData_ + "/Orvalis Kinemora 5 Prefs", "user prefs");
    createLibraryFolders("Kinemora", {});
    // Nothing copied into the existing folder, not even the missing files.
    EXPECT_EQ(filesBelow(library_ + "/Orvalis Swatches"), std::set<std::string>{"Mine.ovm"});
    EXPECT_TRUE(fs::exists(library_ + "/Orvalis Maps/Brick.jpg"));
    EXPECT_EQ(TempHome::readFile(userData_ + "/Orvalis Kinemora 5 Prefs"), "user prefs");
    EXPECT_TRUE(fs::exists(userData_ + "/Orvalis Kinemora 5 User Workspaces"));
}

TEST_F(Installation, ReplaceMovesTheOldFolderToTheTrash) {
    TempHome::writeFile(library_ + "/Orvalis Swatches/Mine.ovm", "user swatch");
    TempHome::writeFile(library_ + "/Custom Edges/MyEdge.ovs", "user edge");
    TempHome::writeFile(userData_ + "/Orvalis Kinemora 5 Prefs", "user prefs");
    TempHome::writeFile(userData_ + "/Orvalis Kinemora 5 User Workspaces", "user workspaces");
    createLibraryFolders("Kinemora", {.replaceLibraries = true, .overwritePrefs = true});
    EXPECT_EQ(filesBelow(library_ + "/Orvalis Swatches"), (std::set<std::string>{"Gold.ovm", "Metals/Steel.ovm"}));
    EXPECT_EQ(TempHome::readFile(home_.path() + "/.local/share/Trash/files/Orvalis Swatches/Mine.ovm"), "user swatch");
    // Custom edges are never replaced.
    EXPECT_EQ(filesBelow(library_ + "/Custom Edges"), std::set<std::string>{"MyEdge.ovs"});
    EXPECT_EQ(TempHome::readFile(userData_ + "/Orvalis Kinemora 5 Prefs"), "shipped Orvalis Kinemora 5 Prefs");
    EXPECT_EQ(TempHome::readFile(userData_ + "/Orvalis Kinemora 5 User Workspaces"), "user workspaces");
}

TEST_F(Installation, ReplaceWithoutATrashKeepsTheUsersFiles) {
    TempHome::writeFile(library_ + "/Orvalis Gradients/Mine.ogr", "user gradient");
    TempHome::writeFile(library_ + "/Orvalis Gradients/Sunset.ogr", "user's own sunset");
    TempHome::writeFile(home_.path() + "/.local/share/Trash", "not a folder");
    clearLastErrorText(); // without an installed alert, the alert's text lands here
    installLibraryFolder("Kinemora", "Orvalis Gradients", nullptr, nullptr, true);
    EXPECT_EQ(TempHome::readFile(library_ + "/Orvalis Gradients/Mine.ogr"), "user gradient");
    EXPECT_EQ(TempHome::readFile(library_ + "/Orvalis Gradients/Sunset.ogr"), "user's own sunset");
    EXPECT_STREQ(lastErrorText(), "An error occurred while copying files. Make sure you have Administrator "
                                  "permissions when installing this software.");
}

TEST(HostPluginFolders, RegistryGroupsAndRestriction) {
    TempHome home;
    FilePath out;
    EXPECT_TRUE(findAfterEffectsPluginFolder(out, true, false).isEmpty());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Adobe\\After Effects\\11.0", &key), ERROR_SUCCESS);
    const char path[] = "C:\\Program Files\\Adobe\\AE CS6\\Support Files\\Plug-ins\\";
    ASSERT_EQ(RegSetValueExA(key, "PluginInstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_STREQ(findAfterEffectsPluginFolder(out, false, false).text(),
                 "C:/Program Files/Adobe/AE CS6/Support Files/Plug-ins");
    EXPECT_STREQ(findAfterEffectsPluginFolder(out, true, true).text(),
                 "C:/Program Files/Adobe/AE CS6/Support Files/Plug-ins");
    // The older group alone never answers a folder of the newer one.
    EXPECT_TRUE(findAfterEffectsPluginFolder(out, false, true).isEmpty());

    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Adobe\\Photoshop\\9.0", &key), ERROR_SUCCESS);
    const char psPath[] = "D:\\PS\\Plug-ins";
    ASSERT_EQ(RegSetValueExA(key, "PluginPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(psPath), sizeof psPath),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_STREQ(findPhotoshopPluginFolder(out, true, false).text(), "D:/PS/Plug-ins");
    EXPECT_TRUE(findPhotoshopPluginFolder(out, true, true).isEmpty());
    EXPECT_STREQ(findPhotoshopPluginFolder(out, false, true).text(), "D:/PS/Plug-ins");
}

TEST(HostPluginFolders, ProbeHostFolder) {
    TempHome home;
    fs::create_directories(home.path() + "/Adobe/Adobe After Effects CS5");
    FilePath out;
    ASSERT_TRUE(
        probeHostFolder((home.path() + "/Adobe").c_str(), "Adobe After Effects CS5", "Support Files/Plug-ins", out));
    EXPECT_EQ(std::string(out.text()), home.path() + "/Adobe/Adobe After Effects CS5/Support Files/Plug-ins");
    EXPECT_FALSE(probeHostFolder((home.path() + "/Adobe").c_str(), "Adobe After Effects CS4", "x", out));
}
