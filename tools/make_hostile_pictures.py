#!/usr/bin/env python3
"""Writes small picture files whose headers claim huge sizes, and a JPEG whose data were cut but end in an
end-of-image marker: fixtures of the picture reader's tests and seeds of its fuzz target. The JPEGs are made
from the committed 16 x 8 photo fixture.

    python3 tools/make_hostile_pictures.py tests/data/pictures/hostile fuzz/picture_memory/corpus
"""
import os
import struct
import sys
import zlib

PHOTO = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "pictures", "photo.jpg")


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def huge_png(width, height):
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    rows = zlib.compress(b"\0" + b"\x80" * 30)
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", rows) + png_chunk(b"IEND", b"")


def huge_tiff(width, height):
    # Little-endian, one IFD of nine entries, 8-bit RGB, one strip of a few bytes.
    entries = [
        (256, 4, 1, width),
        (257, 4, 1, height),
        (258, 3, 1, 8),
        (259, 3, 1, 1),
        (262, 3, 1, 2),
        (273, 4, 1, 8 + 2 + 9 * 12 + 4),
        (277, 3, 1, 3),
        (278, 4, 1, height),
        (279, 4, 1, 16),
    ]
    ifd = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        ifd += struct.pack("<HHI", tag, kind, count) + (struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value))
    ifd += struct.pack("<I", 0)
    return b"II*\0" + struct.pack("<I", 8) + ifd + b"\x40" * 16


def photo():
    with open(PHOTO, "rb") as source:
        return source.read()


def huge_jpeg(width, height):
    data = bytearray(photo())
    at = data.find(b"\xff\xc0")
    struct.pack_into(">HH", data, at + 5, height, width)
    return bytes(data)


def cut_jpeg():
    data = photo()
    scan = data.find(b"\xff\xda")
    return data[: scan + (len(data) - scan) // 2] + b"\xff\xd9"


def huge_bmp(width, height):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, 0, 2835, 2835, 0, 0)
    pixels = b"\x20" * 32
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels


FILES = {
    "huge-60000.png": lambda: huge_png(60000, 60000),
    "huge-40000.tif": lambda: huge_tiff(40000, 40000),
    "huge-12000.jpg": lambda: huge_jpeg(12000, 12000),
    "huge-wide.bmp": lambda: huge_bmp(1000000, 2),
    "cut-with-end.jpg": cut_jpeg,
}

if __name__ == "__main__":
    for folder in sys.argv[1:]:
        for name, make in FILES.items():
            with open(f"{folder}/{name}", "wb") as out:
                out.write(make())
