// Tests of Object::givenTimeChangesNothing: a change of the scene's time passes an object by exactly when giving
// it the time would leave its ports as they are.
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/ObjectPSettings.h"
#include "scene/ObjectSettings.h"
#include "scene/OutputPort.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// What a push can change that anything reads: the fields of the held settings and the dirty marks. (A forced
// rebuild replaces held settings by an equal copy and moves the graph epoch, which only makes freshness be asked
// again.)
struct PortsState {
    std::vector<ObjectP::PrimitiveSettings> primitive;
    std::vector<int> warpCounts;
    std::vector<bool> dirty;

    bool operator==(const PortsState& other) const {
        for (size_t i = 0; i < primitive.size(); ++i)
            if (!primitive[i].sameFieldsAs(other.primitive[i])) return false;
        return warpCounts == other.warpCounts && dirty == other.dirty;
    }
};

PortsState portsOf(ObjectP& object) {
    PortsState state;
    for (const char* name : {"PreviewPrimitiveDyn", "RenderPrimitiveDyn", "CustomGeometryDyn"}) {
        OutputPort* port = object.findPort(name);
        const auto* held = static_cast<const Object::ObjectDynSettings*>(port->settings());
        state.warpCounts.push_back(held != nullptr ? held->warps.count() : -1);
        state.dirty.push_back(port->isDirty());
    }
    for (const char* name : {"PreviewPrimitive", "RenderPrimitive"}) {
        OutputPort* port = object.findPort(name);
        const auto* held = static_cast<const ObjectP::PrimitiveSettings*>(port->settings());
        state.primitive.push_back(held != nullptr ? *held : ObjectP::PrimitiveSettings());
        state.dirty.push_back(port->isDirty());
    }
    return state;
}

// A sphere whose ports hold its settings and were evaluated since, no change bit set.
ObjectP* settledSphere(SceneX& scene) {
    ObjectP* sphere = ObjectP::createSphereObject(&scene, "Sphere", 10);
    sphere->clearChangeBits(~0u);
    sphere->pushSettings();
    sphere->evaluateGeometry(0, nullptr);
    sphere->evaluateGeometry(1, nullptr);
    return sphere;
}

struct Case {
    const char* what;
    std::function<void(ObjectP&)> edit;
    bool quiet;
    // Whether the push the time brings changes what the ports hold.
    bool pushChanges;
};

// Passed by only when nothing would change; a warped object is always given the time.
TEST(GivenTime, AnObjectIsPassedByOnlyWhenTheTimeWouldLeaveItsPortsAsTheyAre) {
    const Case cases[] = {
        {"nothing since the last push", [](ObjectP&) {}, true, false},
        {"the warp space moved on an object without warps",
         [](ObjectP& o) {
             Matrix4 moved;
             moved.m[3][0] = 5.0;
             o.setWarpSpace(moved);
         },
         true, false},
        {"a forced rebuild pushed and not evaluated since",
         [](ObjectP& o) {
             o.markChanged(kObjectChangedMaterials);
             o.pushSettings();
         },
         true, false},
        {"a forced rebuild evaluated since",
         [](ObjectP& o) {
             o.markChanged(kObjectChangedMaterials);
             o.pushSettings();
             o.evaluateGeometry(0, nullptr);
         },
         false, true},
        {"the materials bit set without a push", [](ObjectP& o) { o.markChanged(kObjectChangedMaterials); }, false,
         true},
        {"the materials bit cleared after a push that carried it",
         [](ObjectP& o) {
             o.markChanged(kObjectChangedMaterials);
             o.pushSettings();
             o.clearChangeBits(kObjectChangedMaterials);
         },
         false, true},
        {"other settings handed to a port by another caller",
         [](ObjectP& o) {
             ObjectP::PrimitiveSettings other;
             other.primVal1 = 3.0;
             o.findPort("RenderPrimitive")->setSettings(&other);
         },
         false, true},
        {"a field set without a push", [](ObjectP& o) { o.setPrimitiveMirror(true); }, false, true},
        {"a warp added without its push", [](ObjectP& o) { o.addWarp(WarpInstance()); }, false, true},
        {"a warp pushed and left on",
         [](ObjectP& o) {
             o.addWarp(WarpInstance());
             o.applyWarpChange();
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneX scene;
        ObjectP* sphere = settledSphere(scene);
        // Asked once before the edit too: an answer kept from then must not outlive it.
        EXPECT_TRUE(sphere->givenTimeChangesNothing());
        c.edit(*sphere);
        const bool quiet = sphere->givenTimeChangesNothing();
        const PortsState before = portsOf(*sphere);
        sphere->setAnimationTime(12.0, false);
        EXPECT_EQ(quiet, c.quiet);
        EXPECT_EQ(portsOf(*sphere) == before, !c.pushChanges);
    }
}

TEST(GivenTime, AnImportedMeshIsNeverPassedBy) {
    SceneX scene;
    PackedObjDB mesh;
    mesh.appendVertex(0, 0, 0, 0.5f, 0.5f, 0, 0, 1);
    auto* imported = new ObjectP(&scene, "Imported", mesh);
    imported->pushSettings();
    EXPECT_FALSE(imported->givenTimeChangesNothing());
}

} // namespace
