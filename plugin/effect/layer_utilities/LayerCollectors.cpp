// LayerCollectors: the active composition's selected, or all, layers read into records.
#include "plugin/effect/layer_utilities/LayerCollectors.h"

#include "plugin/effect/HostMatrix.h"
#include "plugin/effect/layer_utilities/LayerStreams.h"

#include <cstdio>
#include <cstring>

using namespace hostsdk;

namespace {

constexpr double kDefaultCameraDistance = 900.0;

struct ActiveComp {
    HostItemH item = nullptr;
    HostCompH comp = nullptr;
    CompositionFrame frame;
};

// False when no composition is active.
bool findActiveComp(LayerSuiteHandler& suites, ActiveComp& out) {
    const ItemSuiteV10& items = suites.items();
    int32_t type = 0;
    if (items.activeItem(suites.ref(), &out.item) != 0 || out.item == nullptr) return false;
    if (items.itemType(suites.ref(), out.item, &type) != 0 || type != kItemTypeComp) return false;
    requireHost(suites.comps().compFromItem(suites.ref(), out.item, &out.comp));
    HostRatio aspect;
    requireHost(items.itemPixelAspect(suites.ref(), out.item, &aspect));
    out.frame.pixelAspect = aspect.den != 0 ? static_cast<double>(aspect.num) / aspect.den : 1.0;
    int32_t width = 0, height = 0;
    requireHost(items.itemDimensions(suites.ref(), out.item, &width, &height));
    out.frame.width = width;
    out.frame.height = height;
    return true;
}

enum class Walk { Selection, Composition };

// Fills what every collection reads of a layer; false when the options skip it.
bool readLayerBasics(LayerSuiteHandler& suites, int32_t pluginId, const ActiveComp& active, HostLayerH layer,
                     const LayerCollectOptions& options, Walk walk, int layerNumber, LayerRecord& record, HostTime& now,
                     Matrix4& hostWorld) {
    const LayerSuiteV11& layers = suites.layers();
    const ItemSuiteV10& items = suites.items();
    HostItemH source = nullptr;
    if (layers.sourceItem(suites.ref(), layer, &source) != 0 || source == nullptr) source = active.item;
    record.layer = layer;
    requireHost(layers.layerId(suites.ref(), layer, &record.layerId));
    int32_t threeD = 0;
    requireHost(layers.is3D(suites.ref(), layer, &threeD));
    record.is3D = threeD != 0 ? 1 : 0;
    if (options.only3D && threeD == 0) return false;
    int32_t type = 0;
    requireHost(layers.objectType(suites.ref(), layer, &type));
    if (type == kLayerObjectLight) {
        record.kind = LayerRecord::kLight;
        if (!options.includeLights) return false;
    } else if (type == kLayerObjectCamera) {
        record.kind = LayerRecord::kCamera;
        if (!options.includeCameras) return false;
    } else if (walk == Walk::Selection || type == kLayerObjectOrdinary || type == kLayerObjectText) {
        record.kind = LayerRecord::kOrdinary;
        if (walk == Walk::Composition && !options.includeOrdinary) return false;
    }
    char name[kLayerNameBytes] = {};
    char sourceName[kLayerNameBytes] = {};
    requireHost(layers.layerName(suites.ref(), pluginId, layer, name, sourceName));
    const char* shown = name[0] != '\0' ? name : sourceName;
    if (walk == Walk::Composition) {
        char bounded[kLayerNameBytes];
        copyLayerName(bounded, shown);
        char numbered[kLayerNameBytes + 16];
        std::snprintf(numbered, sizeof numbered, "%d. %s", layerNumber, bounded);
        copyLayerName(record.name, numbered);
    } else {
        // A name cut once to the record's bytes is cut again to the same bytes.
        copyLayerName(record.name, shown);
    }
    now = layerCurrentTime(suites, layer);
    HostRatio aspect;
    if (items.itemPixelAspect(suites.ref(), source, &aspect) == 0 && aspect.den != 0)
        record.pixelAspect = static_cast<double>(aspect.num) / aspect.den;
    int32_t width = 0, height = 0;
    if (items.itemDimensions(suites.ref(), source, &width, &height) == 0) {
        record.width = width;
        record.height = height;
    }
    readHostLayerMatrix(suites, layer, now, hostWorld);
    return true;
}

// The host's layer-to-world matrix in scene space (K).
Matrix4 sceneWorld(const Matrix4& hostWorld, const ActiveComp& active) {
    return convertHostMatrix(hostWorld, active.frame.width, active.frame.height, active.frame.pixelAspect);
}

// The anchor correction and the rotation the host's streams give the placement.
void placeFromStreams(const Vector3& anchor, const Vector3& orientation, const Vector3& rotation, const Matrix4& world,
                      LayerRecord& record) {
    const Matrix4 placed = anchoredMatrix(anchor, world);
    record.centreOffset = Vector3{record.width / 2.0 - anchor.x, record.height / 2.0 - anchor.y, anchor.z};
    placeWithRotation(record.transform, placed, orientation + rotation);
}

struct TransformStreams {
    Vector3 anchor, position, rotation, orientation, scale;
};

TransformStreams readTransformStreams(LayerSuiteHandler& suites, int32_t pluginId, HostLayerH layer,
                                      const HostTime& now) {
    TransformStreams s;
    s.anchor = readLayerStream(suites, pluginId, layer, kLayerStreamAnchor, now);
    s.position = readLayerStream(suites, pluginId, layer, kLayerStreamPosition, now);
    s.rotation.x = readLayerStream(suites, pluginId, layer, kLayerStreamRotationX, now).x;
    s.rotation.y = readLayerStream(suites, pluginId, layer, kLayerStreamRotationY, now).x;
    s.rotation.z = readLayerStream(suites, pluginId, layer, kLayerStreamRotationZ, now).x;
    s.orientation = readLayerStream(suites, pluginId, layer, kLayerStreamOrientation, now);
    s.scale = readLayerStream(suites, pluginId, layer, kLayerStreamScale, now);
    return s;
}

void fillSnapshot(LayerSnapshot& snap, const LayerRecord& record, const TransformStreams& s) {
    snap.layer = record.layer;
    snap.layerId = record.layerId;
    const Vector3* triples[] = {&s.anchor, &s.position, &s.orientation, &s.scale};
    double* targets[] = {snap.anchor, snap.position, snap.orientation, snap.scale};
    for (int i = 0; i < 4; ++i) {
        targets[i][0] = triples[i]->x;
        targets[i][1] = triples[i]->y;
        targets[i][2] = triples[i]->z;
    }
    snap.rotationX = s.rotation.x;
    snap.rotationY = s.rotation.y;
    snap.rotationZ = s.rotation.z;
}

// Gives the selection back on every path out of the walk.
class CollectionHold {
public:
    CollectionHold(LayerSuiteHandler& suites, HostCollectionH collection) : suites_(suites), collection_(collection) {}
    ~CollectionHold() {
        if (collection_ != nullptr) suites_.collections().disposeCollection(suites_.ref(), collection_);
    }
    CollectionHold(const CollectionHold&) = delete;
    CollectionHold& operator=(const CollectionHold&) = delete;

private:
    LayerSuiteHandler& suites_;
    HostCollectionH collection_;
};

} // namespace

int collectSelectedLayers(const HostBasicSuite& basic, int32_t pluginId, LayerRecords& records,
                          const LayerCollectOptions& options, CompositionFrame* frame, LayerSnapshots* snapshots) {
    LayerSuiteHandler suites(basic);
    records.setCount(0);
    if (snapshots != nullptr) snapshots->setCount(0);
    ActiveComp active;
    if (!findActiveComp(suites, active)) return -1;
    if (frame != nullptr) *frame = active.frame;
    HostCollectionH collection = nullptr;
    requireHost(suites.comps().newCollectionFromSelection(suites.ref(), pluginId, active.comp, &collection));
    CollectionHold hold(suites, collection);
    int32_t count = 0;
    requireHost(suites.collections().itemCount(suites.ref(), collection, &count));
    // Room for every item at once: growing by the array's step would copy the records over and over. Each record
    // is then filled in its own slot, since building one aside and copying it in costs as much again. An array
    // short of room takes slots that are built only as they are filled, so that each record is written once and
    // while it is at hand; a slot of an array that had room is reset first. Snapshots have every field written.
    const bool unbuilt = records.capacity() < count;
    if (unbuilt) records.reserveUnbuilt(count);
    if (snapshots != nullptr && snapshots->capacity() < count) snapshots->reserveUnbuilt(count);
    // Every layer's host matrix is read into this one, and its conversion goes straight to the placement: a
    // matrix kept and copied over per layer costs more than the placement's own sums.
    Matrix4 hostWorld;
    for (int32_t i = 0; i < count; ++i) {
        HostCollectionItem item;
        // An item the host cannot give is not a selected layer.
        if (suites.collections().itemByIndex(suites.ref(), collection, i, &item) != 0) continue;
        if (item.type != kCollectionItemLayer || item.layer == nullptr) continue;
        LayerRecord& record = unbuilt ? records.buildAt(records.count()) : records[records.count()];
        if (!unbuilt) record = LayerRecord();
        HostTime now;
        if (!readLayerBasics(suites, pluginId, active, item.layer, options, Walk::Selection, 0, record, now, hostWorld))
            continue;
        const TransformStreams s = readTransformStreams(suites, pluginId, item.layer, now);
        placeFromStreams(s.anchor, s.orientation, s.rotation, sceneWorld(hostWorld, active), record);
        if (snapshots != nullptr) {
            // Every field is written: the slot needs no reset.
            fillSnapshot((*snapshots)[snapshots->count()], record, s);
            snapshots->setCount(snapshots->count() + 1);
        }
        record.fromSelection = 1;
        records.setCount(records.count() + 1);
    }
    return 0;
}

int collectCompLayers(const HostBasicSuite& basic, int32_t pluginId, LayerRecords& records,
                      const LayerCollectOptions& options) {
    LayerSuiteHandler suites(basic);
    records.setCount(0);
    ActiveComp active;
    if (!findActiveComp(suites, active)) return -1;
    int32_t count = 0;
    requireHost(suites.layers().layerCount(suites.ref(), active.comp, &count));
    records.reserve(records.count() + count);
    for (int32_t i = 0; i < count; ++i) {
        HostLayerH layer = nullptr;
        requireHost(suites.layers().layerByIndex(suites.ref(), active.comp, i, &layer));
        LayerRecord record;
        HostTime now;
        Matrix4 hostWorld;
        if (!readLayerBasics(suites, pluginId, active, layer, options, Walk::Composition, i + 1, record, now,
                             hostWorld))
            continue;
        const Matrix4 world = sceneWorld(hostWorld, active);
        if (record.kind == LayerRecord::kCamera) {
            record.transform.setMatrix(world);
        } else {
            const TransformStreams s = readTransformStreams(suites, pluginId, layer, now);
            placeFromStreams(s.anchor, s.orientation, s.rotation, world, record);
        }
        records.append(record);
    }
    return 0;
}

int collectCompCameras(const HostBasicSuite& basic, int32_t pluginId, LayerRecords& records) {
    LayerCollectOptions options;
    options.only3D = true;
    options.includeOrdinary = false;
    options.includeCameras = true;
    const int result = collectCompLayers(basic, pluginId, records, options);
    if (result != 0 || records.count() > 0) return result;
    LayerRecord camera;
    camera.kind = LayerRecord::kCamera;
    copyLayerName(camera.name, "Default Camera");
    camera.transform.setTranslate(Vector3{0.0, 0.0, kDefaultCameraDistance});
    camera.is3D = 1;
    records.append(camera);
    return 0;
}
