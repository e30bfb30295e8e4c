// CompositionSuite: the composition's layers, camera and streams as the effect asks for them.
#include "testhost/CompositionSuite.h"

#include "testhost/TestHost.h"

#include <cstring>

using namespace hostsdk;

namespace {

TestHost& hostOf(void* ref) {
    return *static_cast<TestHost*>(ref);
}

const CompositionLayer* layerAt(void* ref, int32_t index) {
    const Composition& comp = hostOf(ref).composition();
    if (index < 0 || static_cast<size_t>(index) >= comp.layers.size()) return nullptr;
    return &comp.layers[static_cast<size_t>(index)];
}

// Host time counts hundredths of a frame.
int frameOf(void* ref, int64_t compTime) {
    const int64_t step = hostOf(ref).callData().timeStep;
    return step > 0 ? static_cast<int>(compTime / step) : 0;
}

int effectToCompTime(void* ref, int64_t effectTime, int64_t* compTime) {
    const CompositionLayer* layer = hostOf(ref).composition().effectLayer();
    if (compTime == nullptr) return kErrBadCallbackParam;
    *compTime = effectTime + (layer != nullptr ? layer->inPoint : 0) * hostOf(ref).callData().timeStep;
    return 0;
}

int activeCamera(void* ref, int64_t, int32_t* index) {
    if (index == nullptr) return kErrBadCallbackParam;
    *index = -1;
    const Composition& comp = hostOf(ref).composition();
    for (size_t i = 0; i < comp.layers.size(); ++i) {
        if (comp.layers[i].kind == "camera" && comp.layers[i].videoOn) {
            *index = static_cast<int32_t>(i);
            break;
        }
    }
    return 0;
}

int cameraImagePlane(void* ref, double* distance, double* width, double* height) {
    if (distance == nullptr || width == nullptr || height == nullptr) return kErrBadCallbackParam;
    const Composition& comp = hostOf(ref).composition();
    *width = comp.width;
    *height = comp.height;
    *distance = comp.width;
    return 0;
}

int layerCount(void* ref, int32_t* count) {
    if (count == nullptr) return kErrBadCallbackParam;
    *count = static_cast<int32_t>(hostOf(ref).composition().layers.size());
    return 0;
}

int layerKind(void* ref, int32_t index, HostLayerKind* kind) {
    const CompositionLayer* layer = layerAt(ref, index);
    if (layer == nullptr || kind == nullptr) return kErrBadCallbackParam;
    *kind = HostLayerKind();
    kind->videoOn = layer->videoOn ? 1 : 0;
    if (layer->kind == "camera") kind->objectType = LayerObjectType::Camera;
    if (layer->kind != "light") return 0;
    kind->objectType = LayerObjectType::Light;
    kind->lightType = layer->lightType == "parallel"  ? HostLightType::Parallel
                      : layer->lightType == "spot"    ? HostLightType::Spot
                      : layer->lightType == "ambient" ? HostLightType::Ambient
                                                      : HostLightType::Point;
    return 0;
}

int layerToWorld(void* ref, int32_t index, int64_t compTime, double matrix[16]) {
    const CompositionLayer* layer = layerAt(ref, index);
    if (layer == nullptr || matrix == nullptr) return kErrBadCallbackParam;
    compositionLayerMatrix(*layer, frameOf(ref, compTime), matrix);
    return 0;
}

// A keyed stream's value at the frame: linear between its keys, held before the first and after the last.
void keyedValue(const std::vector<CompositionLayer::Keyframe>& keys, double frame, double value[4]) {
    const CompositionLayer::Keyframe* before = &keys.front();
    const CompositionLayer::Keyframe* after = nullptr;
    for (const auto& key : keys) {
        if (key.frame <= frame && key.frame >= before->frame) before = &key;
        if (key.frame > frame && (after == nullptr || key.frame < after->frame)) after = &key;
    }
    if (before->frame > frame) after = nullptr;
    const double t = after != nullptr ? (frame - before->frame) / (after->frame - before->frame) : 0.0;
    for (size_t i = 0; i < 4; ++i) {
        const double a = i < before->value.size() ? before->value[i] : 0.0;
        const double b = after != nullptr && i < after->value.size() ? after->value[i] : a;
        value[i] = a + (b - a) * t;
    }
}

int streamValue(void* ref, int32_t index, int32_t stream, int64_t compTime, int32_t, double value[4]) {
    const CompositionLayer* layer = layerAt(ref, index);
    if (layer == nullptr || value == nullptr) return kErrBadCallbackParam;
    hostOf(ref).note("stream " + std::to_string(index) + " " + std::to_string(stream));
    const auto keyed = layer->keys.find(stream);
    if (keyed != layer->keys.end() && !keyed->second.empty()) {
        keyedValue(keyed->second, frameOf(ref, compTime), value);
        return 0;
    }
    const auto found = layer->streams.find(stream);
    if (found == layer->streams.end()) return kErrBadCallbackParam;
    for (size_t i = 0; i < 4; ++i) value[i] = i < found->second.size() ? found->second[i] : 0.0;
    return 0;
}

int effectLayerTiming(void* ref, int64_t* inPoint, int64_t* duration, uint32_t* scale) {
    const CompositionLayer* layer = hostOf(ref).composition().effectLayer();
    if (layer == nullptr || inPoint == nullptr || duration == nullptr || scale == nullptr) return kErrBadCallbackParam;
    const HostCallData& data = hostOf(ref).callData();
    // Without a length of its own the layer lasts to the composition's end.
    const int64_t frames = layer->length > 0 ? layer->length : hostOf(ref).composition().duration - layer->inPoint;
    *inPoint = static_cast<int64_t>(layer->inPoint) * data.timeStep;
    *duration = frames * data.timeStep;
    *scale = data.timeScale;
    return 0;
}

const CompositionSuiteV1 kComposition{effectToCompTime, activeCamera, cameraImagePlane, layerCount,
                                      layerKind,        layerToWorld, streamValue,      effectLayerTiming};

} // namespace

void compositionLayerMatrix(const CompositionLayer& layer, int frame, double matrix[16]) {
    std::memset(matrix, 0, 16 * sizeof(double));
    matrix[0] = matrix[5] = matrix[10] = matrix[15] = 1.0;
    const CompositionLayer::MatrixKey* keyed = nullptr;
    for (const auto& key : layer.matrices)
        if (key.frame <= frame && (keyed == nullptr || key.frame >= keyed->frame)) keyed = &key;
    if (keyed != nullptr) {
        std::memcpy(matrix, keyed->m, 16 * sizeof(double));
        return;
    }
    const CompositionLayer::Placement* placed = nullptr;
    for (const auto& p : layer.transforms)
        if (p.frame <= frame && (placed == nullptr || p.frame >= placed->frame)) placed = &p;
    if (placed != nullptr) {
        matrix[12] = placed->x;
        matrix[13] = placed->y;
        matrix[14] = placed->z;
    }
}

const CompositionSuiteV1& testHostCompositionSuite() {
    return kComposition;
}
