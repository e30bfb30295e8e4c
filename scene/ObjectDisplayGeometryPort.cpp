#include "scene/ObjectDisplayGeometryPort.h"

#include "scene/ObjectSettings.h"

#include <algorithm>
#include <utility>
#include <vector>

void Object::DisplayGeometryPort::clearValue() {
  display_.outlineCount = 0;
  display_.silhouette.clear();
  display_.mesh.clear();
  display_.drawMesh = nullptr;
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
    display_.drawMesh = source;
    return true;
  }

  PackedObjDB& own = display_.mesh;
  own.vertices = source->vertices;
  own.indices = source->indices;
  own.polygons = source->polygons;
  own.flags = source->flags;
  if (flags & DisplayGeometrySettings::kOutlines) computeOutlines();
  if (flags & DisplayGeometrySettings::kSilhouette) display_.silhouette.build(*source, request->screenPositions);
  if (flags & DisplayGeometrySettings::kCartoon) {
    const double direction[3] = {request->lightDirection.x, request->lightDirection.y, request->lightDirection.z};
    own.applyCartoonCoordinates(static_cast<Object*>(owner()), direction, request->viewMatrix);
  }
  if (flags & DisplayGeometrySettings::kDepthOrder) own.sortPolygonsBackToFront(request->eyePoint, request->viewMatrix);
  display_.drawMesh = &own;
  return true;
}

void Object::DisplayGeometryPort::computeOutlines() {
  PackedObjDB& mesh = display_.mesh;
  std::vector<std::pair<int, int>> named;  // (name, polygon)
  for (int i = 0; i < mesh.polygons.count(); ++i) {
    int name = mesh.polygons[i].group;
    if (name != -1) named.emplace_back(name, i);
  }
  if (named.empty()) return;
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t run = 0;
  while (run < named.size()) {
    int name = named[run].first;
    size_t end = run;
    while (end < named.size() && named[end].first == name) ++end;
    if (name < 0) {  // names below -1 have no list to go into
      run = end;
      continue;
    }
    while (display_.outlines.count() <= name) display_.outlines.append(DynArray<OutlineEdge>());
    for (int i = display_.outlineCount; i < name; ++i) display_.outlines[i].setCount(0);
    display_.outlineCount = name + 1;
    DynArray<OutlineEdge>& edges = display_.outlines[name];
    edges.setCount(0);
    for (size_t k = run; k < end; ++k) {
      const PackedPolygon& record = mesh.polygons[named[k].second];
      const int* corners = mesh.indices.data() + record.firstIndex;
      int n = record.vertexCount;
      for (int c = 0; c < n; ++c) {
        int from = corners[(c + n - 1) % n], to = corners[c];
        int opposite = -1;
        for (int e = 0; e < edges.count() && opposite < 0; ++e) {
          if (edges[e].from == to && edges[e].to == from) opposite = e;
        }
        if (opposite >= 0) edges.removeAt(opposite, 1, false);
        else edges.append(OutlineEdge{from, to});
      }
    }
    run = end;
  }
}
