#pragma once

#include "scene/DisplayGeometry.h"
#include "scene/Object.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"
#include "scene/PortValue.h"

#include <cstddef>
#include <utility>
#include <vector>

// What the drawers draw: the final mesh itself, or a processed copy with outlines, silhouette, cartoon
// coordinates or depth order as the drawer's settings ask.
class Object::DisplayGeometryPort : public OutputPort {
public:
    DisplayGeometryPort(const char* name, SceneMember* owner)
        : OutputPort(name, owner), input_("GeometryInput", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &display_.get(); }
    void clearValue() override;
    PortInput& input() { return input_; }

private:
    void computeOutlines();
    // The edges of the named polygons [first, end) that no other of them shares in the opposite direction.
    static void collectOpenEdges(const PackedObjDB& mesh, const std::vector<std::pair<int, int>>& named, size_t first,
                                 size_t end, DynArray<OutlineEdge>& edges);

    PortInput input_;
    PortValue<DisplayGeometry> display_;
};
