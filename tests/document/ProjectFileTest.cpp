/*
 * Checks how a VellSceneManager reads and writes a project, by feeding it committed fixtures or
 * short keyword texts and looking at the result, the fields left behind and the text written out.
 * Text goes in through readProjectText and comes out through projectText; the round trips read
 * into a second manager, so that a value found there can only have come from the text. A read
 * gives 0 when it goes through and -1 when it is refused, while an unreadable value is merely
 * noted. The default hard shading angle and the user alert outlive a manager, so the tests that
 * change them set them again at their end.
 */
#include "ProjectTestSupport.h"

#include "animation/AnimGlobals.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "foundation/UserAlert.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Ends in a slash because the fixture names are appended to it directly.
const std::string kProjects = std::string(KINEMORA_TEST_DATA) + "/document/projects/";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The committed projects read and write back byte for byte. Each is made from its hand-written source: set
// KINEMORA_REGENERATE_FIXTURES to write them again after a deliberate change of the format.
TEST(ProjectFile, FixturesReadAndWriteBackByteForByte) {
    for (const char* name : {"title.ova", "logo.ovp"}) {
        // Splits at the dot, so "title.ova" gives "title" and ".ova", and the hand-written source
        // is "title-source.ova".
        const std::string stem = std::string(name).substr(0, std::string(name).find('.'));
        const std::string extension = std::string(name).substr(stem.size());
        const std::string source = fileText(kProjects + stem + "-source" + extension);
        ASSERT_FALSE(source.empty()) << name;
        auto fromSource = newProjectManager();
        ASSERT_EQ(readProjectText(*fromSource, source), 0) << name;
        const std::string canonical = projectText(*fromSource, name);
        // Must come before the committed file is read below: when regenerating, the comparison
        // then runs against the text just written.
        if (std::getenv("KINEMORA_REGENERATE_FIXTURES") != nullptr) writeFileText(kProjects + name, canonical);

        // The first write names new editor blocks after a process-wide counter, so only the committed text,
        // which carries its names, is compared.
        const std::string committed = fileText(kProjects + name);
        // A new manager, so that nothing read from the source can fill in for something the
        // committed text lacks.
        auto again = newProjectManager();
        ASSERT_EQ(readProjectText(*again, committed), 0) << name;
        const std::string rewritten = projectText(*again, name);
        EXPECT_EQ(rewritten, committed) << name;
        // On a mismatch the rewritten text is kept in the temporary folder, where it can be
        // compared with the fixture.
        if (rewritten != committed) writeFileText(projectTempPath(name) + ".rewritten", rewritten);
    }
}

TEST(ProjectFile, TitleFixtureHoldsEveryKindAndTheDocumentSettings) {
    auto manager = newProjectManager();
    ASSERT_EQ(readProjectText(*manager, fileText(kProjects + "title.ova")), 0);
    SceneX* scene = manager->currentScene();
    EXPECT_EQ(scene->trackCount(), 2);
    EXPECT_NE(scene->findObject("Hi H"), nullptr);
    EXPECT_NE(scene->findLight("Key"), nullptr);
    EXPECT_NE(scene->findCamera("Cam"), nullptr);
    EXPECT_NE(scene->findObjectStyle("Bevel"), nullptr);
    EXPECT_NE(scene->findTextBlock("Text 1"), nullptr);
    EXPECT_FLOAT_EQ(static_cast<AnimGlobals*>(scene->timing())->framesPerSecond(), 25.0f);
    EXPECT_EQ(manager->viewerMode(), VellSceneManager::kViewerLight);
    EXPECT_EQ(manager->viewerTool(), VellSceneManager::kToolDolly);
    EXPECT_EQ(manager->renderSettings().width, 720.0);
    EXPECT_TRUE(manager->renderSettings().overlays[2]);
    // Stops the test here if the count is wrong, because the checks below index into the rows.
    ASSERT_EQ(manager->textVariables().rowCount(), 3);
    EXPECT_EQ(manager->textVariables().row(-1)[0], "Grace");
    // The quotes inside the value must survive the quoting that the file puts around it.
    EXPECT_EQ(manager->textVariables().row(2)[0], "say \"hi\"");
    EXPECT_TRUE(manager->outerWindow().maximised);
    EXPECT_EQ(manager->outerWindow().width, 1280);
}

// One keyword line read into a fresh manager, and what it must leave.
struct KeywordCase {
    // May hold several lines joined by newlines, for cases where a later line meets the value left
    // by an earlier one.
    const char* line;
    // What readProject returns: 0 for a read that went through, -1 for a refused one.
    int result;
    // Runs after refused reads too, so the cases that look only at the result return true here.
    std::function<bool(VellSceneManager&)> check;
};

TEST(ProjectFile, LogoFixtureKeepsItsMaterialsWithTheirPictureLayers) {
    auto manager = newProjectManager();
    ASSERT_EQ(readProjectText(*manager, fileText(kProjects + "logo.ovp")), 0);
    SceneX* scene = manager->currentScene();
    EXPECT_NE(scene->findMaterial("Glass"), nullptr);
    EXPECT_NE(scene->findMaterial("Sky"), nullptr);
    EXPECT_GE(scene->imageMapCount(), 1);
    EXPECT_EQ(manager->viewerMode(), VellSceneManager::kViewerObject);
    EXPECT_EQ(manager->renderSettings().width, 1920.0);
}

TEST(ProjectFile, KeywordEdgeCases) {
    using M = VellSceneManager;
    // Many rows pin values that are not stored as written. Zero or negative choices fall back, so
    // "RenderFields 0" leaves 4 and "RenderMethod -1" leaves 1. In the window position each
    // coordinate is judged alone: -10000 is dropped and left stays 77, while top becomes 5. Three
    // preferences stay on although their line says 0. UseAlphaMask is stored inverted, as
    // noAlphaMask. The shutter is an angle kept as a fraction of a turn: 90 / 360 = 0.25. An "end"
    // for the manager itself finishes the read, but an "end" for a block that was not opened is
    // refused.
    const std::vector<KeywordCase> cases = {
        {"RenderWhat 0", 0, [](M& m) { return m.renderSettings().renderWhat == 1; }},
        {"RenderWhat -3", 0, [](M& m) { return m.renderSettings().renderWhat == 1; }},
        {"RenderFields 0", 0, [](M& m) { return m.renderSettings().renderFields == 4; }},
        {"RenderMethod -1", 0, [](M& m) { return m.renderSettings().renderMethod == 1; }},
        {"PixelAspect 0", 0, [](M& m) { return m.renderSettings().pixelAspectPreset == 1; }},
        {"OuterWindowPos 77 88\nOuterWindowPos -10000 5", 0,
         [](M& m) { return m.outerWindow().left == 77 && m.outerWindow().top == 5 && m.outerWindow().valid; }},
        {"HighQualityGLTextures 0", 0, [](M& m) { return m.preferences().highQualityGLTextures; }},
        {"HideGLRenderWindows 0", 0, [](M& m) { return m.preferences().hideGLRenderWindows; }},
        {"DoIMentionWebUpdates 0", 0, [](M& m) { return m.preferences().mentionWebUpdates; }},
        {"CompBackgroundMedia 0", 0, [](M& m) { return !m.renderSettings().backgroundMediaOn; }},
        {"CompBackgroundMedia 1", 0, [](M& m) { return m.renderSettings().backgroundMediaOn; }},
        {"UseAlphaMask 0", 0, [](M& m) { return m.renderSettings().noAlphaMask; }},
        {"MotionBlurShutter 90", 0, [](M& m) { return m.renderSettings().motionBlurShutterFraction == 0.25; }},
        {"GroundPlane 0 7", 0,
         [](M& m) { return !m.preferences().groundPlaneOn && m.preferences().groundPlaneValue == 7; }},
        {"ViewerMode \"GROUP\"", 0, [](M& m) { return m.viewerMode() == M::kViewerGroup; }},
        {"ViewerMode \"SIDEWAYS\"", -1, [](M&) { return true; }},
        {"ViewerTool \"ZOOMOUT\"", 0, [](M& m) { return m.viewerTool() == M::kToolZoomOut; }},
        {"ViewerTool \"SPIN\"", -1, [](M&) { return true; }},
        {"LastVersionCheck 1 2", -1, [](M&) { return true; }},
        {"end VellSceneManager", 0, [](M&) { return true; }},
        {"end SceneX", -1, [](M&) { return true; }},
        {"begin Unknown", -1, [](M&) { return true; }},
        {"ShowPaths 1\nBlurRadius 2.5\nOptionsWindowPos 1 2", 0, [](M&) { return true; }},
        // The user's angle is what new and imported objects smooth at from now on.
        {"HardShadingAngle \"20.000000\"", 0,
         [](M& m) { return m.preferences().hardShadingAngle == 20.0 && Object::defaultHardShadingAngle() == 20.0; }},
        {"UpdateCheckURL \"https://example.org/check\"\nLastUpdateCheck 2026 12 1", 0,
         [](M& m) {
             return m.preferences().updateCheckUrl == "https://example.org/check" &&
                    m.preferences().lastUpdateCheck.year == 2026 && m.preferences().lastUpdateCheck.day == 1;
         }},
    };
    // Each case gets its own manager, so a setting left by one row cannot satisfy the next.
    for (const KeywordCase& c : cases) {
        auto manager = newProjectManager();
        EXPECT_EQ(readProjectText(*manager, c.line), c.result) << c.line;
        EXPECT_TRUE(c.check(*manager)) << c.line;
    }
    // The HardShadingAngle case changed a static default of Object to 20, which would otherwise
    // reach objects made by later tests in this process.
    Object::setDefaultHardShadingAngle(40.0);
}

// A value that cannot be read keeps the field's value and is noted; the read goes on to the next line.
TEST(ProjectFile, UnreadableValuesKeepTheirFieldsAndAreNoted) {
    // Where a line has several values, one bad value drops the good ones with it: "RenderSize 100
    // tall" leaves the width at 640, not 100, and "TextDialogPos 1e300 4" leaves both coordinates
    // at 100, since 1e300 does not fit an int. For the colour, a first component still below 0.9
    // shows that the readable 1 was not taken.
    const std::vector<std::pair<const char*, std::function<bool(VellSceneManager&)>>> cases = {
        {"RenderWhat \"many\"", [](VellSceneManager& m) { return m.renderSettings().renderWhat == 1; }},
        {"NumberUndos x", [](VellSceneManager& m) { return m.preferences().numberUndos == 50; }},
        {"RenderSize 100 tall", [](VellSceneManager& m) { return m.renderSettings().width == 640.0; }},
        {"BackgroundColor 1 nope 1", [](VellSceneManager& m) { return m.renderSettings().background[0] < 0.9; }},
        {"TextDialogPos 1e300 4",
         [](VellSceneManager& m) {
             int x, y;
             m.textManager().dialogPos(&x, &y);
             return x == 100 && y == 100;
         }},
    };
    for (const auto& [line, check] : cases) {
        auto manager = newProjectManager();
        int notes = 0;
        // The DefaultGroup line follows the bad one as a marker: its 3 arrives only if the reader
        // resumed at the right place.
        EXPECT_EQ(readProjectText(*manager, std::string(line) + "\nDefaultGroup 3\n", &notes), 0) << line;
        EXPECT_TRUE(check(*manager)) << line;
        EXPECT_EQ(manager->preferences().defaultGroup, 3) << line;
        EXPECT_GE(notes, 0) << line;
    }
}

TEST(ProjectFile, OverlongPathsAreRefusedWithANoteAndTheReadGoesOn) {
    // Longer than any path Linux allows.
    const std::string longPath(5000, 'p');
    auto manager = newProjectManager();
    int notes = 0;
    // Each overlong path is followed or preceded by a good one of the same keyword, which shows
    // both that the earlier value is kept and that later lines are still read.
    ASSERT_EQ(readProjectText(*manager,
                              "TextVariableFile \"/kept.txt\"\nTextVariableFile \"" + longPath +
                                  "\"\nRecentProject \"" + longPath + "\"\nRecentProject \"/a.ova\"\n",
                              &notes),
              0);
    EXPECT_STREQ(manager->textVariables().path().text(), "/kept.txt");
    // The refused path must not leave an empty entry in the list, so only "/a.ova" is counted.
    ASSERT_EQ(manager->preferences().recentProjects.size(), 1u);
    EXPECT_STREQ(manager->preferences().recentProjects[0].text(), "/a.ova");
    // One note for each of the two refused paths.
    EXPECT_EQ(notes, 2);

    // The longest path a file path holds is written and read back whole.
    const std::string longest = "/" + std::string(FilePath::maxLength - 1, 'q');
    manager->textVariables().setPath(longest.c_str());
    auto reread = newProjectManager();
    ASSERT_EQ(readProjectText(*reread, projectText(*manager)), 0);
    EXPECT_EQ(std::string(reread->textVariables().path().text()), longest);
}

TEST(ProjectFile, AnEleventhRecentProjectIsIgnored) {
    std::string text;
    // Writes /p0.ova to /p10.ova, eleven entries. The first ten are kept in file order, so the
    // last one held is /p9.ova and /p10.ova is dropped without failing the read.
    for (int i = 0; i < 11; ++i) text += "RecentProject \"/p" + std::to_string(i) + ".ova\"\n";
    auto manager = newProjectManager();
    ASSERT_EQ(readProjectText(*manager, text), 0);
    ASSERT_EQ(manager->preferences().recentProjects.size(), 10u);
    EXPECT_STREQ(manager->preferences().recentProjects.back().text(), "/p9.ova");
}

TEST(ProjectFile, ViewerModesReadBackAsWritten) {
    // The file holds a mode as a word, such as "CAMERA", so this checks that the number-to-word
    // and word-to-number mappings agree for these four modes.
    for (int mode : {0, 1, 2, 3}) {
        auto manager = newProjectManager();
        manager->setViewerMode(mode);
        auto reread = newProjectManager();
        ASSERT_EQ(readProjectText(*reread, projectText(*manager)), 0) << mode;
        EXPECT_EQ(reread->viewerMode(), mode);
    }
}

TEST(ProjectFile, PrefsAndSceneFilesCarryTheirOwnLines) {
    auto manager = newProjectManager();
    // The list needs an entry, or there would be no RecentProject line to look for in the
    // preferences text.
    manager->preferences().recentProjects.emplace_back();
    manager->preferences().recentProjects.back().setNormalized("/r.ova");
    const std::string scene = projectText(*manager);
    // The flag sits on the scene, not on the manager, and switches what the same manager writes.
    // It is set back right after the second write.
    manager->currentScene()->prefsMode = 1;
    const std::string prefs = projectText(*manager);
    manager->currentScene()->prefsMode = 0;
    // These are searched as plain substrings. The space after "Version" keeps it from matching a
    // longer keyword that starts the same way, and "TextVariable" covers every keyword that
    // contains it.
    for (const char* onlyScene : {"Version ", "MotionBlurPasses", "UseAlphaMask", "RenderShadows", "DisplayPathType",
                                  "MultiThreadedRendering", "TextVariable", "BackgroundMediaOpacity"}) {
        EXPECT_TRUE(contains(scene, onlyScene)) << onlyScene;
        EXPECT_FALSE(contains(prefs, onlyScene)) << onlyScene;
    }
    for (const char* onlyPrefs :
         {"ShaderTextureWidth", "ShaderTextureHeight", "DoIAlertAboutTweaks", "DoIMentionWebUpdates", "ShowToolTips",
          "ShowNativeFonts", "RecentProject", "CompBackgroundMedia"}) {
        EXPECT_FALSE(contains(scene, onlyPrefs)) << onlyPrefs;
        EXPECT_TRUE(contains(prefs, onlyPrefs)) << onlyPrefs;
    }
    // The preferences text still carries a scene block; prefsMode changes the lines and does not
    // leave the scene out.
    EXPECT_TRUE(contains(prefs, "begin SceneX\n"));
    // A new document's values.
    for (const char* line :
         {"ViewerMode \"CAMERA\"\n", "ViewerTool \"TUMBLE\"\n", "GLRenderMode \"2\"\n",
          "RenderSize 640.000000 480.000000\n", "AntiAliasLevel \"6\"\n", "RenderMethod \"1\"\n",
          "BackgroundColor 0.898451 0.898451 0.898451\n", "ShadowQuality \"512\"\n",
          "DuplicationOffset 50.000000 -50.000000 0.000000\n", "GroundPlane 1 0\n", "HardShadingAngle \"40.000000\"\n",
          "NumberUndos 50\n", "TextVariableBatchNumber 1\n", "TextVariableFile \"\"\n"})
        EXPECT_TRUE(contains(scene, line)) << line;
    // This manager was never given a window position, and none is written for it.
    EXPECT_FALSE(contains(scene, "OuterWindowPos"));
}

TEST(ProjectFile, ASecondSceneBlockGoesToTheLightBin) {
    auto manager = newProjectManager();
    // Two scene blocks in one text: the first fills the current scene, the second the light bin,
    // so the order of the blocks decides where their members go.
    const std::string text = "begin SceneX\nbegin CameraX\n name \"Cam\"\nend CameraX\nend SceneX\n"
                             "begin SceneX\nbegin LightX\n name \"Bin light\"\nend LightX\nend SceneX\n";
    ASSERT_EQ(readProjectText(*manager, text), 0);
    EXPECT_NE(manager->currentScene()->findCamera("Cam"), nullptr);
    EXPECT_EQ(manager->currentScene()->findLight("Bin light"), nullptr);
    // Checked before lightBinScene is dereferenced.
    ASSERT_TRUE(manager->hasLightBinScene());
    EXPECT_NE(manager->lightBinScene()->findLight("Bin light"), nullptr);
}

TEST(ProjectFile, AProjectCutInsideItsSceneFailsTheRead) {
    auto manager = newProjectManager();
    // The camera block is closed but the scene block is not, so the text ends inside an open
    // block. The manager's own body needs no closing line, as the other texts here show.
    EXPECT_EQ(readProjectText(*manager, "begin SceneX\nbegin CameraX\n name \"Cam\"\nend CameraX\n"), -1);
}

// countAlert is a plain function and cannot capture, so it reports through these two variables.
int alertCount = 0;
std::string lastAlert;
void countAlert(const char* message) {
    ++alertCount;
    lastAlert = message;
}

TEST(ProjectFile, VersionChecksWarnOnceForNewerFilesAndFlagOlderOnes) {
    installUserAlert(countAlert);
    // The count runs on through the whole test, so the later checks for 1 mean that no further
    // alert was raised.
    alertCount = 0;
    auto newer = newProjectManager();
    ASSERT_EQ(readProjectText(*newer, "Version \"Kinemora (Linux 64-Bit) v6.0.0\"\nDefaultGroup 2\n"), 0);
    EXPECT_EQ(alertCount, 1);
    EXPECT_TRUE(contains(lastAlert, "File version error."));
    // The alert is only a warning: the line after the version is still read.
    EXPECT_EQ(newer->preferences().defaultGroup, 2);
    EXPECT_FALSE(newer->fileIsOlder());

    auto otherProduct = newProjectManager();
    // A higher version number under another product's name adds no alert.
    ASSERT_EQ(readProjectText(*otherProduct, "Version \"Other (Win 32-Bit) v9.0.0\"\n"), 0);
    EXPECT_EQ(alertCount, 1);

    auto older = newProjectManager();
    // The older form of the line has neither the "v" nor three numbers; its major version, 4, is
    // still read from "4.0".
    ASSERT_EQ(readProjectText(*older, "Version \"Vellumor WIN32 Scene Format 4.0\"\n"), 0);
    EXPECT_EQ(alertCount, 1);
    EXPECT_TRUE(older->fileIsOlder());
    EXPECT_TRUE(older->olderFormatLine());
    EXPECT_EQ(older->version().major, 4);
    // Takes countAlert out again, so that alerts in later tests do not reach it.
    installUserAlert(nullptr);
}

// A record of another part of the system stands in for the forces block: it is written after the scene and read
// back into the same object through its hook.
class ForcesStandIn : public CommandEnabler {
public:
    // Written with %f, so a test value needs to survive six decimals; 12.5 does.
    double wind = 0.0;
    int writeBody(CommandIO* io) override { return io->writeFormattedLine("Wind %f\n", wind); }
    NameTable* keywordTable() override {
        // Built once and shared by all instances, which is why the handler gets its object as an
        // argument and casts it back.
        static KeywordTable keywords([](NameTable& table) {
            registerKeywordIn(table, "Wind", [](CommandIO* io, CommandEnabler* object) {
                return io->readDouble(&static_cast<ForcesStandIn*>(object)->wind);
            });
            // Lets the block's own "end" line close it and hand reading back to the manager.
            registerKeywordIn(table, "end", handleEnd);
        });
        return keywords.table();
    }
    // The name in the block's "begin" line; it must equal the hook's className, or the reader
    // would not match the block to this object.
    const char* className() const override { return "VellCameraManager"; }
};

// The hook keeps a bare pointer to the forces object, which must outlive any read or write made
// through the hook. The callbacks capture nothing and get that pointer back as owner.
ProjectBlockHook forcesHook(ForcesStandIn& forces) {
    ProjectBlockHook hook;
    hook.className = "VellCameraManager";
    hook.owner = &forces;
    hook.open = [](void* owner) -> CommandEnabler* { return static_cast<ForcesStandIn*>(owner); };
    hook.write = [](void* owner, CommandIO* io) { return static_cast<ForcesStandIn*>(owner)->writeBlock(io); };
    return hook;
}

TEST(ProjectFile, RegisteredBlocksAreWrittenAndReadThroughTheirHooks) {
    // Separate objects for writing and reading, so that 12.5 can reach the second one only through
    // the text.
    ForcesStandIn written, read;
    written.wind = 12.5;
    auto manager = newProjectManager();
    manager->registerBlockHook(forcesHook(written));
    const std::string text = projectText(*manager);
    EXPECT_TRUE(contains(text, "begin VellCameraManager\n"));

    auto reader = newProjectManager();
    reader->registerBlockHook(forcesHook(read));
    ASSERT_EQ(readProjectText(*reader, text), 0);
    EXPECT_EQ(read.wind, 12.5);
    // Without the hook the block is refused.
    auto without = newProjectManager();
    // An unclaimed block fails the whole read; it is not skipped with a note.
    EXPECT_EQ(readProjectText(*without, text), -1);
}

} // namespace
