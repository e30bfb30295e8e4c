#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "plugin/effect/CommandContext.h"

class ImageBuffer;
class MemCmdIO;
class OrvalisApp;
class ViewDisplayState;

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
    virtual int beforeFlatten() { return 0; }
    virtual int afterFlatten() { return 0; }

    // ---- rendering ----
    virtual int smartPreRender() { return 0; }
    // A new picture of the scene's current frame at the render settings' size, or null when the renderer
    // yields nothing; the renderer's failures come out as exceptions.
    virtual std::unique_ptr<ImageBuffer> renderFrame(bool software);
    // Copies the picture into the host's output world (over the input layer when compositing): 0 or a host
    // error.
    virtual int copyFrameToOutput(const ImageBuffer* picture, bool composite);

    // ---- hooks of the commands ----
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
    bool smart_ = false;
    CommandContext context_;
    std::vector<CommandContext> contextStack_;
    bool storesProject_ = true;
    bool compositesOnOriginal_ = false;
    int mode_;
    double downsampleX_ = 1.0;
    double downsampleY_ = 1.0;
};
