#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/RGBAColor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GradientUnit;
class NameTable;

// What the gradient editor renders its gradient-wipe preview through: the wipe settings it points at (the
// editor's own copy), the target callback handed to each render's target computation and the abort callback
// asked between rows. Its keyword form is a version line and the settings block.
class VellGradientManager : public CommandEnabler {
public:
    static constexpr const char* kVersionText = "Huemarrow Version 1.0";
    // Asked by the target computation; the gradient editor's always answers false.
    using TargetCallback = std::function<bool()>;
    // (user data, step, step count, value) -> stop; the value starts as the step count.
    using AbortCallback = std::function<bool(uint32_t userData, int step, int stepCount, int& value)>;

    explicit VellGradientManager(TargetCallback target = nullptr);
    ~VellGradientManager() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellGradientManager"; }

    GradientUnit* settings() const { return settings_; }
    void setSettings(GradientUnit* settings) { settings_ = settings; }
    void setAbortCallback(AbortCallback abort, uint32_t userData);
    void setAborted(bool aborted) { aborted_ = aborted; }
    bool aborted() const { return aborted_; }
    int abortValue() const { return abortValue_; }
    // False without a callback; true once aborted; else asks the callback and keeps what it reported.
    bool checkAbort(int step, int stepCount);
    std::vector<std::string>& names() { return names_; }

    // Renders the wipe of the settings over the source (rows from the top, width pixels each followed by the
    // row skip) into the destination. 0, the target computation's code, or the abort value; a render that runs to
    // its end writes every destination pixel of the width x height area.
    int renderWipe(const RGBAColor* source, int sourceSkip, RGBAColor* destination, int destinationSkip, int width,
                   int height, double pixelAspect, bool singleSample);

private:
    TargetCallback target_;
    AbortCallback abort_;
    uint32_t userData_ = 0;
    bool aborted_ = false;
    int abortValue_ = 0;
    GradientUnit* settings_ = nullptr;
    std::vector<std::string> names_;
    // The wipe's working pictures, kept between renders: the editor's preview redraws at one size while the user
    // drags, and fresh pictures each time cost more than the gradient itself.
    struct WipeBuffers {
        std::vector<float> coverage;
        std::vector<RGBAColor> wipe;
        std::vector<RGBAColor> corners;
        std::vector<char> cornerTaken;
        std::vector<char> cornersDiffer;
    };
    WipeBuffers wipeBuffers_;
};
