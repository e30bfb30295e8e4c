// The project and Prefs files' body: the scene manager's keyword lines in their fixed order and its nested blocks.
#include "document/VellSceneManager.h"

#include "animation/AnimGlobals.h"
#include "animation/VellTrackManager.h"
#include "foundation/CommandIO.h"
#include "scene/SceneX.h"
#include "text/TextAttr.h"

#include <string>

namespace {

// A mode without a case of its own, the camera's included, is written as "CAMERA", so the line
// holds one of four words whatever the number is.
const char* viewerModeText(int mode) {
    switch (mode) {
    case VellSceneManager::kViewerObject: return "OBJECT";
    case VellSceneManager::kViewerGroup: return "GROUP";
    case VellSceneManager::kViewerLight: return "LIGHT";
    default: return "CAMERA";
    }
}

// As with the modes, a tool without a case falls back to one word, here "TUMBLE".
const char* viewerToolText(int tool) {
    switch (tool) {
    case VellSceneManager::kToolRoll: return "ROLL";
    case VellSceneManager::kToolTrack: return "TRACK";
    case VellSceneManager::kToolDolly: return "DOLLY";
    case VellSceneManager::kToolZoom: return "ZOOM";
    case VellSceneManager::kToolZoomOut: return "ZOOMOUT";
    case VellSceneManager::kToolScale: return "SCALE";
    case VellSceneManager::kToolPick: return "PICK";
    default: return "TUMBLE";
    }
}

// Entry i names the switch overlays[i], so the order here must follow the record's. Swapping two
// names would store each switch under the other's keyword, and a missing name would leave a null
// pointer for the line's %s.
constexpr const char* kOverlayKeywords[RenderSettingsRecord::kOverlayCount] = {
    "RenderAlphaCheckers", "RenderActionSafe",  "RenderTitleSafe",    "RenderLowerThird",
    "RenderUpperThird",    "Render12FieldGrid", "Render4x3Inside16x9"};

// The text between double quotes so that the stream reads it back exactly: a quote gets one backslash more than
// the run before it, and a run of backslashes that ends the text is doubled, so that the closing quote closes.
std::string quoted(const char* text) {
    std::string out = "\"";
    int run = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '"') out.push_back('\\');
        // Counts the backslashes since the last other character. A quote resets it too, so after
        // the loop it holds just the run that ends the text, and 0 appends nothing.
        run = *p == '\\' ? run + 1 : 0;
        out.push_back(*p);
    }
    out.append(static_cast<size_t>(run), '\\');
    out.push_back('"');
    return out;
}

// The text goes in as an argument, not as part of the format, so a percent sign in a name or path
// is written as it stands. It must not be null, since quoted reads it at once.
void writeQuoted(CommandIO* io, const char* keyword, const char* text) {
    io->writeFormattedLine("%s %s\n", keyword, quoted(text).c_str());
}

int flag(bool on) {
    return on ? 1 : 0;
}

} // namespace

// The scene's prefsMode alone decides between a Prefs file and a project; without a scene the body
// is a project's. The four parts share that one answer, so a file never mixes the two kinds.
int VellSceneManager::writeBody(CommandIO* io) {
    const bool prefs = currentScene_ != nullptr && currentScene_->prefsMode != 0;
    if (!prefs) {
        std::string line = buildVersionLine();
        writeQuoted(io, "Version", line.c_str());
        // The line just written is parsed back, so that version_ describes the file as it now
        // stands, not the one that was read. A Prefs write leaves the version and the older-format
        // flag alone.
        parseVersionLine(line.c_str(), version_);
        olderFormatLine_ = false;
    }
    writeSettingsLines(io, prefs);
    writePreferenceLines(io, prefs);
    writeWindowLines(io, prefs);
    writeNestedBlocks(io, prefs);
    return 0;
}

// Some numbers stand in double quotes and others bare. That form is part of each line's text, so
// keep it when touching a format string.
void VellSceneManager::writeSettingsLines(CommandIO* io, bool prefs) {
    const RenderSettingsRecord& r = render_;
    writeQuoted(io, "ViewerMode", viewerModeText(viewerMode_));
    writeQuoted(io, "ViewerTool", viewerToolText(viewerTool_));
    io->writeFormattedLine("ObjectAxisMode \"%d\"\n", flag(objectAxisMode_));
    io->writeFormattedLine("GLRenderMode \"%d\"\n", r.glRenderMode);
    io->writeFormattedLine("RenderSize %f %f\n", r.width, r.height);
    io->writeFormattedLine("RenderResolution \"%d\"\n", r.resolution);
    io->writeFormattedLine("RenderMethod \"%d\"\n", r.renderMethod);
    io->writeFormattedLine("RenderWhat \"%d\"\n", r.renderWhat);
    io->writeFormattedLine("RenderFields \"%d\"\n", r.renderFields);
    io->writeFormattedLine("PixelAspect \"%d\"\n", r.pixelAspectPreset);
    // The timing hangs on the scene, so without a scene it is null and both motion blur lines are
    // left out. The cast is unchecked and relies on timing() being an AnimGlobals.
    auto* timing = currentScene_ ? static_cast<AnimGlobals*>(currentScene_->timing()) : nullptr;
    if (!prefs && timing != nullptr) {
        io->writeFormattedLine("MotionBlurPasses %d\n", timing->motionBlurPasses());
        io->writeFormattedLine("MotionBlurShutter %f\n", timing->motionBlurShutter());
    }
    io->writeFormattedLine("RenderDPI %f\n", r.dpi);
    io->writeFormattedLine("AntiAliasLevel \"%d\"\n", r.antiAliasLevel);
    for (int i = 0; i < RenderSettingsRecord::kOverlayCount; ++i)
        io->writeFormattedLine("%s \"%d\"\n", kOverlayKeywords[i], flag(r.overlays[i]));
    if (!prefs) {
        // The record holds the opposite sense: noAlphaMask true is written as UseAlphaMask "0".
        io->writeFormattedLine("UseAlphaMask \"%d\"\n", flag(!r.noAlphaMask));
        io->writeFormattedLine("RenderShadows \"%d\"\n", flag(r.renderShadows));
        io->writeFormattedLine("ShadowsHaveTransparency \"%d\"\n", flag(r.shadowsHaveTransparency));
        io->writeFormattedLine("DisplayPathType \"%d\"\n", r.displayPathType);
    }
    io->writeFormattedLine("HardShadingAngle \"%f\"\n", preferences_.hardShadingAngle);
    io->writeFormattedLine("BackgroundColor %f %f %f\n", r.background[0], r.background[1], r.background[2]);
    // The name is written only if the scene really has an image map under it, so a project does
    // not refer to a background that is absent.
    if (!prefs && currentScene_ != nullptr && currentScene_->findImageMap(kBackgroundMapName) != nullptr)
        writeQuoted(io, "BackgroundMedia", kBackgroundMapName);
    // Prefs store 0 here whatever the record says, so a background switched on in the current
    // session does not reach them.
    io->writeFormattedLine("UseBackgroundMedia %d\n", prefs ? 0 : flag(r.backgroundMediaOn));
    if (prefs)
        io->writeFormattedLine("CompBackgroundMedia %d\n", 0);
    else
        io->writeFormattedLine("BackgroundMediaOpacity %f\n", r.backgroundMediaOpacity);
}

// Most preferences go into both kinds of file; the lines under the prefs tests stay out of
// projects, so opening a project brings no value for them.
void VellSceneManager::writePreferenceLines(CommandIO* io, bool prefs) {
    const DocumentPreferences& p = preferences_;
    io->writeFormattedLine("DefaultGroup \"%d\"\n", p.defaultGroup);
    io->writeFormattedLine("ShadowQuality \"%d\"\n", p.shadowQuality);
    io->writeFormattedLine("DuplicationOffset %f %f %f\n", p.duplicationOffset[0], p.duplicationOffset[1],
                           p.duplicationOffset[2]);
    io->writeFormattedLine("GroundPlane %d %d\n", flag(p.groundPlaneOn), p.groundPlaneValue);
    if (prefs) {
        io->writeFormattedLine("ShaderTextureWidth %d\n", p.shaderTextureWidth);
        io->writeFormattedLine("ShaderTextureHeight %d\n", p.shaderTextureHeight);
    }
    io->writeFormattedLine("NumberUndos %d\n", p.numberUndos);
    io->writeFormattedLine("AdvancedGLLighting %d\n", flag(p.advancedGLLighting));
    io->writeFormattedLine("ShowTexturesSetup %d\n", flag(p.showTexturesSetup));
    io->writeFormattedLine("SaveMode %d\n", flag(p.saveMode));
    io->writeFormattedLine("RealtimeSliders %d\n", flag(p.realtimeSliders));
    io->writeFormattedLine("AlertUsersOfOffscreenWindows %d\n", flag(p.alertUsersOfOffscreenWindows));
    if (prefs) {
        io->writeFormattedLine("DoIAlertAboutTweaks %d\n", flag(p.alertAboutTweaks));
        io->writeFormattedLine("DoIMentionWebUpdates %d\n", flag(p.mentionWebUpdates));
        io->writeFormattedLine("ShowToolTips %d\n", flag(p.showToolTips));
        io->writeFormattedLine("ShowNativeFonts %d\n", flag(p.showNativeFonts));
        io->writeFormattedLine("LastUpdateCheck %d %d %d\n", p.lastUpdateCheck.year, p.lastUpdateCheck.month,
                               p.lastUpdateCheck.day);
        // An empty update address leaves its line out, whereas the documentation address is
        // written even when empty, as "".
        if (!p.updateCheckUrl.empty()) writeQuoted(io, "UpdateCheckURL", p.updateCheckUrl.c_str());
        writeQuoted(io, "OnlineDocsURL", p.onlineDocsUrl.c_str());
    }
    // Without a track manager both lines are missing, the window flag too, although that flag is
    // the scene manager's own field.
    if (trackManager_ != nullptr) {
        if (!prefs) io->writeFormattedLine("SimulationOn %d\n", flag(trackManager_->flagSimulation()));
        io->writeFormattedLine("AnimationWindowIsAdvanced %d\n", flag(advancedAnimationWindow_));
    }
    if (!prefs) {
        io->writeFormattedLine("MultiThreadedRendering %d\n", flag(multiThreadedRendering_));
        writeTextVariableLines(io);
    }
}

void VellSceneManager::writeTextVariableLines(CommandIO* io) {
    io->writeFormattedLine("TextVariableBatchNumber %d\n", textVariables_.batchNumber());
    writeQuoted(io, "TextVariableFile", textVariables_.path().text());
    // Each row is joined into one text and quoted, one line per row in row order. The joined
    // string is a temporary that lives until the call ends, so its c_str() holds for the write.
    // Without rows only the two lines above are written.
    for (int i = 0; i < textVariables_.rowCount(); ++i)
        writeQuoted(io, "TextVariableFileBatch", TextVariableRows::joinRow(textVariables_.row(i)).c_str());
}

void VellSceneManager::writeWindowLines(CommandIO* io, bool prefs) {
    // A zero side means there is no usable geometry, so position and size are written together or
    // not at all: 0 x 600 writes neither.
    if (outerWindow_.width != 0 && outerWindow_.height != 0) {
        io->writeFormattedLine("OuterWindowPos %d %d\n", outerWindow_.left, outerWindow_.top);
        io->writeFormattedLine("OuterWindowSize %d %d\n", outerWindow_.width, outerWindow_.height);
    }
    // Only the maximised state has a line; a normal window is told by its absence. It does not
    // depend on the size test above.
    if (outerWindow_.maximised) io->writeFormattedLine("InnerWindowState MAXIMIZED\n");
    // The four values start unset and are filled through the pointers, so both calls must come
    // before the test.
    int x, y, width, height;
    textManager_.dialogPos(&x, &y);
    textManager_.dialogSize(&width, &height);
    // The last font hangs on the same test: for a dialog without a size it is not stored either.
    if (width != 0 && height != 0) {
        io->writeFormattedLine("TextDialogPos %d %d\n", x, y);
        io->writeFormattedLine("TextDialogSize %d %d\n", width, height);
        writeQuoted(io, "TextDialogLastFontUsed", textManager_.lastFontUsed());
    }
    io->writeFormattedLine("GradientEditorPos %d\n", gradientEditorPos_);
    if (prefs)
        for (const FilePath& path : preferences_.recentProjects) writeQuoted(io, "RecentProject", path.text());
}

// The order in the file is fixed: text attributes (Prefs only), the scene, then the hooks' blocks
// in the order of blockHooks_.
void VellSceneManager::writeNestedBlocks(CommandIO* io, bool prefs) {
    if (prefs)
        for (const auto& attributes : textAttributes_) attributes->writeBlock(io);
    if (currentScene_ != nullptr) {
        if (!prefs) {
            // Members nothing uses are not saved; a block writer has marked the scene itself.
            if (!sceneMarkedForWrite_) currentScene_->markInUse(1);
            currentScene_->writeBlock(io);
        } else {
            // Prefs carry just the scene's timing, so its block is framed by hand instead of by
            // the scene's writeBlock. The two lines must stay a matching pair; without timing they
            // enclose nothing.
            io->writeFormattedLine("begin SceneX\n");
            if (currentScene_->timing() != nullptr) currentScene_->timing()->writeBlock(io);
            io->writeFormattedLine("end SceneX\n");
        }
    }
    // A hook may come without a write function and is then passed over. One marked
    // projectFilesOnly is skipped for Prefs but still written to projects.
    for (const ProjectBlockHook& hook : blockHooks_)
        if (hook.write != nullptr && !(prefs && hook.projectFilesOnly)) hook.write(hook.owner, io);
}
