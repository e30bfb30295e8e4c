#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "foundation/RGBAColor.h"
#include "plugin/effect/CommandContext.h"
#include "platform/win/WinTypes.h"
#include "plugin/effect/EffectParameters.h"

class ImageBuffer;
struct LayerMapEntry;
class MemCmdIO;
class OrvalisApp;
class ViewDisplayState;
class ovColor;

// The plug object of one effect instance (one host sequence): it owns the instance's embedded application,
// carries the values of the host call now running, and implements the entry point's commands as virtual
// operations. Host calls that arrive while an outer call of the instance still runs (the set-up window's modal
// loop) push the outer call's context and pop it when they return.
class OrvalisPlug {
public:
    // Mode 2 ignores field rendering and renders its own motion blur.
    explicit OrvalisPlug(int mode);
    virtual ~OrvalisPlug();
    OrvalisPlug(const OrvalisPlug&) = delete;
    OrvalisPlug& operator=(const OrvalisPlug&) = delete;

    virtual bool isSmartRender() const { return smart_; }
    virtual bool rendersOwnMotionBlur() const { return mode_ == 2; }
    virtual bool ignoresFieldRendering() const { return mode_ == 2; }
    virtual bool storesProject() const { return storesProject_; }
    virtual void setStoresProject(bool on) { storesProject_ = on; }
    virtual bool compositesOnOriginal() const { return compositesOnOriginal_; }
    virtual void setCompositesOnOriginal(bool on) { compositesOnOriginal_ = on; }

    // ---- the context stack ----
    virtual void setCommandContext(const CommandContext& context) { context_ = context; }
    virtual void pushCommandContext() { contextStack_.push_back(context_); }
    // Popping an empty stack leaves the current context as it is.
    virtual void popCommandContext();
    const CommandContext& commandContext() const { return context_; }
    size_t contextDepth() const { return contextStack_.size(); }
    virtual void clearStateFlag(int) { stateWord_ = 0; }

    // ---- the application ----
    virtual OrvalisApp* plugApp() const { return app_.get(); }
    // Unless reuse: a new application, made current. Then, unless reuse, it is initialised and opens a new
    // default scene. 0, or -1 when the application cannot be initialised.
    virtual int createApp(bool reuse, bool newScene);
    // Deletes the application (current while it goes) after dropping its textures; 0.
    virtual int destroyApp();

    // ---- the project in sequence data ----
    virtual int writeExtraData(MemCmdIO&) { return 0; }
    // A heap copy of the flat data (its first 8 bytes left for the header) and its length; null when nothing
    // could be written.
    virtual std::unique_ptr<unsigned char[]> serializeProject(size_t& length);
    virtual int afterProjectRead(MemCmdIO&) { return 0; }
    // Whether flat data of that length (-1: none given) may be read: -1 yes, 0 no.
    virtual int canReadFlatProject(const unsigned char* bytes, int64_t length, const hostsdk::HostCallData* inData);
    // A new application read from the flat handle: 0, 512 when no application could be made, or the read's
    // error.
    virtual int readFlatProject(hostsdk::HostHandle flat, const unsigned char* bytes, int64_t length);
    // A new host handle holding the flat project, or null.
    virtual hostsdk::HostHandle flattenToHandle();
    // Around the set-up window the host's call data holds a freshly flattened copy of the project instead of the
    // live data, which is put aside and given back by restoreSequenceData (the copy is disposed). 0.
    virtual int swapInFlatSequenceData();
    virtual int restoreSequenceData();
    virtual int beforeFlatten() { return 0; }
    virtual int afterFlatten() { return 0; }

    // ---- rendering ----
    // Turns smart rendering on for good and checks the input layer out for the output's rectangle (100000),
    // the frame size (100001) and the composite (100002): 0 or the host's error.
    virtual int smartPreRender();
    // A new picture of the scene's current frame at the render settings' size, or null when the renderer
    // yields nothing; the renderer's failures come out as exceptions.
    virtual std::unique_ptr<ImageBuffer> renderFrame(bool software);
    // Copies the picture into the host's output world (over the input layer when compositing): 0 or a host
    // error.
    virtual int copyFrameToOutput(const ImageBuffer* picture, bool composite);

    // The scene camera looks through the composition's active camera (with use camera) and the scene's lights
    // become the composition's (with use lights), at the effect time given (negative: the host's current time).
    // The depth of field always follows the composition camera's. 0, or the last host error.
    int importCompCameraAndLights(bool useCamera, bool useLights, int64_t time);

    // The size of the layer parameter's picture at the current time: true when it has pixels, false (and 0 x 0)
    // when the host cannot give it or it is empty.
    virtual bool layerParamFrameSize(int index, int& width, int& height);

    // Each layer map whose parameter carries a layer gets it as a picture: the scene's "|ExtMap<n>" map
    // ("|ExtMapBGMedia" for the background's index) is made sure of and the picture, shifted by the map's
    // offsets, goes to the texture cache. `loaded` tells which maps got one. 0, or the last host error.
    virtual int fetchLayerMapImages(const std::vector<LayerMapEntry>& maps, std::vector<bool>& loaded,
                                    int backgroundIndex, bool skipSizeCheck);
    // Sees each layer picture (by its image map's name) just before the texture cache takes it: what a test
    // compares with the layer it came from.
    using LayerPictureObserver = std::function<void(const std::string&, const ImageBuffer&)>;
    void setLayerPictureObserver(LayerPictureObserver observer) { layerPictureObserver_ = std::move(observer); }

    // ---- the parameters ----
    // The effect's descriptors; the base plug has none.
    virtual const EffectParameterList& parameterList() const;
    // Values at the host's current time, read from the host one at a time.
    double sliderValue(int index) const;
    bool checkboxValue(int index) const;
    RGBAColor colorValue(int index) const;
    int popupValue(int index) const;
    // Each writes into the call's parameter array and marks the entry changed only when the value differs from
    // the entry's; true when it wrote.
    bool setSliderIfChanged(int index, double value);
    bool setCheckboxIfChanged(int index, bool value);
    // Red, green and blue as the colour controls convert them (each × 256, cut, held to 0 .. 255).
    bool setColorIfChanged(int index, double red, double green, double blue);
    bool setPopupIfChanged(int index, int choice);
    // Greys the control out (disabled also collapses it) and asks the host to redraw it. Throws
    // HostSuiteUnavailable when the host has no parameter utilities.
    void setParamEnabled(int index, bool enabled);
    ovParam* descriptorById(int stableId) const;
    ovParam* descriptorByIndex(int index) const;
    // The source descriptor reads its value from the array, the target's writes it there (marked changed).
    void copySliderValue(int source, int target);
    void copyCheckboxValue(int source, int target);
    void copyPopupValue(int source, int target);
    void copyColorValue(int source, int target);

    // ---- hooks of the commands ----
    // Around each draw and each click or drag of a custom area: the parameter's index, and for a draw where the
    // area is (no window or device context of the host's in this build) and the panel's colour; the mouse
    // result of the event delivered (-1 none, 2 the button's release).
    virtual int customUIDrawBegin(int, HWND, int, int, HDC, const ovColor&) { return 0; }
    virtual int customUIDrawEnd(int) { return 0; }
    virtual int customUIMouseDown(int) { return 0; }
    virtual int customUIMouseUp(int, int) { return 0; }
    virtual int userChangedParam(int) { return 0; }
    virtual int updateParamsUI() { return 0; }
    virtual int openEditor() { return 0; }
    virtual void syncFrameSizeFromHost() {}
    virtual void onSequenceResetup() {}

    // The host's downsampling of the call's frame (1 at full resolution), kept with the render settings.
    void setDownsampling(double x, double y) {
        downsampleX_ = x;
        downsampleY_ = y;
    }
    double downsampleX() const { return downsampleX_; }
    double downsampleY() const { return downsampleY_; }

    int32_t pluginId() const { return pluginId_; }
    void setPluginId(int32_t id) { pluginId_ = id; }
    int mode() const { return mode_; }

protected:
    // The call's array entry of a host parameter the effect declares, or null.
    hostsdk::HostParamDef* paramEntry(int index) const;
    // The worlds the copy writes and reads: the host's 8-bit layers, or in a smart render the checked-out
    // output and input in the output's pixel format. 0 or a host error.
    int worldsForOutput(hostsdk::HostWorld& output, hostsdk::HostWorld& input, bool composite);
    // The scene renderer takes the render settings the project carries (method, anti-aliasing, shadows).
    void adoptProjectRenderSettings();
    // The display state of a frame render: the scene renderer's own, prepared for a final (or a quick, low
    // quality) render of width x height, with its background options off so the picture keeps its alpha.
    void prepareRenderSettings(bool software, int width, int height, double pixelAspect, bool lowQuality,
                               double shutter, double phase, ViewDisplayState& out);

private:
    int32_t pluginId_ = -1;
    std::unique_ptr<OrvalisApp> app_;
    int32_t stateWord_ = 0;
    hostsdk::HostHandle savedSequenceData_ = nullptr;
    bool smart_ = false;
    CommandContext context_;
    std::vector<CommandContext> contextStack_;
    bool storesProject_ = true;
    bool compositesOnOriginal_ = false;
    int mode_;
    double downsampleX_ = 1.0;
    double downsampleY_ = 1.0;
    LayerPictureObserver layerPictureObserver_;
};
