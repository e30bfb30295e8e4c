// What a package offers (its kind, location, source folder and prompt), and which build a host folder asks for.
#include <gtest/gtest.h>

#include <set>

#include "TempRoot.h"
#include "installer/InstallKind.h"

// The package is reduced to the set of folder names it contains, and one root serves every row: a
// 64-bit and a 32-bit After Effects as folders, and both Photoshop versions as registry keys. Each
// row then checks that kind, location, source, scripts and prompt agree with one another.
TEST(InstallOffer, ThePackagesFoldersDecideTheKind) {
    TempRoot root;
    root.makeFolder("Program Files/Adobe/Adobe After Effects CS6");
    root.makeFolder("Program Files (x86)/Adobe/Adobe After Effects CS4");
    TempRoot::writeFile(root.path("etc/Registry"),
                        "Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Adobe\\\\Photoshop\\\\12.0\"\n"
                        "Value \"PluginPath\" String \"C:\\\\Program Files\\\\PS64\\\\Plug-ins\"\n"
                        "Key \"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Adobe\\\\Photoshop\\\\10.0\"\n"
                        "Value \"PluginPath\" String \"C:\\\\Program Files (x86)\\\\PS32\\\\Plug-ins\"\n");
    // The hosts were created without these subfolders, so the expected paths include the part that
    // the search appends.
    const std::string ae64 = root.path("Program Files/Adobe/Adobe After Effects CS6/Support Files/Plug-ins");
    const std::string ae32 = root.path("Program Files (x86)/Adobe/Adobe After Effects CS4/Support Files/Plug-ins");
    struct Case {
        std::set<std::string> folders;
        InstallKind kind;
        std::string location, source, scripts, prompt;
    };
    // The rows show which folder wins when several are present. After Effects decides over
    // Photoshop, so "AE Files 32" with "PS Files 64" is an After Effects offer. The 64-bit After
    // Effects folder goes before the 32-bit one. An application together with After Effects keeps
    // the plug-in's location and source and changes only the kind. Script files come with After
    // Effects offers alone.
    const Case cases[] = {
        {{}, InstallKind::None, "", "Temp Files", "", "Please select a folder"},
        {{"App Files"},
         InstallKind::Application,
         root.path("Program Files"),
         "App Files",
         "",
         "Select the Program Files folder"},
        {{"App Files", "AE Files 64"},
         InstallKind::ApplicationAndAfterEffects,
         ae64,
         "AE Files 64",
         "AE Script Files",
         "Select the After Effects Plug-ins folder"},
        {{"AE Files 64", "AE Files 32"},
         InstallKind::AfterEffectsPlugin,
         ae64,
         "AE Files 64",
         "AE Script Files",
         "Select the After Effects Plug-ins folder"},
        {{"AE Files 32", "PS Files 64"},
         InstallKind::AfterEffectsPlugin,
         ae32,
         "AE Files 32",
         "AE Script Files",
         "Select the After Effects Plug-ins folder"},
        // The FxPlug replaces the application.
        {{"App Files", "FX Files"},
         InstallKind::FxPlug,
         root.path("Program Files"),
         "FX Files",
         "",
         "Select the FxPlugs folder"},
        // The Photoshop source is decided at install time; the 64-bit row leaves the earlier one.
        {{"PS Files 64", "PS Files 32"},
         InstallKind::PhotoshopPlugin,
         root.path("Program Files/PS64/Plug-ins"),
         "Temp Files",
         "",
         "Select the Photoshop Plug-ins folder"},
        {{"PS Files 32"},
         InstallKind::PhotoshopPlugin,
         root.path("Program Files (x86)/PS32/Plug-ins"),
         "PS Files 32",
         "",
         "Select the Photoshop Plug-ins folder"},
    };
    for (const Case& c : cases) {
        // The decision asks for folders by name through this callback, so the test needs no
        // package on disk.
        const InstallOffer offer =
            decideInstallOffer([&](const char* name) { return c.folders.count(name) != 0; }, root.root());
        // Names the row in a failure message by its number of folders and its expected source.
        const std::string what = std::to_string(c.folders.size()) + " folders, " + c.source;
        EXPECT_EQ(offer.kind, c.kind) << what;
        EXPECT_EQ(offer.location, c.location) << what;
        EXPECT_EQ(offer.sourceFolderName, c.source) << what;
        EXPECT_EQ(offer.scriptFolderName, c.scripts) << what;
        EXPECT_EQ(offer.locationPrompt, c.prompt) << what;
    }
}

// The package brings both builds, but the root has only After Effects 7.0 under Program Files
// (x86). The 64-bit search finds no location, so the source must change together with the
// location; a 64-bit source offered for a 32-bit host would not load there.
TEST(InstallOffer, ASixtyFourBitFolderWithoutAHostGivesWayToTheThirtyTwoBitOne) {
    TempRoot root;
    root.makeFolder("Program Files (x86)/Adobe/Adobe After Effects 7.0");
    const InstallOffer offer = decideInstallOffer(
        [](const char* name) { return std::string(name) == "AE Files 64" || std::string(name) == "AE Files 32"; },
        root.root());
    EXPECT_EQ(offer.kind, InstallKind::AfterEffectsPlugin);
    EXPECT_EQ(offer.sourceFolderName, "AE Files 32");
    EXPECT_EQ(offer.location, root.path("Program Files (x86)/Adobe/Adobe After Effects 7.0/Support Files/Plug-ins"));
}

// The digit after "CS" decides for After Effects, in any letter case: 1 to 4 mean the 32-bit
// build, 5 and up the 64-bit one, and CS5.5 counts by its 5. The surrounding folder has no say, as
// CS4 under Program Files is still 32-bit. Without a usable digit, as in 7.0, CSx, CS0 or a path
// that ends after "cs", the answer is Ask.
TEST(InstallLocation, TheHostFolderNamesTheBuild) {
    const std::pair<const char*, AfterEffectsBuild> afterEffects[] = {
        {"C:/Program Files/Adobe/Adobe After Effects CS4/Support Files/Plug-ins", AfterEffectsBuild::ThirtyTwoBit},
        {"C:/Program Files/Adobe/Adobe After Effects CS1/Plug-ins", AfterEffectsBuild::ThirtyTwoBit},
        {"C:/Program Files/Adobe/Adobe After Effects CS5.5/Support Files/Plug-ins", AfterEffectsBuild::SixtyFourBit},
        {"/r/ADOBE AFTER EFFECTS CS6/Support Files/Plug-ins", AfterEffectsBuild::SixtyFourBit},
        {"C:/Program Files/Adobe/Adobe After Effects 7.0/Support Files/Plug-ins", AfterEffectsBuild::Ask},
        {"C:/Program Files/Adobe/After Effects CSx/Plug-ins", AfterEffectsBuild::Ask},
        {"C:/Program Files/Adobe/After Effects CS0/Plug-ins", AfterEffectsBuild::Ask},
        {"/r/after effects cs", AfterEffectsBuild::Ask},
        {"", AfterEffectsBuild::Ask},
    };
    for (const auto& [location, build] : afterEffects)
        EXPECT_EQ(afterEffectsBuildForLocation(location), build) << location;
    // Photoshop has no Ask: whatever is not clearly 64-bit gets the 32-bit files. It takes both a
    // CS name and the complete "(64 Bit)", so "Photoshop 7 (64 Bit)" and the path cut off at "(64
    // Bi" fall back to 32-bit.
    const std::pair<const char*, const char*> photoshop[] = {
        {"C:/Program Files/Adobe/Adobe Photoshop CS5 (64 Bit)/Plug-ins", "PS Files 64"},
        {"C:/Program Files/Adobe/adobe photoshop cs6 (64 bit)/Plug-ins", "PS Files 64"},
        {"C:/Program Files/Adobe/Adobe Photoshop CS5/Plug-ins", "PS Files 32"},
        {"C:/Program Files/Adobe/Adobe Photoshop CS5 (32 Bit)/Plug-ins", "PS Files 32"},
        {"C:/Program Files/Adobe/Photoshop 7 (64 Bit)/Plug-ins", "PS Files 32"},
        {"C:/Adobe Photoshop CS5 (64 Bi", "PS Files 32"},
        {"", "PS Files 32"},
    };
    for (const auto& [location, source] : photoshop)
        EXPECT_STREQ(photoshopSourceForLocation(location), source) << location;
}
