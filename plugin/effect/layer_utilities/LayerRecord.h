#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"
#include "platform/hostsdk/LayerSuites.h"

// One host layer read into plain values: what it is, its name, where its centre lies from its anchor point, and
// its placement in scene space.
struct LayerRecord {
    enum Kind : int32_t { kOther = 0, kOrdinary = 1, kCamera = 2, kLight = 3 };

    LayerRecord();
    LayerRecord(const LayerRecord& other) : LayerRecord() { *this = other; }
    LayerRecord& operator=(const LayerRecord& other);

    // The small fields side by side and the name after them, so that no padding lies between: a tool walks
    // a thousand records twice, and each byte less keeps more of them at hand.
    int32_t kind = kOther;
    int32_t layerId = 0;
    hostsdk::HostLayerH layer = nullptr; // null for the default camera
    char name[hostsdk::kLayerNameBytes];
    uint8_t fromSelection = 0;
    uint8_t is3D = 0;
    // Half the source's width minus the anchor's x, half its height minus the anchor's y, the anchor's z.
    Vector3 centreOffset;
    Transform transform;
    double pixelAspect = 1.0;
    double width = 0.0;
    double height = 0.0;
};

// A layer's transform streams as the host holds them (pixels, degrees, percent), to be put back later.
struct LayerSnapshot {
    hostsdk::HostLayerH layer = nullptr;
    int32_t layerId = 0;
    double anchor[3] = {0.0, 0.0, 0.0};
    double position[3] = {0.0, 0.0, 0.0};
    double rotationX = 0.0;
    double rotationY = 0.0;
    double rotationZ = 0.0;
    double orientation[3] = {0.0, 0.0, 0.0};
    double scale[3] = {0.0, 0.0, 0.0};
};

using LayerRecords = DynArray<LayerRecord>;
using LayerSnapshots = DynArray<LayerSnapshot>;
inline constexpr int kLayerArrayGrowStep = 10;

// The record's transform set from a placement matrix whose rotation the given angles replace: what setting the
// matrix and then the rotation gives. With the pivot at the origin and the translation applied last ("trs"), the
// translation is the matrix's last row whatever the rotation, so only the scale (the rows' lengths) is taken from
// the matrix and the rotation the matrix holds is never worked out; other transforms take the general road.
void placeWithRotation(Transform& transform, const Matrix4& placed, const Vector3& rotation);

// n default records; throws std::bad_alloc when memory runs out.
LayerRecord* allocateLayerRecords(int n);

// Copies the host's copy of a name into the record's 64 bytes, cut at a character boundary.
void copyLayerName(char (&out)[hostsdk::kLayerNameBytes], const char* text);

// A zero-terminated 16-bit string of at most 1024 characters as UTF-8 into `out` of `outBytes` bytes (cut at a
// character boundary, always terminated); returns the bytes written.
int copyUtf16ToNarrow(const uint16_t* text, char* out, int outBytes);
