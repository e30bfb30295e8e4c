# The Blender peer of the extruded-text benchmark: a text object with extrude and a round bevel, evaluated and
# converted to a mesh, timed inside Blender around the evaluation. Run headless:
#   blender -b --factory-startup --python blender-text.py -- <font.ttf> <text> <size> <depth> <bevel>
#       <resolution> <bevelResolution> <repeats>
# Prints one line: RESULT <ms per glyph> <vertices> <welded vertices>.
import sys
import time

import bmesh
import bpy

font_path, text, size, depth, bevel, resolution, bevel_resolution, repeats = sys.argv[sys.argv.index("--") + 1:]
bpy.ops.wm.read_factory_settings(use_empty=True)
curve = bpy.data.curves.new("title", "FONT")
curve.body = text
curve.font = bpy.data.fonts.load(font_path)
curve.size = float(size)
curve.extrude = float(depth) / 2
curve.bevel_mode = "ROUND"
curve.bevel_depth = float(bevel)
curve.bevel_resolution = int(bevel_resolution)
curve.resolution_u = int(resolution)
title = bpy.data.objects.new("title", curve)
bpy.context.scene.collection.objects.link(title)

times = []
mesh = None
for r in range(int(repeats)):
    if mesh is not None:
        bpy.data.meshes.remove(mesh)
    curve.update_tag()
    start = time.perf_counter()
    graph = bpy.context.evaluated_depsgraph_get()
    mesh = bpy.data.meshes.new_from_object(title.evaluated_get(graph))
    times.append((time.perf_counter() - start) * 1000)
times.sort()
glyphs = len([c for c in text if c != " "])
vertices = len(mesh.vertices)
welded = bmesh.new()
welded.from_mesh(mesh)
bmesh.ops.remove_doubles(welded, verts=welded.verts, dist=1e-6)
print("RESULT %g %d %d" % (times[len(times) // 2] / glyphs, vertices, len(welded.verts)), flush=True)
