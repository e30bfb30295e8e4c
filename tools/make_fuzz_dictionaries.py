#!/usr/bin/python3
"""Writes the libFuzzer dictionaries of the fuzz targets (fuzz/<name>/<name>.dict): the keywords and class names
that the keyword readers dispatch on, taken from the sources so that they follow the code, and the fixed words of
the other formats (OBJ, the registry stand-in's text, font table tags, Type 1 and CFF operators).

    /usr/bin/python3 tools/make_fuzz_dictionaries.py
"""
import glob
import os
import re

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FORMAT_WORDS = ["begin", "end", "on", "off", "**EndOfStream**", "#", '"', '\\"', "-1", "1e308", "0x1p-3", "nan"]


def words_in(folders, pattern):
    found = set()
    for folder in folders:
        for path in glob.glob(os.path.join(TOP, folder, "**", "*.cpp"), recursive=True) + \
                glob.glob(os.path.join(TOP, folder, "**", "*.h"), recursive=True):
            with open(path, encoding="utf-8", errors="replace") as source:
                found.update(re.findall(pattern, source.read()))
    return found


def keywords(folders):
    return words_in(folders, r'(?:registerKeyword(?:In)?\([^"]*|\breg\()"([^"]+)"')


def class_names(folders):
    return words_in(folders, r'className\(\) const(?: override)? \{\s*return "([^"]+)"')


def escaped(word):
    """The word as a dictionary entry: printable bytes as they are, quote and backslash escaped, others in hex."""
    def entry(byte):
        if byte in b'"\\':
            return "\\" + chr(byte)
        return chr(byte) if 32 <= byte < 127 else "\\x%02X" % byte
    return "".join(entry(byte) for byte in word.encode("latin-1"))


def write(name, words, comment):
    path = os.path.join(TOP, "fuzz", name, name + ".dict")
    with open(path, "w", encoding="latin-1") as out:
        out.write("# %s\n# Written by tools/make_fuzz_dictionaries.py.\n" % comment)
        for word in sorted(set(words)):
            out.write('"%s"\n' % escaped(word))


def main():
    model = ["scene", "shading", "animation", "text", "effects", "document", "geometry"]
    write("scene_text", FORMAT_WORDS + sorted(keywords(model) | class_names(model)),
          "Keywords and class names of the scene text.")
    warp_sources = ["effects/WarpUnitText.cpp", "scene/WarpInstanceText.cpp"]
    warp_names = set()
    for source in warp_sources:
        with open(os.path.join(TOP, source), encoding="utf-8") as text:
            warp_names.update(re.findall(r'"([A-Za-z][A-Za-z0-9_]*)"', text.read()))
    write("warp_block", FORMAT_WORDS + sorted(warp_names) + ["0", "1", "2", "3", "1e7", "-100"],
          "Keywords, class names and enumerated names of warp blocks.")
    write("animation_text", FORMAT_WORDS + sorted(keywords(["animation"]) | class_names(["animation"])) +
          ["ObjectP", "CameraX", "Group", "per_segment", "per_track", "ghost", "camera", "light", "warp", "hard",
           "HARD", "SOFT", "WORD", "CHARACTER", '"5.5"', '"3.0"', "2147483647", "-2147483649", "99999999999999999999"],
          "Keywords, class names and words of the timing block, tracks, segments, groups and element caches.")
    write("curve_profile", FORMAT_WORDS + sorted(keywords(["geometry"]) | class_names(["geometry"])),
          "Keywords and class names of profile blocks.")
    write("geometry_cmd", FORMAT_WORDS + sorted(keywords(["geometry"])) + ["GeometryCmd", "PackedObjDB"],
          "Keywords of geometry blocks.")
    write("keyword_reader", FORMAT_WORDS + ["name", "value", "flag", "color", "SampleNode", "\r\n", "\t", "\\\\\"",
                                            "\\\\\\\\\" "],
          "Keywords of the sample object and the lexical marks of every stream kind.")
    write("obj_outline", ["v ", "vt ", "vn ", "f ", "l ", "p ", "g ", "o ", "s ", "usemtl ", "mtllib ", "#", "/", "//",
                          "-1", "\\\n", "1e308", "nan", "off"],
          "OBJ statements and index forms.")
    write("registry_text", ["Key ", "Value ", " Number ", " String ", '"', '\\"', "\\\\", "HKEY_LOCAL_MACHINE",
                            "HKEY_CURRENT_USER", "\n"],
          "Lines of the registry stand-in's keyword file.")
    sfnt_tags = ["cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post", "OS/2", "kern", "CFF ",
                 "CFF2", "ttcf", "OTTO", "true", "\x00\x01\x00\x00", "\xff\xff", "\x7f\xff\xff\xff"]
    write("font_truetype", sfnt_tags, "Table tags and headers of TrueType fonts and collections.")
    write("font_cff", sfnt_tags + ["\x0c\x1e", "\x0c\x24", "\x0c\x25", "\x0c\x26", "\x11", "\x12", "\x13", "\x0f",
                                   "\x10", "\x1c", "\x1d", "\x1e", "\x0e", "\x0a", "\x0b", "\x15", "\x05", "\x08"],
          "Table tags, CFF DICT operators (ROS, FDArray, FDSelect, CharStrings, Private, Subrs) and "
          "charstring operators.")
    write("font_type1", ["%!PS-AdobeFont-1.0", "%!FontType1", "eexec", "currentfile", "closefile", "cleartomark",
                         "/CharStrings", "/Private", "/Subrs", "/OtherSubrs", "/Encoding", "StandardEncoding",
                         "/lenIV", "/FontMatrix", "/FontBBox", "/FontName", "RD", "ND", "NP", "-|", "|-", "|",
                         "readstring", "dup", "put", "def", "dict", "array", "begin", "end", "definefont",
                         "\x80\x01", "\x80\x02", "\x80\x03", "0000000000000000"],
          "Type 1 keywords, segment marks of .pfb files and the trailer of the encrypted part.")


if __name__ == "__main__":
    main()
