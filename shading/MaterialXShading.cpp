// How a material shades one sample: its channels, the ambient and the other lights, and the composition.
#include "scene/SceneX.h"
#include "shading/FrameLights.h"
#include "shading/LightX.h"
#include "shading/MaterialChannel.h"
#include "shading/MaterialChannelSpecular.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/MaterialX.h"
#include "shading/ShadeRequest.h"
#include "shading/ShadeSample.h"
#include "shading/Shader.h"
#include "shading/ShadingUtilities.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The surface a shadow lookup compares with: the flat triangle under the sample, or the smoothed normal's plane
// where the triangle has none.
const Vector3& surfaceOfShadow(const ShadeSample& sample) {
    // The result refers into the sample, so it holds only as long as the sample does.
    return sample.faceNormal.lengthSquared() > 0.0 ? sample.faceNormal : sample.normal;
}

// Mask bits of the channels.
constexpr int kMaskSpecular = ShadeRequest::kSpecularChannel;
constexpr int kMaskBump = ShadeRequest::kBumpChannel;
constexpr int kMaskColor = ShadeRequest::kColorChannel;
constexpr int kMaskReflection = ShadeRequest::kReflectionChannel;
constexpr int kMaskAll = kMaskSpecular | kMaskBump | kMaskColor | kMaskReflection | 1;
// Time at which channels answer independently of the animation.
constexpr double kFixedTime = -10.0;

RGBAColor scaled(const RGBAColor& c, double k) {
    return RGBAColor{static_cast<float>(c.r * k), static_cast<float>(c.g * k), static_cast<float>(c.b * k),
                     static_cast<float>(c.a * k)};
}

RGBAColor sum(const RGBAColor& a, const RGBAColor& b) {
    return RGBAColor{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A t of 0 gives a, 1 gives b. The weight is not clamped here, so callers keep it within 0 to 1.
RGBAColor mix(const RGBAColor& a, const RGBAColor& b, double t) {
    return sum(scaled(a, 1.0 - t), scaled(b, t));
}

// The reflection pulled towards its grey by the transparency amount: components above the luminance come down
// to it.
RGBAColor desaturated(const RGBAColor& r, double amount) {
    // Components already below the luminance stay as they are, so the grey only takes brightness
    // away. The alpha is drawn to the luminance as well, which makes a dark reflection thinner as
    // the amount grows.
    const float l = shadingLuminance(r.r, r.g, r.b);
    const RGBAColor grey{std::min(r.r, l), std::min(r.g, l), std::min(r.b, l), l};
    return mix(r, grey, amount);
}

// The cartoon bands by the light sum: the shadow colour below 0.40, the colour itself from 0.42 to 0.75, the
// lightened colour above 0.76, with linear ramps between.
RGBAColor cartoonBand(const RGBAColor& d, double lightSum) {
    // Each component goes halfway to white, for example 0.4 to 0.7.
    const RGBAColor lightened{1.0f - (1.0f - d.r) * 0.5f, 1.0f - (1.0f - d.g) * 0.5f, 1.0f - (1.0f - d.b) * 0.5f, 1.0f};
    if (lightSum > 0.76) return lightened;
    // A sum of 0.755 gives a weight of 0.5, halfway between the lightened and the plain colour.
    if (lightSum >= 0.75) return mix(lightened, d, std::clamp((0.76 - lightSum) * 100.0, 0.0, 1.0));
    if (lightSum >= 0.42) return d;
    // A sum of 0.41 gives 0.5, and anything from 0.40 down is held at the full shadow colour by
    // the min.
    return mix(d, cartoonShadowColor(d), std::min(1.0, (0.42 - lightSum) * 50.0));
}

} // namespace

// The working state of one pass. evaluateChannels fills the channel values, addAmbient and
// addLights accumulate into it, finishStyle settles the diffuse and highlight, and compose only
// reads it. The edge and the facing pass of a Fresnel material each have their own.
struct MaterialX::ShadeTerms {
    int style = kStandard;
    int mask = kMaskAll;
    double time = 0.0;
    bool lit = false;
    bool hidden = false;
    int set = 0;    // the channel set: 0 facing, kEdgeSet the Fresnel edge
    RGBAColor base; // B
    // Without it addLights does nothing and compose leaves out the diffuse part.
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
    // Kept because settleOpacity scales the base's alpha, while compose weighs the reflection by
    // the unscaled one.
    double baseAlpha = 0.0;              // B's alpha before the opacity
    double brightness = 0.0, sharpness = 0.0;
};

RGBAColor& MaterialX::shade(RGBAColor& out, ShadeSample& sample, const ShadeRequest& request) const {
    return shadePass(out, sample, request, false);
}

// Runs one channel set from evaluation to composition. For a Fresnel material the facing pass
// first calls this method again for the edge set, then blends the two results by viewing angle;
// edgePass stops the recursion after that one level.
RGBAColor& MaterialX::shadePass(RGBAColor& out, ShadeSample& sample, const ShadeRequest& request, bool edgePass) const {
    ShadeTerms w;
    w.style = request.styleOverride >= 0 ? request.styleOverride : materialStyle_;
    // Matte needs neither channels nor lights and answers with an alpha of -1, below the range of
    // ordinary coverage.
    if (w.style == kMatte) return out = RGBAColor{0.0f, 0.0f, 0.0f, -1.0f};

    RGBAColor edge;
    if (materialStyle_ == kFresnel && !edgePass) shadePass(edge, sample, request, true);

    // The "all" request is turned into explicit bits, since evaluateChannels tests single bits and
    // also compares the whole mask with kMaskAll.
    w.mask = request.channelMask == ShadeRequest::kAllChannels ? kMaskAll : request.channelMask;
    w.time = request.fixedTime ? kFixedTime : sample.time;
    // A negative fragment index marks a hidden sample, which is never lit.
    w.lit = respondToLighting && w.style != kAbsolute && w.style != kMatte && sample.fragmentIndex >= 0;
    w.hidden = sample.fragmentIndex < 0;
    w.set = edgePass ? kEdgeSet : 0;
    // On false, out already holds the final answer, and lighting and composition are skipped.
    if (!evaluateChannels(w, sample, out)) return out;

    if (w.lit) {
        // Previews and swatches bring no frame: they are lit by the scene's lights as they stand.
        const FrameLights* lights = request.lights;
        // Declared outside the if because lights may point into it until addLights has returned.
        std::optional<FrameLights> own;
        if (lights == nullptr) lights = &own.emplace(FrameLights::ofScene(scene(), false));
        addAmbient(w, *lights);
        addLights(w, sample, *lights);
        // Coverage comes from the base, not from the amount of light, so a sample no light reaches
        // still passes compose's alpha test and shows its ambient part. The shadow catcher keeps
        // its own alpha, which is the shadow gathered in addLights.
        if (w.style != kShadowCatcher) w.diffuse.a = w.base.a;
    }
    finishStyle(w);
    const RGBAColor result = compose(w, request.premultiply);
    return out = w.style == kFresnel && !edgePass ? fresnelBlendOf(result, edge, sample) : result;
}

// Evaluates the channels that the style and the mask ask for, then lets settleOpacity decide
// whether shading goes on. Returns false when out is final. The colour has to run before the
// specular, which may be weighted by the base's alpha.
bool MaterialX::evaluateChannels(ShadeTerms& w, ShadeSample& sample, RGBAColor& out) const {
    const int style = w.style, mask = w.mask, set = w.set;
    const double time = w.time;
    const bool lit = w.lit, hidden = w.hidden;
    const MaterialChannel& colorSet = *channels_[set + kColor];
    const auto& specularSet = static_cast<const MaterialChannelSpecular&>(*channels_[set + kSpecular]);
    const MaterialChannel& bumpSet = *channels_[set + kBump];
    const auto& transparencySet = static_cast<const MaterialChannelTransparency&>(*channels_[set + kTransparency]);
    const MaterialChannel& reflectivitySet = *channels_[set + kReflectivity];

    RGBAColor scratch;
    auto bump = [&] {
        // The returned colour is dropped; only what the channel changes in the sample can carry
        // on, so bump comes first in every style that runs it.
        if (mask & kMaskBump) bumpSet.evaluateSample(scratch, sample, time, lit);
    };
    auto color = [&] {
        if (!(mask & kMaskColor)) return;
        // Hidden samples of the hidden line style take the fixed fill colour instead of the
        // channel; the transparency step below takes its alpha from the same colour.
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
        // An inactive channel counts as amount 0, so the opacity is then the transparency value
        // alone.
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
        // kMaskAll contains the reflection bit too, so the second test tells full shading from a
        // request for selected channels. Any such partial mask with the reflection bit ends here,
        // even if it names the colour as well.
        if ((mask & kMaskReflection) && mask != kMaskAll) {
            // The reflection bake of the preview textures: the reflection alone, at the precomputed coordinate.
            reflectivitySet.evaluateSimple(w.reflection, false, sample.precomputedU, sample.precomputedV, time);
            if (w.transparencyAmount > 0.0) w.reflection = desaturated(w.reflection, w.transparencyAmount);
            out = w.reflection;
            return false;
        }
        reflection();
        break;
    case kShadowCatcher:
        // The shadow catcher evaluates no channel. The base is marked as evaluated so that
        // addLights and compose do not pass it over, and the amount of 1 makes its opacity zero
        // until shadows add alpha.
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
        // Here the base's alpha weighs the specular only when the specular channel has no active
        // layers; the styles above weigh it every time.
        specular(specularSet.activeLayerCount() == 0);
        transparency();
        reflection();
        break;
    }

    return settleOpacity(w, out);
}

// Applies the opacity to the base and ends the sample early when nothing could be seen. Returns
// false with out cleared in that case.
bool MaterialX::settleOpacity(ShadeTerms& w, RGBAColor& out) const {
    const auto& specularSet = static_cast<const MaterialChannelSpecular&>(*channels_[w.set + kSpecular]);
    w.baseAlpha = w.base.a;
    // An amount of 0.25 and a value of 0.8 give 0.6. An evaluated base is scaled in colour and
    // alpha alike, so its colour is already weighted by the opacity from here on.
    const double opacity = (1.0 - w.transparencyAmount) * w.transparencyValue;
    if (w.baseEvaluated)
        w.base = scaled(w.base, opacity);
    else
        w.base.a = static_cast<float>(opacity);

    // A base without coverage does not end the sample if a highlight may still appear: clear glass
    // with a specular of 0.3 goes on when lit. The shadow catcher is exempt, because its opacity
    // is zero at this point and its alpha arrives with the lights.
    if (w.style != kShadowCatcher && (!w.baseEvaluated || w.base.a <= 0.0f) && w.reflection.a <= 0.0f) {
        const bool mayShow = (w.lit || (w.mask & kMaskReflection)) && (w.specular != 0.0 || w.reflection.a != 0.0f);
        if (!mayShow) {
            out = RGBAColor{};
            return false;
        }
    }
    w.brightness = w.specularEvaluated ? specularSet.brightness : 0.0;
    w.sharpness = w.specularEvaluated ? specularSet.sharpness : 0.0;
    return true;
}

// Works on the base after settleOpacity, so the ambient part fades with the opacity. No shadow is
// looked up for these lights.
void MaterialX::addAmbient(ShadeTerms& w, const FrameLights& lights) const {
    if (w.style == kShadowCatcher) return;
    for (const FrameLight& entry : lights.lights) {
        const LightX* light = entry.light;
        if (light->lightType() != Light::kAmbient) continue;
        const RGBAColor& lightColor = light->color();
        const double k = light->intensity();
        w.ambient[0] = (w.ambient[0] + lightColor.r * k) * w.base.r;
        w.ambient[1] = (w.ambient[1] + lightColor.g * k) * w.base.g;
        w.ambient[2] = (w.ambient[2] + lightColor.b * k) * w.base.b;
    }
}

// Goes through the lights that are not ambient. Each one first adds to the diffuse part in the way
// of the style, then to the highlight if the specular was evaluated.
void MaterialX::addLights(ShadeTerms& w, const ShadeSample& sample, const FrameLights& lights) const {
    if (!w.baseEvaluated) return;
    const int style = w.style;
    bool firstDiffuse = true;
    const RGBAColor white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const FrameLight& entry : lights.lights) {
        LightX* light = entry.light;
        if (light->lightType() == Light::kAmbient) continue;
        const RGBAColor& lightColor = light->color();
        const float shadow =
            lights.shadows ? light->shadowFactor(entry.shadowMap, sample.point, surfaceOfShadow(sample)) : 1.0f;
        // A light in full shadow is not asked for its intensity.
        const double d = shadow > 0.0f ? light->intensityAt(sample.point, sample.normal) * shadow : 0.0;
        if (style == kCartoon) {
            // The cartoon style gathers only the strength of the light; the diffuse stays the
            // plain base until finishStyle picks the band from the sum.
            w.lightSum += d;
            if (firstDiffuse) w.diffuse = w.base;
            firstDiffuse = false;
        } else if (style == kShadowCatcher) {
            // The light lost to shadow becomes alpha. Factors of 0.5 and 0.25 from two lights add
            // 0.5 and 0.75, and compose caps the 1.25 at 1.
            if (shadow < 1.0f) w.diffuse.a += 1.0f - shadow;
        } else if (d > 0.0) {
            w.diffuse.r += static_cast<float>(lightColor.r * w.base.r * d);
            w.diffuse.g += static_cast<float>(lightColor.g * w.base.g * d);
            w.diffuse.b += static_cast<float>(lightColor.b * w.base.b * d);
            w.diffuse.a += static_cast<float>(lightColor.a * w.base.a * d);
        }
        if (!w.specularEvaluated) continue;
        const double k = shadow * w.specular * w.brightness;
        if (k <= 0.0) continue;
        RGBAColor c;
        // The cartoon style passes white and reads only the red component, as the strength of the
        // highlight.
        light->shadeContribution(c, sample.eye, sample.point, sample.normal, w.sharpness,
                                 style == kCartoon ? &white : nullptr);
        if (style == kCartoon) {
            const double v = c.r;
            // Above 0.25 the highlight is full white, below 0.23 this light leaves it alone, and
            // between them it ramps. With v at 0.24, a specular of 0.8 and no highlight yet, t is
            // 0.5 and the level 0.4.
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
}

// Turns the gathered light into the final diffuse and highlight. Must run after all lights, since
// the cartoon band depends on their complete sum.
void MaterialX::finishStyle(ShadeTerms& w) const {
    if (w.style == kCartoon) {
        if (w.lit) {
            if (w.highlight.a > 0.0f) {
                const float h = static_cast<float>(w.highlight.a * w.brightness);
                // The diffuse is screened with the highlight: 0.4 under a strength of 0.5 becomes
                // 0.7. This reads the diffuse before the band replaces it below.
                w.highlight =
                    RGBAColor{1.0f - (1.0f - w.diffuse.r) * (1.0f - h), 1.0f - (1.0f - w.diffuse.g) * (1.0f - h),
                              1.0f - (1.0f - w.diffuse.b) * (1.0f - h), w.diffuse.a};
            }
            w.diffuse = cartoonBand(w.diffuse, w.lightSum);
        } else {
            // A light sum of zero selects the full shadow colour.
            w.diffuse = cartoonBand(w.base, 0.0);
        }
    } else if (!w.lit) {
        w.diffuse = w.base;
    }
}

// Adds up the diffuse with ambient, the reflection and the highlight, leaving out each part whose
// alpha is not above zero.
RGBAColor MaterialX::compose(const ShadeTerms& w, bool premultiply) const {
    RGBAColor result;
    if (w.baseEvaluated && w.diffuse.a > 0.0f) {
        RGBAColor d = w.diffuse;
        d.r += static_cast<float>(w.ambient[0]);
        d.g += static_cast<float>(w.ambient[1]);
        d.b += static_cast<float>(w.ambient[2]);
        // Light cannot push a component above the base: 0.9 gathered on a base of 0.6 stays 0.6.
        // The cartoon style is exempt because its lightened band is meant to exceed the base.
        if (w.style != kCartoon) {
            d.r = std::min(d.r, w.base.r);
            d.g = std::min(d.g, w.base.g);
            d.b = std::min(d.b, w.base.b);
            d.a = std::min(d.a, 1.0f);
        }
        // Each part is multiplied by its own alpha before the sum, not the sum by the total alpha.
        if (premultiply) d.r *= d.a, d.g *= d.a, d.b *= d.a;
        result = d;
    }
    if (w.reflection.a > 0.0f) {
        RGBAColor r = w.transparencyAmount > 0.0 ? desaturated(w.reflection, w.transparencyAmount) : w.reflection;
        // A base alpha of zero leaves the reflection at full strength instead of erasing it.
        if (w.baseAlpha != 0.0) r = scaled(r, w.baseAlpha);
        result = sum(result, r);
    }
    if (w.highlight.a > 0.0f) {
        // Only the transparency value weighs the highlight, not the amount, so a fully transparent
        // material keeps its highlights.
        const float tv = static_cast<float>(w.transparencyValue);
        RGBAColor h{std::min(1.0f, w.highlight.r * tv), std::min(1.0f, w.highlight.g * tv),
                    std::min(1.0f, w.highlight.b * tv), std::min(1.0f, w.highlight.a * tv)};
        if (premultiply) h.r *= h.a, h.g *= h.a, h.b *= h.a;
        result = sum(result, h);
    }
    return RGBAColor{std::min(result.r, 1.0f), std::min(result.g, 1.0f), std::min(result.b, 1.0f),
                     std::min(result.a, 1.0f)};
}

// Gives the facing colour where the view runs along the normal and the edge colour where it grazes
// the surface.
RGBAColor MaterialX::fresnelBlendOf(const RGBAColor& facing, const RGBAColor& edge, const ShadeSample& sample) const {
    const Vector3 view = Vector3::normalized(sample.point - sample.eye);
    // Rounding can carry the product slightly past 1, where acos would return NaN.
    const double x = std::clamp(sample.normal.dot(view), -1.0, 1.0);
    double angle = std::acos(x) * 57.2957786667;
    // Both sides of the surface count alike: 120 degrees becomes 60, an f of about 0.67.
    if (angle > 90.0) angle = 180.0 - angle;
    double f = angle / 90.0;
    // With a start of 0.2 and a scale of 2, 0.5 becomes 0.6. A scale of exactly 1 skips the start
    // too.
    if (fresnelScale_ != 1.0) f = std::clamp((f - fresnelStart_) * fresnelScale_, 0.0, 1.0);
    // A blend of 0.1 leaves f unchanged; larger values narrow the edge, so 0.2 squares 0.6 to
    // 0.36, and smaller ones widen it.
    if (fresnelBlend > 0.0) f = std::pow(f, 10.0 * fresnelBlend);
    return mix(facing, edge, f);
}
