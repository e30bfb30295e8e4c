/*
 * Carries a project's render settings into the renderer and derives the state of a single final
 * frame from them. The settings are written into the renderer's own output settings, so they stay
 * in force after the call. A frame state starts with that same step, then takes a copy and puts
 * the camera name and frame size into the copy. The timing block is optional throughout: where it
 * is null, the motion blur values of the project record are used.
 */
#include "document/ProjectRenderState.h"

#include "animation/AnimGlobals.h"
#include "document/ProjectSettings.h"
#include "document/VellSceneManager.h"
#include "scene/SceneX.h"
#include "render/VellSceneRenderer.h"

void applyProjectRenderSettings(const RenderSettingsRecord& record, const AnimGlobals* timing,
                                VellSceneRenderer& renderer) {
    ViewDisplayState& output = renderer.outputSettings();
    output.frameWidth = record.width;
    output.frameHeight = record.height;
    output.setRenderMethod(record.renderMethod);
    output.renderWhat = record.renderWhat;
    output.setRenderFields(record.renderFields);
    // A preset of 0 or less becomes 1.
    renderer.setPixelAspectPreset(record.pixelAspectPreset > 0 ? record.pixelAspectPreset : 1);
    renderer.setAntiAliasPreset(record.antiAliasLevel);
    renderer.setSizeUnit(record.resolution);
    renderer.setDpi(record.dpi);
    output.ignoreAlphaMask = record.noAlphaMask;
    ViewDisplayState::Quality& quality = output.quality;
    quality.renderShadows = record.renderShadows;
    // Without a positive map size the renderer keeps the shadow quality it had.
    if (record.shadowMapSize > 0) quality.shadowQuality = record.shadowMapSize;
    quality.shadowsHaveTransparency = record.shadowsHaveTransparency;
    quality.rayTraceShadows = record.rayTraceShadows;
    quality.numShadowRays = record.numShadowRays;
    quality.ambientOcclusion = record.ambientOcclusion;
    quality.numAmbientRays = record.numAmbientRays;
    quality.ambientDistance = record.ambientDistance;
    quality.ambientDarkness = record.ambientDarkness;
    output.setBackgroundColor(RGBAColor{static_cast<float>(record.background[0]),
                                        static_cast<float>(record.background[1]),
                                        static_cast<float>(record.background[2]), 1.0f});
    output.showBackgroundPicture = record.backgroundMediaOn;
    output.backgroundPictureOpacity = record.backgroundMediaOpacity;
    if (timing != nullptr) {
        quality.motionBlurPasses = timing->motionBlurPasses() > 0 ? timing->motionBlurPasses() : 1;
        // The timing block gives the shutter in degrees, the record as a fraction of a frame: 180
        // degrees corresponds to 0.5. Hence the setter here and the plain assignment in the other
        // branch.
        output.setMotionBlurShutterDegrees(timing->motionBlurShutter());
    } else {
        quality.motionBlurPasses = record.motionBlurPasses > 0 ? record.motionBlurPasses : 1;
        quality.motionBlurShutter = record.motionBlurShutterFraction;
    }
}

ViewDisplayState projectFrameState(const RenderSettingsRecord& record, const AnimGlobals* timing,
                                   VellSceneRenderer& renderer, const char* cameraName, int width, int height) {
    applyProjectRenderSettings(record, timing, renderer);
    ViewDisplayState state = renderer.outputSettings();
    state.camera.name.assignCString(cameraName != nullptr ? cameraName : "");
    renderer.prepareOutputState(state, width, height, state.pixelAspect);
    // The copy came with the record's size, perhaps 640 x 480. Setting the requested size after
    // the preparation makes it the final word.
    state.frameWidth = width;
    state.frameHeight = height;
    return state;
}

AnimGlobals* projectTiming(const VellSceneManager& scenes) {
    SceneX* scene = scenes.currentScene();
    // A timing object of another class also gives null.
    return scene != nullptr ? dynamic_cast<AnimGlobals*>(scene->timing()) : nullptr;
}
