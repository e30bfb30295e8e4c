// The title's render geometry in world space, written for the peers of the whole-road benchmark: a POV-Ray
// scene with one mesh2 and the same camera and light, and a Wavefront OBJ with a Blender script that renders
// it with the workbench engine.
#pragma once

#include "geometry/PackedObjDB.h"
#include "scene/Object.h"
#include "scene/PortVariant.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <cstdio>
#include <string>
#include <vector>

namespace titlebench {

struct WorldMesh {
    std::vector<Vector3> positions;
    std::vector<int> triangles; // three position indices each
};

// Every object's render mesh, its polygons fanned into triangles, moved by the object's world matrix.
inline WorldMesh worldMeshOf(SceneX& scene) {
    WorldMesh out;
    for (int i = 0; i < scene.objectCount(); ++i) {
        Object* object = scene.objectAt(i);
        PackedObjDB* mesh = object ? object->evaluateGeometry(kVariantRender, nullptr) : nullptr;
        if (!mesh) continue;
        const Matrix4& world = object->worldMatrix();
        const int base = static_cast<int>(out.positions.size());
        for (int p = 0; p < mesh->positionCount(); ++p)
            out.positions.push_back(world.transformPoint(mesh->position(p)));
        for (int f = 0; f < mesh->polygonCount(); ++f) {
            int kind, material, count, texCount, normalCount, group;
            const int *indices, *texIndices, *normalIndices;
            mesh->polygonRef(f, &kind, &material, &count, &indices, &texCount, &texIndices, &normalCount,
                             &normalIndices, &group);
            for (int k = 1; k + 1 < count; ++k)
                out.triangles.insert(out.triangles.end(),
                                     {base + indices[0], base + indices[k], base + indices[k + 1]});
        }
    }
    return out;
}

// A POV-Ray 3.7 scene of the mesh at width x height: the camera's eye, target and horizontal angle, a spot
// light (with an area light of 4 x 4 lights for a soft shadow when asked), the title's gold.
inline bool writePovScene(const WorldMesh& mesh, Camera& camera, const Vector3& light, double width, double height,
                          bool softShadow, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    const Vector3 eye = camera.eye(), target = camera.target();
    std::fprintf(file, "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgbt <0, 0, 0, 1> }\n");
    std::fprintf(file, "camera { perspective location <%g, %g, %g> look_at <%g, %g, %g> right x*%g angle %g }\n", eye.x,
                 eye.y, -eye.z, target.x, target.y, -target.z, width / height, camera.fieldOfView());
    std::fprintf(file,
                 "light_source { <%g, %g, %g> color rgb 1 spotlight point_at <%g, %g, %g> radius 30 falloff 45 %s}\n",
                 light.x, light.y, -light.z, target.x, target.y, -target.z,
                 softShadow ? "area_light <20, 0, 0>, <0, 20, 0>, 4, 4 adaptive 1 jitter " : "");
    std::fprintf(file, "mesh2 {\n vertex_vectors { %zu", mesh.positions.size());
    for (const Vector3& p : mesh.positions) std::fprintf(file, ", <%g, %g, %g>", p.x, p.y, -p.z);
    std::fprintf(file, " }\n face_indices { %zu", mesh.triangles.size() / 3);
    for (size_t t = 0; t < mesh.triangles.size(); t += 3)
        std::fprintf(file, ", <%d, %d, %d>", mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]);
    std::fprintf(file, " }\n texture { pigment { gradient y color_map { [0 rgb <0.77, 0.25, 0.09>] [1 rgb <1, 0.84, "
                       "0.35>] } scale 80 } finish { specular 0.6 } }\n}\n");
    return std::fclose(file) == 0;
}

inline bool writeObj(const WorldMesh& mesh, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    for (const Vector3& p : mesh.positions) std::fprintf(file, "v %g %g %g\n", p.x, p.y, p.z);
    for (size_t t = 0; t < mesh.triangles.size(); t += 3)
        std::fprintf(file, "f %d %d %d\n", mesh.triangles[t] + 1, mesh.triangles[t + 1] + 1, mesh.triangles[t + 2] + 1);
    return std::fclose(file) == 0;
}

// A Blender script: imports the OBJ (axes as written), places a camera like ours and renders one workbench
// frame of width x height to the PNG.
inline bool writeBlenderScript(const std::string& obj, Camera& camera, double width, double height,
                               const std::string& png, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    const Vector3 eye = camera.eye(), target = camera.target();
    std::fprintf(file,
                 "import bpy, math, mathutils\n"
                 "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                 "bpy.ops.wm.obj_import(filepath=%s, forward_axis='Y', up_axis='Z')\n"
                 "scene = bpy.context.scene\n"
                 "data = bpy.data.cameras.new('cam')\n"
                 "data.angle = math.radians(%g)\n"
                 "cam = bpy.data.objects.new('cam', data)\n"
                 "scene.collection.objects.link(cam)\n"
                 "cam.location = (%g, %g, %g)\n"
                 "direction = mathutils.Vector((%g, %g, %g)) - cam.location\n"
                 "cam.rotation_euler = direction.to_track_quat('-Z', 'Y').to_euler()\n"
                 "scene.camera = cam\n"
                 "scene.render.engine = 'BLENDER_WORKBENCH'\n"
                 "scene.render.resolution_x = %d\nscene.render.resolution_y = %d\n"
                 "scene.render.resolution_percentage = 100\n"
                 "scene.render.film_transparent = True\n"
                 "scene.display.shading.light = 'STUDIO'\n"
                 "scene.display.shading.show_shadows = True\n"
                 "scene.render.filepath = %s\n"
                 "bpy.ops.render.render(write_still=True)\n",
                 ("'" + obj + "'").c_str(), camera.fieldOfView(), eye.x, eye.y, eye.z, target.x, target.y, target.z,
                 static_cast<int>(width), static_cast<int>(height), ("'" + png + "'").c_str());
    return std::fclose(file) == 0;
}

} // namespace titlebench
