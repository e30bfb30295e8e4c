// CompCamera: the composition camera's focus and lens, and the scene looking through it and lit by the
// composition's lights.
#include "plugin/effect/CompCamera.h"

#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/PixelRatioGuess.h"
#include "document/VellSceneManager.h"
#include "render/VellSceneRenderer.h"
#include "plugin/effect/CompLights.h"
#include "plugin/effect/HostMatrix.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/OrvalisPlug.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace hostsdk;

namespace {

// Slightly below 180/pi (57.2957795), so putting the exact quotient here would change the angles
// compCameraFieldOfView returns.
constexpr double kHostDegreesPerRadian = 57.2957786667;

double streamScalar(const CompositionSuiteV1& comp, void* ref, int32_t layer, int32_t stream, int64_t time,
                    bool withExpressions, int& error) {
    // The same host call fills four components for a colour, so a scalar stream gets an array of
    // four too and its value is the first. If the call fails without writing, the result is 0.0,
    // which only `error` tells apart from a real zero.
    double value[4] = {0.0, 0.0, 0.0, 0.0};
    error = comp.streamValue(ref, layer, stream, time, withExpressions ? 1 : 0, value);
    return value[0];
}

Matrix4 layerMatrix(const CompositionSuiteV1& comp, void* ref, int32_t layer, int64_t time, int& error) {
    double values[16];
    Matrix4 matrix;
    // The sixteen values are copied in the host's order and units; convertHostMatrix or
    // applyHostCameraMatrix turns them into the scene's. On failure the matrix keeps its default
    // value, so callers look at `error` before using it.
    error = comp.layerToWorld(ref, layer, time, values);
    if (error == 0) std::memcpy(matrix.m, values, sizeof values);
    return matrix;
}

// The light layer's streams; a stream the host cannot give stays empty.
CompLightLayer lightLayer(const CompositionSuiteV1& comp, void* ref, int32_t layer, int64_t time, HostLightType type,
                          const Matrix4& transform) {
    CompLightLayer light;
    light.type = type;
    light.transform = transform;
    // Each stream has its own error variable, so one that fails or gives a NaN or infinity becomes
    // an empty optional without costing the light its other streams. Expressions are evaluated.
    auto scalar = [&](int32_t stream) -> std::optional<double> {
        int error = 0;
        const double value = streamScalar(comp, ref, layer, stream, time, true, error);
        if (error != 0 || !std::isfinite(value)) return std::nullopt;
        return value;
    };
    light.intensity = scalar(kStreamIntensity);
    double rgba[4] = {0.0, 0.0, 0.0, 0.0};
    // Read directly because streamScalar would keep only the first of the four components.
    if (comp.streamValue(ref, layer, kStreamColor, time, 1, rgba) == 0)
        light.color = RGBAColor{static_cast<float>(rgba[0]), static_cast<float>(rgba[1]), static_cast<float>(rgba[2]),
                                static_cast<float>(rgba[3])};
    light.coneAngle = scalar(kStreamConeAngle);
    light.coneFeather = scalar(kStreamConeFeather);
    light.shadowDarkness = scalar(kStreamShadowDarkness);
    light.shadowDiffusion = scalar(kStreamShadowDiffusion);
    // When the stream cannot be read, castsShadows keeps the default of CompLightLayer; a stream
    // that reads 0.0 sets it to false.
    if (const auto casts = scalar(kStreamCastsShadows)) light.castsShadows = *casts != 0.0;
    return light;
}

} // namespace

int readCompCameraFocus(const CompositionSuiteV1& comp, void* effectRef, int32_t cameraLayer, int64_t compTime,
                        CompCameraFocus& out) {
    // Resetting first means an early return leaves default values rather than those of an earlier
    // read.
    out = CompCameraFocus();
    int error = 0;
    out.depthOfField = streamScalar(comp, effectRef, cameraLayer, kStreamDepthOfField, compTime, false, error) != 0.0;
    if (error != 0) return error;
    // With depth of field off, the distance and blur streams are not asked for and stay at their
    // defaults.
    if (!out.depthOfField) return 0;
    out.focusDistance = streamScalar(comp, effectRef, cameraLayer, kStreamFocusDistance, compTime, false, error);
    if (error != 0) return error;
    out.blurLevel = streamScalar(comp, effectRef, cameraLayer, kStreamBlurLevel, compTime, false, error);
    return error;
}

double compCameraFieldOfView(double imagePlaneWidth, double pixelAspect, double zoom) {
    // A plane 1920 wide with square pixels and a zoom of 960 gives atan2(960, 960), 45 degrees,
    // doubled to about 90. atan2 also copes with a zoom of 0, where a plain division would not.
    return 2.0 * std::atan2(imagePlaneWidth * pixelAspect * 0.5, zoom) * kHostDegreesPerRadian;
}

void setCompCameraLens(Camera& camera, double imagePlaneWidth, double pixelAspect, double zoom) {
    // The field of view sets lens = (film / 2) / tan(half angle), and the half angle is atan2(half plane,
    // zoom): the tangent undoes the arctangent, leaving film / 2 x zoom / half plane. Worked out directly it is
    // the exact value the angle's round trip approximates (the host's degrees and the camera's pi differ in the
    // twelfth digit), at a fraction of the cost. Where the angle would be refused (no plane, a zoom that is not
    // positive and finite) the field of view decides, as it always did.
    const double halfPlane = imagePlaneWidth * pixelAspect * 0.5;
    // Both comparisons are false for a NaN, so that goes to the field of view as well. For the
    // plane of 1920 and zoom of 960, the lens is exactly half the aperture.
    if (halfPlane > 0.0 && zoom > 0.0) {
        const double lens = camera.aperture() * 0.5 * zoom / halfPlane;
        // Finite inputs can still overflow to infinity or underflow to zero here, so the result is
        // tested too.
        if (lens > 0.0 && std::isfinite(lens)) {
            camera.setLens(lens);
            return;
        }
    }
    camera.setFieldOfView(compCameraFieldOfView(imagePlaneWidth, pixelAspect, zoom));
}

int OrvalisPlug::importCompCameraAndLights(bool useCamera, bool useLights, int64_t time) {
    HostCallData* inData = context_.inData;
    // No app, host data, scene or camera counts as nothing to do, not as an error.
    if (!app_ || inData == nullptr) return 0;
    VellSceneManager& scenes = app_->sceneManager();
    SceneX* scene = scenes.currentScene();
    Camera* camera = scenes.sceneCamera();
    if (scene == nullptr || camera == nullptr) return 0;
    const auto& comp = acquireSuite<CompositionSuiteV1>(inData, kCompositionSuite, kCompositionSuiteVersion);
    void* ref = inData->effectRef;
    // Switched off before the camera is looked up, so a composition without an active camera does
    // not keep the depth of field of an earlier import.
    camera->setDepthOfField(false);
    int64_t compTime = 0;
    // A negative time stands for the host's current time. Failures from here on are noted in
    // lastError and the import carries on, so the caller gets the latest one noted.
    int lastError = comp.effectToCompTime(ref, time < 0 ? inData->currentTime : time, &compTime);
    int32_t cameraLayer = -1;
    if (const int error = comp.activeCamera(ref, compTime, &cameraLayer)) lastError = error;
    const double aspect = static_cast<double>(inData->pixelAspectRatio.num) / inData->pixelAspectRatio.den;
    // The effect's own size serves as the image plane when there is no active camera; the light
    // conversion below needs a plane either way.
    double planeWidth = inData->width, planeHeight = inData->height, planeDistance = 0.0;
    if (cameraLayer >= 0) {
        CompCameraFocus focus;
        if (const int error = readCompCameraFocus(comp, ref, cameraLayer, compTime, focus)) lastError = error;
        // The focus is applied even when useCamera is false; that flag governs only the lens and
        // the position. The host's blur level is a percentage: 100 becomes 1.0.
        camera->setDepthOfField(focus.depthOfField);
        camera->setFocusDistance(focus.focusDistance);
        camera->setFocusBlur(focus.blurLevel * 0.01);
        if (const int error = comp.cameraImagePlane(ref, &planeDistance, &planeWidth, &planeHeight)) lastError = error;
        if (useCamera) {
            int error = 0;
            const Matrix4 host = layerMatrix(comp, ref, cameraLayer, compTime, error);
            const double zoom = streamScalar(comp, ref, cameraLayer, kStreamZoom, compTime, true, error);
            if (error != 0) {
                lastError = error;
            } else {
                camera->setFieldOfView(compCameraFieldOfView(planeWidth, aspect, zoom));
                applyHostCameraMatrix(*camera, static_cast<int>(planeWidth), static_cast<int>(planeHeight), host,
                                      aspect);
            }
        }
    }
    if (useLights) {
        std::vector<CompLightLayer> lights;
        int32_t count = 0;
        if (const int error = comp.layerCount(ref, &count)) lastError = error;
        for (int32_t layer = 0; layer < count; ++layer) {
            HostLayerKind kind;
            // A layer whose kind or matrix cannot be read is skipped without touching lastError,
            // so one bad layer does not stop the other lights. Lights with their video switched
            // off are left out.
            if (comp.layerKind(ref, layer, &kind) != 0) continue;
            if (kind.objectType != LayerObjectType::Light || kind.videoOn == 0) continue;
            int error = 0;
            const Matrix4 host = layerMatrix(comp, ref, layer, compTime, error);
            if (error != 0) continue;
            const Matrix4 transform =
                convertHostMatrix(host, static_cast<int>(planeWidth), static_cast<int>(planeHeight), aspect);
            lights.push_back(lightLayer(comp, ref, layer, compTime, kind.lightType, transform));
        }
        // This has to follow the camera block, because the lights are applied with the camera's
        // transform as it stands now, whether imported above or left as it was. The call is made
        // even when no light was found.
        applyCompLights(*scene, lights, camera->transform().matrix());
        // The composition's lights cast their shadows: the renderer's setting and the project's "RenderShadows",
        // which the instance's project keeps rather than the process.
        scenes.sceneRenderer().outputSettings().quality.renderShadows = true;
        scenes.renderSettings().renderShadows = true;
    }
    return lastError;
}

int recordCompCamera(const HostCallData& inData, Camera& camera, VellTrackManager& tracks) {
    const auto& comp = acquireSuite<CompositionSuiteV1>(&inData, kCompositionSuite, kCompositionSuiteVersion);
    void* ref = inData.effectRef;
    const int width = inData.width, height = inData.height;
    double aspect = static_cast<double>(inData.pixelAspectRatio.num) / inData.pixelAspectRatio.den;
    tracks.setCompCameraRecording(true);
    tracks.setCompFrameFormat(width, height, aspect);
    const bool motionHost = std::memcmp(inData.appId, kMotionHostAppId, sizeof kMotionHostAppId) == 0;
    // A negative frame end becomes 0 and records nothing. Otherwise frames 0 to frames - 1 are
    // visited, so a frame end of 300 gives 0 to 299.
    const int64_t frames = std::clamp<int64_t>(tracks.frameEnd(), 0, kMostRecordedCameraFrames);
    // Room for every frame at once: the samples would otherwise be copied over again each time they grow.
    const int room = static_cast<int>(tracks.cameraMatrixSamples().count() + frames);
    // The room counts the samples already held: 100 present and 300 frames to come ask for 400.
    if (tracks.cameraMatrixSamples().capacity() < room) tracks.cameraMatrixSamples().reserve(room);
    if (tracks.lensSamples().capacity() < room) tracks.lensSamples().reserve(room);
    int lastError = 0;
    for (int64_t i = 0; i < frames; ++i) {
        if (motionHost) {
            // That host calls every frame square: the frame size tells the video format.
            aspect = guessPixelAspect(width, height, aspect);
            tracks.setCompCameraRecording(true);
            // The format is passed again because the guess may have changed the aspect, and it is
            // set before this frame's sample is added.
            tracks.setCompFrameFormat(width, height, aspect);
        }
        int64_t compTime = 0;
        int32_t cameraLayer = -1;
        // Frame i lies at i time steps: with a step of 1001, frame 3 is asked for at 3003. A frame
        // that fails is passed over with no sample, so there can be fewer samples than frames.
        if (const int error = comp.effectToCompTime(ref, inData.timeStep * i, &compTime)) {
            lastError = error;
            continue;
        }
        if (const int error = comp.activeCamera(ref, compTime, &cameraLayer)) {
            lastError = error;
            continue;
        }
        // A frame without an active camera is not an error; it simply adds no sample.
        if (cameraLayer < 0) continue;
        int error = 0;
        const Matrix4 host = layerMatrix(comp, ref, cameraLayer, compTime, error);
        // The zoom is read only after the matrix succeeded, because streamScalar overwrites
        // `error` and a good zoom would hide the failed matrix.
        const double zoom = error == 0 ? streamScalar(comp, ref, cameraLayer, kStreamZoom, compTime, true, error) : 0.0;
        if (error != 0) {
            lastError = error;
            continue;
        }
        // Lens and matrix must both be set before the sample is added, since the sample is taken
        // from the camera. The same camera is reused for each frame and is left as the last
        // recorded frame set it.
        setCompCameraLens(camera, width, aspect, zoom);
        applyHostCameraMatrix(camera, width, height, host, aspect);
        tracks.addCompCameraSample(camera, false, true);
    }
    return lastError;
}
