// TestHost: the composition's effect instance driven through the host's commands.
#include "testhost/TestHost.h"

#include "platform/hostsdk/HostCodes.h"
#include "testhost/HostCallbacks.h"
#include "testhost/KeywordLines.h"
#include "testhost/PictureFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace hostsdk;

namespace {

// Host time counts hundredths of a frame, so a frame's duration is 100 units.
constexpr int64_t kTimeStep = 100;
// The host version the effect is told until setVersion replaces it.
constexpr int kNewestMajor = 13;
constexpr int kNewestMinor = 28;

// Closes a project's text; handedOverSequenceData adds it when the text has none.
const char kEndLine[] = "**EndOfStream**";

// Clamping comes first so that values outside 0..1 stop at the ends instead of wrapping in the
// cast. 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// An 8-bit channel as the format stores it (16 bits run 0..32768).
void storeChannel(unsigned char* pixel, PixelFormat format, int channel, uint8_t value) {
    if (format == PixelFormat::Argb8) {
        pixel[channel] = value;
    } else if (format == PixelFormat::Argb16) {
        // Adding 127 before the division rounds to the nearest step: 255 becomes exactly 32768 and
        // 128 becomes 16448.
        const auto v = static_cast<uint16_t>((value * 32768u + 127u) / 255u);
        // Copied bytewise because the pixel pointer need not be aligned for the wider type.
        std::memcpy(pixel + 2 * channel, &v, 2);
    } else {
        const float v = value / 255.0f;
        std::memcpy(pixel + 4 * channel, &v, 4);
    }
}

} // namespace

// The effect reference and the parameter table hold addresses of this object and its members, so
// the host has to stay where it was built. The output world is built here already, because send
// passes it with each command, even those sent before a render.
TestHost::TestHost(EffectEntryPoint entry, Composition composition)
    : entry_(entry), composition_(std::move(composition)) {
    inData_.versionMajor = kNewestMajor;
    inData_.versionMinor = kNewestMinor;
    inData_.effectRef = this;
    inData_.utils = &testHostUtilities();
    inData_.suites = &testHostSuites();
    inData_.timeStep = kTimeStep;
    // Units per second: a rate of 25 gives 2500, so that one frame lasts 100 units. A remaining
    // fraction is cut off.
    inData_.timeScale = static_cast<uint32_t>(composition_.rate * kTimeStep);
    inData_.totalTime = composition_.duration * kTimeStep;
    inData_.width = composition_.width;
    inData_.height = composition_.height;
    inData_.pixelAspectRatio = HostRatio{composition_.aspectNum, composition_.aspectDen};
    std::strcpy(inputParam_.name, "Input");
    // Slot 0 is the input layer; parameter i sits in slot i, starting from 1.
    params_[0] = &inputParam_;
    for (int i = 1; i < kParamSlots; ++i) params_[i] = &paramEntries_[i];
    buildOutputWorld();
}

TestHost::~TestHost() = default;

void TestHost::setVersion(int major, int minor) {
    inData_.versionMajor = major;
    inData_.versionMinor = minor;
}

int TestHost::acquireSuite(const char* name, int version, const void** suite) {
    // Noted before any check, so refused requests show up in the record too.
    note(std::string("acquire suite ") + (name != nullptr ? name : "") + " " + std::to_string(version));
    *suite = nullptr;
    // A withheld suite is refused just like an unknown one, which lets a run show how the effect
    // copes without it. The caller's pointer is null whenever an error is returned.
    if (name == nullptr || withheld_.count({name, version}) != 0) return kErrBadCallbackParam;
    *suite = testHostSuite(name, version);
    return *suite != nullptr ? 0 : kErrBadCallbackParam;
}

// The way to the effect for all the commands here. The reply starts blank for each command, except
// that it already carries the current global and sequence data. An effect that leaves those fields
// alone thereby returns the same handles, and the callers that copy them back into inData_ lose
// nothing.
int TestHost::send(int number, void* extra) {
    outData_ = HostReply();
    outData_.globalData = inData_.globalData;
    outData_.sequenceData = inData_.sequenceData;
    inData_.effectRef = this;
    return entry_(number, &inData_, &outData_, params_, &output_, extra);
}

int TestHost::command(int number, void* extra) {
    return send(number, extra);
}

int TestHost::globalSetup() {
    const int result = send(kCmdGlobalSetup, nullptr);
    // Later commands see the global data only through this copy. It is taken over whatever the
    // result code says.
    inData_.globalData = outData_.globalData;
    return result;
}

int TestHost::paramsSetup() {
    // A repeated setup starts from an empty list; otherwise the positions, which serve as
    // parameter numbers, would shift.
    addedParams_.clear();
    return send(kCmdParamsSetup, nullptr);
}

int TestHost::sequenceSetup() {
    // The effect may look at its parameters during setup, so they are filled for frame 0 first.
    prepareCall(0);
    const int result = send(kCmdSequenceSetup, nullptr);
    inData_.sequenceData = outData_.sequenceData;
    return result;
}

// Brings the time, size and parameter table up to date before a command: frame 12 becomes time
// 1200. The table points into paramEntries_, so changed composition values reach it only through
// this call.
void TestHost::prepareCall(int frame) {
    inData_.currentTime = static_cast<int64_t>(frame) * kTimeStep;
    inData_.width = composition_.width;
    inData_.height = composition_.height;
    fillParamEntries();
}

// Three layers of values, later ones winning: a blank entry, the default the effect declared, then
// the composition's value. Slots past the declared parameters are reset too, so nothing stays from
// an earlier call.
void TestHost::fillParamEntries() {
    const CompositionLayer* layer = composition_.effectLayer();
    for (int i = 1; i < kParamSlots; ++i) {
        HostParamDef& entry = paramEntries_[i];
        entry = HostParamDef();
        if (static_cast<size_t>(i) <= addedParams_.size()) {
            // Parameter numbers start at 1, so the first declared parameter is element 0.
            entry = addedParams_[static_cast<size_t>(i) - 1];
            entry.value = entry.defaultValue;
            entry.checked = entry.checkedDefault;
        }
        entry.changeFlags = 0;
        if (layer == nullptr) continue;
        const auto found = layer->params.find(i);
        if (found != layer->params.end()) {
            entry.value = found->second;
            entry.checked = found->second != 0.0 ? 1 : 0;
        }
    }
}

// Rounds up, so a partly covered pixel still counts: 101 at 1/2 gives (101 + 1) / 2 = 51. A ratio
// with a zero denominator or a numerator not above zero leaves the side unchanged. The product is
// formed in 64 bits, and the result is held between 1 and kMaxWorldSide.
int TestHost::scaledSide(int side, const HostRatio& ratio) const {
    if (ratio.den == 0 || ratio.num <= 0) return side;
    const int64_t scaled = (static_cast<int64_t>(side) * ratio.num + ratio.den - 1) / ratio.den;
    return static_cast<int>(std::clamp<int64_t>(scaled, 1, kMaxWorldSide));
}

void TestHost::buildInputWorld(int width, int height, PixelFormat format) {
    HostWorld& world = inputParam_.layer;
    world.width = width;
    world.height = height;
    world.format = format;
    const int bpp = bytesPerPixel(format);
    // Padding can make a row longer than its pixels, so pixel addresses must step by rowBytes and
    // not by width times bpp.
    world.rowBytes = static_cast<int64_t>(width) * bpp + rowPadding_;
    // Zeros mean transparent black, which is what remains without an effect layer or beyond a
    // picture's edge. The assignment may move the buffer, so the data pointer is taken afterwards.
    inputPixels_.assign(static_cast<size_t>(world.rowBytes) * height, 0);
    world.data = inputPixels_.data();
    const CompositionLayer* layer = composition_.effectLayer();
    if (layer == nullptr) return;
    RgbaPicture picture;
    // A picture that cannot be read falls back to the layer's colour.
    const bool fromPicture = layer->kind == "picture" && readPngFile(layer->picture, picture);
    // A downsampled layer shows every n-th pixel of the composition's.
    const double stepX = static_cast<double>(composition_.width) / width;
    const double stepY = static_cast<double>(composition_.height) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = inputPixels_.data() + y * world.rowBytes + static_cast<int64_t>(x) * bpp;
            uint8_t argb[4];
            if (fromPicture) {
                // Takes the nearest pixel without averaging. With a composition 1920 wide and a
                // world 960 wide, stepX is 2 and x = 10 reads column 20.
                const int sx = static_cast<int>(x * stepX), sy = static_cast<int>(y * stepY);
                // A picture smaller than the composition leaves the rest empty.
                if (sx >= picture.width || sy >= picture.height) continue;
                const uint16_t* s = &picture.samples[(static_cast<size_t>(sy) * picture.width + sx) * 4];
                // Pictures are RGBA and worlds ARGB, so alpha moves to the front. No shift is
                // needed, because readPngFile delivers 8-bit values.
                argb[0] = static_cast<uint8_t>(s[3]);
                argb[1] = static_cast<uint8_t>(s[0]);
                argb[2] = static_cast<uint8_t>(s[1]);
                argb[3] = static_cast<uint8_t>(s[2]);
            } else {
                argb[0] = toByte(layer->color[3]);
                argb[1] = toByte(layer->color[0]);
                argb[2] = toByte(layer->color[1]);
                argb[3] = toByte(layer->color[2]);
            }
            for (int c = 0; c < 4; ++c) storeChannel(p, format, c, argb[c]);
        }
    }
}

// Works from the current downsampling, format and padding, so changes to those show from the next
// build on. Earlier pixels are replaced.
void TestHost::buildOutputWorld() {
    output_.width = scaledSide(composition_.width, inData_.downsampleX);
    output_.height = scaledSide(composition_.height, inData_.downsampleY);
    // Without smart rendering a host hands out 8-bit worlds only.
    output_.format = smart_ ? outputFormat_ : PixelFormat::Argb8;
    output_.rowBytes = static_cast<int64_t>(output_.width) * bytesPerPixel(output_.format) + rowPadding_;
    // The host's worlds are not cleared for the effect: what it leaves unwritten shows as the pattern.
    outputPixels_.assign(static_cast<size_t>(output_.rowBytes) * output_.height, 0x5A);
    output_.data = outputPixels_.data();
}

// The output world comes before the input world, which takes its format and, unless a smart input
// size is set, its dimensions from it. Plain rendering is one command; smart rendering is a
// pre-render, in which layers are asked for, and then the render itself.
int TestHost::render(int frame) {
    prepareCall(frame);
    buildOutputWorld();
    if (!smart_) {
        buildInputWorld(output_.width, output_.height, PixelFormat::Argb8);
        return send(kCmdRender, nullptr);
    }
    buildInputWorld(smartInputWidth_ > 0 ? smartInputWidth_ : output_.width,
                    smartInputHeight_ > 0 ? smartInputHeight_ : output_.height, output_.format);
    // Checkouts last for one render: ids from an earlier frame must not be honoured by
    // checkoutLayerPixels.
    checkouts_.clear();
    layerCheckouts_.clear();
    HostPreRenderExtra preRender = smartPreRenderExtra();
    preRender.outputRequest.rect = HostRect{0, 0, output_.width, output_.height};
    const int prepared = send(kCmdSmartPreRender, &preRender);
    // A failed pre-render ends the frame; the render command is not sent and the output keeps its
    // fill pattern unless the effect wrote to it.
    if (prepared != 0) return prepared;
    HostSmartRenderExtra smartRender = smartRenderExtra();
    return send(kCmdSmartRender, &smartRender);
}

// Answers with the layer's size and remembers the id; the pixels follow through
// checkoutLayerPixels under the same id. Index 0 is the input layer, other indices must have a
// layer in the composition's layerParams. A refused request records no id.
int TestHost::checkoutLayer(int32_t index, int32_t checkoutId, HostCheckoutResult* result) {
    note("checkout layer " + std::to_string(index) + " as " + std::to_string(checkoutId));
    if (result == nullptr) return kErrBadCallbackParam;
    if (index == 0) {
        checkouts_.push_back(checkoutId);
        const HostWorld& input = inputParam_.layer;
        // The full layer is reported, whatever area was asked for.
        result->resultRect = result->maxResultRect = HostRect{0, 0, input.width, input.height};
        return 0;
    }
    // A layer parameter's layer, delivered whole under the id it was checked out with.
    const CompositionLayer* layer = composition_.effectLayer();
    if (layer == nullptr || layer->layerParams.count(index) == 0) return kErrBadCallbackParam;
    const HostWorld world = layerParamWorld(index, layer->layerParams.at(index));
    checkouts_.push_back(checkoutId);
    layerCheckouts_[checkoutId] = index;
    result->resultRect = result->maxResultRect = HostRect{0, 0, world.width, world.height};
    return 0;
}

int TestHost::checkoutLayerPixels(int32_t checkoutId, HostWorld** world) {
    if (world == nullptr) return kErrBadCallbackParam;
    *world = nullptr;
    // Only what the pre-render asked for is delivered.
    if (std::find(checkouts_.begin(), checkouts_.end(), checkoutId) == checkouts_.end()) return kErrBadCallbackParam;
    // Ids checked out for index 0 have no entry in this map, and that is how they lead to the
    // input world.
    const auto layerParam = layerCheckouts_.find(checkoutId);
    *world = layerParam != layerCheckouts_.end() ? &layerParamPixels_[layerParam->second].world : &inputParam_.layer;
    return 0;
}

int TestHost::checkoutParam(int32_t index, HostParamDef* def) {
    if (def == nullptr) return kErrBadCallbackParam;
    const CompositionLayer* layer = composition_.effectLayer();
    if (index == 0) {
        *def = inputParam_;
        return 0;
    }
    // A parameter the composition gives no value keeps the default the effect declared (0 for one it did not).
    *def = HostParamDef();
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index > 0 && static_cast<size_t>(index) <= addedParams_.size()) {
        const HostParamDef& added = addedParams_[static_cast<size_t>(index) - 1];
        def->type = added.type;
        def->value = added.defaultValue;
        def->checked = added.checkedDefault;
    }
    // A layer given for this index takes precedence over a number given for it.
    if (layer != nullptr && layer->layerParams.count(index) != 0) {
        def->type = ParamType::Layer;
        def->layer = layerParamWorld(index, layer->layerParams.at(index));
        return 0;
    }
    // Without a layer this is only a blank iterator. The next line tests the layer first, so it is
    // never compared.
    const auto found = layer != nullptr ? layer->params.find(index) : std::map<int, double>::const_iterator();
    if (layer != nullptr && found != layer->params.end()) {
        def->value = found->second;
        def->checked = found->second != 0.0 ? 1 : 0;
    }
    return 0;
}

// Changes the first layer that has an effect and does nothing if there is none. checkoutParam
// reads the composition directly and sees the value at once; the parameter table gets it with the
// next prepareCall.
void TestHost::setParamValue(int index, double value) {
    for (CompositionLayer& layer : composition_.layers)
        if (!layer.effect.empty()) {
            layer.params[index] = value;
            return;
        }
}

// Reads the picture once per parameter index and keeps it, so a later call with another path for
// the same index still gets the first picture. The returned world is a copy of the description,
// while its data pointer leads to the pixels kept here. After a failed read nothing is marked as
// loaded, and the next call tries again.
HostWorld TestHost::layerParamWorld(int32_t index, const std::string& path) {
    LayerPixels& kept = layerParamPixels_[index];
    if (kept.world.data == nullptr) {
        RgbaPicture picture;
        // A picture that cannot be read leaves the parameter without a layer.
        if (!readPngFile(path, picture) || picture.width <= 0 || picture.height <= 0) return HostWorld();
        kept.world.width = picture.width;
        kept.world.height = picture.height;
        kept.world.format = PixelFormat::Argb8;
        kept.world.rowBytes = static_cast<int64_t>(picture.width) * 4 + rowPadding_;
        kept.pixels.assign(static_cast<size_t>(kept.world.rowBytes) * picture.height, 0);
        const int shift = picture.bitDepth == 16 ? 8 : 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const uint16_t* s = &picture.samples[(static_cast<size_t>(y) * picture.width + x) * 4];
                unsigned char* p = kept.pixels.data() + y * kept.world.rowBytes + static_cast<int64_t>(x) * 4;
                p[0] = static_cast<unsigned char>(s[3] >> shift);
                p[1] = static_cast<unsigned char>(s[0] >> shift);
                p[2] = static_cast<unsigned char>(s[1] >> shift);
                p[3] = static_cast<unsigned char>(s[2] >> shift);
            }
        // Set last, since a non-null pointer is the mark that this entry is loaded.
        kept.world.data = kept.pixels.data();
    }
    return kept.world;
}

int TestHost::checkoutOutput(HostWorld** world) {
    if (world == nullptr) return kErrBadCallbackParam;
    *world = &output_;
    return 0;
}

// The live sequence data in inData_ stays in place, so the sequence can be used on after saving.
// The flat bytes are empty when the effect returned no separate handle.
int TestHost::flatten(std::vector<unsigned char>& flat) {
    const int result = send(kCmdSequenceFlatten, nullptr);
    flat.clear();
    HostHandle handle = outData_.sequenceData;
    // send puts the current handle into the reply beforehand. Getting the same one back means that
    // no flat copy was made, and disposing of it would destroy the live data.
    if (handle != nullptr && handle != inData_.sequenceData) {
        flat = handles_.bytesOf(handle);
        // The host keeps the saved bytes in its project file, not the handle.
        handles_.dispose(handle);
    }
    return result;
}

int TestHost::sequenceSetdown() {
    const int result = send(kCmdSequenceSetdown, nullptr);
    // Takes over what the effect left in the reply, so a handle it cleared is not passed on to
    // later commands.
    inData_.sequenceData = outData_.sequenceData;
    return result;
}

int TestHost::resetupFrom(const std::vector<unsigned char>& bytes) {
    // No bytes means a null handle, not an empty one.
    inData_.sequenceData = bytes.empty() ? nullptr : handles_.adopt(bytes);
    return resetup();
}

int TestHost::resetup() {
    prepareCall(0);
    const int result = send(kCmdSequenceResetup, nullptr);
    // The effect may answer flat data with a new handle; from here on that one is the sequence's.
    inData_.sequenceData = outData_.sequenceData;
    return result;
}

int TestHost::globalSetdown() {
    const int result = send(kCmdGlobalSetdown, nullptr);
    // Cleared whatever the effect replied, so later commands carry no global data until
    // globalSetup runs again.
    inData_.globalData = nullptr;
    return result;
}

// A file of ready sequence data wins and its bytes go out unchanged; otherwise the project's text
// is wrapped as flat data. An empty result with error untouched means that the composition names
// neither.
std::vector<unsigned char> TestHost::handedOverSequenceData(std::string& error) const {
    std::vector<unsigned char> bytes;
    const CompositionLayer* layer = composition_.effectLayer();
    if (layer == nullptr) return bytes;
    std::string text;
    if (!layer->sequenceData.empty()) {
        if (!readWholeFile(layer->sequenceData, text)) error = layer->sequenceData + ": cannot be read";
        bytes.assign(text.begin(), text.end());
        return bytes;
    }
    if (layer->project.empty()) return bytes;
    if (!readWholeFile(layer->project, text)) {
        error = layer->project + ": cannot be read";
        return bytes;
    }
    // The project's text as flat data: the tag, the whole length, the text with its end line, and a NUL.
    if (text.find(kEndLine) == std::string::npos) {
        // Makes sure that the end line starts on a line of its own.
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += std::string(kEndLine) + "\n";
    }
    // Counts the tag and the length field (8 bytes), the text and the final NUL: 20 characters of
    // text give 29, stored low byte first as 29, 0, 0, 0.
    const uint32_t length = static_cast<uint32_t>(8 + text.size() + 1);
    bytes = {'F', 'L', 'A', 'T'};
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(length >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// The range follows the world's format: 8-bit worlds give 0..255, the other two 0..65535. A caller
// making an RgbaPicture of it has to set bitDepth to match.
std::vector<uint16_t> TestHost::outputRgba() const {
    std::vector<uint16_t> rgba(static_cast<size_t>(output_.width) * output_.height * 4);
    const int bpp = bytesPerPixel(output_.format);
    for (int y = 0; y < output_.height; ++y) {
        for (int x = 0; x < output_.width; ++x) {
            const unsigned char* p = outputPixels_.data() + y * output_.rowBytes + x * bpp;
            uint16_t argb[4];
            for (int c = 0; c < 4; ++c) {
                if (output_.format == PixelFormat::Argb8) {
                    argb[c] = p[c];
                } else if (output_.format == PixelFormat::Argb16) {
                    uint16_t v;
                    std::memcpy(&v, p + 2 * c, 2);
                    // The cap keeps the result within 16 bits and the product within 32: 32768
                    // gives 65535, and 16384 gives 32767 since the division cuts off.
                    argb[c] = static_cast<uint16_t>(std::min<uint32_t>(v, 32768) * 65535u / 32768u);
                } else {
                    float v;
                    std::memcpy(&v, p + 4 * c, 4);
                    // Values outside 0..1 are clipped here, so this picture does not show
                    // overbright or negative results.
                    argb[c] = static_cast<uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
                }
            }
            uint16_t* out = &rgba[(static_cast<size_t>(y) * output_.width + x) * 4];
            out[0] = argb[1];
            out[1] = argb[2];
            out[2] = argb[3];
            out[3] = argb[0];
        }
    }
    return rgba;
}

// Finds a parameter's area by stacking all areas before it from the top margin down, with a gap
// between them. Parameters without an area take no room. With two areas 50 high, the second starts
// at kMargin + 50 + kGap. The frame is left untouched when the answer is false.
bool TestHost::customFrame(int paramIndex, HostRect& frame) const {
    int top = EffectPanel::kMargin;
    for (size_t i = 0; i < addedParams_.size(); ++i) {
        const HostParamDef& def = addedParams_[i];
        const bool hasArea =
            def.type == ParamType::Custom && def.uiHeight > 0 && (def.uiFlags & kParamUIFlagNoControls) == 0;
        if (!hasArea) continue;
        if (static_cast<int>(i) + 1 == paramIndex) {
            frame = HostRect{EffectPanel::kMargin, top, EffectPanel::kMargin + def.uiWidth, top + def.uiHeight};
            return true;
        }
        top += def.uiHeight + EffectPanel::kGap;
    }
    return false;
}

int TestHost::drawPanel(int onlyParam) {
    // The first pass measures the whole panel, even if just one parameter is to be drawn, so the
    // areas keep their places. Areas run downwards, so the last frame found sets the height.
    int width = 0, height = EffectPanel::kMargin;
    for (size_t i = 0; i < addedParams_.size(); ++i) {
        HostRect frame;
        if (!customFrame(static_cast<int>(i) + 1, frame)) continue;
        width = std::max(width, frame.right + EffectPanel::kMargin);
        height = frame.bottom + EffectPanel::kMargin;
    }
    panel_.reset(width, height, kPanelColor);
    int result = 0;
    for (size_t i = 0; i < addedParams_.size() && result == 0; ++i) {
        const int index = static_cast<int>(i) + 1;
        HostRect frame;
        // An onlyParam of 0 draws every area; the loop ends at the first command that fails.
        if (!customFrame(index, frame) || (onlyParam != 0 && index != onlyParam)) continue;
        HostEventExtra event;
        event.context = panel_.contextFor(index);
        event.type = CustomUIEventType::Draw;
        event.window.paramIndex = index;
        event.window.currentFrame = frame;
        note("draw param " + std::to_string(index));
        result = send(kCmdEvent, &event);
    }
    return result;
}

// Takes x and y relative to the parameter's area and sends them relative to the panel: in an area
// at left 10, top 60, the point 5, 7 becomes 15, 67.
int TestHost::mouse(int paramIndex, MouseStep step, int x, int y, int32_t& eventFlags) {
    HostRect frame;
    if (!customFrame(paramIndex, frame)) frame = HostRect{};
    HostEventExtra event;
    event.context = panel_.contextFor(paramIndex);
    event.type = step == MouseStep::Click ? CustomUIEventType::Click : CustomUIEventType::Drag;
    event.window.paramIndex = paramIndex;
    event.window.currentFrame = frame;
    event.window.mouseH = frame.left + x;
    event.window.mouseV = frame.top + y;
    // A release travels as a drag event too, and this mark alone tells it from a drag in progress.
    event.window.lastTime = step == MouseStep::Release ? 1 : 0;
    // Stored before the send, so the position is already current while the effect handles the
    // event.
    mouseInPanel_ = {event.window.mouseH, event.window.mouseV};
    const int result = send(kCmdEvent, &event);
    // Handed back even when the command fails, so the caller should look at the result as well.
    eventFlags = event.outFlags;
    return result;
}
