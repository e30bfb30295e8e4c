// LayerOutlines: host mask and text outlines turned into the program's curve shapes and profiles.
#include "plugin/effect/layer_utilities/LayerOutlines.h"

#include "extrude/ProfileI.h"
#include "plugin/effect/layer_utilities/LayerReaders.h"

using namespace hostsdk;

namespace {

// One converted vertex: its anchor and its two handles, in centred, y-up pixels.
struct ShapeVertex {
    Point2D anchor, in, out;
};

ShapeVertex convertVertex(const HostPathVertex& v, double w, double h, PathSource source) {
    const double ox = source == PathSource::Mask ? v.x : 0.0;
    const double oy = source == PathSource::Mask ? v.y : 0.0;
    ShapeVertex out;
    out.anchor = Point2D(v.x - w / 2.0, h / 2.0 - v.y);
    out.in = Point2D(v.inX + ox - w / 2.0, h - (v.inY + oy) - h / 2.0);
    out.out = Point2D(v.outX + ox - w / 2.0, h - (v.outY + oy) - h / 2.0);
    return out;
}

// A point of a fresh segment (default values but its place and its role).
void placePoint(CurvePoint& point, const Point2D& at, CurvePoint::PointType role) {
    point.x = at.x;
    point.y = at.y;
    point.pType = role;
}

// Gives a mask, its stream and the stream's value back on every path out.
struct MaskHold {
    explicit MaskHold(LayerSuiteHandler& s) : suites(s) {}
    MaskHold(const MaskHold&) = delete;
    MaskHold& operator=(const MaskHold&) = delete;
    LayerSuiteHandler& suites;
    HostMaskH mask = nullptr;
    HostStreamH stream = nullptr;
    HostStreamValue value;
    bool hasValue = false;
    ~MaskHold() {
        if (hasValue) suites.streams().disposeStreamValue(suites.ref(), &value);
        if (stream != nullptr) suites.streams().disposeStream(suites.ref(), stream);
        if (mask != nullptr) suites.masks().disposeMask(suites.ref(), mask);
    }
};

struct TextOutlinesHold {
    LayerSuiteHandler& suites;
    HostTextOutlinesH outlines = nullptr;
    int dispose() {
        const int result = suites.textLayers().disposeTextOutlines(suites.ref(), outlines);
        outlines = nullptr;
        return result;
    }
    ~TextOutlinesHold() {
        if (outlines != nullptr) suites.textLayers().disposeTextOutlines(suites.ref(), outlines);
    }
};

bool isTextLayer(LayerSuiteHandler& suites, HostLayerH layer) {
    int32_t type = 0;
    requireHost(suites.layers().objectType(suites.ref(), layer, &type));
    return type == kLayerObjectText;
}

} // namespace

namespace {

// Whether the new shape's closed curves are found here, or left to a caller that finds every shape's at once.
enum class ClosedCurves { Find, LeftToCaller };

int appendShapeOfPath(const HostCallData* inData, PathList2& shapes, int vertexCount, double width, double height,
                      const void* path, PathSource source, ClosedCurves closed) {
    if (vertexCount <= 0) return 0;
    LayerSuiteHandler suites(inData);
    // The suite is asked for once, not once a vertex.
    const PathDataSuiteV1* textPaths = source == PathSource::Text ? &suites.pathData() : nullptr;
    const MaskOutlineSuiteV3* maskPaths = source == PathSource::Mask ? &suites.maskOutlines() : nullptr;
    int result = 0;
    // The shape and its segments are built in their slots: copying a shape of thousands of curves into the list,
    // or each segment into the shape, would allocate everything twice.
    const int slot = shapes.count();
    shapes.setCount(slot + 1);
    CompositeCurve2& shape = shapes[slot];
    shape = CompositeCurve2();
    // Every slot the reserve makes is a fresh segment, so the segments need no clearing.
    shape.curves.reserve(vertexCount - 1);
    bool havePrevious = false;
    ShapeVertex previous;
    for (int i = 0; i < vertexCount; ++i) {
        HostPathVertex v;
        result = textPaths != nullptr
                     ? textPaths->vertex(suites.ref(), inData->effectRef,
                                         static_cast<HostPathH>(const_cast<void*>(path)), i, &v)
                     : maskPaths->vertex(suites.ref(), static_cast<HostMaskOutlineH>(const_cast<void*>(path)), i, &v);
        if (result != 0) continue;
        const ShapeVertex current = convertVertex(v, width, height, source);
        if (havePrevious) {
            const int at = shape.curves.count();
            shape.curves.setCount(at + 1);
            Curve2& segment = shape.curves[at];
            segment.type = Curve2::Bezier;
            // The segment's four points written in their fresh slots: the anchor, its handle out, the next
            // vertex's handle in (both handles broken), the next anchor.
            segment.points.construct(4, segment.points.growStep());
            segment.points.setCount(4);
            placePoint(segment.points[0], previous.anchor, CurvePoint::ANCHOR);
            placePoint(segment.points[1], previous.out, CurvePoint::HANDLE_BROKEN);
            placePoint(segment.points[2], current.in, CurvePoint::HANDLE_BROKEN);
            placePoint(segment.points[3], current.anchor, CurvePoint::ANCHOR);
        }
        previous = current;
        havePrevious = true;
    }
    if (closed == ClosedCurves::Find) shape.detectClosedCurves();
    return result;
}

} // namespace

int appendPathShape(const HostCallData* inData, PathList2& shapes, int vertexCount, double width, double height,
                    const void* path, PathSource source) {
    return appendShapeOfPath(inData, shapes, vertexCount, width, height, path, source, ClosedCurves::Find);
}

int appendTextOutlines(const HostCallData* inData, HostLayerH layer, const HostTime& time, PathList2& shapes,
                       double width, double height) {
    if (width == 0.0 && height == 0.0) {
        int w = 0, h = 0;
        if (layerSourceSize(inData, layer, w, h) == 0) {
            width = w;
            height = h;
        }
    }
    LayerSuiteHandler suites(inData);
    const TextLayerSuiteV1& text = suites.textLayers();
    TextOutlinesHold hold{suites};
    if (text.newTextOutlines(suites.ref(), layer, &time, &hold.outlines) != 0 || hold.outlines == nullptr) return -1;
    int32_t count = 0;
    requireHost(text.outlineCount(suites.ref(), hold.outlines, &count));
    for (int32_t i = 0; i < count; ++i) {
        HostPathH path = nullptr;
        int32_t segments = 0;
        if (text.outlineAt(suites.ref(), hold.outlines, i, &path) != 0) continue;
        if (suites.pathData().segmentCount(suites.ref(), inData->effectRef, path, &segments) != 0) continue;
        appendPathShape(inData, shapes, segments + 1, width, height, path, PathSource::Text);
    }
    return hold.dispose();
}

namespace {

// The layer's text outlines, or its masks (its rectangle without any), appended to the list; the last host result.
int appendLayerShapes(const HostCallData* inData, LayerSuiteHandler& suites, int32_t pluginId, HostLayerH layer,
                      const HostTime& time, PathList2& local, int32_t masks, int result, double width, double height);

} // namespace

int readLayerOutlinesIntoProfile(const HostCallData* inData, int32_t pluginId, HostLayerH layer, const HostTime& time,
                                 ProfileI& profile, double width, double height) {
    LayerSuiteHandler suites(inData);
    int32_t masks = 0;
    int result = suites.masks().maskCount(suites.ref(), layer, &masks);
    // The shapes go straight into the profile's outline, after the ones it has; a host error thrown part way
    // takes the new ones out again, so the profile changes only when the read completes.
    PathList2& local = profile.outline().shapes;
    const int kept = local.count();
    try {
        result = appendLayerShapes(inData, suites, pluginId, layer, time, local, masks, result, width, height);
    } catch (...) {
        local.setCount(kept);
        throw;
    }
    // The snap finds every shape's closed curves first, the new ones' included.
    profile.snapEnds();
    profile.setShapeSource(ProfileI::kShapeSourceOther);
    return result;
}

namespace {

int appendLayerShapes(const HostCallData* inData, LayerSuiteHandler& suites, int32_t pluginId, HostLayerH layer,
                      const HostTime& time, PathList2& local, int32_t masks, int result, double width, double height) {
    if (isTextLayer(suites, layer)) {
        result = appendTextOutlines(inData, layer, time, local, width, height);
    } else {
        if (width == 0.0 && height == 0.0) {
            int w = 0, h = 0;
            if (layerSourceSize(inData, layer, w, h) == 0) {
                width = w;
                height = h;
            }
        }
        if (masks <= 0) {
            CompositeCurve2 rectangle;
            Curve2 edge;
            const double x = width / 2.0, y = height / 2.0;
            for (const auto& [px, py] : {std::pair{-x, -y}, {-x, y}, {x, y}, {x, -y}, {-x, -y}})
                edge.appendPoint(px, py);
            rectangle.curves.append(edge);
            local.append(rectangle);
        }
        for (int32_t i = 0; i < masks; ++i) {
            MaskHold hold(suites);
            if ((result = suites.masks().maskByIndex(suites.ref(), layer, i, &hold.mask)) != 0) continue;
            if ((result = suites.streams().newMaskStream(suites.ref(), pluginId, hold.mask, kMaskStreamOutline,
                                                         &hold.stream)) != 0)
                continue;
            if ((result = suites.streams().newStreamValue(suites.ref(), pluginId, hold.stream, kTimeModeComp, &time, 0,
                                                          &hold.value)) != 0)
                continue;
            hold.hasValue = true;
            int32_t segments = 0;
            if ((result = suites.maskOutlines().segmentCount(suites.ref(), hold.value.outline, &segments)) != 0)
                continue;
            // The profile's snap finds the closed curves of every shape afterwards.
            result = appendShapeOfPath(inData, local, segments + 1, width, height, hold.value.outline, PathSource::Mask,
                                       ClosedCurves::LeftToCaller);
        }
    }
    return result;
}

} // namespace

bool layerHasAnimatedMask(const HostCallData* inData, int32_t pluginId, HostLayerH layer) {
    LayerSuiteHandler suites(inData);
    if (isTextLayer(suites, layer)) return false;
    int32_t masks = 0;
    requireHost(suites.masks().maskCount(suites.ref(), layer, &masks));
    for (int32_t i = 0; i < masks; ++i) {
        MaskHold hold(suites);
        if (suites.masks().maskByIndex(suites.ref(), layer, i, &hold.mask) != 0) continue;
        if (suites.streams().newMaskStream(suites.ref(), pluginId, hold.mask, kMaskStreamOutline, &hold.stream) != 0)
            continue;
        int32_t keys = 0;
        if (suites.keyframes().keyframeCount(suites.ref(), hold.stream, &keys) == 0 && keys > 0) return true;
    }
    return false;
}
