// importProjectIntoComp: the project the application holds becomes a folder, a composition of its size, aspect,
// rate and work area, a keyed 3D solid per visible object and a keyed camera. The first host error stops the
// build; the undo group opened for it is always closed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/ProjectRenderState.h"
#include "document/ProjectSettings.h"
#include "document/VellSceneManager.h"
#include "foundation/BusyCursor.h"
#include "foundation/FilePath.h"
#include "foundation/Transform.h"
#include "platform/hostsdk/HostSuites.h"
#include "plugin/importer/FramePlacements.h"
#include "plugin/importer/HostPoint.h"
#include "plugin/importer/ImportChoice.h"
#include "plugin/importer/ImporterHost.h"
#include "plugin/importer/ProjectImport.h"
#include "render/VellSceneRenderer.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

namespace {

using namespace hostsdk;

constexpr const char* kCompName = "Imported Kinemora Comp";
constexpr const char* kCameraLayerName = "KM Camera";
constexpr const char* kUndoGroupName = "Importing Kinemora data...";
constexpr size_t kFolderNameBytes = 32;
constexpr double kEmptySide = 10.0;
// 72 pixels to an inch of 25.4 mm: a 36 mm aperture becomes about 102.05 pixels.
constexpr double kMillimetresToPixels = 72.0 / 25.4;
constexpr int kRenderVariant = 1;
constexpr const char* kNoCameraLine = "This project has no camera: only its objects were imported.";

// The suites one build uses, acquired together.
struct BuildSuites {
    HostSuite<ProjSuiteV5> proj{kProjSuite, kProjSuiteVersion};
    HostSuite<ItemSuiteV10> items{kItemSuite, kItemSuiteVersion};
    HostSuite<CompSuiteV9> comps{kCompSuite, kCompSuiteVersion};
    HostSuite<LayerSuiteV11> layers{kLayerSuite, kLayerSuiteVersion};
    HostSuite<StreamSuiteV7> streams{kStreamSuite, kStreamSuiteVersion};
    HostSuite<KeyframeSuiteV3> keys{kKeyframeSuite, kKeyframeSuiteVersion};
    HostSuite<CameraSuiteV2> cameras{kCameraSuite, kCameraSuiteVersion};
};

// What the build reads of the project once.
struct ProjectFacts {
    // Both ends of the work area are included: first 10 and last 19 make 10 frames.
    int first = 0;
    int last = 0;
    // Hundredths of a frame per second, 2997 for 29.97. It is also the time scale of the keys and
    // of the composition's duration, so it must be above zero.
    int32_t rate = 0;
    HostFrame frame;
};

// The file's own name, cut to the folder name's bytes without splitting a character.
std::string folderNameFor(const char* path) {
    std::string name = path;
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() <= kFolderNameBytes) return name;
    // name[cut] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut
    // moves back to the character's lead byte, which then goes too. With 31 ASCII bytes and a
    // two-byte character, byte 32 is a continuation, so the cut falls to 31 and the character is
    // left out whole.
    size_t cut = kFolderNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

// One key on a stream at time t: inserted, its value read, overwritten and stored, then released.
int writeKey(BuildSuites& suites, void* stream, const ImportTime& t, const Vector3& value) {
    // The host reports the new key's index here, and the two keyframe calls below address the key
    // by it.
    int32_t index = 0;
    if (int error = suites.keys->insertKeyframe(stream, 0, &t, &index)) return error;
    HostStreamValue held;
    if (int error = suites.keys->getNewKeyframeValue(importerHost().pluginId, stream, index, &held)) return error;
    held.value[0] = value.x;
    held.value[1] = value.y;
    held.value[2] = value.z;
    // A failed set does not return at once, because the value obtained above still has to be
    // disposed. The error of the set comes before that of the disposal.
    int error = suites.keys->setKeyframeValue(stream, index, &held);
    const int released = suites.streams->disposeStreamValue(&held);
    return error != 0 ? error : released;
}

// The streams of one layer, released together; the first error of their release is kept.
class LayerStreams {
public:
    LayerStreams(BuildSuites& suites) : suites_(suites) {}
    ~LayerStreams() { release(); }
    // A stream is noted for release only when the host handed it out; after an error the caller
    // has nothing to dispose.
    int get(void* layer, int32_t which, void** stream) {
        const int error = suites_.streams->getNewLayerStream(importerHost().pluginId, layer, which, stream);
        if (error == 0) held_.push_back(*stream);
        return error;
    }
    // Goes on past a failed disposal so that the remaining streams are still given back. Clearing
    // the list makes a second call, such as the destructor's, do nothing, and lets the same object
    // be filled again.
    int release() {
        int first = 0;
        for (void* stream : held_) {
            const int error = suites_.streams->disposeStream(stream);
            if (first == 0) first = error;
        }
        held_.clear();
        return first;
    }

private:
    BuildSuites& suites_;
    std::vector<void*> held_;
};

// Time counted from the start of the work area, in units of 1/rate second. With first 10 and rate
// 2500, frame 35 gives 2500/2500, one second. The first frame is at zero even when the work area
// starts later.
ImportTime keyTime(int frame, const ProjectFacts& facts) {
    return {(frame - facts.first) * 100, facts.rate};
}

// Top-level nodes are left out, and so are primitives that report a null text block. A node that
// is not an ObjectP passes.
bool isImportedNode(Object* object) {
    if (object->isTopLevel()) return false;
    auto* primitive = dynamic_cast<ObjectP*>(object);
    return primitive == nullptr || !primitive->isTextBlockNull();
}

// The object's box at the render variant. Cubes, slabs and planes give theirs from their corners: measuring the
// render mesh of every object would build each one at the render's segment count only to take its extent.
Bounds3 renderBox(Object* object) {
    Bounds3 box;
    auto* primitive = dynamic_cast<ObjectP*>(object);
    if (primitive != nullptr && primitive->gridRenderBounds(box)) return box;
    return object->localBounds(kRenderVariant);
}

// The solid's sides: the object's box at the render variant, an empty or flat side 10 pixels.
void solidSides(Object* object, double& width, double& height) {
    const Bounds3 box = renderBox(object);
    // A box whose maximum lies below its minimum counts as empty and gets side 0 first, so it
    // takes the same 10 pixel replacement as a flat one.
    width = box.xmax >= box.xmin ? box.xmax - box.xmin : 0.0;
    height = box.ymax >= box.ymin ? box.ymax - box.ymin : 0.0;
    if (width == 0.0) width = kEmptySide;
    if (height == 0.0) height = kEmptySide;
}

// Makes one 3D solid and keys its position, orientation and scale on each frame of the work area.
// The index must be the object's place in the list given to placements, since the lookup goes by
// index and not by object.
int buildSolid(BuildSuites& suites, void* comp, Object* object, size_t index, FramePlacements& placements,
               const ProjectFacts& facts, BusyCursor& cursor) {
    double width = 0.0, height = 0.0;
    solidSides(object, width, height);
    const HostColorD blue{1.0, 0.0, 0.0, 1.0};
    void* layer = nullptr;
    if (int error = suites.comps->createSolidInComp(object->name(), static_cast<int32_t>(width),
                                                    static_cast<int32_t>(height), &blue, comp, nullptr, &layer))
        return error;
    // The layer is made three-dimensional before its streams are fetched, as the keys below carry
    // a depth and three angles.
    if (int error = suites.layers->setLayerFlag(layer, kLayerFlagThreeD, 1)) return error;
    LayerStreams streams(suites);
    void *position = nullptr, *orientation = nullptr, *scale = nullptr;
    if (int error = streams.get(layer, kLayerStreamPosition, &position)) return error;
    if (int error = streams.get(layer, kLayerStreamOrientation, &orientation)) return error;
    if (int error = streams.get(layer, kLayerStreamScale, &scale)) return error;
    for (int f = facts.first; f <= facts.last; ++f) {
        // The busy cursor moves on frame numbers divisible by ten, not on each key.
        if (f % 10 == 0) cursor.step(0);
        const ImportTime t = keyTime(f, facts);
        const ObjectPlacement at = placements.object(index, f);
        if (int error = writeKey(suites, position, t, sceneToHostPoint(at.pivot, facts.frame))) return error;
        // Reversing both y and z is a half turn about x: angles about x keep their sign, those
        // about y and z change it. A rotation of (10, 20, 30) is written as (10, -20, -30).
        if (int error = writeKey(suites, orientation, t, {at.rotation.x, -at.rotation.y, -at.rotation.z})) return error;
        // The host's scale is a percentage: 1.5 is written as 150.
        if (int error = writeKey(suites, scale, t, {at.scale.x * 100.0, at.scale.y * 100.0, at.scale.z * 100.0}))
            return error;
    }
    // Released by hand on success so that a disposal error reaches the caller; on the early
    // returns above the destructor releases the streams and drops such errors.
    return streams.release();
}

int buildCamera(BuildSuites& suites, void* comp, Camera* camera, FramePlacements& placements, const ProjectFacts& facts,
                BusyCursor& cursor) {
    // Film and focal length are brought to the same unit, so their ratio in the zoom below is free
    // of it.
    const double film = camera->aperture() * kMillimetresToPixels;
    const double focal = camera->lens() * kMillimetresToPixels;
    const double W = facts.frame.width, p = facts.frame.pixelAspect;
    void* layer = nullptr;
    if (int error = suites.comps->createCameraInComp(kCameraLayerName, W * 0.5, facts.frame.height * 0.5, comp, &layer))
        return error;
    if (int error = suites.cameras->setCameraFilmSize(layer, kFilmSizeUnitsHorizontal, &film)) return error;
    {
        LayerStreams lens(suites);
        void* zoom = nullptr;
        if (int error = lens.get(layer, kLayerStreamZoom, &zoom)) return error;
        // Zoom is the focal length over the film width, times the frame width in square pixels. A
        // 50 mm lens on a 36 mm aperture with a 1920 wide frame and pixel aspect 1 gives 50 x 1920
        // / 36, about 2666.7 pixels.
        HostStreamValue value{zoom, {focal * W * p / film, 0.0, 0.0}};
        if (int error = suites.streams->setStreamValue(importerHost().pluginId, zoom, &value)) return error;
        // Gives the zoom stream back and empties the list, so the same holder can take the
        // aperture stream next.
        if (int error = lens.release()) return error;
        void* aperture = nullptr;
        if (int error = lens.get(layer, kLayerStreamAperture, &aperture)) return error;
        value = {aperture, {W * p * film, 0.0, 0.0}};
        if (int error = suites.streams->setStreamValue(importerHost().pluginId, aperture, &value)) return error;
        if (int error = lens.release()) return error;
    }
    LayerStreams streams(suites);
    void *position = nullptr, *interest = nullptr, *orientation = nullptr;
    if (int error = streams.get(layer, kLayerStreamPosition, &position)) return error;
    // For the camera layer the anchor point stream carries the point looked at: the camera's
    // target is keyed into it below.
    if (int error = streams.get(layer, kLayerStreamAnchorPoint, &interest)) return error;
    if (int error = streams.get(layer, kLayerStreamOrientation, &orientation)) return error;
    for (int f = facts.first; f <= facts.last; ++f) {
        if (f % 10 == 0) cursor.step(0);
        const ImportTime t = keyTime(f, facts);
        const CameraPlacement at = placements.camera(f);
        if (int error = writeKey(suites, position, t, sceneToHostPoint(at.position, facts.frame))) return error;
        if (int error = writeKey(suites, interest, t, sceneToHostPoint(at.target, facts.frame))) return error;
        // Position and target already fix the viewing direction, so the roll alone is keyed here,
        // negated because z is reversed.
        if (int error = writeKey(suites, orientation, t, {0.0, 0.0, -at.roll})) return error;
    }
    return streams.release();
}

ProjectFacts readFacts(OrvalisApp& app) {
    ProjectFacts facts;
    VellTrackManager& tracks = app.trackManager();
    facts.first = tracks.workFrameStart();
    facts.last = tracks.workFrameEnd();
    // The rate is stored in single precision (29.97 reads 29.969999...); the hundredths round it back.
    facts.rate = frameRateHundredths(static_cast<float>(tracks.framesPerSecond()));
    VellSceneManager& scenes = app.sceneManager();
    const RenderSettingsRecord& record = scenes.renderSettings();
    // A local renderer takes the project's settings just to have the pixel aspect worked out;
    // width and height come straight from the record.
    VellSceneRenderer renderer;
    applyProjectRenderSettings(record, projectTiming(scenes), renderer);
    facts.frame = {record.width, record.height, renderer.outputSettings().pixelAspect};
    return facts;
}

// Folder, composition and layers; the first host error ends the build.
int buildComposition(const char* path, const ImportChoice& choice, OrvalisApp& app, BusyCursor& cursor) {
    // Outlives the stream holders of the layer builders, whose destructors still call the stream
    // suite.
    BuildSuites suites;
    void* project = nullptr;
    void* root = nullptr;
    char projectName[256] = {};
    if (int error = suites.proj->getProjectByIndex(0, &project)) return error;
    if (int error = suites.proj->getProjectRootFolder(project, &root)) return error;
    if (int error = suites.proj->getProjectName(project, projectName)) return error;
    void* folder = nullptr;
    if (int error = suites.items->createNewFolder(folderNameFor(path).c_str(), root, &folder)) return error;
    // A host that reports success but hands back no folder is treated as an error, as the
    // composition needs a parent.
    if (folder == nullptr) return kErrInternalStructDamaged;

    const ProjectFacts facts = readFacts(app);
    if (facts.rate <= 0) return kErrInternalStructDamaged;
    const double rate = static_cast<float>(app.trackManager().framesPerSecond());
    // A work area whose end lies before its start gives 0 frames, not a negative duration.
    const int frames = std::max(0, facts.last - facts.first + 1);
    // Pixel aspect as a ratio over 100, rounded to the nearest hundredth: 1.4587 becomes 146/100.
    const HostRatio aspect{static_cast<int32_t>(facts.frame.pixelAspect * 100.0 + 0.5), 100};
    // n frames last exactly n x 100 / R seconds: the composition ends where its last frame does.
    const ImportTime duration{frames * 100, facts.rate};
    const HostRatio frameRate{facts.rate, 100};
    void* comp = nullptr;
    if (int error =
            suites.comps->createComp(folder, kCompName, static_cast<int32_t>(facts.frame.width),
                                     static_cast<int32_t>(facts.frame.height), aspect, &duration, frameRate, &comp))
        return error;
    // The displayed start keeps the project's own frame position, in hundredths of a second: first
    // frame 30 at 25 frames a second is 120/100. Key times are unaffected, as they count from the
    // work area's start.
    const ImportTime start{static_cast<int32_t>(facts.first / rate * 100.0 + 0.5), 100};
    if (int error = suites.comps->setCompDisplayStartTime(comp, &start)) return error;

    SceneX* scene = app.sceneManager().currentScene();
    if (scene == nullptr) return kErrInternalStructDamaged;
    VellTrackManager& tracks = app.trackManager();
    // Set before the visibility test in the loop below, which asks once per object and not per
    // frame.
    tracks.setCurrentTime(facts.first, true);
    // Objects from the last scene index to the first, so the host stacks their solids in scene order.
    std::vector<Object*> imported;
    for (int i = scene->objectCount() - 1; i >= 0; --i) {
        Object* object = scene->objectAt(i);
        if (object == nullptr || !isImportedNode(object)) continue;
        // Without the objects choice the list stays empty, and the build goes on to the camera
        // alone.
        if (!choice.objects || tracks.objectVisibilityState(object) != AnimTrack::kOn) continue;
        imported.push_back(object);
    }
    Camera* camera = nullptr;
    // Only the scene's first camera is considered; a null result here leads to the notice below
    // and not to an error.
    if (choice.camera && scene->cameraCount() > 0) camera = dynamic_cast<Camera*>(scene->cameraAt(0));
    if (choice.camera && camera == nullptr) {
        // Released by hand so that an error in giving the suite back ends the build too.
        HostSuite<AdvAppSuiteV1> info(kAdvAppSuite, kAdvAppSuiteVersion);
        info->infoDrawText(kNoCameraLine, "");
        if (int error = info.release()) return error;
    }
    // Takes the list in the order the loop below uses, so index i means the same object in both.
    // Building the table moves the project's current time through the work area, so the visibility
    // test has to be finished before this.
    FramePlacements placements(tracks, imported, camera, facts.first, facts.last);
    for (size_t i = 0; i < imported.size(); ++i)
        if (int error = buildSolid(suites, comp, imported[i], i, placements, facts, cursor)) return error;
    if (camera != nullptr) return buildCamera(suites, comp, camera, placements, facts, cursor);
    return 0;
}

} // namespace

// Asks what to import, then runs the whole build inside one undo group. Returns 0 or the first
// error, with host errors thrown on the way turned into their codes, and a question left without
// an answer reported as a cancel.
int importProjectIntoComp(const char* path) {
    OrvalisApp* app = OrvalisApp::instance();
    if (app == nullptr || path == nullptr) return kErrInternalStructDamaged;
    const ImportChoice choice = askImportChoice();
    // An alert that could not be shown is no answer: nothing is made.
    if (!choice.answered()) return kErrInterruptCancel;
    try {
        HostSuite<UndoSuiteV10> undo(kUtilitySuite, kUtilitySuiteRegistryVersion);
        // When the group cannot be opened the function leaves before the build, so no group is
        // closed that was never started.
        if (int error = undo->startUndoGroup(kUndoGroupName)) return error;
        BusyCursor cursor(true, false);
        cursor.step(0);
        int result = 0;
        // The inner handler catches a host error thrown by the build so that control still reaches
        // endUndoGroup. The outer one takes those thrown by the undo suite's own handling.
        try {
            result = buildComposition(path, choice, *app, cursor);
        } catch (const ImporterHostError& failure) {
            result = failure.code;
        }
        const int ended = undo->endUndoGroup();
        // The build's error is the one reported; a failure to close the group shows only when the
        // build succeeded.
        return result != 0 ? result : ended;
    } catch (const ImporterHostError& failure) {
        return failure.code;
    }
}
