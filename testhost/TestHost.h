#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/hostsdk/HostSuites.h"
#include "platform/hostsdk/HostTypes.h"
#include "testhost/Composition.h"
#include "testhost/EffectPanel.h"
#include "testhost/HostHandleTable.h"
#include "testhost/LayerHostState.h"

// The test host: one composition, one instance of the effect on its effect layer, and the call data, reply,
// parameters and worlds of each command, sent to an entry point the way a compositing host sends them. Every
// callback the effect makes is written to the journal; suites can be withheld; the host can claim to be a render
// engine or an old version. Output worlds have padded rows.
class TestHost {
public:
    TestHost(hostsdk::EffectEntryPoint entry, Composition composition);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // ---- how the host presents itself ----
    void withholdSuite(const std::string& name, int version) { withheld_.insert({name, version}); }
    void setRenderEngine(bool on) { renderEngine_ = on; }
    void setVersion(int major, int minor);
    void setOutputFormat(hostsdk::PixelFormat format) { outputFormat_ = format; }
    // The padding behind every row of the worlds, in bytes.
    void setRowPadding(int bytes) { rowPadding_ = bytes; }
    void setPluginPath(const std::string& path) { pluginPath_ = path; }
    // The host application's four-letter id in the call data.
    void setAppId(const char (&id)[4]) { std::memcpy(inData_.appId, id, sizeof inData_.appId); }
    // Renders through the smart commands (pre-render, then smart render) instead of the plain render.
    void setSmart(bool on) { smart_ = on; }
    // The host's downsampling: its worlds are the composition's size times num / den, rounded up.
    void setDownsampling(int num, unsigned den) { inData_.downsampleX = inData_.downsampleY = {num, den}; }
    // The input layer's world of a smart render at this size instead of the output's (0 x 0: the same).
    void setSmartInputSize(int width, int height) {
        smartInputWidth_ = width;
        smartInputHeight_ = height;
    }
    // The host's progress callback answers this (0 goes on; kErrInterruptCancel stops the render).
    void setProgressAnswer(int answer) { progressAnswer_ = answer; }

    // ---- commands ----
    // Any command with the call data as it stands (extra as given); the reply is fresh.
    int command(int number, void* extra = nullptr);
    int globalSetup();
    int paramsSetup();
    int sequenceSetup();
    // Renders the frame into a fresh output world over the effect layer's picture.
    int render(int frame);
    // Sequence flatten: the flat data's bytes (empty when none came), the flat handle given back.
    int flatten(std::vector<unsigned char>& flat);
    int sequenceSetdown();
    // Re-set-up with the given bytes as the sequence data (a reopened host project), or the data as it stands.
    int resetupFrom(const std::vector<unsigned char>& bytes);
    int resetup();
    int globalSetdown();

    // ---- the effect-controls panel ----
    static constexpr hostsdk::HostColor16 kPanelColor{0x4A4A, 0x4A4A, 0x5050};
    // Where the panel's top left corner is on the screen.
    static constexpr int kPanelScreenX = 120;
    static constexpr int kPanelScreenY = 240;
    // The frame of a custom parameter's area in the panel: its areas lie one under another, in the order the
    // effect added them; false for a parameter without an area.
    bool customFrame(int paramIndex, hostsdk::HostRect& frame) const;
    // Sends a draw event for every custom area (or only that parameter's) onto a fresh panel: the first failing
    // result, or 0.
    int drawPanel(int onlyParam = 0);
    // A click, a drag, or the drag that ends a press (release) at (x, y) inside the parameter's area: the result,
    // and the event's out flags.
    enum class MouseStep { Click, Drag, Release };
    int mouse(int paramIndex, MouseStep step, int x, int y, int32_t& eventFlags);
    EffectPanel& panel() { return panel_; }
    std::pair<int32_t, int32_t> mouseInPanel() const { return mouseInPanel_; }

    // ---- what the host sees ----
    hostsdk::HostCallData& callData() { return inData_; }
    // The parameter array the host hands to every command; entry 0 is the input layer.
    hostsdk::HostParamDef** paramArray() { return params_; }
    hostsdk::HostReply& reply() { return outData_; }
    const hostsdk::HostWorld& output() const { return output_; }
    const std::vector<unsigned char>& outputPixels() const { return outputPixels_; }
    HostHandleTable& handles() { return handles_; }
    std::vector<std::string>& journal() { return journal_; }
    const Composition& composition() const { return composition_; }
    // The layer tools write the layers' streams and flags here.
    Composition& editableComposition() { return composition_; }
    LayerHostState& layerState() { return layerState_; }
    // The sequence data the host now holds for the instance.
    hostsdk::HostHandle sequenceData() const { return inData_.sequenceData; }
    void setSequenceData(hostsdk::HostHandle handle) { inData_.sequenceData = handle; }
    // The flat sequence data the composition hands over (its project or its saved data); empty when none.
    std::vector<unsigned char> handedOverSequenceData(std::string& error) const;

    // The output world as straight RGBA rows of 8 or 16 bits (16 for the deep formats), for a picture file.
    std::vector<uint16_t> outputRgba() const;

    // Changes the value the composition gives the effect's parameter (as the user would in the host).
    void setParamValue(int index, double value);
    // The parameters the effect added at parameter set-up, in the order it added them.
    const std::vector<hostsdk::HostParamDef>& addedParams() const { return addedParams_; }
    void recordAddedParam(const hostsdk::HostParamDef& def) { addedParams_.push_back(def); }

    // The checkout ids the effect asked for at the last smart pre-render, in order.
    const std::vector<int32_t>& checkouts() const { return checkouts_; }

    // Used by the callbacks.
    int checkoutLayer(int32_t index, int32_t checkoutId, hostsdk::HostCheckoutResult* result);
    int checkoutLayerPixels(int32_t checkoutId, hostsdk::HostWorld** world);
    int checkoutOutput(hostsdk::HostWorld** world);
    // The effect layer's value of the parameter (its `param` line), as a slider, checkbox and popup read it.
    int checkoutParam(int32_t index, hostsdk::HostParamDef* def);
    void note(const std::string& line) { journal_.push_back(line); }
    int acquireSuite(const char* name, int version, const void** suite);
    int progress() const { return progressAnswer_; }
    const std::string& pluginPath() const { return pluginPath_; }
    bool renderEngine() const { return renderEngine_; }
    int32_t nextPluginId() { return ++pluginIds_; }

private:
    void prepareCall(int frame);
    void fillParamEntries();
    // The world of a layer parameter's picture, read once and kept; an empty world when it cannot be read.
    hostsdk::HostWorld layerParamWorld(int32_t index, const std::string& path);
    void buildInputWorld(int width, int height, hostsdk::PixelFormat format);
    void buildOutputWorld();
    int scaledSide(int side, const hostsdk::HostRatio& ratio) const;
    int send(int number, void* extra);

    hostsdk::EffectEntryPoint entry_;
    Composition composition_;
    HostHandleTable handles_;
    std::vector<std::string> journal_;
    std::set<std::pair<std::string, int>> withheld_;
    bool renderEngine_ = false;
    hostsdk::PixelFormat outputFormat_ = hostsdk::PixelFormat::Argb8;
    bool smart_ = false;
    int smartInputWidth_ = 0;
    int smartInputHeight_ = 0;
    std::vector<int32_t> checkouts_;
    // The layer parameters checked out at the last smart pre-render: checkout id to parameter index.
    std::map<int32_t, int32_t> layerCheckouts_;
    std::vector<hostsdk::HostParamDef> addedParams_;
    struct LayerPixels {
        hostsdk::HostWorld world;
        std::vector<unsigned char> pixels;
    };
    std::map<int32_t, LayerPixels> layerParamPixels_;
    int rowPadding_ = 24;
    int progressAnswer_ = 0;
    int32_t pluginIds_ = 1000;
    std::string pluginPath_ = "/usr/lib/compositing-host/plug-ins/libkinemora_effect.so";
    hostsdk::HostCallData inData_;
    hostsdk::HostReply outData_;
    hostsdk::HostParamDef inputParam_;
    // The parameter array of each call: the input layer, then one entry for each parameter the effect may add
    // (their values as the composition gives them at the call's frame).
    static constexpr int kParamSlots = 64;
    hostsdk::HostParamDef paramEntries_[kParamSlots] = {};
    hostsdk::HostParamDef* params_[kParamSlots] = {};
    std::vector<unsigned char> inputPixels_;
    hostsdk::HostWorld output_;
    std::vector<unsigned char> outputPixels_;
    EffectPanel panel_;
    LayerHostState layerState_;
    std::pair<int32_t, int32_t> mouseInPanel_{0, 0};
};
