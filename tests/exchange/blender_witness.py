"""Blender as a further witness of our OBJ and DXF files: run as

    blender -b --factory-startup --python tests/exchange/blender_witness.py -- <file.obj> <file.dxf> <out.txt>

It imports each file into an empty scene with Blender's own importers and writes, per file, "<kind> <objects>
<faces> <vertices>" and the sorted world positions of the vertices ("p x y z", Blender's axes as imported).
"""
import sys

import addon_utils
import bpy

obj_path, dxf_path, out_path = sys.argv[sys.argv.index("--") + 1:]


def empty_scene():
    bpy.ops.object.select_all(action="SELECT")
    bpy.ops.object.delete()


def summary(kind):
    meshes = [o for o in bpy.context.scene.objects if o.type == "MESH"]
    faces = sum(len(o.data.polygons) for o in meshes)
    points = sorted((tuple(round(c, 5) for c in (o.matrix_world @ v.co)) for o in meshes for v in o.data.vertices))
    lines = [f"{kind} {len(meshes)} {faces} {len(points)}"]
    lines += [f"p {x} {y} {z}" for x, y, z in points]
    return lines


empty_scene()
bpy.ops.wm.obj_import(filepath=obj_path)
result = summary("obj")
empty_scene()
addon_utils.enable("io_import_dxf")
bpy.ops.import_scene.dxf(filepath=dxf_path)
result += summary("dxf")
with open(out_path, "w") as out:
    out.write("\n".join(result) + "\n")
