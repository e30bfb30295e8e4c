// The project and Prefs files' keyword table: what each line of the scene manager's body sets when it is read.
#include "animation/AnimGlobals.h"
#include "animation/ValueReads.h"
#include "animation/VellTrackManager.h"
#include "document/SceneManagerKeywords.h"
#include "document/VellSceneManager.h"
#include "foundation/CommandIO.h"
#include "foundation/LibraryFolders.h"
#include "foundation/NameTable.h"
#include "foundation/UserAlert.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>

namespace {

using K = SceneManagerKeywords;
using M = VellSceneManager;

// Pairs a word as it is spelled in the file with the viewer code it sets.
struct NamedCode {
    const char* text;
    int code;
};

constexpr NamedCode kViewerModes[] = {
    {"OBJECT", M::kViewerObject}, {"CAMERA", M::kViewerCamera}, {"LIGHT", M::kViewerLight}, {"GROUP", M::kViewerGroup}};
constexpr NamedCode kViewerTools[] = {{"TUMBLE", M::kToolTumble}, {"ROLL", M::kToolRoll},      {"TRACK", M::kToolTrack},
                                      {"DOLLY", M::kToolDolly},   {"SCALE", M::kToolScale},    {"PICK", M::kToolPick},
                                      {"ZOOM", M::kToolZoom},     {"ZOOMOUT", M::kToolZoomOut}};

// The match is exact and case-sensitive, so "tumble" does not find "TUMBLE". The table size N is
// deduced from the array, so a row added to a table is searched without another change. On a miss
// *code keeps what the caller put there, so the result has to be tested before the code is used.
template <size_t N>
bool lookUp(const NamedCode (&table)[N], const char* text, int* code) {
    for (const NamedCode& entry : table)
        if (std::strcmp(entry.text, text) == 0) {
            *code = entry.code;
            return true;
        }
    return false;
}

// A window coordinate far off every screen is a placement that was never stored; it keeps the old value.
constexpr double kLowestWindowCoordinate = -9999.0;

// The limit itself is accepted: -9999 is stored, while -10000 leaves the field alone. So does a
// number that truncateToInt refuses. The fraction is dropped on the way, so the field gets whole
// units.
void storeWindowCoordinate(double value, int* field) {
    int whole = 0;
    if (value >= kLowestWindowCoordinate && truncateToInt(value, &whole)) *field = whole;
}

} // namespace

// Records which version wrote the file and warns about a newer one. The result is 0 on each path,
// so a version mismatch is never reported to the caller as a read error.
int SceneManagerKeywords::version(CommandIO* io, CommandEnabler* object) {
    VellSceneManager& manager = of(object);
    char line[256];
    if (!readText(io, "Version", line, sizeof line)) return 0;
    manager.olderFormatLine_ = parseVersionLine(line, manager.version_);
    const VersionFields running = runningVersionFields();
    // The flag is only raised here, never lowered, and only the major number counts. With a
    // running major of 6, a file of major 5 sets it, while a file that differs just in its minor
    // number does not.
    if (manager.version_.major < running.major) manager.fileIsOlder_ = true;
    // Major numbers are compared for the warning only within one product. With a running major of
    // 6, a file of major 7 alerts the user if its product matches and passes silently if it comes
    // from another product.
    if (manager.version_.major > running.major && manager.version_.product == running.product) {
        // The same handler serves both kinds of file, so the flag picks the wording; the Prefs
        // message also names the file, built from the running product's name.
        if (manager.readingPrefs_) {
            char message[512];
            std::snprintf(message, sizeof message,
                          "\rPrefs file version error. The '%s' file was created with a newer version of the software.",
                          productFileName(kRunningProductName, "Prefs").cString());
            showUserAlert(message);
        } else {
            showUserAlert("\rFile version error. This file was created with a newer version of the software.");
        }
    }
    return 0;
}

// An unreadable token or a word missing from kViewerModes gives -1, where most handlers here give
// 0 and go on. The mode is assigned after both checks, so a bad line leaves the old one in place.
int SceneManagerKeywords::viewerMode(CommandIO* io, CommandEnabler* object) {
    char text[256];
    int code = 0;
    if (io->readToken(text, sizeof text) != 0 || !lookUp(kViewerModes, text, &code)) return -1;
    of(object).viewerMode_ = code;
    return 0;
}

// Follows the same rule as viewerMode, with kViewerTools as the list of accepted words: a new tool
// needs a row there, or a file that names it fails here with -1.
int SceneManagerKeywords::viewerTool(CommandIO* io, CommandEnabler* object) {
    char text[256];
    int code = 0;
    if (io->readToken(text, sizeof text) != 0 || !lookUp(kViewerTools, text, &code)) return -1;
    of(object).viewerTool_ = code;
    return 0;
}

// Both numbers go into a local array first, so a line with one good and one bad number changes
// neither width nor height.
int SceneManagerKeywords::renderSize(CommandIO* io, CommandEnabler* object) {
    double size[2];
    if (!readRealsOrNote(io, "RenderSize", size, 2)) return 0;
    of(object).render_.width = size[0];
    of(object).render_.height = size[1];
    return 0;
}

// The three components are stored together or not at all; a line that cannot be read leaves the
// earlier colour.
int SceneManagerKeywords::backgroundColor(CommandIO* io, CommandEnabler* object) {
    double rgb[3];
    if (readRealsOrNote(io, "BackgroundColor", rgb, 3)) of(object).render_.background = {rgb[0], rgb[1], rgb[2]};
    return 0;
}

int SceneManagerKeywords::backgroundMedia(CommandIO* io, CommandEnabler* object) {
    // The text has to be read to get past it on the line, but its content is not used. The link is
    // made by linkBackgroundMap from the scene's own background map, and that happens even when
    // the text cannot be read.
    char ignored[256];
    readText(io, "BackgroundMedia", ignored, sizeof ignored);
    of(object).linkBackgroundMap();
    return 0;
}

// The offset is replaced as a whole once three numbers have been read, so a short line cannot mix
// old and new components.
int SceneManagerKeywords::duplicationOffset(CommandIO* io, CommandEnabler* object) {
    double offset[3];
    if (readRealsOrNote(io, "DuplicationOffset", offset, 3))
        of(object).preferences_.duplicationOffset = {offset[0], offset[1], offset[2]};
    return 0;
}

int SceneManagerKeywords::groundPlane(CommandIO* io, CommandEnabler* object) {
    int on = 0, value = 0;
    // The two reads are separate statements on purpose of order: the second is attempted even if
    // the first fails, which a single && expression would skip. Nothing is stored unless both
    // succeed.
    const bool readOn = readInt(io, "GroundPlane", &on);
    const bool readValue = readInt(io, "GroundPlane", &value);
    if (!readOn || !readValue) return 0;
    VellSceneManager& manager = of(object);
    // The preferences and the render settings each hold a copy of the ground plane, and both must
    // change together. The switch is reduced to true or false, so 2 counts as on, while the second
    // number is kept as read.
    manager.preferences_.groundPlaneOn = manager.render_.groundPlaneOn = on != 0;
    manager.preferences_.groundPlaneValue = value;
    manager.render_.groundPlaneValue = value;
    return 0;
}

// Each coordinate is filtered on its own: a line with -20000 and 50 keeps the old left and sets
// top to 50. The window is marked valid in either case, since the line itself was readable.
int SceneManagerKeywords::outerWindowPos(CommandIO* io, CommandEnabler* object) {
    double position[2];
    if (!readRealsOrNote(io, "OuterWindowPos", position, 2)) return 0;
    VellSceneManager::OuterWindow& window = of(object).outerWindow_;
    storeWindowCoordinate(position[0], &window.left);
    storeWindowCoordinate(position[1], &window.top);
    window.valid = true;
    return 0;
}

// Width and height pass through the same lower limit as the position, and this line alone is
// enough to mark the window valid, whichever of the two lines comes first.
int SceneManagerKeywords::outerWindowSize(CommandIO* io, CommandEnabler* object) {
    double size[2];
    if (!readRealsOrNote(io, "OuterWindowSize", size, 2)) return 0;
    VellSceneManager::OuterWindow& window = of(object).outerWindow_;
    storeWindowCoordinate(size[0], &window.width);
    storeWindowCoordinate(size[1], &window.height);
    window.valid = true;
    return 0;
}

int SceneManagerKeywords::innerWindowState(CommandIO* io, CommandEnabler* object) {
    char text[256];
    // The presence of readable text is what counts; the word itself is not examined. Nothing here
    // clears the flag, so a file without this line leaves it as it was.
    if (readText(io, "InnerWindowState", text, sizeof text)) of(object).outerWindow_.maximised = true;
    return 0;
}

// The position is passed on only when both numbers were read and both fit an int, so the dialog
// never gets one new coordinate beside a stale one.
int SceneManagerKeywords::textDialogPos(CommandIO* io, CommandEnabler* object) {
    double position[2];
    int x = 0, y = 0;
    if (readRealsOrNote(io, "TextDialogPos", position, 2) && truncateToInt(position[0], &x) &&
        truncateToInt(position[1], &y))
        of(object).textManager_.setDialogPos(x, y);
    return 0;
}

// As with the position, width and height reach the text manager as a pair or not at all.
int SceneManagerKeywords::textDialogSize(CommandIO* io, CommandEnabler* object) {
    double size[2];
    int width = 0, height = 0;
    if (readRealsOrNote(io, "TextDialogSize", size, 2) && truncateToInt(size[0], &width) &&
        truncateToInt(size[1], &height))
        of(object).textManager_.setDialogSize(width, height);
    return 0;
}

int SceneManagerKeywords::textDialogFont(CommandIO* io, CommandEnabler* object) {
    char font[256];
    // The length plus one copies the terminating zero along with the name, so a shorter font name
    // fully replaces a longer one.
    if (readText(io, "TextDialogLastFontUsed", font, sizeof font))
        std::memcpy(of(object).textManager_.lastFontUsed(), font, std::strlen(font) + 1);
    return 0;
}

// Entries are appended in the order of their lines, so the first line read into an empty list
// becomes its first entry.
int SceneManagerKeywords::recentProject(CommandIO* io, CommandEnabler* object) {
    char path[FilePath::size];
    if (io->readToken(path, sizeof path) != 0) {
        // A path longer than a path can be is refused with a note; an unreadable line ends the read.
        if (io->tokenFault() != CommandIO::TokenFault::TooLong) return -1;
        io->noteUnreadValue("RecentProject");
        return 0;
    }
    std::vector<FilePath>& recent = of(object).preferences_.recentProjects;
    // The check comes after the token has been read, so a surplus line is consumed and dropped,
    // and the entries already in the list stay.
    if (static_cast<int>(recent.size()) >= DocumentPreferences::kMaxRecentProjects) return 0;
    recent.emplace_back();
    // The path is normalised in its place in the vector, so what is kept may be spelled
    // differently from the text in the file.
    recent.back().setNormalized(path);
    return 0;
}

int SceneManagerKeywords::lastUpdateCheck(CommandIO* io, CommandEnabler* object) {
    // Year, month and day are read in that order into a local date, which is copied to the
    // preferences only when the third read succeeds. A broken line therefore keeps the whole
    // earlier date.
    UpdateCheckDate date;
    if (readInt(io, "LastUpdateCheck", &date.year) && readInt(io, "LastUpdateCheck", &date.month) &&
        readInt(io, "LastUpdateCheck", &date.day))
        of(object).preferences_.lastUpdateCheck = date;
    return 0;
}

int SceneManagerKeywords::updateCheckUrl(CommandIO* io, CommandEnabler* object) {
    char url[FilePath::size];
    // The address replaces the stored one only after a successful read, so an unreadable line
    // keeps the earlier value. The documentation address below works the same way.
    if (readText(io, "UpdateCheckURL", url, sizeof url)) of(object).preferences_.updateCheckUrl = url;
    return 0;
}

int SceneManagerKeywords::onlineDocsUrl(CommandIO* io, CommandEnabler* object) {
    char url[FilePath::size];
    if (readText(io, "OnlineDocsURL", url, sizeof url)) of(object).preferences_.onlineDocsUrl = url;
    return 0;
}

// New and imported objects smooth at the user's angle, so the program-wide default follows the preference.
int SceneManagerKeywords::hardShadingAngle(CommandIO* io, CommandEnabler* object) {
    double angle = 0;
    if (!readReal(io, "HardShadingAngle", &angle)) return 0;
    of(object).preferences_.hardShadingAngle = angle;
    // This default is static and so shared by the whole program: reading another file with this
    // keyword changes it again, for later objects of every scene.
    Object::setDefaultHardShadingAngle(angle);
    return 0;
}

// The three numbers are read only to move past them; no manager field changes, which is why the
// object parameter has no name. A number that cannot be read gives -1.
int SceneManagerKeywords::lastVersionCheck(CommandIO* io, CommandEnabler*) {
    int value = 0;
    for (int i = 0; i < 3; ++i)
        if (io->readSwitch(&value) != 0) return -1;
    return 0;
}

int SceneManagerKeywords::textVariableFile(CommandIO* io, CommandEnabler* object) {
    char path[FilePath::size];
    if (readText(io, "TextVariableFile", path, sizeof path)) of(object).textVariables_.setPath(path);
    return 0;
}

int SceneManagerKeywords::textVariableRow(CommandIO* io, CommandEnabler* object) {
    // One more than the longest allowed row leaves room for the terminating zero. Each line of
    // this keyword adds one row, so the order in the file is the order of the rows.
    char row[TextVariableRows::kMaxLineLength + 1];
    if (readText(io, "TextVariableFileBatch", row, sizeof row)) of(object).textVariables_.appendLine(row);
    return 0;
}

int SceneManagerKeywords::motionBlurPasses(CommandIO* io, CommandEnabler* object) {
    int passes = 0;
    if (!readInt(io, "MotionBlurPasses", &passes)) return 0;
    VellSceneManager& manager = of(object);
    // Setting the timing block marks it for saving; a value it already has leaves it as it was, so that a project
    // writes back as it was read.
    auto* timing = manager.currentScene_ ? static_cast<AnimGlobals*>(manager.currentScene_->timing()) : nullptr;
    if (timing != nullptr && timing->motionBlurPasses() != passes) timing->setMotionBlurPasses(passes);
    // The render settings take the value even when there is no scene or timing block to hold it,
    // as can happen when no scene is current.
    manager.render_.motionBlurPasses = passes;
    return 0;
}

int SceneManagerKeywords::motionBlurShutter(CommandIO* io, CommandEnabler* object) {
    double degrees = 0.0;
    if (!readReal(io, "MotionBlurShutter", &degrees)) return 0;
    VellSceneManager& manager = of(object);
    auto* timing = manager.currentScene_ ? static_cast<AnimGlobals*>(manager.currentScene_->timing()) : nullptr;
    // The exact comparison of doubles is intended: it skips the setter only for an identical
    // value, so rereading the same number does not mark the timing block for saving.
    if (timing != nullptr && timing->motionBlurShutter() != degrees) timing->setMotionBlurShutter(degrees);
    // The timing block holds degrees and the render settings a fraction of a full turn: 180 is
    // stored there as 0.5 and 360 as 1.0. Code that moves a value between the two must convert it.
    manager.render_.motionBlurShutterFraction = degrees / 360.0;
    return 0;
}

// The closing keyword gets no treatment of its own; the base class decides what ends the body, and
// its result is passed on unchanged.
int SceneManagerKeywords::end(CommandIO* io, CommandEnabler* object) {
    return CommandEnabler::handleEnd(io, object);
}

// One line per keyword of the table: the keyword and the statement that stores `value` into the manager `m`.
#define MANAGER_INT(keyword, statement)                                                                                \
    add(keyword, [](CommandIO* io, CommandEnabler* object) {                                                           \
        int value = 0;                                                                                                 \
        if (K::readInt(io, keyword, &value)) {                                                                         \
            [[maybe_unused]] M& m = K::of(object);                                                                     \
            statement;                                                                                                 \
        }                                                                                                              \
        return 0;                                                                                                      \
    })
// The real-number twin of MANAGER_INT. The keyword is pasted into the lambda as a literal, so
// nothing is captured. A failed read skips the statement and still gives 0, which keeps the old
// value and lets the reading go on.
#define MANAGER_REAL(keyword, statement)                                                                               \
    add(keyword, [](CommandIO* io, CommandEnabler* object) {                                                           \
        double value = 0.0;                                                                                            \
        if (K::readReal(io, keyword, &value)) {                                                                        \
            M& m = K::of(object);                                                                                      \
            statement;                                                                                                 \
        }                                                                                                              \
        return 0;                                                                                                      \
    })

// Builds the whole table in one pass. The handlers find their manager through the object argument
// at read time, so no manager is needed here and one table can serve several.
void SceneManagerKeywords::fill(NameTable& table) {
    auto add = [&table](const char* keyword, CommandHandler handler) {
        CommandEnabler::registerKeywordIn(table, keyword, handler);
    };
    add("Version", version);
    add("ViewerMode", viewerMode);
    add("ViewerTool", viewerTool);
    // Switches are stored as value != 0, so any nonzero number turns them on, negative ones
    // included.
    MANAGER_INT("ObjectAxisMode", m.objectAxisMode_ = value != 0);
    MANAGER_INT("GLRenderMode", m.render_.glRenderMode = value);
    add("RenderSize", renderSize);
    MANAGER_INT("RenderResolution", m.render_.resolution = value);
    // Zero and negative numbers are replaced by a default: here 0 becomes 1, and for RenderFields
    // below it becomes 4, while 3 stays 3 in both.
    MANAGER_INT("RenderWhat", m.render_.renderWhat = value > 0 ? value : 1);
    MANAGER_INT("RenderFields", m.render_.renderFields = value > 0 ? value : 4);
    // Each overlay keyword is tied to a fixed index from 0 to 6. The index is not in the file, so
    // reordering the array means changing these seven lines with it.
    MANAGER_INT("RenderAlphaCheckers", m.render_.overlays[0] = value != 0);
    MANAGER_INT("RenderActionSafe", m.render_.overlays[1] = value != 0);
    MANAGER_INT("RenderTitleSafe", m.render_.overlays[2] = value != 0);
    MANAGER_INT("RenderLowerThird", m.render_.overlays[3] = value != 0);
    MANAGER_INT("RenderUpperThird", m.render_.overlays[4] = value != 0);
    MANAGER_INT("Render12FieldGrid", m.render_.overlays[5] = value != 0);
    MANAGER_INT("Render4x3Inside16x9", m.render_.overlays[6] = value != 0);
    // A skipped keyword stays registered so that its value is still consumed when a file contains
    // it; the number goes nowhere.
    add("ShowPaths", skipInt);
    MANAGER_INT("DisplayPathType", m.render_.displayPathType = value);
    MANAGER_INT("PixelAspect", m.render_.pixelAspectPreset = value > 0 ? value : 1);
    add("MotionBlurPasses", motionBlurPasses);
    add("MotionBlurShutter", motionBlurShutter);
    MANAGER_REAL("RenderDPI", m.render_.dpi = value);
    MANAGER_INT("AntiAliasLevel", m.render_.antiAliasLevel = value);
    MANAGER_INT("RenderMethod", m.render_.renderMethod = value > 0 ? value : 1);
    // The sense is reversed between file and field: UseAlphaMask 0 sets noAlphaMask to true, and 1
    // sets it to false.
    MANAGER_INT("UseAlphaMask", m.render_.noAlphaMask = value == 0);
    MANAGER_INT("RenderShadows", m.render_.renderShadows = value != 0);
    MANAGER_INT("ShadowsHaveTransparency", m.render_.shadowsHaveTransparency = value != 0);
    MANAGER_INT("RayTraceShadows", m.render_.rayTraceShadows = value != 0);
    MANAGER_INT("NumShadowRays", m.render_.numShadowRays = value);
    MANAGER_INT("AmbientOcclusion", m.render_.ambientOcclusion = value);
    MANAGER_INT("NumAmbientRays", m.render_.numAmbientRays = value);
    MANAGER_REAL("AmbientDistance", m.render_.ambientDistance = value);
    MANAGER_REAL("AmbientDarkness", m.render_.ambientDarkness = value);
    MANAGER_INT("MaxBounces", m.preferences_.maxBounces = value);
    MANAGER_INT("MaxShadowBounces", m.preferences_.maxShadowBounces = value);
    add("BackgroundColor", backgroundColor);
    MANAGER_REAL("BackgroundMediaOpacity", m.render_.backgroundMediaOpacity = value);
    add("BackgroundMedia", backgroundMedia);
    MANAGER_INT("UseBackgroundMedia", m.render_.backgroundMediaOn = value != 0);
    // This keyword can only turn the background on. A 0 here does not undo an earlier
    // UseBackgroundMedia 1, but a later UseBackgroundMedia 0 undoes this one.
    MANAGER_INT("CompBackgroundMedia", if (value != 0) m.render_.backgroundMediaOn = true);
    MANAGER_INT("DefaultGroup", m.preferences_.defaultGroup = value);
    // One number feeds two fields, the preference and the size of the shadow map used for
    // rendering, so they agree after each read.
    MANAGER_INT("ShadowQuality", m.preferences_.shadowQuality = m.render_.shadowMapSize = value);
    add("DuplicationOffset", duplicationOffset);
    add("GroundPlane", groundPlane);
    MANAGER_INT("ShaderTextureWidth", m.preferences_.shaderTextureWidth = value);
    MANAGER_INT("ShaderTextureHeight", m.preferences_.shaderTextureHeight = value);
    // The number goes through the setter instead of straight into a field, as does the advanced
    // animation window switch further down.
    MANAGER_INT("NumberUndos", m.setNumberUndos(value));
    MANAGER_INT("AdvancedGLLighting", m.preferences_.advancedGLLighting = value != 0);
    // Older files turned these off; every program since keeps them on, whatever the file says.
    MANAGER_INT("HighQualityGLTextures", m.preferences_.highQualityGLTextures = m.render_.highQualityTextures = true);
    MANAGER_INT("HideGLRenderWindows", m.preferences_.hideGLRenderWindows = true);
    MANAGER_INT("ShowTexturesECW", m.preferences_.showTexturesECW = value != 0);
    MANAGER_INT("ShowTexturesComp", m.preferences_.showTexturesComp = value != 0);
    MANAGER_INT("ShowTexturesSetup", m.preferences_.showTexturesSetup = value != 0);
    MANAGER_INT("SaveMode", m.preferences_.saveMode = value != 0);
    add("HardShadingAngle", hardShadingAngle);
    // The template argument is the number of reals to consume, and it has to match what the line
    // holds: two for a position or a size, one for the blur values at the end.
    add("OptionsWindowPos", skipReals<2>);
    add("OptionsWindowSize", skipReals<2>);
    add("AnimationWindowPos", skipReals<2>);
    add("AnimationWindowSize", skipReals<2>);
    MANAGER_INT("AnimationWindowIsAdvanced", m.setAdvancedAnimationWindow(value != 0));
    add("OuterWindowPos", outerWindowPos);
    add("OuterWindowSize", outerWindowSize);
    add("InnerWindowState", innerWindowState);
    add("TextDialogPos", textDialogPos);
    add("TextDialogSize", textDialogSize);
    add("TextDialogLastFontUsed", textDialogFont);
    MANAGER_INT("GradientEditorPos", m.gradientEditorPos_ = value);
    for (const char* ignored :
         {"ShowObjectStyleNamesAndNotes", "ObjectStyleSwatchScroll", "MaterialSwatchScroll", "LightingSwatchScroll",
          "LightingStyleSwatchScroll", "DoIMentionWebUpdates", "BlurOption"})
        add(ignored, skipInt);
    MANAGER_INT("RetainTexturesBetweenRenders", m.preferences_.retainTexturesBetweenRenders = value != 0);
    MANAGER_INT("MultiThreadedRendering", m.multiThreadedRendering_ = value != 0);
    MANAGER_INT("RealtimeSliders", m.preferences_.realtimeSliders = value != 0);
    MANAGER_INT("AlertUsersOfOffscreenWindows", m.preferences_.alertUsersOfOffscreenWindows = value != 0);
    MANAGER_INT("DoIAlertAboutTweaks", m.preferences_.alertAboutTweaks = value != 0);
    MANAGER_INT("ShowToolTips", m.preferences_.showToolTips = value != 0);
    MANAGER_INT("ShowNativeFonts", m.preferences_.showNativeFonts = value != 0);
    // A manager may have no track manager; the value has been read by then, so the line is
    // consumed and simply has no effect.
    MANAGER_INT("SimulationOn", if (m.trackManager_ != nullptr) m.trackManager_->setFlagSimulation(value != 0));
    add("RecentProject", recentProject);
    add("LastVersionCheck", lastVersionCheck);
    add("LastUpdateCheck", lastUpdateCheck);
    add("UpdateCheckURL", updateCheckUrl);
    add("OnlineDocsURL", onlineDocsUrl);
    MANAGER_INT("TextVariableBatchNumber", m.textVariables_.setBatchNumber(value));
    add("TextVariableFile", textVariableFile);
    add("TextVariableFileBatch", textVariableRow);
    add("begin", begin);
    add("end", end);
    add("BlurRadius", skipReals<1>);
    add("BlurContrast", skipReals<1>);
}

// The table is filled on the first call and shared by all managers for the rest of the run. A
// keyword must therefore be added in fill, and a handler must keep no state that belongs to one
// manager.
NameTable* VellSceneManager::keywordTable() {
    static KeywordTable keywords(SceneManagerKeywords::fill);
    return keywords.table();
}
