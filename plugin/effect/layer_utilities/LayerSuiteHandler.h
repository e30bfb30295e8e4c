#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/hostsdk/LayerSuites.h"
#include "plugin/effect/HostSuiteAccess.h"

// The suites of one host-layer operation: each acquired by name and version on first use and all given back
// when the operation ends, also when it ends through a host error. A suite the host cannot supply throws
// HostSuiteUnavailable.
class LayerSuiteHandler {
public:
    explicit LayerSuiteHandler(const hostsdk::HostBasicSuite& basic) : basic_(basic) {}
    explicit LayerSuiteHandler(const hostsdk::HostCallData* inData);
    ~LayerSuiteHandler();
    LayerSuiteHandler(const LayerSuiteHandler&) = delete;
    LayerSuiteHandler& operator=(const LayerSuiteHandler&) = delete;

    void* ref() const { return basic_.ref; }
    const hostsdk::HostBasicSuite& basic() const { return basic_; }

    const hostsdk::LayerSuiteV11& layers() {
        return get<hostsdk::LayerSuiteV11>(hostsdk::kLayerSuite, hostsdk::kLayerSuiteVersion);
    }
    const hostsdk::StreamSuiteV7& streams() {
        return get<hostsdk::StreamSuiteV7>(hostsdk::kStreamSuite, hostsdk::kStreamSuiteVersion);
    }
    const hostsdk::KeyframeSuiteV3& keyframes() {
        return get<hostsdk::KeyframeSuiteV3>(hostsdk::kKeyframeSuite, hostsdk::kKeyframeSuiteVersion);
    }
    const hostsdk::MaskSuiteV5& masks() {
        return get<hostsdk::MaskSuiteV5>(hostsdk::kMaskSuite, hostsdk::kMaskSuiteVersion);
    }
    const hostsdk::InterfaceSuiteV1& effectInterface() {
        return get<hostsdk::InterfaceSuiteV1>(hostsdk::kInterfaceSuite, hostsdk::kInterfaceSuiteVersion);
    }
    const hostsdk::EffectSuiteV3& effects() {
        return get<hostsdk::EffectSuiteV3>(hostsdk::kEffectSuite, hostsdk::kEffectSuiteVersion);
    }
    const hostsdk::ItemSuiteV10& items() {
        return get<hostsdk::ItemSuiteV10>(hostsdk::kItemSuite, hostsdk::kItemSuiteVersion);
    }
    const hostsdk::CompSuiteV9& comps() {
        return get<hostsdk::CompSuiteV9>(hostsdk::kCompSuite, hostsdk::kCompSuiteVersion);
    }
    const hostsdk::CollectionSuiteV2& collections() {
        return get<hostsdk::CollectionSuiteV2>(hostsdk::kCollectionSuite, hostsdk::kCollectionSuiteVersion);
    }
    const hostsdk::FootageSuiteV7& footage() {
        return get<hostsdk::FootageSuiteV7>(hostsdk::kFootageSuite, hostsdk::kFootageSuiteVersion);
    }

    const hostsdk::MaskOutlineSuiteV3& maskOutlines() {
        return get<hostsdk::MaskOutlineSuiteV3>(hostsdk::kMaskOutlineSuite, hostsdk::kMaskOutlineSuiteVersion);
    }
    const hostsdk::PathDataSuiteV1& pathData() {
        return get<hostsdk::PathDataSuiteV1>(hostsdk::kPathDataSuite, hostsdk::kPathDataSuiteVersion);
    }
    const hostsdk::TextLayerSuiteV1& textLayers() {
        return get<hostsdk::TextLayerSuiteV1>(hostsdk::kTextLayerSuite, hostsdk::kTextLayerSuiteVersion);
    }
    const hostsdk::LayerUtilitySuiteV10& utility() {
        return get<hostsdk::LayerUtilitySuiteV10>(hostsdk::kLayerUtilitySuite, hostsdk::kLayerUtilitySuiteVersion);
    }

private:
    const void* acquire(const char* name, int version);
    template <typename Suite>
    const Suite& get(const char* name, int version) {
        return *static_cast<const Suite*>(acquire(name, version));
    }

    struct Held {
        // The suite's name constant: tools ask by the same constants, so a lookup is a pointer comparison.
        const char* name = nullptr;
        int version = 0;
        const void* suite = nullptr;
    };
    hostsdk::HostBasicSuite basic_;
    std::vector<Held> held_;
};

// Throws the host's error code as an integer when a host call fails, ending the operation.
inline void requireHost(int result) {
    if (result != 0) throw result;
}

// An undo group open for the lifetime of this object: it is closed on every path out of a tool, a thrown host
// error or a missing suite included. A host without the utility suite throws before any group opens.
class UndoGroup {
public:
    UndoGroup(LayerSuiteHandler& suites, const char* name) : suites_(suites) {
        suites_.utility().startUndoGroup(suites_.ref(), name);
    }
    ~UndoGroup() { suites_.utility().endUndoGroup(suites_.ref()); }
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    LayerSuiteHandler& suites_;
};
