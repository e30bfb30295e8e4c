// The installer's host folders under a root: the search order of the After Effects generations, the Photoshop
// keys of the root's registry, the Windows paths mapped into the root, and the shown and derived paths.
#include <gtest/gtest.h>

#include "TempRoot.h"
#include "foundation/HostPluginFolders.h"
#include "foundation/LibraryFolders.h"
#include "installer/InstallerPaths.h"

namespace {

// Puts the text where registryFile() of the root looks for it, so the searches below read these
// keys.
void writeRegistry(const TempRoot& root, const std::string& text) {
    TempRoot::writeFile(root.path("etc/Registry"), text);
}

// The flag chooses between the generations from CS5 on and the older ones. The result is returned
// as a std::string, which copies the text before the local FilePath goes away.
std::string afterEffects(const TempRoot& root, bool cs5AndLater) {
    FilePath out;
    return findAfterEffectsPluginFolder(out, cs5AndLater, root.root()).text();
}

std::string photoshop(const TempRoot& root, bool is64) {
    FilePath out;
    return findPhotoshopPluginFolder(out, is64, root.root()).text();
}

} // namespace

// Covers both kinds of slash and any letter case; a recognised folder takes the root's own
// spelling, as "program files (x86)" does. System32 and SysWOW64 become lib and lib32, other
// folders go below their drive letter, and a path with ".." yields an empty text instead of a
// folder.
TEST(InstallRoot, WindowsFoldersMapIntoTheRoot) {
    // The trailing slash is dropped, so paths can be joined to the folder without doubling it.
    const InstallRoot root("/r/");
    EXPECT_EQ(root.folder(), "/r");
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Program Files\\Adobe\\Plug-ins", "/r/Program Files/Adobe/Plug-ins"},
        {"c:/program files (x86)/Adobe", "/r/Program Files (x86)/Adobe"},
        {"C:/Program Files", "/r/Program Files"},
        {"C:\\Windows\\System32", "/r/lib"},
        {"C:/Windows/SysWOW64/vcomp100.dll", "/r/lib32/vcomp100.dll"},
        {"C:/ProgramData/Orvalis", "/r/ProgramData/Orvalis"},
        // Only whole folder names map: "Program Files Extra" is a folder of its own on the drive.
        {"C:/Program Files Extra/x", "/r/C/Program Files Extra/x"},
        {"D:\\PS\\Plug-ins", "/r/D/PS/Plug-ins"},
        {"/already/a/path", "/already/a/path"},
        {"C:/Program Files/../../etc", ""},
    };
    for (const auto& [windows, mapped] : cases) EXPECT_EQ(root.mapWindowsPath(windows), mapped) << windows;
    EXPECT_EQ(root.desktop(), "/r/Desktop");
    EXPECT_EQ(root.programsMenu(), "/r/Start Menu/Programs");
    EXPECT_EQ(root.registryFile(), "/r/etc/Registry");
    FilePath folder;
    // The true argument asks for the 32-bit folder.
    EXPECT_STREQ(programFilesFolder(folder, true, root).text(), "/r/Program Files (x86)");
    EXPECT_STREQ(defaultProgramFilesFolder(folder, root).text(), "/r/Program Files");
}

// The order of the passes outranks the version: CS5 under Program Files wins over CS6.5 under
// Program Files (x86). Within one pass the newer version wins, so adding CS6 to Program Files
// replaces CS5. Only the host's own folder is created here; the Support Files/Plug-ins part is
// appended to it without having to exist.
TEST(HostPluginFolders, TheFirstPassIsSearchedWholeBeforeTheSecond) {
    TempRoot root;
    EXPECT_EQ(afterEffects(root, true), "");
    root.makeFolder("Program Files (x86)/Adobe/Adobe After Effects CS6.5");
    root.makeFolder("Program Files/Adobe/Adobe After Effects CS5");
    EXPECT_EQ(afterEffects(root, true),
              root.path("Program Files/Adobe/Adobe After Effects CS5/Support Files/Plug-ins"));
    root.makeFolder("Program Files/Adobe/Adobe After Effects CS6");
    EXPECT_EQ(afterEffects(root, true),
              root.path("Program Files/Adobe/Adobe After Effects CS6/Support Files/Plug-ins"));
    // Only an older host: the newer search finds nothing of it.
    TempRoot older;
    older.makeFolder("Program Files (x86)/Adobe/Adobe After Effects CS3");
    EXPECT_EQ(afterEffects(older, true), "");
    EXPECT_EQ(afterEffects(older, false),
              older.path("Program Files (x86)/Adobe/Adobe After Effects CS3/Support Files/Plug-ins"));
}

TEST(HostPluginFolders, RegistryValuesOfTheRootLoseTheirTrailingBackslashAndMapIntoIt) {
    TempRoot root;
    // Backslashes are escaped twice, once for C++ and once for the registry file: four in the
    // source are two in the file and one in the value. Key 9.0 spells its value name in lower
    // case, which the lookup must accept.
    writeRegistry(root, "Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Adobe\\\\Photoshop\\\\12.0\"\n"
                        "Value \"PluginPath\" String \"C:\\\\Program Files\\\\Adobe\\\\Adobe Photoshop CS5 (64 "
                        "Bit)\\\\Plug-ins\\\\\"\n"
                        "Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Adobe\\\\Photoshop\\\\13.0\"\n"
                        "Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Adobe\\\\Photoshop\\\\9.0\"\n"
                        "Value \"pluginpath\" String \"D:\\\\PS\\\\Plug-ins\"\n"
                        "Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Adobe\\\\After Effects\\\\10.0\"\n"
                        "Value \"PluginInstallPath\" String \"C:\\\\Program Files\\\\AE\\\\Plug-ins\\\\\"\n");
    // 13.0 comes first and opens, but has no value: the search ends there.
    EXPECT_EQ(photoshop(root, true), "");
    // The 32-bit search passes over keys 12.0 and 13.0 and takes 9.0, whose D: path lands in the
    // folder D of the root. No folder was created, so the registry value is enough for an answer.
    EXPECT_EQ(photoshop(root, false), root.path("D/PS/Plug-ins"));
    EXPECT_EQ(afterEffects(root, true), root.path("Program Files/AE/Plug-ins"));
    // Key 10.0 belongs to the newer After Effects generations, so the search for older ones must
    // not use it.
    EXPECT_EQ(afterEffects(root, false), "");
    // Without the 13.0 key the 64-bit search gets as far as 12.0. The 32-bit search meets 11.0,
    // whose value is longer than 300 characters.
    writeRegistry(root, "Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Adobe\\\\Photoshop\\\\12.0\"\n"
                        "Value \"PluginPath\" String \"C:\\\\Program Files\\\\Adobe\\\\Adobe Photoshop CS5 (64 "
                        "Bit)\\\\Plug-ins\\\\\"\n"
                        "Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Adobe\\\\Photoshop\\\\11.0\"\n"
                        "Value \"PluginPath\" String \"C:\\\\Program Files\\\\" +
                            std::string(300, 'x') + "\"\n");
    EXPECT_EQ(photoshop(root, true), root.path("Program Files/Adobe/Adobe Photoshop CS5 (64 Bit)/Plug-ins"));
    // A value that does not fit the installer's paths is no folder.
    EXPECT_EQ(photoshop(root, false), "");
}

// The derivation makes two independent changes: it removes " (x86)" and inserts " (64 Bit)" in
// front of the separator before the last folder, whichever slash that is. The return value reports
// only whether " (x86)" was found, so a caller cannot take false to mean that the output is
// unchanged.
TEST(InstallerPaths, PhotoshopSixtyFourBitFolderFromTheThirtyTwoBitOne) {
    struct Case {
        const char* location;
        const char* derived;
        bool foundX86;
    };
    // In "abc (x86)" the marker is itself the last six characters, so it is copied and not
    // recognised.
    const Case cases[] = {
        {"C:/Program Files (x86)/Adobe/Adobe Photoshop CS5/Plug-ins",
         "C:/Program Files/Adobe/Adobe Photoshop CS5 (64 Bit)/Plug-ins", true},
        {"C:/PROGRAM FILES (X86)/Adobe/Photoshop\\Plug-ins", "C:/PROGRAM FILES/Adobe/Photoshop (64 Bit)\\Plug-ins",
         true},
        // Without " (x86)" the answer is false, though the output got " (64 Bit)".
        {"C:/Program Files/Adobe/Adobe Photoshop CS5/Plug-ins",
         "C:/Program Files/Adobe/Adobe Photoshop CS5 (64 Bit)/Plug-ins", false},
        // The last six characters are copied as they are.
        {"abc (x86)", "abc (x86)", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(photoshop64PluginPath(out, c.location), c.foundX86) << c.location;
        EXPECT_EQ(out, c.derived) << c.location;
    }
}

// Leading components are dropped and replaced by ".../" until the rest fits. The After Effects
// path shrinks to exactly 50 characters, which is accepted; putting "Adobe/" back would make 56.
// The path with the 48-letter name has 51 and is too long, and as its only component does not fit
// either, just ".../" remains.
TEST(InstallerPaths, ShortenedDisplayKeepsTheLastComponentsThatFit) {
    const std::string long48(48, 'n');
    const std::pair<std::string, std::string> cases[] = {
        {"C:/Program Files/Adobe/Adobe After Effects CS5/Support Files/Plug-ins",
         ".../Adobe After Effects CS5/Support Files/Plug-ins"},
        {"C:/Program Files", "C:/Program Files"},
        {"", ""},
        {"C:/" + long48, ".../"},
        {"/tmp/root/Program Files", "/tmp/root/Program Files"},
    };
    for (const auto& [path, shown] : cases)
        EXPECT_STREQ(shortenedDisplayPath(path.c_str()).cString(), shown.c_str()) << path;
}

TEST(InstallerPaths, TheProbeNeverTouchesWhatIsInItsPlace) {
    TempRoot root;
    FilePath probe;
    libraryProbeFilePath(probe, root.root());
    EXPECT_EQ(std::string(probe.text()), root.path("ProgramData/Orvalis/Libraries/ignore.txt"));
    EXPECT_TRUE(probeWriteAccess(probe.text()));
    // The probe has to clean up after itself, or each check would leave a file among the
    // libraries.
    EXPECT_FALSE(std::filesystem::exists(probe.text()));
    // A folder tree or a link in the probe's place stays as it was.
    TempRoot::writeFile(std::string(probe.text()) + "/inside/keep.txt", "keep");
    // A folder already standing under the probe's name does not turn the answer to false.
    EXPECT_TRUE(probeWriteAccess(probe.text()));
    EXPECT_EQ(TempRoot::readFile(std::string(probe.text()) + "/inside/keep.txt"), "keep");
    // The folder has to go first, as a link cannot be created over an existing name.
    std::filesystem::remove_all(probe.text());
    TempRoot::writeFile(root.scratch() + "/elsewhere", "theirs");
    std::filesystem::create_symlink(root.scratch() + "/elsewhere", probe.text());
    // The answer is left open here; what counts is that the link survives and that nothing is
    // written through it to its target.
    probeWriteAccess(probe.text());
    EXPECT_TRUE(std::filesystem::is_symlink(probe.text()));
    EXPECT_EQ(TempRoot::readFile(root.scratch() + "/elsewhere"), "theirs");
}
