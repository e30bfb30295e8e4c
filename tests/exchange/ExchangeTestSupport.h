#pragma once
// Files and scenes for the model reader and writer tests.

#include "foundation/DynArray.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// A temporary file path (with the given ending) that is removed with the object.
class ExchangeTempFile {
public:
    explicit ExchangeTempFile(const char* ending) {
        char pattern[] = "/tmp/kinemora-exchange-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        std::remove(pattern);
        path_ = std::string(pattern) + ending;
    }
    ~ExchangeTempFile() { std::remove(path_.c_str()); }
    const char* path() const { return path_.c_str(); }

    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    void write(const std::string& text) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    std::string path_;
};

// One polygon of a test mesh: position corners and, when not empty, the normal corners; a material part.
struct TestPolygon {
    std::vector<int> positions;
    int part = 0;
    std::vector<int> normals = {};
    std::vector<int> texCoords = {};
};

// An imported-geometry object holding the given elements and polygons.
inline ObjectP* makeMeshObject(SceneX& scene, const char* name, const std::vector<Vector3>& positions,
                               const std::vector<TestPolygon>& polygons, const std::vector<Vector3>& normals = {},
                               const std::vector<Vector3>& texCoords = {}) {
    PackedObjDB mesh;
    for (const Vector3& p : positions) mesh.addPosition(p);
    for (const Vector3& n : normals) mesh.addNormal(n);
    for (const Vector3& t : texCoords) mesh.addTexCoord(t);
    for (const TestPolygon& p : polygons)
        mesh.addPolygon(0, p.part, static_cast<int>(p.positions.size()), p.positions.data(),
                        static_cast<int>(p.texCoords.size()), p.texCoords.data(), static_cast<int>(p.normals.size()),
                        p.normals.data(), -1);
    mesh.clearVertexHash();
    auto* object = new ObjectP(&scene, name, mesh);
    object->setParentByName(scene.root()->name());
    return object;
}

// The positions of an object's render mesh, carried into world space.
inline std::vector<Vector3> worldPositions(Object* object) {
    std::vector<Vector3> out;
    PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
    for (int i = 0; mesh && i < mesh->positionCount(); ++i)
        out.push_back(object->worldMatrix().transformPoint(mesh->position(i)));
    return out;
}
