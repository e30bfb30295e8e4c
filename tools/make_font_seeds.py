#!/usr/bin/python3
"""Writes the small font seeds of the font fuzz targets: a few glyphs of each kind, so that every mutation lands
in tables and outlines rather than in thousands of glyphs nobody looks at.

    /usr/bin/python3 tools/make_font_seeds.py

Needs fontTools (Debian: python3-fonttools) and the URW base 35 fonts (fonts-urw-base35). Sources: the DejaVu
subset of the tests (TrueType outlines, one composite glyph) and the URW symbol font in its Type 1 and CFF forms.
"""
import os
import struct

from fontTools import subset
from fontTools.misc import eexec
from fontTools.t1Lib import T1Font
from fontTools.ttLib import TTCollection, TTFont

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SYMBOL_TYPE1 = "/usr/share/fonts/type1/urw-base35/StandardSymbolsPS.t1"
SYMBOL_CFF = "/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf"
DEJAVU = os.path.join(TOP, "tests/data/fonts/DejaVuSansSubset.ttf")


def subset_sfnt(source, target, text):
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = [1, 2]
    options.notdef_outline = True
    options.drop_tables += ["FFTM", "GDEF", "GPOS", "GSUB", "kern", "hdmx", "VDMX", "LTSH", "DSIG", "gasp"]
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    font.save(target)


def encrypted_charstring(charstring):
    charstring.compile()
    return eexec.encrypt(b"\0\0\0\0" + charstring.bytecode, 4330)[0]


def type1_seed(glyphs):
    """The cleartext part and the private part (before encryption) of a Type 1 font with these glyphs."""
    source = T1Font(SYMBOL_TYPE1)
    source.parse()
    font = source.font
    encoding = "".join(
        f"dup {code} /{name} put\n" for code, name in enumerate(font["Encoding"]) if name in glyphs)
    clear = (
        "%!PS-AdobeFont-1.0: KinemoraSeed 001.000\n"
        "11 dict begin\n"
        "/FontInfo 2 dict dup begin\n/FullName (Kinemora Seed) readonly def\n"
        "/FamilyName (Kinemora Seed) readonly def\nend readonly def\n"
        "/FontName /KinemoraSeed def\n"
        "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n" + encoding + "readonly def\n"
        "/PaintType 0 def\n/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n"
        "/FontBBox {-180 -293 1090 1010} readonly def\ncurrentdict end\ncurrentfile eexec\n").encode("latin-1")
    private = font["Private"]
    parts = [b"dup /Private 8 dict dup begin\n",
             b"/RD{string currentfile exch readstring pop}executeonly def\n",
             b"/ND{noaccess def}executeonly def\n/NP{noaccess put}executeonly def\n",
             ("/BlueValues [%s] def\n" % " ".join(str(v) for v in private["BlueValues"])).encode(),
             b"/password 5839 def\n/MinFeature{16 16}def\n",
             b"/Subrs %d array\n" % len(private["Subrs"])]
    for index, subr in enumerate(private["Subrs"]):
        data = encrypted_charstring(subr)
        parts.append(b"dup %d %d RD " % (index, len(data)) + data + b" NP\n")
    parts.append(b"ND\n2 index /CharStrings %d dict dup begin\n" % len(glyphs))
    for name in glyphs:
        data = encrypted_charstring(font["CharStrings"][name])
        parts.append(b"/%s %d RD " % (name.encode(), len(data)) + data + b" ND\n")
    parts.append(b"end\nend\nreadonly put\nnoaccess put\ndup/FontName get exch definefont pop\n"
                 b"mark currentfile closefile\n")
    return clear, b"".join(parts)


def write_type1(folder, glyphs):
    clear, private = type1_seed(glyphs)
    encrypted = eexec.encrypt(b"\0\0\0\0" + private, 55665)[0]
    trailer = (("0" * 64 + "\n") * 8 + "cleartomark\n").encode()
    with open(os.path.join(folder, "seed.pfb"), "wb") as out:
        for kind, segment in ((1, clear), (2, encrypted), (1, trailer)):
            out.write(struct.pack("<BBI", 0x80, kind, len(segment)) + segment)
        out.write(b"\x80\x03")
    hexed = encrypted.hex()
    lines = "\n".join(hexed[i:i + 64] for i in range(0, len(hexed), 64)).encode()
    with open(os.path.join(folder, "seed.pfa"), "wb") as out:
        out.write(clear + lines + b"\n" + trailer)


def write_collection(target, members):
    collection = TTCollection()
    collection.fonts = [TTFont(member) for member in members]
    collection.save(target)


def main():
    truetype = os.path.join(TOP, "fuzz/font_truetype/corpus")
    subset_sfnt(DEJAVU, os.path.join(truetype, "seed.ttf"), "Ao.\u00e9")
    subset_sfnt(DEJAVU, os.path.join(truetype, "seed2.ttf"), "x")
    write_collection(os.path.join(truetype, "seed.ttc"), [os.path.join(truetype, "seed.ttf"),
                                                          os.path.join(truetype, "seed2.ttf")])
    os.remove(os.path.join(truetype, "seed2.ttf"))
    subset_sfnt(SYMBOL_CFF, os.path.join(TOP, "fuzz/font_cff/corpus/seed.otf"), " AM\u03b1\u2022")
    write_type1(os.path.join(TOP, "fuzz/font_type1/corpus"), [".notdef", "exclam", "parenleft", "alpha"])


if __name__ == "__main__":
    main()
