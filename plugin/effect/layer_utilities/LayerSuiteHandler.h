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
        return get<hostsdk::LayerSuiteV11>(Slot::Layer, hostsdk::kLayerSuite, hostsdk::kLayerSuiteVersion);
    }
    const hostsdk::StreamSuiteV7& streams() {
        return get<hostsdk::StreamSuiteV7>(Slot::Stream, hostsdk::kStreamSuite, hostsdk::kStreamSuiteVersion);
    }
    const hostsdk::KeyframeSuiteV3& keyframes() {
        return get<hostsdk::KeyframeSuiteV3>(Slot::Keyframe, hostsdk::kKeyframeSuite, hostsdk::kKeyframeSuiteVersion);
    }
    const hostsdk::MaskSuiteV5& masks() {
        return get<hostsdk::MaskSuiteV5>(Slot::Mask, hostsdk::kMaskSuite, hostsdk::kMaskSuiteVersion);
    }
    const hostsdk::InterfaceSuiteV1& effectInterface() {
        return get<hostsdk::InterfaceSuiteV1>(Slot::Interface, hostsdk::kInterfaceSuite,
                                              hostsdk::kInterfaceSuiteVersion);
    }
    const hostsdk::EffectSuiteV3& effects() {
        return get<hostsdk::EffectSuiteV3>(Slot::Effect, hostsdk::kEffectSuite, hostsdk::kEffectSuiteVersion);
    }
    const hostsdk::ItemSuiteV10& items() {
        return get<hostsdk::ItemSuiteV10>(Slot::Item, hostsdk::kItemSuite, hostsdk::kItemSuiteVersion);
    }
    const hostsdk::CompSuiteV9& comps() {
        return get<hostsdk::CompSuiteV9>(Slot::Comp, hostsdk::kCompSuite, hostsdk::kCompSuiteVersion);
    }
    const hostsdk::CollectionSuiteV2& collections() {
        return get<hostsdk::CollectionSuiteV2>(Slot::Collection, hostsdk::kCollectionSuite,
                                               hostsdk::kCollectionSuiteVersion);
    }
    const hostsdk::FootageSuiteV7& footage() {
        return get<hostsdk::FootageSuiteV7>(Slot::Footage, hostsdk::kFootageSuite, hostsdk::kFootageSuiteVersion);
    }

    const hostsdk::MaskOutlineSuiteV3& maskOutlines() {
        return get<hostsdk::MaskOutlineSuiteV3>(Slot::MaskOutline, hostsdk::kMaskOutlineSuite,
                                                hostsdk::kMaskOutlineSuiteVersion);
    }
    const hostsdk::PathDataSuiteV1& pathData() {
        return get<hostsdk::PathDataSuiteV1>(Slot::PathData, hostsdk::kPathDataSuite, hostsdk::kPathDataSuiteVersion);
    }
    const hostsdk::TextLayerSuiteV1& textLayers() {
        return get<hostsdk::TextLayerSuiteV1>(Slot::TextLayer, hostsdk::kTextLayerSuite,
                                              hostsdk::kTextLayerSuiteVersion);
    }
    const hostsdk::LayerUtilitySuiteV10& utility() {
        return get<hostsdk::LayerUtilitySuiteV10>(Slot::LayerUtility, hostsdk::kLayerUtilitySuite,
                                                  hostsdk::kLayerUtilitySuiteVersion);
    }

private:
    const void* acquire(const char* name, int version);
    // Each accessor keeps its suite in a slot of its own once acquired: tools ask for a suite at every host
    // call, and a slot read is all that costs after the first.
    enum class Slot {
        Layer,
        Stream,
        Keyframe,
        Mask,
        Interface,
        Effect,
        Item,
        Comp,
        Collection,
        Footage,
        MaskOutline,
        PathData,
        TextLayer,
        LayerUtility,
        Count
    };
    template <typename Suite>
    const Suite& get(Slot slot, const char* name, int version) {
        const void*& held = slots_[static_cast<int>(slot)];
        if (held == nullptr) held = acquire(name, version);
        return *static_cast<const Suite*>(held);
    }

    struct Held {
        // The suite's name constant: tools ask by the same constants, so a lookup is a pointer comparison.
        const char* name = nullptr;
        int version = 0;
        const void* suite = nullptr;
    };
    hostsdk::HostBasicSuite basic_;
    std::vector<Held> held_;
    const void* slots_[static_cast<int>(Slot::Count)] = {};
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
