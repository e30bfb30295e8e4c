// One layer of a material channel: colour and alpha shaders and how the layer blends onto those beneath.
#include "shading/ShaderBlock.h"

#include <algorithm>
#include <cstring>

#include "foundation/BlendMode.h"
#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "foundation/Vector3.h"
#include "shading/Shader.h"
#include "shading/FiniteReads.h"

namespace {

// Stores, copies, compares and evaluates one layer made of an optional colour shader and an
// optional alpha shader, both owned by the block. While reading, a nested "begin" creates a
// shader, hands it to the block and pushes it on the reader, so the lines up to its "end" go to
// that shader. Evaluation places the footprint separately for each shader, takes the colour first,
// then works the alpha into it and applies the inversions. Most other operations simply pass the
// call to whichever of the two shaders exist.
ShaderBlock* blockOf(CommandEnabler* object) {
    return static_cast<ShaderBlock*>(object);
}

// The member pointer is a template argument, so each flag gets a plain function of its own that
// fits the keyword table. Nonzero values read as true.
template <bool ShaderBlock::*Flag>
int readFlag(CommandIO* io, CommandEnabler* object) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    blockOf(object)->*Flag = v != 0;
    return 0;
}

int readBlendingStyle(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    blockOf(object)->blendingStyle = parseBlendMode(name);
    return 0;
}

int readBlendingAmount(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFiniteDouble(io, &v) != 0) return -1;
    blockOf(object)->blendingAmount = v;
    return 0;
}

// "begin <class> <index>": index 0 is the colour shader, 1 the alpha shader; another index is read and dropped
// through a shader the reader owns until its "end".
int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[64];
    int index = 0;
    if (io->readToken(name, sizeof name) != 0 || io->readSwitch(&index) != 0) return -1;
    Shader* shader = Shader::createByClassName(name);
    // An unknown class fails the read, because without a shader nothing could consume the nested
    // lines.
    if (shader == nullptr) return -1;
    ShaderBlock* block = blockOf(object);
    // The block becomes owner before the lines are read, so a read that fails halfway does not
    // leak the shader. A second "begin" with the same index replaces the first shader.
    if (index == 0) {
        block->setRgbShader(shader);
    } else if (index == 1) {
        block->setAlphaShader(shader);
    } else {
        // Its lines still have to be consumed: the shader reads them and is then thrown away.
        block->holdDiscardedShader(shader);
    }
    io->pushObject(shader);
    return 0;
}

// A corner pair after a shader's placement.
struct Corners {
    double u0, v0, u1, v1;
};

// Transforms two opposite corners only, so under a rotation the result is the upright rectangle
// they span, not the turned footprint.
Corners placed(const Shader& shader, double uMin, double vMin, double uMax, double vMax, bool reorder) {
    Corners c{uMin, vMin, uMax, vMax};
    if (!shader.hasTransform) return c;
    Vector3 a, b;
    Matrix4::transformPoint(a, shader.textureMatrix, Vector3(uMin, vMin, 0.0));
    Matrix4::transformPoint(b, shader.textureMatrix, Vector3(uMax, vMax, 0.0));
    c = {a.x, a.y, b.x, b.y};
    // A negative scale or a turn can swap the ends: at a u scale of -1, the range 0.2..0.3 becomes
    // 0.8..0.7, and reordering restores 0.7..0.8.
    if (reorder) {
        if (c.u0 > c.u1) std::swap(c.u0, c.u1);
        if (c.v0 > c.v1) std::swap(c.v0, c.v1);
    }
    return c;
}

// The edges count as inside; a NaN coordinate fails the comparisons and counts as outside.
bool insideUnitSquare(double u, double v) {
    return u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0;
}

// The keywords have to match the texts that writeBody writes, or saved blocks cannot be read back.
void fillShaderBlockKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "active", readFlag<&ShaderBlock::active>);
    CommandEnabler::registerKeywordIn(table, "blendingStyle", readBlendingStyle);
    CommandEnabler::registerKeywordIn(table, "blendingAmount", readBlendingAmount);
    CommandEnabler::registerKeywordIn(table, "rgbInverted", readFlag<&ShaderBlock::rgbInverted>);
    CommandEnabler::registerKeywordIn(table, "alphaInverted", readFlag<&ShaderBlock::alphaInverted>);
    CommandEnabler::registerKeywordIn(table, "rgbRepeat", readFlag<&ShaderBlock::rgbRepeat>);
    CommandEnabler::registerKeywordIn(table, "alphaRepeat", readFlag<&ShaderBlock::alphaRepeat>);
    CommandEnabler::registerKeywordIn(table, "useLumForAlpha", readFlag<&ShaderBlock::useLumForAlpha>);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

ShaderBlock::ShaderBlock() = default;

// The base part starts fresh instead of being copied; the shaders are cloned, so two blocks never
// share one.
ShaderBlock::ShaderBlock(const ShaderBlock& other) : CommandEnabler() {
    copyFrom(other);
}

ShaderBlock& ShaderBlock::operator=(const ShaderBlock& other) {
    // Copying onto itself would replace both shaders with clones and invalidate pointers to the
    // old ones.
    if (this != &other) copyFrom(other);
    return *this;
}

ShaderBlock::~ShaderBlock() {
    delete rgbShader_;
    delete alphaShader_;
    delete discarded_;
}

// Only the latest discarded shader is kept. Taking a new one deletes the one before, whose lines
// must have been read by then.
void ShaderBlock::holdDiscardedShader(Shader* shader) {
    delete discarded_;
    discarded_ = shader;
}

NameTable* ShaderBlock::keywordTable() {
    static KeywordTable keywords(fillShaderBlockKeywords, kKeywordTableBuckets);
    return keywords.table();
}

int ShaderBlock::writeBody(CommandIO* io) {
    io->writeFormattedLine("active %d\n", active ? 1 : 0);
    io->writeFormattedLine("blendingStyle \"%s\"\n", blendModeName(blendingStyle));
    io->writeFormattedLine("blendingAmount %g\n", blendingAmount);
    io->writeFormattedLine("rgbInverted %d\n", rgbInverted ? 1 : 0);
    io->writeFormattedLine("alphaInverted %d\n", alphaInverted ? 1 : 0);
    io->writeFormattedLine("rgbRepeat %d\n", rgbRepeat ? 1 : 0);
    io->writeFormattedLine("alphaRepeat %d\n", alphaRepeat ? 1 : 0);
    io->writeFormattedLine("useLumForAlpha %d\n", useLumForAlpha ? 1 : 0);
    // The indices 0 and 1 are the ones readBegin uses to tell the colour shader from the alpha
    // shader.
    if (rgbShader_ != nullptr) rgbShader_->writeBlockWithIndex(io, 0);
    if (alphaShader_ != nullptr) alphaShader_->writeBlockWithIndex(io, 1);
    return 0;
}

void ShaderBlock::copyFrom(const ShaderBlock& other) {
    active = other.active;
    blendingStyle = other.blendingStyle;
    blendingAmount = other.blendingAmount;
    rgbInverted = other.rgbInverted;
    alphaInverted = other.alphaInverted;
    rgbRepeat = other.rgbRepeat;
    alphaRepeat = other.alphaRepeat;
    useLumForAlpha = other.useLumForAlpha;
    // The clone is made before the setter deletes the old shader. A shader held for discarding is
    // not copied.
    setRgbShader(other.rgbShader_ != nullptr ? other.rgbShader_->clone() : nullptr);
    setAlphaShader(other.alphaShader_ != nullptr ? other.alphaShader_->clone() : nullptr);
}

bool ShaderBlock::sameBlockSettings(const ShaderBlock& other) const {
    return active == other.active && blendingStyle == other.blendingStyle && blendingAmount == other.blendingAmount &&
           rgbInverted == other.rgbInverted && alphaInverted == other.alphaInverted && rgbRepeat == other.rgbRepeat &&
           alphaRepeat == other.alphaRepeat;
}

// Blending style and amount are left out, so two layers that differ only in how they blend still
// count as the same here.
bool ShaderBlock::sameShaders(const ShaderBlock& other) const {
    auto same = [](const Shader* a, const Shader* b) {
        // One missing shader makes a difference, two missing ones are equal; after this test b is
        // non-null whenever a is.
        if ((a == nullptr) != (b == nullptr)) return false;
        return a == nullptr || a->sameSettings(*b);
    };
    return active == other.active && rgbInverted == other.rgbInverted && alphaInverted == other.alphaInverted &&
           rgbRepeat == other.rgbRepeat && alphaRepeat == other.alphaRepeat && same(rgbShader_, other.rgbShader_) &&
           same(alphaShader_, other.alphaShader_);
}

void ShaderBlock::relinkToScene(SceneX* target, SceneX* source, int copyMode) {
    if (rgbShader_ != nullptr) rgbShader_->relinkToScene(target, source, copyMode);
    if (alphaShader_ != nullptr) alphaShader_->relinkToScene(target, source, copyMode);
}

// With deleteShaders false the pointers are dropped without deleting, so the caller must already
// have taken over both shaders.
void ShaderBlock::resetBlock(bool deleteShaders) {
    if (deleteShaders) {
        for (Shader* s : {rgbShader_, alphaShader_})
            if (s != nullptr) {
                s->reset();
                delete s;
            }
    }
    rgbShader_ = nullptr;
    alphaShader_ = nullptr;
    active = true;
    blendingStyle = 1;
    blendingAmount = 1.0;
    rgbInverted = alphaInverted = false;
    rgbRepeat = alphaRepeat = true;
}

bool ShaderBlock::isEmpty() const {
    // An inactive block counts as empty even when it has shaders.
    return !(active && (rgbShader_ != nullptr || alphaShader_ != nullptr));
}

// The arguments are running maxima that the caller must initialise; an inactive block leaves them
// alone. The sides grow separately: shaders of 512 x 128 and 256 x 1024 raise 256 x 256 to 512 x
// 1024.
void ShaderBlock::maxTextureSize(int& width, int& height) const {
    if (!active) return;
    for (const Shader* s : {rgbShader_, alphaShader_}) {
        if (s == nullptr) continue;
        int w = 0, h = 0;
        s->textureSize(w, h);
        width = std::max(width, w);
        height = std::max(height, h);
    }
}

double ShaderBlock::maxMovieDuration() const {
    // Stays 0 when neither shader reports a positive duration.
    double longest = 0.0;
    for (const Shader* s : {rgbShader_, alphaShader_})
        if (s != nullptr && s->movieDuration() > 0.0) longest = std::max(longest, s->movieDuration());
    return longest;
}

bool ShaderBlock::isLayerMap() const {
    return (rgbShader_ != nullptr && rgbShader_->isLayerMap()) ||
           (alphaShader_ != nullptr && alphaShader_->isLayerMap());
}

bool ShaderBlock::usesLayer(int index) const {
    return (rgbShader_ != nullptr && rgbShader_->usesLayer(index)) ||
           (alphaShader_ != nullptr && alphaShader_->usesLayer(index));
}

bool ShaderBlock::isImageMissing() const {
    return (rgbShader_ != nullptr && rgbShader_->isImageMissing()) ||
           (alphaShader_ != nullptr && alphaShader_->isImageMissing());
}

void ShaderBlock::collectMissingFiles(DynArray<AString>& list) const {
    if (rgbShader_ != nullptr) rgbShader_->collectMissingFiles(list);
    if (alphaShader_ != nullptr) alphaShader_->collectMissingFiles(list);
}

void ShaderBlock::attachToScene(SceneX* scene) {
    if (rgbShader_ != nullptr) rgbShader_->attachToScene(scene);
    if (alphaShader_ != nullptr) alphaShader_->attachToScene(scene);
}

void ShaderBlock::markUsed() {
    if (rgbShader_ != nullptr) rgbShader_->markUsed();
    if (alphaShader_ != nullptr) alphaShader_->markUsed();
}

void ShaderBlock::setRgbShader(Shader* shader) {
    // Setting the shader already held must do nothing; otherwise it would be deleted and then kept
    // as a dangling pointer. In all other cases the block takes ownership, and null removes the
    // shader.
    if (shader == rgbShader_) return;
    delete rgbShader_;
    rgbShader_ = shader;
}

void ShaderBlock::setAlphaShader(Shader* shader) {
    if (shader == alphaShader_) return;
    delete alphaShader_;
    alphaShader_ = shader;
}

bool ShaderBlock::setRgbShaderCopy(const Shader* shader) {
    // The caller keeps its own shader. Passing the block's current shader works too, since the
    // clone exists before the old one is deleted.
    setRgbShader(shader != nullptr ? shader->clone() : nullptr);
    return true;
}

bool ShaderBlock::setAlphaShaderCopy(const Shader* shader) {
    setAlphaShader(shader != nullptr ? shader->clone() : nullptr);
    return true;
}

RGBAColor& ShaderBlock::evaluate(RGBAColor& out, double uMin, double vMin, double uMax, double vMax, double time,
                                 const LayerLookup& lookup) const {
    const bool greyscale = lookup.greyscale;
    // White and opaque is the start value, so a block with only an alpha shader yields white with
    // that alpha.
    out = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    if (rgbShader_ != nullptr) {
        const Corners c = placed(*rgbShader_, uMin, vMin, uMax, vMax, true);
        // Clipping looks at the lower corner only, so a footprint that starts inside and reaches
        // past the edge is still shaded. noClip lifts this test for the colour shader, not for the
        // alpha shader below.
        if (lookup.noClip || rgbRepeat || insideUnitSquare(c.u0, c.v0)) {
            RGBAColor shaded;
            rgbShader_->evaluate(shaded, greyscale, c.u0, c.v0, c.u1, c.v1, time, lookup.pointSample);
            out = shaded;
            if (rgbInverted) {
                out.r = 1.0f - out.r, out.g = 1.0f - out.g, out.b = 1.0f - out.b;
                // In greyscale the alpha takes the inverted grey as well: a grey of 0.2 gives 0.8
                // in both colour and alpha.
                if (greyscale) out.a = 1.0f - shaded.r;
            }
        } else {
            // Outside a pattern that does not repeat, the layer is transparent black, and
            // rgbInverted does not apply.
            out = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
        }
    }
    if (alphaShader_ != nullptr) {
        // The corners are not reordered here, so the clip test uses the image of (uMin, vMin) even
        // if a mirroring placement makes it the upper corner.
        const Corners c = placed(*alphaShader_, uMin, vMin, uMax, vMax, false);
        float alpha = 0.0f;
        if (alphaRepeat || insideUnitSquare(c.u0, c.v0)) {
            RGBAColor shaded;
            // The alpha shader is asked for greyscale whatever the lookup says, so its red channel
            // carries the value.
            alphaShader_->evaluate(shaded, true, c.u0, c.v0, c.u1, c.v1, time, false);
            alpha = shaded.r;
        }
        // With both shaders the alphas multiply: 0.5 from the colour and 0.4 from the alpha shader
        // give 0.2. A colour clipped to transparent therefore stays at 0 in this step.
        out.a = rgbShader_ != nullptr ? out.a * alpha : alpha;
    } else if (lookup.lumForAlpha) {
        // Used only without an alpha shader. The luminance comes from the colour after its
        // inversion and replaces the colour shader's alpha; pure red gives about 0.373.
        out.a = shadingLuminance(out.r, out.g, out.b);
    }
    // Inversion comes last and so also covers clipped areas: an alpha of 0 outside a pattern that
    // does not repeat becomes 1.
    if (alphaInverted) out.a = 1.0f - out.a;
    return out;
}
