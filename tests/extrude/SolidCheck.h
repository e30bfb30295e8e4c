#pragma once

// A test-only check that a packed mesh bounds a solid: its positions welded within a tolerance, every polygon
// taken as its fan of triangles, each edge must be used exactly once in each direction (a closed, consistently
// oriented 2-manifold), no two triangles without a common corner may cross, and the enclosed volume follows
// from the divergence theorem.
#include "geometry/PackedObjDB.h"
#include "geometry/PositionWelder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace solidcheck {

struct Report {
    int triangles = 0;
    int openEdges = 0;     // used in one direction more often than in the other
    int crowdedEdges = 0;  // used more than once in one direction
    int intersections = 0; // crossing pairs of triangles without a common corner
    int turnedFaces = 0;   // polygons whose vertex normals point against their winding
    int degenerate = 0;    // fan triangles of (next to) no area: two corners welded, or one within kFlat of the
                           // line through the others
    double volume = 0.0;
};

using Tri = std::array<int, 3>;

// The least height of a fan triangle that counts as having an area, in mesh units: far below any flattening
// tolerance or cleaning distance of the builders, far above float rounding.
constexpr double kFlat = 1e-5;

inline bool isFlat(const Vector3& a, const Vector3& b, const Vector3& c) {
    const double twiceArea = std::sqrt((b - a).cross(c - a).lengthSquared());
    const double longest =
        std::sqrt(std::max({(b - a).lengthSquared(), (c - b).lengthSquared(), (a - c).lengthSquared()}));
    return longest == 0.0 || twiceArea / longest < kFlat;
}

inline Vector3 sub(const Vector3& a, const Vector3& b) {
    return a - b;
}

// Whether the segment p-q passes through the inside of triangle a, b, c (ends and rims within eps excluded).
inline bool segmentCrossesTriangle(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b,
                                   const Vector3& c, double eps) {
    const Vector3 n = (b - a).cross(c - a);
    const double scale = std::sqrt(n.lengthSquared());
    if (scale == 0.0) return false;
    const double dp = n.dot(p - a) / scale, dq = n.dot(q - a) / scale;
    if ((dp > eps && dq > eps) || (dp < -eps && dq < -eps)) return false;
    if (std::fabs(dp) <= eps && std::fabs(dq) <= eps) return false; // coplanar: left to the edge pairing
    const double t = dp / (dp - dq);
    if (t <= 1e-9 || t >= 1 - 1e-9) return false;
    const Vector3 x = p + (q - p) * t;
    const Vector3 e0 = (b - a).cross(x - a), e1 = (c - b).cross(x - b), e2 = (a - c).cross(x - c);
    const double lim = eps * scale;
    return e0.dot(n) > lim && e1.dot(n) > lim && e2.dot(n) > lim;
}

// The mesh's positions, and for each the one it welds to within the tolerance.
struct Welded {
    std::vector<Vector3> positions;
    std::vector<int32_t> representative;

    Welded(const PackedObjDB& mesh, double weld) {
        for (int i = 0; i < mesh.vertexCount(); ++i) {
            const PackedVertex& v = mesh.vertex(i);
            positions.emplace_back(v.x, v.y, v.z);
        }
        representative = PositionWelder::representatives(positions, weld);
    }
    int root(int i) const {
        while (representative[i] != i) i = representative[i];
        return i;
    }
    // The polygon's fan triangle k over welded positions; false when two of its corners weld together.
    bool triangle(const PackedObjDB& mesh, const PackedPolygon& poly, int k, Tri& out) const {
        const int* list = &mesh.indices[poly.firstIndex];
        out = Tri{root(list[0]), root(list[k]), root(list[k + 1])};
        return out[0] != out[1] && out[1] != out[2] && out[0] != out[2];
    }
};

inline Report check(const PackedObjDB& mesh, double weld = 1e-5) {
    const Welded welded(mesh, weld);
    const std::vector<Vector3>& positions = welded.positions;
    std::vector<Tri> tris;
    int turned = 0, degenerate = 0;
    for (int p = 0; p < mesh.polygons.count(); ++p) {
        const PackedPolygon& poly = mesh.polygons[p];
        if (poly.kind != 0) continue;
        const int* list = &mesh.indices[poly.firstIndex];
        Vector3 area, normals;
        for (int k = 0; k < poly.vertexCount; ++k) {
            const Vector3& a = positions[list[k]];
            const Vector3& b = positions[list[(k + 1) % poly.vertexCount]];
            area += a.cross(b);
            const PackedVertex& v = mesh.vertex(list[k]);
            normals += Vector3(v.nx, v.ny, v.nz);
        }
        if (area.lengthSquared() > 1e-12 && area.dot(normals) < 0) ++turned;
        Tri t;
        for (int k = 1; k + 1 < poly.vertexCount; ++k) {
            if (!welded.triangle(mesh, poly, k, t)) {
                ++degenerate;
                continue;
            }
            tris.push_back(t);
            degenerate += isFlat(positions[t[0]], positions[t[1]], positions[t[2]]);
        }
    }
    Report r;
    r.turnedFaces = turned;
    r.degenerate = degenerate;
    r.triangles = int(tris.size());
    std::map<std::pair<int, int>, std::pair<int, int>> edges; // (low, high) -> uses low->high, high->low
    for (const Tri& t : tris) {
        for (int k = 0; k < 3; ++k) {
            const int a = t[k], b = t[(k + 1) % 3];
            auto& use = edges[{std::min(a, b), std::max(a, b)}];
            (a < b ? use.first : use.second)++;
        }
        const Vector3 &a = positions[t[0]], &b = positions[t[1]], &c = positions[t[2]];
        r.volume += a.dot(b.cross(c)) / 6.0;
    }
    for (const auto& [edge, use] : edges) {
        if (use.first != use.second) {
            ++r.openEdges;
            if (std::getenv("SOLIDCHECK_VERBOSE"))
                std::fprintf(stderr, "open edge (%.4f %.4f %.4f)-(%.4f %.4f %.4f) uses %d/%d\n",
                             positions[edge.first].x, positions[edge.first].y, positions[edge.first].z,
                             positions[edge.second].x, positions[edge.second].y, positions[edge.second].z, use.first,
                             use.second);
        }
        if (use.first > 1 || use.second > 1) ++r.crowdedEdges;
    }
    // Crossings, over the triangles sorted by their lowest x.
    struct Box {
        double lo[3], hi[3];
    };
    std::vector<Box> boxes(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) {
        for (int d = 0; d < 3; ++d) {
            boxes[i].lo[d] = 1e300, boxes[i].hi[d] = -1e300;
            for (int k = 0; k < 3; ++k) {
                const double v = positions[tris[i][k]][d];
                boxes[i].lo[d] = std::min(boxes[i].lo[d], v);
                boxes[i].hi[d] = std::max(boxes[i].hi[d], v);
            }
        }
    }
    std::vector<int> order(tris.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return boxes[a].lo[0] < boxes[b].lo[0]; });
    const double eps = 1e-7;
    for (size_t i = 0; i < order.size(); ++i) {
        const int a = order[i];
        for (size_t j = i + 1; j < order.size() && boxes[order[j]].lo[0] <= boxes[a].hi[0]; ++j) {
            const int b = order[j];
            if (boxes[b].lo[1] > boxes[a].hi[1] || boxes[b].hi[1] < boxes[a].lo[1] || boxes[b].lo[2] > boxes[a].hi[2] ||
                boxes[b].hi[2] < boxes[a].lo[2])
                continue;
            const Tri &s = tris[a], &t = tris[b];
            bool shared = false;
            for (int x : s)
                for (int y : t) shared |= x == y;
            if (shared) continue;
            bool cross = false;
            for (int k = 0; k < 3 && !cross; ++k) {
                cross = segmentCrossesTriangle(positions[s[k]], positions[s[(k + 1) % 3]], positions[t[0]],
                                               positions[t[1]], positions[t[2]], eps) ||
                        segmentCrossesTriangle(positions[t[k]], positions[t[(k + 1) % 3]], positions[s[0]],
                                               positions[s[1]], positions[s[2]], eps);
            }
            r.intersections += cross;
            if (cross && std::getenv("SOLIDCHECK_VERBOSE")) {
                for (const Tri* tri : {&s, &t}) {
                    for (int k = 0; k < 3; ++k) {
                        const Vector3& p = positions[(*tri)[k]];
                        std::fprintf(stderr, "(%.4f %.4f %.4f) ", p.x, p.y, p.z);
                    }
                    std::fprintf(stderr, "| ");
                }
                std::fprintf(stderr, "\n");
            }
        }
    }
    return r;
}

// The mesh's triangles, positions welded within the tolerance, as a binary STL file for outside tools.
inline bool writeStl(const PackedObjDB& mesh, const char* path, double weld = 1e-5) {
    const Welded welded(mesh, weld);
    const std::vector<Vector3>& positions = welded.positions;
    std::vector<Tri> tris;
    Tri t;
    for (int p = 0; p < mesh.polygons.count(); ++p)
        for (int k = 1; k + 1 < mesh.polygons[p].vertexCount; ++k)
            if (welded.triangle(mesh, mesh.polygons[p], k, t)) tris.push_back(t);
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    char header[80] = {};
    const uint32_t count = static_cast<uint32_t>(tris.size());
    bool ok = std::fwrite(header, 1, 80, out) == 80 && std::fwrite(&count, 4, 1, out) == 1;
    for (const Tri& t : tris) {
        float record[12] = {};
        for (int k = 0; k < 3; ++k) {
            const Vector3& p = positions[t[k]];
            record[3 + 3 * k] = float(p.x), record[4 + 3 * k] = float(p.y), record[5 + 3 * k] = float(p.z);
        }
        const uint16_t attributes = 0;
        ok = ok && std::fwrite(record, sizeof record, 1, out) == 1 && std::fwrite(&attributes, 2, 1, out) == 1;
    }
    return std::fclose(out) == 0 && ok;
}

// The area of the polygons that face +z (the front cap).
inline double frontArea(const PackedObjDB& mesh) {
    double area = 0.0;
    for (int p = 0; p < mesh.polygons.count(); ++p) {
        const PackedPolygon& poly = mesh.polygons[p];
        const int* list = &mesh.indices[poly.firstIndex];
        Vector3 n;
        for (int k = 1; k + 1 < poly.vertexCount; ++k) {
            const PackedVertex &a = mesh.vertex(list[0]), &b = mesh.vertex(list[k]), &c = mesh.vertex(list[k + 1]);
            n += Vector3(b.x - a.x, b.y - a.y, b.z - a.z).cross(Vector3(c.x - a.x, c.y - a.y, c.z - a.z)) * 0.5;
        }
        if (n.z > 0 && std::fabs(n.x) < 1e-9 * std::fabs(n.z) + 1e-12 && std::fabs(n.y) < 1e-9 * std::fabs(n.z) + 1e-12)
            area += n.z;
    }
    return area;
}

// What admesh, a mesh repair tool, finds in an STL file before repairing it: loose facet edges, reversed facets
// and backwards edges, its count of parts and its volume. Empty when admesh is not installed.
inline std::map<std::string, double> admeshFindings(const PackedObjDB& mesh) {
    std::map<std::string, double> found;
    if (access("/usr/bin/admesh", X_OK) != 0) return found;
    char path[] = "/tmp/kinemora-sides-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return found;
    close(fd);
    if (writeStl(mesh, path)) {
        const std::string command =
            std::string("/usr/bin/admesh --exact --normal-directions --normal-values ") + path + " 2>&1";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, pipe)) {
                std::string text(line);
                const auto note = [&](const char* label, const char* key) {
                    const size_t at = text.find(label);
                    if (at == std::string::npos) return;
                    const size_t colon = text.find(':', at);
                    if (colon != std::string::npos) found[key] = std::atof(text.c_str() + colon + 1);
                };
                note("Total disconnected facets", "disconnected");
                note("Facets reversed", "reversed");
                note("Backwards edges", "backwards");
                note("Number of parts", "parts");
                note("Volume", "volume");
            }
            pclose(pipe);
        }
    }
    std::remove(path);
    return found;
}

} // namespace solidcheck
