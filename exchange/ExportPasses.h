#pragma once
// The passes in which a model writer writes one object: an extruded object whose face outline is a profile
// sequence is written once per frame of its scene's sequence clock, every other object once. The clock is set
// to each frame as its pass begins and put back to its earlier frame when the passes end.

#include "foundation/DynArray.h"
#include "geometry/PackedObjDB.h"
#include "scene/Object.h"

class SceneX;

class ExportPasses {
public:
    explicit ExportPasses(Object* object);
    ~ExportPasses();
    ExportPasses(const ExportPasses&) = delete;
    ExportPasses& operator=(const ExportPasses&) = delete;

    bool isSequence() const { return sequence_; }
    int count() const { return count_; }
    // Sets the clock to the pass's frame (sequences only).
    void begin(int pass);

private:
    SceneX* scene_ = nullptr;
    bool sequence_ = false;
    int count_ = 1;
    int savedFrame_ = 0;
};

// Calls write(object, geometry, passes, pass) for every pass of every object of the list whose geometry for the
// variant has polygons, until write answers false; answers whether every call answered true.
template <typename Write>
bool forEachExportPass(DynArray<Object*>& objects, int variant, Write write) {
    for (Object* object : objects) {
        if (object == nullptr) continue;
        ExportPasses passes(object);
        for (int pass = 0; pass < passes.count(); ++pass) {
            passes.begin(pass);
            PackedObjDB* geometry = object->evaluateGeometry(variant, nullptr);
            if (geometry == nullptr || geometry->polygonCount() == 0) continue;
            if (!write(object, *geometry, passes, pass)) return false;
        }
    }
    return true;
}
