#pragma once

#include "foundation/CommandIO.h"
#include "foundation/CubicSegment2.h"
#include "shading/NoiseTone.h"
#include "shading/ProceduralTextureSize.h"
#include "shading/Shader.h"
#include "shading/FiniteReads.h"

// What the cloudy and the cellular noise shaders share: a generator and a gamma curve derived from a settings
// record, rebuilt whenever a setting changes so that evaluation only reads.
template <class Settings, class Generator>
class NoiseShader : public Shader {
public:
    using SettingsType = Settings;

    const Settings& settings() const { return settings_; }
    Settings& editableSettings() { return settings_; }
    // Replaces the settings (a preset, an editor's rows) and rebuilds what derives from them.
    void setSettings(const Settings& settings) {
        settings_ = settings;
        refreshDerived();
    }
    // Configures the generator, builds its tables and the gamma curve; run after every change of a setting.
    virtual void refreshDerived() = 0;

    void copyFrom(const Shader& other) override {
        Shader::copyFrom(other);
        if (const auto* source = dynamic_cast<const NoiseShader*>(&other)) setSettings(source->settings_);
    }
    bool hasEditor() const override { return true; }
    void textureSize(int& width, int& height) const override {
        width = proceduralTextureWidth();
        height = proceduralTextureHeight();
    }

protected:
    // A clone shares nothing with its source: the generator's tables are copied, not rebuilt.
    template <class Derived>
    Shader* cloneAs() const {
        auto* copy = new Derived();
        copy->Shader::copyFrom(*this);
        copy->generator_ = generator_;
        copy->gammaCurve_ = gammaCurve_;
        copy->settings_ = settings_;
        return copy;
    }
    // The old curve stays while gamma is off; it is not used then.
    void rebuildGammaCurve() {
        if (settings_.gamma != 0.0) gammaCurve_ = gammaCurveFor(settings_.gamma);
    }

    Generator generator_;
    CubicSegment2 gammaCurve_{};
    Settings settings_;
};

// Keyword handlers of the noise shaders' settings; each successful read refreshes the derived state.
template <class ShaderT, auto Field>
int readNoiseReal(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFiniteDouble(io, &v) != 0) return -1;
    auto* shader = static_cast<ShaderT*>(object);
    shader->editableSettings().*Field = v;
    shader->refreshDerived();
    return 0;
}

template <class ShaderT, auto Field>
int readNoiseColor(CommandIO* io, CommandEnabler* object) {
    float v[4];
    if (readFiniteFloats(io, v, 4) != 0) return -1;
    auto* shader = static_cast<ShaderT*>(object);
    (shader->editableSettings().*Field).set(RGBAColor{v[0], v[1], v[2], v[3]});
    shader->refreshDerived();
    return 0;
}

template <class ShaderT, auto Field, int (*Parse)(const char*)>
int readNoiseName(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    auto* shader = static_cast<ShaderT*>(object);
    shader->editableSettings().*Field = Parse(name);
    shader->refreshDerived();
    return 0;
}

template <class ShaderT>
int readNoiseSeed(CommandIO* io, CommandEnabler* object) {
    unsigned long v;
    if (io->readUnsignedLong(&v) != 0) return -1;
    auto* shader = static_cast<ShaderT*>(object);
    shader->editableSettings().seed = v;
    shader->refreshDerived();
    return 0;
}
