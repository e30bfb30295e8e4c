// The scene's wind and gravity: the preset table, the gust walk that makes a wind-speed curve, and sampling it.
#include "effects/VellForcesManager.h"

#include <algorithm>
#include <cmath>

#include "scene/SceneClock.h"

namespace {

struct PresetRow {
    const char* name;
    VellForcesManager::GustParameters parameters;
};

// Speeds in the flag's wind units, rates in units per second, durations in seconds (base, swing, rate, return
// rate, calm low and high, gust low and high).
constexpr PresetRow kPresets[] = {
    {"Lazy - Variable", {6, 4, 2, 4, 0, 0, 2, 6}},      {"Lazy - Steady", {5, 4, 1, 1, 0, 0, 4, 8}},
    {"Breezy - Variable", {10, 7, 3, 5, 0, 0, 2, 6}},   {"Breezy - Steady", {10, 4, 1, 3, 0, 0, 4, 8}},
    {"Windy - Variable", {14, 10, 10, 6, 0, 0, 1, 2}},  {"Windy - Steady", {16, 6, 4, 4, 0, 0, 2, 4}},
    {"Gusty - Variable", {20, 15, 20, 20, 0, 0, 1, 4}}, {"Gusty - Steady", {20, 8, 10, 10, 0, 0, 3, 5}},
};
constexpr const char* kSliderPresetName = "Use Wind Speed Slider";

// Durations are whole frames at the rate, and the unnamed presets take the rate for every parameter: a rate
// beyond any video's keeps both within a curve's reach.
constexpr double kMaxFramesPerSecond = 1000.0;

// A draw decides between two ways at one half.
constexpr double kEvenOdds = 0.5;

} // namespace

VellForcesManager::VellForcesManager() {
    keywordTable();
}

VellForcesManager::~VellForcesManager() = default;

const char* VellForcesManager::presetName(int32_t code) {
    if (code == kPresetWindSpeedSlider) return kSliderPresetName;
    if (code >= kFirstCurvePreset && code < kFirstUnnamedPreset) return kPresets[code - kFirstCurvePreset].name;
    return nullptr;
}

VellForcesManager::GustParameters VellForcesManager::presetParameters(int32_t code, double fps) {
    if (code >= kFirstCurvePreset && code < kFirstUnnamedPreset) return kPresets[code - kFirstCurvePreset].parameters;
    return GustParameters{fps, fps, fps, fps, fps, fps, fps, fps};
}

double VellForcesManager::windSpeedAt(double frame) const {
    const int count = curveKeys.count();
    if (count == 0 || frame < 0) return windSpeed;
    if (frame <= curveKeys[0]) return curveValues[0];
    if (frame >= curveKeys[count - 1]) return curveValues[count - 1];
    // The last key at or before the frame; keys only grow, so the next one lies after the frame.
    const int32_t* first = &curveKeys[0];
    const int i = int(std::upper_bound(first, first + count, frame) - first) - 1;
    if (curveKeys[i] == frame) return curveValues[i];
    const double t = (frame - curveKeys[i]) / double(curveKeys[i + 1] - curveKeys[i]);
    return curveValues[i] + t * (curveValues[i + 1] - curveValues[i]);
}

void VellForcesManager::generateWindCurveForClock(int32_t code) {
    if (clock_ == nullptr) {
        generateWindCurve(code, kDefaultLastFrame, kDefaultFramesPerSecond);
        return;
    }
    generateWindCurve(code, clock_->frameEnd(), clock_->framesPerSecond());
}

void VellForcesManager::generateWindCurve(int32_t code, int32_t lastFrame, double fps) {
    preset = code;
    curveKeys.setCount(0);
    curveValues.setCount(0);
    if (code < kFirstCurvePreset) return;
    // A rate the clock cannot have would make every per-frame change infinite.
    if (!(fps > 0) || !std::isfinite(fps)) fps = kDefaultFramesPerSecond;
    fps = std::min(fps, kMaxFramesPerSecond);
    generateGusts(std::min(lastFrame, kMaxCurveFrames), fps, presetParameters(code, fps));
}

void VellForcesManager::appendKey(int32_t frame, double value) {
    curveKeys.append(frame);
    curveValues.append(value);
}

void VellForcesManager::generateGusts(int32_t lastFrame, double fps, const GustParameters& p) {
    // The negated seed restarts the chain from the seed; 0 continues the chain where this manager left it.
    seededRandom(static_cast<int32_t>(0u - seed), chain_);
    auto draw = [this] { return double(seededRandom(0, chain_)); };
    const double B = p.base, A = p.swing, r = p.rate / fps, q = p.returnRate / fps;
    double v = B;
    int64_t f = 0;
    bool gust = draw() <= kEvenOdds;
    appendKey(0, B);
    while (f <= lastFrame) {
        if (!gust) {
            const int64_t n = int64_t((p.calmLow + draw() * (p.calmHigh - p.calmLow)) * fps);
            if (n > 0) {
                f += n;
                appendKey(int32_t(std::min<int64_t>(f, INT32_MAX)), v);
            }
        } else {
            const bool up = draw() >= kEvenOdds;
            const int64_t n = int64_t((p.gustLow + draw() * (p.gustHigh - p.gustLow)) * fps);
            const int64_t end = f + n;
            if (n > 0) {
                bool returned = false;
                for (; f < end && !returned; ++f) {
                    const double k = double(end - f);
                    const bool mustReturn = up ? B <= v - k * q : B >= v + k * q;
                    if (mustReturn) {
                        appendKey(int32_t(f), v);
                        v = B;
                        appendKey(int32_t(end), B);
                        returned = true;
                        f = end - 1; // the loop's step lands on end
                    } else if (up && v < B + A) {
                        v = std::min(v + r, B + A);
                        if (v >= B + A) appendKey(int32_t(f), v);
                    } else if (!up && v > B - A) {
                        v = std::max(v - r, B - A);
                        if (v <= B - A) appendKey(int32_t(f), v);
                    }
                }
                if (!returned) appendKey(int32_t(end), v);
            }
        }
        gust = !gust;
        f += 1;
    }
}
