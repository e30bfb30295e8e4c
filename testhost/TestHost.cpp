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
constexpr int kNewestMajor = 13;
constexpr int kNewestMinor = 28;

const char kEndLine[] = "**EndOfStream**";

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

TestHost::TestHost(EffectEntryPoint entry, Composition composition)
    : entry_(entry), composition_(std::move(composition)) {
    inData_.versionMajor = kNewestMajor;
    inData_.versionMinor = kNewestMinor;
    inData_.effectRef = this;
    inData_.utils = &testHostUtilities();
    inData_.suites = &testHostSuites();
    inData_.timeStep = kTimeStep;
    inData_.timeScale = static_cast<uint32_t>(composition_.rate * kTimeStep);
    inData_.totalTime = composition_.duration * kTimeStep;
    inData_.width = composition_.width;
    inData_.height = composition_.height;
    inData_.pixelAspectRatio = HostRatio{composition_.aspectNum, composition_.aspectDen};
    std::strcpy(inputParam_.name, "Input");
    buildOutputWorld();
}

TestHost::~TestHost() = default;

void TestHost::setVersion(int major, int minor) {
    inData_.versionMajor = major;
    inData_.versionMinor = minor;
}

int TestHost::acquireSuite(const char* name, int version, const void** suite) {
    note(std::string("acquire suite ") + (name != nullptr ? name : "") + " " + std::to_string(version));
    *suite = nullptr;
    if (name == nullptr || withheld_.count({name, version}) != 0) return kErrBadCallbackParam;
    *suite = testHostSuite(name, version);
    return *suite != nullptr ? 0 : kErrBadCallbackParam;
}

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
    inData_.globalData = outData_.globalData;
    return result;
}

int TestHost::paramsSetup() {
    return send(kCmdParamsSetup, nullptr);
}

int TestHost::sequenceSetup() {
    prepareCall(0);
    const int result = send(kCmdSequenceSetup, nullptr);
    inData_.sequenceData = outData_.sequenceData;
    return result;
}

void TestHost::prepareCall(int frame) {
    inData_.currentTime = static_cast<int64_t>(frame) * kTimeStep;
    inData_.width = composition_.width;
    inData_.height = composition_.height;
}

void TestHost::buildInputWorld() {
    const int width = composition_.width, height = composition_.height;
    HostWorld& world = inputParam_.layer;
    world.width = width;
    world.height = height;
    world.format = PixelFormat::Argb8;
    world.rowBytes = static_cast<int64_t>(width) * 4 + rowPadding_;
    inputPixels_.assign(static_cast<size_t>(world.rowBytes) * height, 0);
    world.data = inputPixels_.data();
    const CompositionLayer* layer = composition_.effectLayer();
    if (layer == nullptr) return;
    RgbaPicture picture;
    const bool fromPicture = layer->kind == "picture" && readPngFile(layer->picture, picture);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = inputPixels_.data() + y * world.rowBytes + x * 4;
            if (fromPicture) {
                // A picture smaller than the composition leaves the rest empty.
                if (x >= picture.width || y >= picture.height) continue;
                const uint16_t* s = &picture.samples[(static_cast<size_t>(y) * picture.width + x) * 4];
                p[0] = static_cast<uint8_t>(s[3]);
                p[1] = static_cast<uint8_t>(s[0]);
                p[2] = static_cast<uint8_t>(s[1]);
                p[3] = static_cast<uint8_t>(s[2]);
            } else {
                p[0] = toByte(layer->color[3]);
                p[1] = toByte(layer->color[0]);
                p[2] = toByte(layer->color[1]);
                p[3] = toByte(layer->color[2]);
            }
        }
    }
}

void TestHost::buildOutputWorld() {
    output_.width = composition_.width;
    output_.height = composition_.height;
    output_.format = outputFormat_;
    output_.rowBytes = static_cast<int64_t>(composition_.width) * bytesPerPixel(outputFormat_) + rowPadding_;
    // The host's worlds are not cleared for the effect: what it leaves unwritten shows as the pattern.
    outputPixels_.assign(static_cast<size_t>(output_.rowBytes) * composition_.height, 0x5A);
    output_.data = outputPixels_.data();
}

int TestHost::render(int frame) {
    prepareCall(frame);
    buildInputWorld();
    buildOutputWorld();
    return send(kCmdRender, nullptr);
}

int TestHost::flatten(std::vector<unsigned char>& flat) {
    const int result = send(kCmdSequenceFlatten, nullptr);
    flat.clear();
    HostHandle handle = outData_.sequenceData;
    if (handle != nullptr && handle != inData_.sequenceData) {
        flat = handles_.bytesOf(handle);
        // The host keeps the saved bytes in its project file, not the handle.
        handles_.dispose(handle);
    }
    return result;
}

int TestHost::sequenceSetdown() {
    const int result = send(kCmdSequenceSetdown, nullptr);
    inData_.sequenceData = outData_.sequenceData;
    return result;
}

int TestHost::resetupFrom(const std::vector<unsigned char>& bytes) {
    inData_.sequenceData = bytes.empty() ? nullptr : handles_.adopt(bytes);
    return resetup();
}

int TestHost::resetup() {
    prepareCall(0);
    const int result = send(kCmdSequenceResetup, nullptr);
    inData_.sequenceData = outData_.sequenceData;
    return result;
}

int TestHost::globalSetdown() {
    const int result = send(kCmdGlobalSetdown, nullptr);
    inData_.globalData = nullptr;
    return result;
}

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
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += std::string(kEndLine) + "\n";
    }
    const uint32_t length = static_cast<uint32_t>(8 + text.size() + 1);
    bytes = {'F', 'L', 'A', 'T'};
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(length >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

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
                    argb[c] = static_cast<uint16_t>(std::min<uint32_t>(v, 32768) * 65535u / 32768u);
                } else {
                    float v;
                    std::memcpy(&v, p + 4 * c, 4);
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
