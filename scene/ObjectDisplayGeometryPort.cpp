// ObjectDisplayGeometryPort: what the drawers draw: the final mesh itself, or a processed copy with outlines.
#include "scene/ObjectDisplayGeometryPort.h"

#include "scene/ObjectSettings.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

void Object::DisplayGeometryPort::clearValue() {
    DisplayGeometry* display = display_.ifMade();
    if (display == nullptr) return;
    display->outlineCount = 0;
    display->silhouette.clear();
    display->mesh.clear();
    display->drawMesh = nullptr;
    display->dropBatches();
}

bool Object::DisplayGeometryPort::compute(Settings* settings) {
    auto* source = static_cast<PackedObjDB*>(input_.evaluateUpstream());
    if (source == nullptr) return false;
    clearValue();
    uint32_t flags = 0;
    auto* request = static_cast<DisplayGeometrySettings*>(settings);
    if (request) {
        request->flags &= ~DisplayGeometrySettings::kForce;
        flags = request->flags;
    }
    if (flags == 0) {
        display_->drawMesh = source;
        return true;
    }

    PackedObjDB& own = display_->mesh;
    own.vertices = source->vertices;
    own.indices = source->indices;
    own.polygons = source->polygons;
    own.flags = source->flags;
    if (flags & DisplayGeometrySettings::kOutlines) computeOutlines();
    if (flags & DisplayGeometrySettings::kSilhouette) display_->silhouette.build(*source, request->screenPositions);
    if (flags & DisplayGeometrySettings::kCartoon) {
        const double direction[3] = {request->lightDirection.x, request->lightDirection.y, request->lightDirection.z};
        own.applyCartoonCoordinates(static_cast<Object*>(owner()), direction, request->viewMatrix);
    }
    if (flags & DisplayGeometrySettings::kDepthOrder)
        own.sortPolygonsBackToFront(request->eyePoint, request->viewMatrix);
    display_->drawMesh = &own;
    return true;
}

void Object::DisplayGeometryPort::computeOutlines() {
    PackedObjDB& mesh = display_->mesh;
    std::vector<std::pair<int, int>> named; // (name, polygon)
    for (int i = 0; i < mesh.polygons.count(); ++i) {
        int name = mesh.polygons[i].group;
        if (name != -1) named.emplace_back(name, i);
    }
    if (named.empty()) return;
    // Stable, so that the polygons of one name are walked in their order.
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t run = 0;
    while (run < named.size()) {
        int name = named[run].first;
        size_t end = run;
        while (end < named.size() && named[end].first == name) ++end;
        if (name < 0) { // names below -1 have no list to go into
            run = end;
            continue;
        }
        while (display_->outlines.count() <= name) display_->outlines.append(DynArray<OutlineEdge>());
        for (int i = display_->outlineCount; i < name; ++i) display_->outlines[i].setCount(0);
        display_->outlineCount = name + 1;
        collectOpenEdges(mesh, named, run, end, display_->outlines[name]);
        run = end;
    }
}

void Object::DisplayGeometryPort::collectOpenEdges(const PackedObjDB& mesh,
                                                   const std::vector<std::pair<int, int>>& named, size_t first,
                                                   size_t end, DynArray<OutlineEdge>& edges) {
    // Each edge of each polygon, in order, cancels the earliest edge still open that runs the other way, or
    // stays open itself. The open edges are found through a hash from the directed edge to its position; a
    // cancelled edge is only marked, and the open ones are gathered in their order at the end.
    auto key = [](int from, int to) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 32) | static_cast<uint32_t>(to);
    };
    std::vector<OutlineEdge> added;
    std::vector<int> nextSame; // the next added edge with the same direction and ends, or -1
    std::vector<char> open;
    std::unordered_map<uint64_t, std::pair<int, int>> openByEdge; // first and last open edge of that kind
    for (size_t k = first; k < end; ++k) {
        const PackedPolygon& record = mesh.polygons[named[k].second];
        const int* corners = mesh.indices.data() + record.firstIndex;
        const int n = record.vertexCount;
        for (int c = 0; c < n; ++c) {
            const int from = corners[(c + n - 1) % n], to = corners[c];
            auto opposite = openByEdge.find(key(to, from));
            if (opposite != openByEdge.end()) {
                const int cancelled = opposite->second.first;
                open[cancelled] = 0;
                if (nextSame[cancelled] < 0)
                    openByEdge.erase(opposite);
                else
                    opposite->second.first = nextSame[cancelled];
                continue;
            }
            const int index = static_cast<int>(added.size());
            added.push_back(OutlineEdge{from, to});
            nextSame.push_back(-1);
            open.push_back(1);
            auto [same, fresh] = openByEdge.try_emplace(key(from, to), index, index);
            if (!fresh) {
                nextSame[same->second.second] = index;
                same->second.second = index;
            }
        }
    }
    edges.setCount(0);
    for (size_t i = 0; i < added.size(); ++i) {
        if (open[i]) edges.append(added[i]);
    }
}
