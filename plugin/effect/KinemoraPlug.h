#pragma once

#include <functional>

#include "plugin/effect/LayerMaps.h"
#include "plugin/effect/OrvalisPlug.h"

class SceneX;

// The product word of the registration name and the messages.
const char* productName();

// The effect's own plug object: it renders its own motion blur, keeps the embedded application's clock in step
// with the host's time and reads the host's frame size.
class KinemoraPlug : public OrvalisPlug {
public:
    explicit KinemoraPlug(int mode);
    ~KinemoraPlug() override;

    bool rendersOwnMotionBlur() const override { return true; }
    // Checks that the host is new enough and reports the effect's version and flags: 0, or 512 for a host that
    // is too old (after telling the user).
    static int buildParameterList(const CommandContext& context);
    // The effect's forty descriptors, shared by every instance.
    const EffectParameterList& parameterList() const override;
    std::unique_ptr<ImageBuffer> renderFrame(bool software) override;
    // The documentation button opens the documentation (without the base operation); the batch slider picks
    // the text batch; the others are the base operation's. 0, or -1 when the base operation fails.
    int userChangedParam(int index) override;
    // Keeps the embedded application's clock at the host's time. 0.
    int updateParamsUI() override;
    // The batch the slider's value selects, held to the slider's valid range and cut towards zero, becomes the
    // scene's; its text is rebuilt. A value that is no number, or the batch already shown, changes nothing.
    // True when the text was rebuilt.
    bool applyBatchNumber(double sliderValue);
    // The layer maps of a render or of the editor: with background first the editor background
    // ("|ExtMapBGMedia", never shifted), then the ten maps "|ExtMap1" .. "|ExtMap10" with their offsets (a
    // slider at 100 shifts by the whole width or height).
    void bindLayerMaps(std::vector<LayerMapEntry>& entries, bool withBackground) const;
    // Tells the scene manager which of the ten layer maps now carry a layer. 0.
    int publishActiveLayerMaps();
    // The embedded application's set-up window over the effect's layer: the application's clock and frame range
    // follow the layer, the host sees a flat copy of the project while it is open, and the project's text batch
    // and a new render follow when it closes. 0, 512 when the layer is longer than the window can follow
    // (after telling the user), or the host's error.
    int openEditor() override;
    // Sees the plug just before the set-up window runs (also in a render engine, where it does not): what a
    // test inspects of the window's state.
    using EditorObserver = std::function<void(KinemoraPlug&)>;
    void setEditorObserver(EditorObserver observer) { editorObserver_ = std::move(observer); }
    bool usesCompCamera() const { return useCompCamera_; }
    bool usesCompLights() const { return useCompLights_; }
    // The base operation; then the track manager's first state byte is cleared and, with a new scene, the scene
    // camera and lights are kept in the holding scene (a project read keeps its own after it). The start-up dialog is never shown: inside a host nobody may be asked to
    // choose a scene at every set-up. 0, or -1 when the base operation fails.
    int createApp(bool reuse, bool newScene) override;
    void syncFrameSizeFromHost() override;
    void onSequenceResetup() override { syncFrameSizeFromHost(); }
    // The scene camera and lights the user set, kept apart from the values the composition drives into them.
    int afterProjectRead(MemCmdIO&) override;
    int beforeFlatten() override;
    int afterFlatten() override;
    void saveHeldCamera();
    void restoreHeldCamera();
    void saveHeldLights();
    void restoreHeldLights();

private:
    // The composition camera's places over the open shutter become the scene camera's motion transforms, one a
    // pass of the renderer's motion blur, which the renderer looks through pass by pass; without the comp
    // camera, an open shutter and more than one pass the list stays empty. The camera is left at the frame's
    // own time.
    void recordCompCameraMotion();

    bool useCompCamera_ = false;
    bool useCompLights_ = false;
    // The application whose first interface update read the two comp checkboxes.
    const OrvalisApp* compFlagsReadFor_ = nullptr;
    // The holding scene of the scene camera and lights, and the application it holds them for.
    SceneX* heldScene();
    std::unique_ptr<SceneX> held_;
    const OrvalisApp* heldFor_ = nullptr;
    EditorObserver editorObserver_;
};

// The host's time as frames: the frame now, the frames a second and the duration in frames. A time step of 0
// (which the host should never send) gives frame 0 at 30 frames a second, duration 0.
struct HostFrameClock {
    double frame = 0.0;
    double framesPerSecond = 30.0;
    double duration = 0.0;
};
HostFrameClock hostFrameClock(const hostsdk::HostCallData& inData);

KinemoraPlug* newKinemoraPlug(int mode);
// The plug object of a new or re-set-up instance: the library state's plug maker's, or a `KinemoraPlug`.
OrvalisPlug* newInstancePlug(int mode);
// Hands the parameter list to the host: 0.
int addParametersToHost(const CommandContext& context);
// What global set-down gives back: the shared GL contexts. 0.
int releaseGlobalResources(const CommandContext& context);

// The host's values the effect refuses: a zero denominator, a frame side outside 1 .. 16384.
bool hostFrameIsUsable(const hostsdk::HostCallData& inData);
