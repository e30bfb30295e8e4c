#!/usr/bin/env python3
"""Builds the small font files that the font reader tests and fuzz seeds use, from the installed
DejaVu Sans (fonts-dejavu-core): a TrueType subset keeping a few glyphs (composites with their components),
and a collection of three such faces with chosen full names. Run once; the outputs are committed.

    tools/make_test_fonts.py tests/data/fonts
"""
import struct
import sys

SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
KEEP_CODES = [ord(c) for c in "AMT.é"] + [0x0A, 0x0D, 0x20, 0x131, 0x1EA0, 0x20AC]


def tables_of(data):
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = data[offset:offset + length]
    return tables


def checksum(block):
    block += b"\0" * (-len(block) % 4)
    return sum(struct.unpack(">%dI" % (len(block) // 4), block)) & 0xFFFFFFFF


def sfnt(tables):
    tags = sorted(tables)
    header = struct.pack(">IHHHH", 0x00010000, len(tags), 0, 0, 0)
    offset = 12 + 16 * len(tags)
    directory = b""
    body = b""
    for tag in tags:
        block = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(block), offset + len(body), len(block))
        body += block + b"\0" * (-len(block) % 4)
    return header + directory + body


def glyph_of(cmap, code):
    return cmap.get(code, 0)


def unicode_cmap(tables):
    cmap = tables[b"cmap"]
    count = struct.unpack(">H", cmap[2:4])[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if (platform, encoding) == (3, 1):
            sub = cmap[offset:]
            segs = struct.unpack(">H", sub[6:8])[0] // 2
            ends = struct.unpack(">%dH" % segs, sub[14:14 + 2 * segs])
            starts = struct.unpack(">%dH" % segs, sub[16 + 2 * segs:16 + 4 * segs])
            deltas = struct.unpack(">%dh" % segs, sub[16 + 4 * segs:16 + 6 * segs])
            ranges_at = 16 + 6 * segs
            ranges = struct.unpack(">%dH" % segs, sub[ranges_at:ranges_at + 2 * segs])
            result = {}
            for j in range(segs):
                for code in range(starts[j], ends[j] + 1):
                    if code == 0xFFFF:
                        continue
                    if ranges[j] == 0:
                        glyph = (code + deltas[j]) & 0xFFFF
                    else:
                        at = ranges_at + 2 * j + ranges[j] + 2 * (code - starts[j])
                        glyph = struct.unpack(">H", sub[at:at + 2])[0]
                        glyph = (glyph + deltas[j]) & 0xFFFF if glyph else 0
                    result[code] = glyph
            return result
    raise SystemExit("no Windows Unicode cmap")


def glyph_locations(tables):
    long_offsets = struct.unpack(">h", tables[b"head"][50:52])[0] != 0
    glyphs = struct.unpack(">H", tables[b"maxp"][4:6])[0]
    loca = tables[b"loca"]
    if long_offsets:
        offsets = struct.unpack(">%dI" % (glyphs + 1), loca[:4 * (glyphs + 1)])
    else:
        offsets = [2 * o for o in struct.unpack(">%dH" % (glyphs + 1), loca[:2 * (glyphs + 1)])]
    return offsets


def components(glyph_data):
    if len(glyph_data) < 10 or struct.unpack(">h", glyph_data[:2])[0] != -1:
        return []
    result = []
    at = 10
    while True:
        flags, glyph = struct.unpack(">HH", glyph_data[at:at + 4])
        result.append(glyph)
        at += 4 + (4 if flags & 1 else 2)
        at += 2 if flags & 8 else 4 if flags & 64 else 8 if flags & 128 else 0
        if not flags & 32:
            return result


def format4(mapping):
    codes = sorted(mapping)
    segments = [(code, code, (mapping[code] - code) & 0xFFFF) for code in codes] + [(0xFFFF, 0xFFFF, 1)]
    count = len(segments)
    body = struct.pack(">%dH" % count, *[s[1] for s in segments]) + b"\0\0"
    body += struct.pack(">%dH" % count, *[s[0] for s in segments])
    body += struct.pack(">%dH" % count, *[s[2] for s in segments])
    body += struct.pack(">%dH" % count, *([0] * count))
    return struct.pack(">HHHHHHH", 4, 14 + len(body), 0, 2 * count, 0, 0, 0) + body


def format0(mapping):
    # Mac OS Roman codes of the kept characters: ASCII as is, é at 142.
    glyphs = [0] * 256
    for code, glyph in mapping.items():
        if code < 128:
            glyphs[code] = glyph
    glyphs[142] = mapping.get(0xE9, 0)
    return struct.pack(">HHH", 0, 262, 0) + bytes(glyphs)


def name_table(full_name):
    text = full_name.encode("latin-1")
    records = struct.pack(">HHHHHH", 1, 0, 0, 4, len(text), 0)
    return struct.pack(">HHH", 0, 1, 6 + 12) + records + text


def subset_font(full_name, x_min=None):
    data = open(SOURCE, "rb").read()
    tables = tables_of(data)
    cmap = unicode_cmap(tables)
    offsets = glyph_locations(tables)
    glyf = tables[b"glyf"]
    keep = {0}
    for code in KEEP_CODES:
        keep.add(glyph_of(cmap, code))
    pending = list(keep)
    while pending:
        glyph = pending.pop()
        for part in components(glyf[offsets[glyph]:offsets[glyph + 1]]):
            if part not in keep:
                keep.add(part)
                pending.append(part)
    last = max(keep) + 1
    new_glyf = b""
    new_offsets = []
    for glyph in range(last):
        new_offsets.append(len(new_glyf))
        if glyph in keep:
            block = glyf[offsets[glyph]:offsets[glyph + 1]]
            new_glyf += block + b"\0" * (-len(block) % 4)
    new_offsets.append(len(new_glyf))
    head = bytearray(tables[b"head"])
    head[8:12] = b"\0\0\0\0"
    head[50:52] = struct.pack(">h", 1)
    if x_min is not None:
        # Marks the face so that a test can tell which face of a collection was read.
        head[36:38] = struct.pack(">h", x_min)
    maxp = bytearray(tables[b"maxp"])
    maxp[4:6] = struct.pack(">H", last)
    hhea = bytearray(tables[b"hhea"])
    long_metrics = min(struct.unpack(">H", hhea[34:36])[0], last)
    hhea[34:36] = struct.pack(">H", long_metrics)
    hmtx = tables[b"hmtx"][:4 * long_metrics]
    mapping = {code: glyph_of(cmap, code) for code in KEEP_CODES}
    subtables = [format4(mapping), format0(mapping)]
    cmap_table = struct.pack(">HH", 0, 2) + struct.pack(">HHI", 3, 1, 20) + \
        struct.pack(">HHI", 1, 0, 20 + len(subtables[0])) + subtables[0] + subtables[1]
    font = {
        b"cmap": cmap_table,
        b"glyf": new_glyf,
        b"head": bytes(head),
        b"hhea": bytes(hhea),
        b"hmtx": hmtx,
        b"loca": struct.pack(">%dI" % len(new_offsets), *new_offsets),
        b"maxp": bytes(maxp),
        b"name": name_table(full_name),
    }
    return sfnt(font)


def collection(faces):
    header_size = 12 + 4 * len(faces)
    offsets = []
    body = b""
    for face in faces:
        offsets.append(header_size + len(body))
        # Table offsets inside a face are from the start of the collection file.
        count = struct.unpack(">H", face[4:6])[0]
        moved = bytearray(face)
        for i in range(count):
            at = 12 + 16 * i + 8
            old = struct.unpack(">I", moved[at:at + 4])[0]
            moved[at:at + 4] = struct.pack(">I", old + offsets[-1])
        body += bytes(moved)
    return b"ttcf" + struct.pack(">II", 0x00010000, len(faces)) + \
        struct.pack(">%dI" % len(faces), *offsets) + body


def main():
    out = sys.argv[1]
    open(out + "/DejaVuSansSubset.ttf", "wb").write(subset_font("DejaVu Sans"))
    faces = [subset_font("Family Medium", -1001), subset_font("Family Bold", -1002),
             subset_font("Other ExtraBold", -1003)]
    open(out + "/Collection.ttc", "wb").write(collection(faces))


if __name__ == "__main__":
    main()
