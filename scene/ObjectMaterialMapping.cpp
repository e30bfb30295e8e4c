// The material mapping of a freshly built mesh: per part, the stack that applies (the object's own or an
// ancestor's), a copy of the mesh's own coordinates, the sizing of the first mapping to the mesh, the mapped
// texture coordinates, and the repair of poles and seams for wrapping mappings.
#include "geometry/PackedObjDB.h"
#include "scene/MappingContext.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

#include <vector>

namespace {

struct PartMapping {
    MaterialStack* stack = nullptr;
    Object* owner = nullptr;
    Matrix4 toOwner;
    MappingContext context;
    // What the stack's mappings need of each vertex, asked once a mesh rather than once a polygon.
    int needs = 0;
};

Object* parentObject(Object* object, Root* root) {
    DAGNode* parent = object->parent();
    if (parent == nullptr || parent == static_cast<DAGNode*>(root) || parent->kindCode() != kMemberObject)
        return nullptr;
    return static_cast<Object*>(parent);
}

Bounds3 meshBounds(PackedObjDB& mesh) {
    Bounds3 box;
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        const PackedVertex& v = mesh.vertex(i);
        box.extendByPoint(Vector3(v.x, v.y, v.z));
    }
    return box;
}

void fillContext(MappingContext& c, int needs, const PackedVertex& vertex, bool& wrap) {
    Vector3 p(vertex.x, vertex.y, vertex.z), t(vertex.u, vertex.v, 0);
    if (needs & 0x01) {
        c.texCoord = c.texCoordCopy = t;
    } else if (needs & 0x02) {
        c.point = p, wrap = true;
    } else if (needs & 0x04) {
        c.point = p;
    } else if (needs & 0x08) {
        c.point = p, wrap = true;
    } else if (needs & 0x10) {
        c.point = p, c.normal = Vector3(vertex.nx, vertex.ny, vertex.nz), wrap = true;
    } else if (needs & 0x20) {
        c.point = p;
    }
}

// A corner's u of exactly 0 on a pole takes a neighbour's, so the pole does not pull the texture across.
void repairPoles(PackedObjDB& mesh) {
    for (int p = 0; p < mesh.polygons.count(); ++p) {
        const PackedPolygon& record = mesh.polygons[p];
        if (record.material < 0 || record.vertexCount == 0) continue;
        const int* corner = mesh.indices.data() + record.firstIndex;
        const int n = record.vertexCount, last = n - 1;
        for (int k = 0; k < n; ++k) {
            PackedVertex& v = mesh.vertex(corner[k]);
            if (v.u != 0.0f) continue;
            if (k != last) {
                const PackedVertex& next = mesh.vertex(corner[k + 1]);
                const PackedVertex& previous = mesh.vertex(corner[k == 0 ? last : k - 1]);
                v.u = (next.v != v.v && next.u != 0.0f) ? next.u : previous.u;
            } else {
                const PackedVertex& previous = mesh.vertex(corner[k - 1 < 0 ? 0 : k - 1]);
                const PackedVertex& first = mesh.vertex(corner[0]);
                const PackedVertex& second = mesh.vertex(corner[n > 1 ? 1 : 0]);
                if (previous.v != v.v && previous.u != 0.0f)
                    v.u = previous.u;
                else
                    v.u = first.u != 0.0f ? first.u : second.u;
            }
        }
    }
}

// A polygon that spans both ends of the texture is moved to continue past 1 instead of wrapping back.
void repairSeams(PackedObjDB& mesh) {
    for (int p = 0; p < mesh.polygons.count(); ++p) {
        const PackedPolygon& record = mesh.polygons[p];
        if (record.material < 0) continue;
        const int* corner = mesh.indices.data() + record.firstIndex;
        bool lowU = false, highU = false, lowV = false, highV = false;
        for (int k = 0; k < record.vertexCount; ++k) {
            const PackedVertex& v = mesh.vertex(corner[k]);
            lowU |= v.u < 0.15f, highU |= v.u >= 0.85f, lowV |= v.v < 0.15f, highV |= v.v >= 0.85f;
            if ((lowU && highU) || (lowV && highV)) break;
        }
        for (int k = 0; k < record.vertexCount; ++k) {
            PackedVertex& v = mesh.vertex(corner[k]);
            if (lowU && highU && v.u < 0.5f) v.u += 1.0f;
            if (lowV && highV && v.v < 0.5f) v.v += 1.0f;
        }
    }
}

} // namespace

void Object::applyMaterialMapping(PackedObjDB& mesh) {
    if (mesh.polygons.count() == 0) return;
    const int n = materialStacks(true).count();
    for (int i = 0; i < mesh.coordinateSets.count(); ++i) mesh.coordinateSets[i].setCount(0);
    mesh.coordinateSets.setCount(0);

    Root* root = scene()->root();
    std::vector<PartMapping> parts(n);
    for (int i = 0; i < n; ++i) {
        PartMapping& part = parts[i];
        MaterialStack* stack = ensureMaterialStack(i, true);
        int setIndex = mesh.coordinateSets.count();
        mesh.coordinateSets.setCount(setIndex + 1);
        DynArray<CoordinateTriple>& coordinates = mesh.coordinateSets[setIndex];
        coordinates.setCount(0);
        if (stack) {
            Object* owner = this;
            if (inheritsMaterials()) {
                for (int steps = 0; steps < (1 << 20); ++steps) {
                    Object* parent = parentObject(owner, root);
                    if (parent == nullptr || stack == nullptr || stack->isCustomized()) break;
                    owner = parent;
                    stack = parent->ensureMaterialStack(i, true);
                    if (!parent->inheritsMaterials()) break;
                }
            }
            if (owner != this) {
                Matrix4 inverse;
                Matrix4::inverse(inverse, owner->worldMatrix());
                Matrix4::multiply(part.toOwner, worldMatrix(), inverse);
            }
            if (stack) {
                stack->ownerObject = owner;
                part.stack = stack;
                part.owner = owner;
                setMaterialStackAlt(i, stack, true);
            }
        }
        // The mesh's own coordinates, the set sized once.
        coordinates.setCount(mesh.vertexCount());
        for (int k = 0; k < mesh.vertexCount(); ++k) {
            const PackedVertex& v = mesh.vertex(k);
            coordinates[k] = CoordinateTriple{v.u, v.v, 0.0f};
        }
        if (part.stack) {
            if (MaterialStackItem* item = part.stack->item(0); item && !item->applySpread) {
                int width, height;
                MaterialStackItem::mappingExtents(item->mappingStyle, meshBounds(mesh), &width, &height);
                item->applyWidth = width;
                item->applyHeight = height;
            }
        }
    }

    // A parent's list can grow while later parts are resolved, which moves its stacks: take the pointers again.
    for (int i = 0; i < n; ++i) {
        if (parts[i].stack) parts[i].stack = parts[i].owner->ensureMaterialStack(i, true);
        if (parts[i].stack) parts[i].needs = parts[i].stack->mappingNeeds();
    }

    std::vector<unsigned char> visited(mesh.vertexCount(), 0);
    bool wrap = false;
    for (int p = 0; p < mesh.polygons.count(); ++p) {
        const PackedPolygon& record = mesh.polygons[p];
        int m = record.material;
        if (m < 0 || m >= n || parts[m].stack == nullptr) continue;
        PartMapping& part = parts[m];
        const int needs = part.needs;
        // Without an enabled item whose material exists nothing asks for coordinates: the mapping would only copy
        // whatever the previous vertex left in the context, so the vertices keep the coordinates they were built
        // with.
        if (needs == 0) continue;
        const MaterialStackItem* item = part.stack->item(0);
        for (int k = 0; k < record.vertexCount; ++k) {
            int index = mesh.indices[record.firstIndex + k];
            if (index < 0 || index >= mesh.vertexCount() || visited[index]) continue;
            visited[index] = 1;
            PackedVertex& vertex = mesh.vertex(index);
            MappingContext& c = part.context;
            fillContext(c, needs, vertex, wrap);
            if (part.owner != this) c.point = part.toOwner.transformPoint(c.point);
            if (item == nullptr) continue;
            c.applySpread = item->applySpread;
            c.applyWidth = item->applyWidth;
            c.applyHeight = item->applyHeight;
            c.inverseWidth = item->applyWidth == 0.0 ? 1.0 : 1.0 / item->applyWidth;
            c.inverseHeight = item->applyHeight == 0.0 ? 1.0 : 1.0 / item->applyHeight;
            c.applyCenter = item->applyCenter;
            c.applyObjectMatrix = item->applyObjectMatrix;
            item->computeTexCoord(c);
            vertex.u = static_cast<float>(c.u);
            vertex.v = static_cast<float>(c.v);
        }
    }
    if (!wrap) return;
    repairPoles(mesh);
    repairSeams(mesh);
}
