// The title project of the render tests and sessions: the word "Kinemora" in DejaVu Sans Bold under a spot light
// with shadows before a wall that the shadows fall on (the picture's corners stay transparent), rendered by the
// software road at 320 x 240 without anti-aliasing, its work area frames 5 to 7.
#pragma once

#include "app/OrvalisApp.h"
#include "animation/AnimGlobals.h"
#include "document/ProjectRenderState.h"
#include "document/VellSceneManager.h"
#include "scene/ObjectP.h"
#include "tests/render/TitleScene.h"

#include <memory>
#include <string>

namespace titleproject {

// What a session changes of the title's render settings.
struct Options {
    int width = 320;
    int height = 240;
    int renderMethod = ViewDisplayState::kRenderSoftware;
    int motionBlurPasses = 1;
    int workFrameStart = 5;
    int workFrameEnd = 7;
    // The time the project opens at, in frames.
    double currentFrame = 0.0;
    // The title's text; "<<1>>" takes the first field of the text batch's row.
    std::string word = "Kinemora";
    // The project's text-substitution file, one text batch a row; none when empty.
    std::string substitutionFile;
};

// Writes the project to the path through the application's document: 0, or -1 when the font is missing or the
// file could not be written. The application's current scene is left as it was.
inline int write(OrvalisApp& app, const char* path, const Options& options = {}) {
    std::unique_ptr<titletest::TitleScene> title = titletest::buildTitleScene(options.word.c_str());
    if (!title) return -1;
    // A word with variables stays in the editor block as typed, as the 3D Text window's OK leaves it, so that each
    // text batch's words replace them.
    if (TextBlock* editor = title->block->editorBlock();
        editor != nullptr && options.word.find("<<") != std::string::npos)
        editor->copyWithFonts(*title->block);
    ObjectP* wall = ObjectP::createCubeObject(&title->scene, "Wall", 7.0 * titletest::kEm, 2.5 * titletest::kEm, 5.0);
    wall->transform().setTranslate(Vector3{title->centre.x, title->centre.y, -0.6 * titletest::kEm});
    VellSceneManager& scenes = app.sceneManager();
    SceneX* before = scenes.currentScene();
    const RenderSettingsRecord settings = scenes.renderSettings();
    scenes.setCurrentScene(&title->scene);
    RenderSettingsRecord& record = scenes.renderSettings();
    record.width = options.width;
    record.height = options.height;
    record.renderMethod = options.renderMethod;
    record.antiAliasLevel = 1;
    record.renderShadows = true;
    // The work area, which Render Movie renders, is frames 5 to 7.
    record.renderWhat = 1;
    if (AnimGlobals* timing = projectTiming(scenes)) {
        timing->setWorkFrameStart(options.workFrameStart);
        timing->setWorkFrameEnd(options.workFrameEnd);
        timing->setMotionBlurPasses(options.motionBlurPasses);
        timing->setCurrentFrame(options.currentFrame);
    }
    const TextVariableRows rows = scenes.textVariables();
    if (!options.substitutionFile.empty()) {
        scenes.textVariables().setPath(options.substitutionFile.c_str());
        scenes.textVariables().readFile();
    }
    const int result = scenes.writeFile(path, false);
    scenes.textVariables() = rows;
    scenes.setCurrentScene(before);
    scenes.renderSettings() = settings;
    return result == 0 ? 0 : -1;
}

} // namespace titleproject
