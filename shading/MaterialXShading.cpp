#include "scene/SceneX.h"
#include "shading/LightX.h"
#include "shading/MaterialChannel.h"
#include "shading/MaterialChannelSpecular.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/MaterialX.h"
#include "shading/ShadeSample.h"
#include "shading/Shader.h"
#include "shading/ShadingUtilities.h"

#include <algorithm>
#include <cmath>

namespace {

// Mask bits of the channels.
constexpr int kMaskSpecular = 2;
constexpr int kMaskBump = 4;
constexpr int kMaskColor = 8;
constexpr int kMaskReflection = 16;
constexpr int kMaskAll = 31;
// Time at which channels answer independently of the animation.
constexpr double kFixedTime = -10.0;

RGBAColor scaled(const RGBAColor& c, double k) {
    return RGBAColor{static_cast<float>(c.r * k), static_cast<float>(c.g * k), static_cast<float>(c.b * k),
                     static_cast<float>(c.a * k)};
}

RGBAColor sum(const RGBAColor& a, const RGBAColor& b) {
    return RGBAColor{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

RGBAColor mix(const RGBAColor& a, const RGBAColor& b, double t) {
    return sum(scaled(a, 1.0 - t), scaled(b, t));
}

// The reflection pulled towards its grey by the transparency amount: components above the luminance come down
// to it.
RGBAColor desaturated(const RGBAColor& r, double amount) {
    const float l = shadingLuminance(r.r, r.g, r.b);
    const RGBAColor grey{std::min(r.r, l), std::min(r.g, l), std::min(r.b, l), l};
    return mix(r, grey, amount);
}

// The working values of one sample.
struct Terms {
    RGBAColor base; // B
    bool baseEvaluated = false;
    double specular = 0.0; // s
    bool specularEvaluated = false;
    double transparencyValue = 0.0;      // tv
    double transparencyAmount = 0.0;     // ta
    RGBAColor reflection;                // R
    double ambient[3] = {0.0, 0.0, 0.0}; // A
    RGBAColor diffuse;                   // D
    RGBAColor highlight;                 // H
    double lightSum = 0.0;               // S, cartoon
};

// The cartoon bands by the light sum: the shadow colour below 0.40, the colour itself from 0.42 to 0.75, the
// lightened colour above 0.76, with linear ramps between.
RGBAColor cartoonBand(const RGBAColor& d, double lightSum) {
    const RGBAColor lightened{1.0f - (1.0f - d.r) * 0.5f, 1.0f - (1.0f - d.g) * 0.5f, 1.0f - (1.0f - d.b) * 0.5f, 1.0f};
    if (lightSum > 0.76) return lightened;
    if (lightSum >= 0.75) return mix(lightened, d, std::clamp((0.76 - lightSum) * 100.0, 0.0, 1.0));
    if (lightSum >= 0.42) return d;
    return mix(d, cartoonShadowColor(d), std::min(1.0, (0.42 - lightSum) * 50.0));
}

} // namespace

RGBAColor& MaterialX::shade(RGBAColor& out, ShadeSample& sample, bool fixedTime, int styleOverride, int channelMask,
                            bool premultiply, bool edgePass) const {
    const int style = styleOverride >= 0 ? styleOverride : materialStyle_;
    if (style == kMatte) return out = RGBAColor{0.0f, 0.0f, 0.0f, -1.0f};

    RGBAColor edge;
    if (materialStyle_ == kFresnel && !edgePass) {
        shade(edge, sample, fixedTime, styleOverride, channelMask, premultiply, true);
    }

    const int mask = channelMask == 0 ? kMaskAll : channelMask;
    const double time = fixedTime ? kFixedTime : sample.time;
    const bool lit = respondToLighting && style != kAbsolute && style != kMatte && sample.fragmentIndex >= 0;
    const bool hidden = sample.fragmentIndex < 0;
    const int set = edgePass ? kEdgeSet : 0;
    const MaterialChannel& colorSet = *channels_[set + kColor];
    const auto& specularSet = static_cast<const MaterialChannelSpecular&>(*channels_[set + kSpecular]);
    const MaterialChannel& bumpSet = *channels_[set + kBump];
    const auto& transparencySet = static_cast<const MaterialChannelTransparency&>(*channels_[set + kTransparency]);
    const MaterialChannel& reflectivitySet = *channels_[set + kReflectivity];

    Terms w;
    RGBAColor scratch;
    auto bump = [&] {
        if (mask & kMaskBump) bumpSet.evaluateSample(scratch, sample, time, lit);
    };
    auto color = [&] {
        if (!(mask & kMaskColor)) return;
        if (style == kHiddenLine && hidden)
            w.base = hiddenFillColor;
        else
            colorSet.evaluateSample(w.base, sample, time, lit);
        w.baseEvaluated = true;
    };
    auto specular = [&](bool byBaseAlpha) {
        if (!(mask & kMaskSpecular)) return;
        w.specular = specularSet.evaluateSample(scratch, sample, time, lit).a;
        if (byBaseAlpha) w.specular *= w.base.a;
        w.specularEvaluated = true;
    };
    auto transparency = [&] {
        if (!(mask & kMaskColor)) return;
        if (style == kHiddenLine && hidden) {
            w.transparencyValue = hiddenFillColor.a;
            w.transparencyAmount = 0.0;
            return;
        }
        w.transparencyValue = transparencySet.evaluateSample(scratch, sample, time, lit).a;
        w.transparencyAmount = transparencySet.active ? transparencySet.amount : 0.0;
    };
    auto reflection = [&] {
        if (mask & kMaskReflection) reflectivitySet.evaluateSample(w.reflection, sample, time, lit);
    };

    switch (style) {
    case kAbsolute:
        bump();
        color();
        transparency();
        if ((mask & kMaskReflection) && mask != kMaskAll) {
            // The reflection bake of the preview textures: the reflection alone, at the precomputed coordinate.
            reflectivitySet.evaluateSimple(w.reflection, false, sample.precomputedU, sample.precomputedV, time);
            if (w.transparencyAmount > 0.0) w.reflection = desaturated(w.reflection, w.transparencyAmount);
            return out = w.reflection;
        }
        reflection();
        break;
    case kShadowCatcher:
        w.baseEvaluated = true;
        w.transparencyAmount = 1.0;
        break;
    case kCartoon:
    case kWireframe:
    case kFresnel:
    case kHiddenLine:
        bump();
        color();
        specular(true);
        transparency();
        reflection();
        break;
    default:
        bump();
        color();
        specular(specularSet.activeLayerCount() == 0);
        transparency();
        reflection();
        break;
    }

    // Opacity.
    const double baseAlpha = w.base.a;
    const double opacity = (1.0 - w.transparencyAmount) * w.transparencyValue;
    if (w.baseEvaluated)
        w.base = scaled(w.base, opacity);
    else
        w.base.a = static_cast<float>(opacity);

    if (style != kShadowCatcher && (!w.baseEvaluated || w.base.a <= 0.0f) && w.reflection.a <= 0.0f) {
        const bool mayShow = (lit || (mask & kMaskReflection)) && (w.specular != 0.0 || w.reflection.a != 0.0f);
        if (!mayShow) return out = RGBAColor{};
    }

    const double brightness = w.specularEvaluated ? specularSet.brightness : 0.0;
    const double sharpness = w.specularEvaluated ? specularSet.sharpness : 0.0;

    if (lit) {
        SceneX* owner = scene();
        const int lights = owner ? owner->lightCount() : 0;
        bool firstDiffuse = true;
        const RGBAColor white{1.0f, 1.0f, 1.0f, 1.0f};
        for (int i = 0; i < lights; ++i) {
            DAGNode* node = owner->lightAt(i);
            if (node == nullptr || node->kindCode() != kMemberLight || !node->isVisibleInherited()) continue;
            auto* light = static_cast<LightX*>(node);
            const RGBAColor& lightColor = light->color();
            if (light->lightType() == Light::kAmbient) {
                if (style == kShadowCatcher) continue;
                const double k = light->intensity();
                w.ambient[0] = (w.ambient[0] + lightColor.r * k) * w.base.r;
                w.ambient[1] = (w.ambient[1] + lightColor.g * k) * w.base.g;
                w.ambient[2] = (w.ambient[2] + lightColor.b * k) * w.base.b;
                continue;
            }
            if (!w.baseEvaluated) continue;
            const float shadow = light->shadowFactor(sample.point);
            const double d = shadow > 0.0f ? light->intensityAt(sample.point, sample.normal) * shadow : 0.0;
            if (style == kCartoon) {
                w.lightSum += d;
                if (firstDiffuse) w.diffuse = w.base;
                firstDiffuse = false;
            } else if (style == kShadowCatcher) {
                if (shadow < 1.0f) w.diffuse.a += 1.0f - shadow;
            } else if (d > 0.0) {
                w.diffuse.r += static_cast<float>(lightColor.r * w.base.r * d);
                w.diffuse.g += static_cast<float>(lightColor.g * w.base.g * d);
                w.diffuse.b += static_cast<float>(lightColor.b * w.base.b * d);
                w.diffuse.a += static_cast<float>(lightColor.a * w.base.a * d);
            }
            if (!w.specularEvaluated) continue;
            const double k = shadow * w.specular * brightness;
            if (k <= 0.0) continue;
            RGBAColor c;
            light->shadeContribution(c, sample.eye, sample.point, sample.normal, sharpness,
                                     style == kCartoon ? &white : nullptr);
            if (style == kCartoon) {
                const double v = c.r;
                if (v > 0.25) {
                    w.highlight = white;
                } else if (v >= 0.23) {
                    const double t = std::clamp((0.25 - v) * 50.0, 0.0, 1.0);
                    const float level = static_cast<float>(((1.0 - t) + t * w.highlight.a) * w.specular);
                    w.highlight = RGBAColor{level, level, level, level};
                }
            } else {
                w.highlight = sum(w.highlight, scaled(c, k));
            }
        }
        if (style != kShadowCatcher) w.diffuse.a = w.base.a;
    }

    if (style == kCartoon) {
        if (lit) {
            if (w.highlight.a > 0.0f) {
                const float h = static_cast<float>(w.highlight.a * brightness);
                w.highlight =
                    RGBAColor{1.0f - (1.0f - w.diffuse.r) * (1.0f - h), 1.0f - (1.0f - w.diffuse.g) * (1.0f - h),
                              1.0f - (1.0f - w.diffuse.b) * (1.0f - h), w.diffuse.a};
            }
            w.diffuse = cartoonBand(w.diffuse, w.lightSum);
        } else {
            w.diffuse = cartoonBand(w.base, 0.0);
        }
    } else if (!lit) {
        w.diffuse = w.base;
    }

    RGBAColor result;
    if (w.baseEvaluated && w.diffuse.a > 0.0f) {
        RGBAColor d = w.diffuse;
        d.r += static_cast<float>(w.ambient[0]);
        d.g += static_cast<float>(w.ambient[1]);
        d.b += static_cast<float>(w.ambient[2]);
        if (style != kCartoon) {
            d.r = std::min(d.r, w.base.r);
            d.g = std::min(d.g, w.base.g);
            d.b = std::min(d.b, w.base.b);
            d.a = std::min(d.a, 1.0f);
        }
        if (premultiply) d.r *= d.a, d.g *= d.a, d.b *= d.a;
        result = d;
    }
    if (w.reflection.a > 0.0f) {
        RGBAColor r = w.transparencyAmount > 0.0 ? desaturated(w.reflection, w.transparencyAmount) : w.reflection;
        if (baseAlpha != 0.0) r = scaled(r, baseAlpha);
        result = sum(result, r);
    }
    if (w.highlight.a > 0.0f) {
        const float tv = static_cast<float>(w.transparencyValue);
        RGBAColor h{std::min(1.0f, w.highlight.r * tv), std::min(1.0f, w.highlight.g * tv),
                    std::min(1.0f, w.highlight.b * tv), std::min(1.0f, w.highlight.a * tv)};
        if (premultiply) h.r *= h.a, h.g *= h.a, h.b *= h.a;
        result = sum(result, h);
    }
    result = RGBAColor{std::min(result.r, 1.0f), std::min(result.g, 1.0f), std::min(result.b, 1.0f),
                       std::min(result.a, 1.0f)};

    if (style == kFresnel && !edgePass) {
        const Vector3 view = Vector3::normalized(sample.point - sample.eye);
        const double x = std::clamp(sample.normal.dot(view), -1.0, 1.0);
        double angle = std::acos(x) * 57.2957786667;
        if (angle > 90.0) angle = 180.0 - angle;
        double f = angle / 90.0;
        if (fresnelScale_ != 1.0) f = std::clamp((f - fresnelStart_) * fresnelScale_, 0.0, 1.0);
        if (fresnelBlend > 0.0) f = std::pow(f, 10.0 * fresnelBlend);
        result = mix(result, edge, f);
    }
    return out = result;
}
