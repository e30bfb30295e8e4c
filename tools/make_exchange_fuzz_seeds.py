#!/usr/bin/env python3
"""Writes the seed corpora and dictionaries of the 3ds_import, fact_import, lwo_import and c4d_import fuzz
targets: small files of each format with materials, texture coordinates, normals and several groups, and copies of
them whose counts and lengths declare far more than the file holds. Run once; the output is committed.
"""
import os
import struct
import sys


def chunk3ds(ident, content):
    return struct.pack('<HI', ident, len(content) + 6) + content


def mesh3ds(name, points, faces, texcoords=None, groups=()):
    body = chunk3ds(0x4110, struct.pack('<H', len(points)) + b''.join(struct.pack('<3f', *p) for p in points))
    if texcoords:
        body += chunk3ds(0x4140, struct.pack('<H', len(texcoords)) + b''.join(struct.pack('<2f', *t) for t in texcoords))
    nested = b''.join(chunk3ds(0x4130, m.encode() + b'\0' + struct.pack('<H', len(f)) + b''.join(struct.pack('<H', n) for n in f))
                      for m, f in groups)
    body += chunk3ds(0x4120, struct.pack('<H', len(faces)) + b''.join(struct.pack('<4H', *f, 0) for f in faces) + nested)
    body += chunk3ds(0x4160, struct.pack('<12f', 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0))
    return chunk3ds(0x4000, name.encode() + b'\0' + chunk3ds(0x4100, body))


def material3ds(name, rgb, shininess):
    return chunk3ds(0xAFFF, chunk3ds(0xA000, name.encode() + b'\0') +
                    chunk3ds(0xA020, chunk3ds(0x0011, bytes(rgb))) +
                    chunk3ds(0xA040, chunk3ds(0x0030, struct.pack('<H', shininess))) +
                    chunk3ds(0xA050, chunk3ds(0x0031, struct.pack('<f', 0.25))))


def seeds3ds():
    cube = [(x, y, z) for z in (0, 1) for y in (0, 1) for x in (0, 1)]
    faces = [(0, 1, 3), (0, 3, 2), (4, 6, 7), (4, 7, 5), (0, 4, 5), (0, 5, 1)]
    uv = [(p[0] * 1.25, p[1] - 0.25) for p in cube]
    editor = (material3ds('Red', (255, 0, 0), 40) + material3ds('Blue', (0, 0, 255), 10) +
              mesh3ds('Cube', cube, faces, uv, [('Red', [0, 1, 2]), ('Blue', [3, 4, 5])]) +
              mesh3ds('Tri', [(0, 0, 0), (2, 0, 0), (0, 2, 0)], [(0, 1, 2)]))
    whole = chunk3ds(0x4D4D, chunk3ds(0x3D3D, editor))
    huge_count = bytearray(whole)
    at = huge_count.find(struct.pack('<H', 0x4110))
    huge_count[at + 6:at + 8] = struct.pack('<H', 0xFFFF)
    huge_length = bytearray(whole)
    huge_length[2:6] = struct.pack('<I', 0xFFFFFFFF)
    at = huge_length.find(struct.pack('<H', 0x4120))
    huge_length[at + 2:at + 6] = struct.pack('<I', 0x7FFFFFF0)
    return {'materials.3ds': whole, 'huge_count.3ds': bytes(huge_count), 'huge_length.3ds': bytes(huge_length)}


def chunk_fact(ident, content):
    return ident + struct.pack('>I', len(content)) + content


def form_fact(kind, content):
    return b'FORM' + struct.pack('>I', len(content) + 4) + kind + content


def ext(value):
    # The x86-64 long double bytes, with two zero bytes before the sign and exponent.
    import math
    if value == 0:
        return bytes(12)
    fraction, exponent = math.frexp(abs(value))
    significand = int(fraction * 2 ** 64)
    sign = 0x8000 if value < 0 else 0
    return struct.pack('<QHH', significand, 0, sign | (exponent - 1 + 16383))


def group_fact(name, children, points, normals, polygons, color=None):
    info = struct.pack('>III6fI', len(points), len(polygons), 0, 0, 0, 0, 1, 1, 1, 0x24600007)
    info += bytes([len(name)]) + name.encode().ljust(31, b'\0') + bytes(6)
    identity = b''.join(ext(1.0 if r == c else 0.0) for r in range(4) for c in range(4))
    info += identity * 4 + struct.pack('>III', children, children, 0)
    header = chunk_fact(b'GINF', info) + chunk_fact(b'GLNK', bytes(522)) + chunk_fact(b'GSTR', b''.join(ext(v) for v in [0] * 9 + [1] * 3))
    if color:
        header += chunk_fact(b'GATR', struct.pack('>H', 10) + bytes([255, *color]) + bytes(52))
    body = chunk_fact(b'CORD', b''.join(struct.pack('>3f', *p) for p in points))
    if normals:
        body += chunk_fact(b'NVRT', b''.join(struct.pack('>3f', *n) for n in normals))
    records = b''.join(bytes([0, 0, 255, 128, 128, 128]) + bytes(list(p) + [0] * (4 - len(p))) for p in polygons)
    records += bytes([0, 1]) + struct.pack('>I', 2) + b'xy'
    body += chunk_fact(b'ELEM', records)
    return form_fact(b'GRUP', form_fact(b'GHDR', header) + body)


def seeds_fact():
    square = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0.5, 1.5, 0)]
    up = [(0, 0, 1)] * 5
    header = form_fact(b'FHDR', chunk_fact(b'REVT', bytes(4) + bytes([0xB6, 0x63, 0xF2, 0x2F])))
    whole = form_fact(b'3DFL', header + group_fact('Parent', 1, square, up, [(1, 2, 3, 4), (4, 3, 5)], (255, 0, 0)) +
                      group_fact('Child', 0, square[:3], None, [(1, 2, 3)]))
    doubles = form_fact(b'3DFL', chunk_fact(b'DCOR', b''.join(struct.pack('>3d', *p) for p in square)) +
                        chunk_fact(b'ELEM', bytes([0, 0, 255, 1, 2, 3, 1, 2, 3, 0])))
    huge = bytearray(whole)
    at = huge.find(b'CORD')
    huge[at + 4:at + 8] = struct.pack('>I', 0xFFFFFFF0)
    at = huge.find(b'ELEM')
    huge[at + 4:at + 8] = struct.pack('>I', 0x7FFFFFFF)
    return {'groups.fac': whole, 'default_object.fac': doubles, 'huge_lengths.fac': bytes(huge)}


def lwo_string(text):
    data = text.encode() + b'\0'
    return data + (b'\0' if len(data) % 2 else b'')


def seeds_lwo():
    cube = [(x, y, z) for z in (0, 1) for y in (0, 1) for x in (0, 1)]
    tags = chunk_fact(b'TAGS', lwo_string('Red') + lwo_string('Blue'))
    layer = chunk_fact(b'LAYR', struct.pack('>HH3f', 0, 0, 0, 0, 0) + lwo_string('Cube'))
    points = chunk_fact(b'PNTS', b''.join(struct.pack('>3f', *p) for p in cube))
    uv = chunk_fact(b'VMAP', b'TXUV' + struct.pack('>H', 2) + lwo_string('Cube.UVs') +
                    b''.join(struct.pack('>Hff', i, p[0], p[1]) for i, p in enumerate(cube) if i != 3))
    polygons = chunk_fact(b'POLS', b'FACE' + struct.pack('>5H', 4, 0, 1, 3, 2) + struct.pack('>4H', 3, 4, 6, 7) +
                          struct.pack('>H', 3) + b'\xFF\x00\x00\x05' + struct.pack('>2H', 4, 0))
    ptag = chunk_fact(b'PTAG', b'SURF' + struct.pack('>4H', 0, 0, 1, 1))
    surface = chunk_fact(b'SURF', lwo_string('Red') + lwo_string('') + b'COLR' + struct.pack('>H3fH', 14, 1, 0, 0, 0) +
                         b'GLOS' + struct.pack('>HfH', 6, 0.25, 0) + b'SMAN' + struct.pack('>Hf', 4, 2.79))
    lwo2 = form_fact(b'LWO2', tags + layer + points + uv + polygons + ptag + surface)
    lwob = form_fact(b'LWOB', chunk_fact(b'SRFS', lwo_string('Red') + lwo_string('Blue')) + points +
                     chunk_fact(b'POLS', struct.pack('>5H', 3, 0, 1, 2, 1) + struct.pack('>5H', 3, 4, 5, 6, 2)) +
                     chunk_fact(b'SURF', lwo_string('Red') + b'COLR' + struct.pack('>H4B', 4, 255, 0, 0, 0) +
                                b'DIFF' + struct.pack('>2H', 2, 128)))
    huge = bytearray(lwo2)
    huge[4:8] = struct.pack('>I', 0xFFFFFFFF)
    at = huge.find(b'PNTS')
    huge[at + 4:at + 8] = struct.pack('>I', 0x7FFFFFF0)
    far = bytearray(lwo2)
    at = far.find(b'Cube.UVs')
    # The map's first entry names point 2^24 - 1.
    far[at + 10:at + 12] = b'\xFF\xFF'
    far[at + 12:at + 12] = b'\xFF\xFF'
    far[8 + 4 - 8:8] = struct.pack('>I', len(far) - 8)
    far_map = bytes(far)
    at = far_map.find(b'VMAP')
    far_map = far_map[:at + 4] + struct.pack('>I', struct.unpack('>I', far_map[at + 4:at + 8])[0] + 2) + far_map[at + 8:]
    return {'cube.lwo': lwo2, 'surfaces.lwob': lwob, 'huge_lengths.lwo': bytes(huge), 'far_map_point.lwo': far_map}


def c4d_chunk(ident, content):
    return struct.pack('>II', ident, len(content)) + content


def c4d_text(text):
    return struct.pack('>H', len(text)) + text.encode()


def seeds_c4d():
    cube = [(x, y, z) for z in (0, 1) for y in (0, 1) for x in (0, 1)]
    end = bytes(8)
    material = c4d_chunk(5703, c4d_chunk(5704, c4d_text('Red') + bytes([1] + [0] * 7 + [1, 0, 0, 0, 1]) +
                                         struct.pack('>I', 0)) +
                         c4d_chunk(5900, struct.pack('>3f', 1, 0, 0) + bytes(54)) +
                         c4d_chunk(5908, struct.pack('>3f', 1, 1, 1) + bytes(54) + struct.pack('>ffI', 0.75, 0.8, 0)) +
                         end)
    head = c4d_chunk(5021, struct.pack('>II12f9f', 0, 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 0, 1, 1, 1, 0, 0,
                                       0) + c4d_text('Cube'))
    quads = c4d_chunk(5602, struct.pack('>II', 2, 0) + struct.pack('>8H', 0, 1, 3, 2, 4, 6, 7, 5))
    triangles = c4d_chunk(5653, struct.pack('>II', 1, 0) + struct.pack('>3I', 0, 4, 5))
    uv = c4d_chunk(5618, struct.pack('>II', 8, 0) + bytes(2) + b''.join(struct.pack('>2f', p[0], p[1]) for p in cube))
    points = c4d_chunk(5600, struct.pack('>II', 8, 0) + b''.join(struct.pack('>3f', *p) for p in cube))
    tag = c4d_chunk(5616, bytes(8) + bytes(52) + bytes([1, 0, 0]) + struct.pack('>II', 2, 1))
    body = material + c4d_chunk(5020, c4d_chunk(5100, b'') + head + quads + triangles + uv + points + tag + end) + end
    whole = b'MC50' + struct.pack('>I', len(body)) + b'DOK5' + struct.pack('>I', 5190) + body
    huge = bytearray(whole)
    at = huge.find(struct.pack('>I', 5600))
    huge[at + 8:at + 12] = struct.pack('>I', 0xFFFFFFF0)
    at = huge.find(struct.pack('>I', 5602))
    huge[at + 4:at + 8] = struct.pack('>I', 0x7FFFFFF0)
    return {'cube.c4d': whole, 'huge_counts.c4d': bytes(huge)}


def write_dictionary(path, words, comment):
    with open(path, 'w') as out:
        out.write('# %s (tools/make_exchange_fuzz_seeds.py)\n' % comment)
        for word in words:
            out.write('"%s"\n' % ''.join('\\x%02X' % b for b in word))


def main():
    fuzz = sys.argv[1] if len(sys.argv) > 1 else 'fuzz'
    for name, files in (('3ds_import', seeds3ds()), ('fact_import', seeds_fact()), ('lwo_import', seeds_lwo()),
                        ('c4d_import', seeds_c4d())):
        folder = os.path.join(fuzz, name, 'corpus')
        os.makedirs(folder, exist_ok=True)
        for file, data in files.items():
            with open(os.path.join(folder, file), 'wb') as out:
                out.write(data)
    ids = [0x4D4D, 0x3D3D, 0xC23D, 0x4000, 0x4100, 0x4110, 0x4120, 0x4130, 0x4140, 0x4150, 0x4160, 0xAFFF, 0xA000,
           0xA020, 0xA030, 0xA040, 0xA050, 0x0010, 0x0011, 0x0013, 0x0030, 0x0031, 0xB000, 0x3DAA, 0x3DFF]
    write_dictionary(os.path.join(fuzz, '3ds_import', '3ds_import.dict'), [struct.pack('<H', i) for i in ids],
                     '3D Studio chunk identifiers')
    words = [b'FORM', b'3DFL', b'FHDR', b'REVT', b'GRUP', b'GHDR', b'GINF', b'GLNK', b'GSTR', b'GATR', b'CORD',
             b'DCOR', b'XCOR', b'NVRT', b'TVRT', b'ELEM']
    write_dictionary(os.path.join(fuzz, 'fact_import', 'fact_import.dict'), words, 'FACT chunk identifiers')
    words = [b'FORM', b'LWO2', b'LWOB', b'LAYR', b'PNTS', b'BBOX', b'POLS', b'FACE', b'PTAG', b'SURF', b'VMAP',
             b'TXUV', b'TAGS', b'SRFS', b'COLR', b'DIFF', b'GLOS', b'REFL', b'SPEC', b'TRAN', b'SMAN', b'\xFF\x00']
    write_dictionary(os.path.join(fuzz, 'lwo_import', 'lwo_import.dict'), words, 'LightWave chunk identifiers')
    ids = [5020, 5021, 5100, 5600, 5601, 5602, 5612, 5616, 5618, 5629, 5653, 5654, 5703, 5704, 5900, 5902, 5903, 5908,
           2000, 4000]
    write_dictionary(os.path.join(fuzz, 'c4d_import', 'c4d_import.dict'),
                     [b'MC50', b'DOK5'] + [struct.pack('>I', i) for i in ids], 'Cinema 4D chunk identifiers')


if __name__ == '__main__':
    main()
