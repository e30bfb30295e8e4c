#!/usr/bin/env python3
"""Compiles the resource text files of the source tree into a C++ table for the window layer.

Usage: rescomp.py <accessor name> <output.cpp> <resource file>...

A resource file holds one resource after another; '#' starts a comment line:

  string <id> "<text>"                       (escapes: \\r \\n \\t \\\\ \\" \\xHH)
  accelerators <id>
    key <key> <command> [ctrl] [shift] [alt]  (key: a letter, a digit or a key name)
  end
  dialog <id> "<caption>" <x> <y> <cx> <cy> [font <size> "<face>"]
    <control> <id> "<text>" <x> <y> <cx> <cy>  (pushbutton, defpushbutton, ltext, ctext, edittext,
    autocheckbox, autoradiobutton)
  end
  menu <id>
    item "<text>" <command> | separator | popup "<text>" ... end
  end
  bitmap <id> "<picture file>"
  cursor <id> "<picture file>" <hot x> <hot y>
  data <id> "<file>"

Picture files are drawn in text: 'size <w> <h>', 'colors' with lines '<char> <RRGGBB>',
then 'pixels' with one line of <w> characters per row, top row first.
"""
import os
import re
import struct
import sys

KEY_NAMES = {
    "back": 0x08, "tab": 0x09, "return": 0x0D, "enter": 0x0D, "escape": 0x1B, "space": 0x20,
    "pageup": 0x21, "pagedown": 0x22, "end": 0x23, "home": 0x24, "left": 0x25, "up": 0x26,
    "right": 0x27, "down": 0x28, "insert": 0x2D, "delete": 0x2E, "add": 0x6B, "subtract": 0x6D,
    "plus": 0xBB, "minus": 0xBD, "comma": 0xBC, "period": 0xBE,
}
for n in range(1, 13):
    KEY_NAMES["f%d" % n] = 0x6F + n

CONTROLS = {
    "pushbutton": ("button", 0x0), "defpushbutton": ("button", 0x1),
    "ltext": ("static", 0x0), "ctext": ("static", 0x1), "edittext": ("edit", 0x80),
    "autocheckbox": ("button", 0x3), "autoradiobutton": ("button", 0x9),
}

TOKEN = re.compile(r'"((?:[^"\\]|\\.)*)"|(\S+)')


class ResourceError(Exception):
    pass


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n == "x" and i + 3 < len(text) + 1:
                out.append(chr(int(text[i + 2:i + 4], 16)))
                i += 4
                continue
            out.append({"r": "\r", "n": "\n", "t": "\t", "\\": "\\", '"': '"'}.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def tokens(line):
    result = []
    for m in TOKEN.finditer(line):
        result.append(("str", unescape(m.group(1))) if m.group(1) is not None else ("word", m.group(2)))
    return result


def c_string(text):
    data = text.encode("cp1252")
    out = []
    for b in data:
        if b in (0x22, 0x5C):
            out.append("\\" + chr(b))
        elif 0x20 <= b < 0x7F:
            out.append(chr(b))
        else:
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def c_bytes(data):
    return ", ".join(str(b) for b in data) if data else "0"


def read_picture(path):
    size, colors, rows, section = None, {}, [], None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            word = line.split()[0]
            if word in ("size", "colors", "pixels") and section != "pixels":
                section = word
                if word == "size":
                    size = (int(line.split()[1]), int(line.split()[2]))
                continue
            if section == "colors":
                ch, value = line.split()
                colors[ch] = int(value, 16)
            elif section == "pixels":
                rows.append(line.strip())
    if not size or len(rows) != size[1] or any(len(r) != size[0] for r in rows):
        raise ResourceError("%s: rows do not match the size" % path)
    width, height = size
    stride = (width * 3 + 3) & ~3
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height, 2835, 2835, 0, 0)
    body = bytearray()
    for row in reversed(rows):  # device-independent bitmaps store the bottom row first
        line = bytearray()
        for ch in row:
            if ch not in colors:
                raise ResourceError("%s: colour '%s' is not listed" % (path, ch))
            rgb = colors[ch]
            line += bytes((rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF))
        line += b"\0" * (stride - len(line))
        body += line
    return header + bytes(body)


class Compiler:
    def __init__(self):
        self.strings, self.accelerators, self.dialogs = [], [], []
        self.menus, self.bitmaps, self.cursors, self.data = [], [], [], []

    def compile_file(self, path):
        base = os.path.dirname(os.path.abspath(path))
        with open(path, encoding="utf-8") as f:
            lines = [(n + 1, tokens(l)) for n, l in enumerate(f) if l.strip() and not l.lstrip().startswith("#")]
        i = 0
        while i < len(lines):
            number, t = lines[i]
            try:
                i = self.statement(lines, i, base)
            except (ValueError, IndexError, KeyError, ResourceError) as e:
                raise ResourceError("%s:%d: %s" % (path, number, e))

    def block(self, lines, i):
        body = []
        depth = 0
        while True:
            if i >= len(lines):
                raise ResourceError("missing 'end'")
            number, t = lines[i]
            word = t[0][1]
            if word == "end" and depth == 0:
                return body, i + 1
            if word == "popup":
                depth += 1
            elif word == "end":
                depth -= 1
            body.append(t)
            i += 1

    def statement(self, lines, i, base):
        t = lines[i][1]
        kind, rid = t[0][1], int(t[1][1])
        if kind == "string":
            self.strings.append((rid, t[2][1]))
            return i + 1
        if kind in ("bitmap", "cursor", "data"):
            path = os.path.join(base, t[2][1])
            if kind == "data":
                with open(path, "rb") as f:
                    self.data.append((rid, f.read()))
            elif kind == "bitmap":
                self.bitmaps.append((rid, read_picture(path)))
            else:
                self.cursors.append((rid, int(t[3][1]), int(t[4][1]), read_picture(path)))
            return i + 1
        body, after = self.block(lines, i + 1)
        if kind == "accelerators":
            entries = []
            for e in body:
                key = e[1][1]
                vk = ord(key.upper()) if len(key) == 1 and key.isalnum() else KEY_NAMES[key.lower()]
                flags = 0x01
                for modifier in (w for _, w in e[3:]):
                    flags |= {"shift": 0x04, "ctrl": 0x08, "alt": 0x10}[modifier]
                entries.append((flags, vk, int(e[2][1])))
            self.accelerators.append((rid, entries))
        elif kind == "dialog":
            caption = t[2][1]
            x, y, cx, cy = (int(v) for _, v in t[3:7])
            face, size = "MS Sans Serif", 8
            if len(t) > 7 and t[7][1] == "font":
                size, face = int(t[8][1]), t[9][1]
            items = []
            for e in body:
                cls, style = CONTROLS[e[0][1]]
                if e[0][1] == "edittext":
                    cid, text, geometry = int(e[1][1]), "", e[2:6]
                else:
                    cid, text, geometry = int(e[1][1]), e[2][1], e[3:7]
                items.append((cls, cid, text, style) + tuple(int(v) for _, v in geometry))
            self.dialogs.append((rid, caption, face, size, x, y, cx, cy, items))
        elif kind == "menu":
            items, depth = [], 0
            for e in body:
                word = e[0][1]
                if word == "popup":
                    items.append((depth, e[1][1], 0, 0x10))
                    depth += 1
                elif word == "end":
                    depth -= 1
                elif word == "separator":
                    items.append((depth, "", 0, 0x800))
                else:
                    items.append((depth, e[1][1], int(e[2][1]), 0))
            self.menus.append((rid, items))
        else:
            raise ResourceError("unknown resource kind '%s'" % kind)
        return after

    def emit(self, accessor):
        out = ['// Generated by platform/win/rescomp.py from the resource texts; do not edit.',
               '#include "platform/win/CompiledResources.h"', "", "namespace {", ""]
        out.append("const kinemora::win::CompiledString kStrings[] = {")
        out += ["  {%d, %s}," % (rid, c_string(text)) for rid, text in self.strings] or ["  {0, nullptr},"]
        out.append("};")
        for n, (rid, entries) in enumerate(self.accelerators):
            out.append("const ACCEL kAccel%d[] = {%s};" % (n, ", ".join(
                "{%d, %d, %d}" % e for e in entries)))
        out.append("const kinemora::win::CompiledAccelerators kAccelerators[] = {")
        out += ["  {%d, %d, kAccel%d}," % (rid, len(e), n) for n, (rid, e) in enumerate(self.accelerators)] or [
            "  {0, 0, nullptr},"]
        out.append("};")
        for n, d in enumerate(self.dialogs):
            out.append("const kinemora::win::CompiledDialogItem kDialogItems%d[] = {" % n)
            out += ["  {%s, %d, %s, %d, %d, %d, %d, %d}," % (c_string(i[0]), i[1], c_string(i[2]), i[3], i[4], i[5], i[6], i[7])
                    for i in d[8]]
            out.append("};")
        out.append("const kinemora::win::CompiledDialog kDialogs[] = {")
        out += ["  {%d, %s, %s, %d, 0, %d, %d, %d, %d, %d, kDialogItems%d}," % (
            d[0], c_string(d[1]), c_string(d[2]), d[3], d[4], d[5], d[6], d[7], len(d[8]), n)
            for n, d in enumerate(self.dialogs)] or ["  {0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, nullptr},"]
        out.append("};")
        for n, (rid, items) in enumerate(self.menus):
            out.append("const kinemora::win::CompiledMenuItem kMenuItems%d[] = {%s};" % (n, ", ".join(
                "{%d, %s, %d, %d}" % (i[0], c_string(i[1]), i[2], i[3]) for i in items)))
        out.append("const kinemora::win::CompiledMenu kMenus[] = {")
        out += ["  {%d, %d, kMenuItems%d}," % (rid, len(items), n) for n, (rid, items) in enumerate(self.menus)] or [
            "  {0, 0, nullptr},"]
        out.append("};")
        for n, (rid, blob) in enumerate(self.bitmaps):
            out.append("const unsigned char kBitmap%d[] = {%s};" % (n, c_bytes(blob)))
        out.append("const kinemora::win::CompiledBitmap kBitmaps[] = {")
        out += ["  {%d, %d, kBitmap%d}," % (rid, len(blob), n) for n, (rid, blob) in enumerate(self.bitmaps)] or [
            "  {0, 0, nullptr},"]
        out.append("};")
        for n, c in enumerate(self.cursors):
            out.append("const unsigned char kCursor%d[] = {%s};" % (n, c_bytes(c[3])))
        out.append("const kinemora::win::CompiledCursor kCursors[] = {")
        out += ["  {%d, %d, %d, %d, kCursor%d}," % (c[0], c[1], c[2], len(c[3]), n) for n, c in enumerate(self.cursors)] or [
            "  {0, 0, 0, 0, nullptr},"]
        out.append("};")
        for n, (rid, blob) in enumerate(self.data):
            out.append("const unsigned char kData%d[] = {%s};" % (n, c_bytes(blob)))
        out.append("const kinemora::win::CompiledData kData[] = {")
        out += ["  {%d, %d, kData%d}," % (rid, len(blob), n) for n, (rid, blob) in enumerate(self.data)] or [
            "  {0, 0, nullptr},"]
        out.append("};")
        out += ["", "}  // namespace", "",
                "const kinemora::win::CompiledResources& %s() {" % accessor,
                "  static const kinemora::win::CompiledResources resources{",
                "      %s," % c_string(accessor),
                "      %d, kStrings, %d, kAccelerators, %d, kDialogs, %d, kMenus," % (
                    len(self.strings), len(self.accelerators), len(self.dialogs), len(self.menus)),
                "      %d, kBitmaps, %d, kCursors, %d, kData};" % (len(self.bitmaps), len(self.cursors), len(self.data)),
                "  return resources;", "}", ""]
        return "\n".join(out)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    accessor, output, sources = argv[0], argv[1], argv[2:]
    compiler = Compiler()
    try:
        for path in sources:
            compiler.compile_file(path)
    except (OSError, ResourceError) as e:
        sys.stderr.write("rescomp: %s\n" % e)
        return 1
    text = compiler.emit(accessor)
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
