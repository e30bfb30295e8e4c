"""Deforms a 64 x 64 grid with Blender's Simple Deform modifier and writes the deformed vertices, the peer reference
of the warp tests (tests/data/warp/blender_simple_deform.txt). Run once with Debian's blender 3.4:

    blender -b --factory-startup --python tools/make_warp_blender_reference.py -- tests/data/warp/blender_simple_deform.txt

With "--time <points file>" instead of a file name it loads the vertices of the file (float32 x, y, z after one
another, as bench/effects writes its text mesh), times the modifier's evaluation for Twist, Bend and Taper and
prints one line "blender <method> <seconds> <vertices>" each.

The grid spans -200..200 in x and y at z = 0, 65 x 65 vertices in rows of x. Each case names the modifier's
method, axis, angle (radians, for Twist and Bend) or factor (Taper), the limits as fractions of the grid and the
origin (an empty) along the axis; the warp tests turn them into the matching warp.
"""

import math
import sys
import time

import bpy

HALF = 200.0
N = 65

# name, method, axis, angle or factor, lower and upper limit fraction, origin offset along the axis
CASES = [
    ('twist_y', 'TWIST', 'Y', math.radians(126.0), 0.125, 0.875, 0.0),
    ('twist_x', 'TWIST', 'X', math.radians(-90.0), 0.0, 1.0, 0.0),
    ('bend_z', 'BEND', 'Z', 0.75 * math.pi, 0.125, 0.875, 0.0),
    ('bend_z_full', 'BEND', 'Z', 2.0 * math.pi * 0.6, 0.0, 1.0, 0.0),
    ('taper_x', 'TAPER', 'X', 0.5, 0.125, 0.875, -150.0),
    ('taper_y', 'TAPER', 'Y', -0.4, 0.0, 1.0, -200.0),
]


def grid_mesh(n, half):
    verts = []
    for j in range(n):
        for i in range(n):
            verts.append((-half + 2 * half * i / (n - 1), -half + 2 * half * j / (n - 1), 0.0))
    faces = []
    for j in range(n - 1):
        for i in range(n - 1):
            a = j * n + i
            faces.append((a, a + 1, a + n + 1, a + n))
    mesh = bpy.data.meshes.new('grid')
    mesh.from_pydata(verts, [], faces)
    mesh.update()
    return mesh


def deformed(mesh, method, axis, amount, lower, upper, origin_offset):
    obj = bpy.data.objects.new('grid', mesh)
    bpy.context.scene.collection.objects.link(obj)
    mod = obj.modifiers.new('deform', 'SIMPLE_DEFORM')
    mod.deform_method = method
    mod.deform_axis = axis
    if method in ('TWIST', 'BEND'):
        mod.angle = amount
    else:
        mod.factor = amount
    mod.limits = (lower, upper)
    if origin_offset != 0.0:
        empty = bpy.data.objects.new('origin', None)
        bpy.context.scene.collection.objects.link(empty)
        location = [0.0, 0.0, 0.0]
        location['XYZ'.index(axis)] = origin_offset
        empty.location = location
        mod.origin = empty
    depsgraph = bpy.context.evaluated_depsgraph_get()
    start = time.perf_counter()
    evaluated = obj.evaluated_get(depsgraph)
    out = evaluated.to_mesh()
    seconds = time.perf_counter() - start
    points = [tuple(v.co) for v in out.vertices]
    evaluated.to_mesh_clear()
    bpy.data.objects.remove(obj)
    return points, seconds


def write_reference(path):
    lines = ['# Blender 3.4 Simple Deform on a 65 x 65 vertex grid over -200..200 (tools/make_warp_blender_reference.py).',
             '# case <name> <method> <axis> <angle or factor> <lower> <upper> <origin offset>, then x y z per vertex.']
    for name, method, axis, amount, lower, upper, origin in CASES:
        mesh = grid_mesh(N, HALF)
        points, _ = deformed(mesh, method, axis, amount, lower, upper, origin)
        lines.append('case %s %s %s %.10f %.6f %.6f %.6f %d' % (name, method, axis, amount, lower, upper, origin,
                                                                len(points)))
        lines.extend(' '.join(('%.4f' % c).rstrip('0').rstrip('.') for c in p) for p in points)
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def points_mesh(path):
    import numpy
    coordinates = numpy.fromfile(path, dtype=numpy.float32)
    mesh = bpy.data.meshes.new('points')
    mesh.vertices.add(len(coordinates) // 3)
    mesh.vertices.foreach_set('co', coordinates[:len(coordinates) // 3 * 3])
    mesh.update()
    return mesh


def time_methods(path):
    for method, axis, amount, origin in (('TWIST', 'Y', math.radians(126.0), 0.0), ('BEND', 'Z', 0.75 * math.pi, 0.0),
                                         ('TAPER', 'X', 0.5, -150.0)):
        mesh = points_mesh(path)
        points, seconds = deformed(mesh, method, axis, amount, 0.125, 0.875, origin)
        print('blender %s %.6f %d' % (method, seconds, len(points)), flush=True)


def main():
    args = sys.argv[sys.argv.index('--') + 1:] if '--' in sys.argv else []
    if len(args) == 2 and args[0] == '--time':
        time_methods(args[1])
    elif len(args) == 1:
        write_reference(args[0])
    else:
        print('usage: blender -b --python make_warp_blender_reference.py -- <out file> | --time <points file>')


main()
