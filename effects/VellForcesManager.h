// The forces that act on every flag of a scene: a wind speed, a wind direction as an angle round and an
// elevation, gravity, and an optional wind-speed curve over the frames generated from a named preset (Lazy,
// Breezy, Windy or Gusty, each Variable or Steady) and a seed. Stored as a "VellForcesManager" block whose last
// line, the preset, generates the curve again from the stored seed.
#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/SeededRandom.h"

class SceneClock;

class VellForcesManager : public CommandEnabler {
public:
    // Preset codes: below kFirstCurvePreset no curve; from kFirstUnnamedPreset on every generator parameter is
    // the frame rate.
    static constexpr int32_t kPresetWindSpeedSlider = 1;
    static constexpr int32_t kFirstCurvePreset = 2;
    static constexpr int32_t kFirstUnnamedPreset = 10;
    // The range and rate a curve is generated for when no clock is lent: the track manager's defaults.
    static constexpr int32_t kDefaultLastFrame = 300;
    static constexpr double kDefaultFramesPerSecond = 30.0;
    // A curve never spans more frames than this (a day at 30 frames a second), whatever range it is asked for.
    static constexpr int32_t kMaxCurveFrames = 30 * 60 * 60 * 24;

    struct GustParameters {
        double base = 0, swing = 0, rate = 0, returnRate = 0;
        double calmLow = 0, calmHigh = 0, gustLow = 0, gustHigh = 0;
    };

    VellForcesManager();
    ~VellForcesManager() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellForcesManager"; }

    // The clock whose last frame and rate a read preset line generates its curve for; null for the defaults.
    void setClock(const SceneClock* clock) { clock_ = clock; }
    const SceneClock* clock() const { return clock_; }

    // The wind speed at a frame: the curve, or the wind speed field where there is none.
    double windSpeedAt(double frame) const;
    // Stores the preset and regenerates the curve for frames 0..lastFrame at the rate.
    void generateWindCurve(int32_t code, int32_t lastFrame, double fps);
    // The same for the lent clock's range and rate.
    void generateWindCurveForClock(int32_t code);
    static GustParameters presetParameters(int32_t code, double fps);
    static const char* presetName(int32_t code);

    int32_t preset = kPresetWindSpeedSlider;
    double windSpeed = 11.0;
    double windDirAngle = -85.0;
    double windDirElevation = 5.0;
    double gravity = 9.8;
    uint32_t seed = 0;
    DynArray<int32_t> curveKeys{0, 10};
    DynArray<double> curveValues{0, 10};

private:
    void generateGusts(int32_t lastFrame, double fps, const GustParameters& p);
    void appendKey(int32_t frame, double value);

    const SceneClock* clock_ = nullptr;
    // The curve's own chain: a seed of 0 continues it, never another caller's draws.
    SeededRandomChain chain_;
};
