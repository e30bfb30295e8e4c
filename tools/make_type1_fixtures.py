#!/usr/bin/env python3
"""Builds the small Type 1 font that the character tests use: a few glyphs of the installed URW Nimbus Sans
(fonts-urw-base35) under a custom encoding in Mac OS Roman order, which puts other characters at many
Windows code page 1252 codes (ä at 138 where Windows has Š, – at 208 where Windows has Ð, the euro at 219).
Needs t1disasm and t1asm (t1utils). Run once; the output is committed.

    tools/make_type1_fixtures.py tests/data/fonts
"""
import re
import subprocess
import sys

SOURCE = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"
# Characters whose codes differ between the two code pages, the quotes and spaces, and a few letters.
KEEP = ["A", "M", "a", "e", "space", "uni00A0", "quotesingle", "quoteright", "quoteleft", "grave", "endash",
        "emdash", "Eth", "eth", "adieresis", "Adieresis", "Scaron", "scaron", "eacute", "Zcaron", "zcaron",
        "odieresis", "Euro", "currency", "multiply", "divide", "lozenge", "Yacute", "Thorn", "thorn",
        "onehalf", "twosuperior", "brokenbar", "hyphen", "bullet", "trademark", "dagger", "fi", ".notdef"]


def mac_roman_names():
    """Glyph names of Mac OS Roman codes 32..255, from Python's codec and the names the source font uses."""
    agl = {0x20: "space", 0x27: "quotesingle", 0x60: "grave", 0xA0: "uni00A0", 0x2019: "quoteright",
           0x2018: "quoteleft", 0x2013: "endash", 0x2014: "emdash", 0xD0: "Eth", 0xF0: "eth", 0xE4: "adieresis",
           0xC4: "Adieresis", 0x160: "Scaron", 0x161: "scaron", 0xE9: "eacute", 0x17D: "Zcaron", 0x17E: "zcaron",
           0xF6: "odieresis", 0x20AC: "Euro", 0xA4: "currency", 0xD7: "multiply", 0xF7: "divide",
           0x25CA: "lozenge", 0xDD: "Yacute", 0xDE: "Thorn", 0xFE: "thorn", 0xBD: "onehalf", 0xB2: "twosuperior",
           0xA6: "brokenbar", 0x2D: "hyphen", 0x2022: "bullet", 0x2122: "trademark", 0x2020: "dagger",
           0xFB01: "fi", 0x41: "A", 0x4D: "M", 0x61: "a", 0x65: "e"}
    names = {}
    for code in range(32, 256):
        character = ord(bytes([code]).decode("mac_roman"))
        if character in agl:
            names[code] = agl[character]
    return names


def main(folder):
    text = subprocess.run(["t1disasm", SOURCE], check=True, capture_output=True, text=True).stdout
    encoding = "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n" + "".join(
        "dup %d /%s put\n" % (code, name) for code, name in sorted(mac_roman_names().items())) + "readonly def\n"
    text = text.replace("/Encoding StandardEncoding def\n", encoding, 1)
    head, rest = text.split("2 index /CharStrings", 1)
    rest = rest.split("\n", 1)[1]
    glyphs = re.findall(r"(/(\S+) \{.*?\}ND\n)", rest, re.S)
    kept = [body for body, name in glyphs if name in KEEP]
    tail = rest[rest.rindex("}ND\n") + 4:]
    text = head + "2 index /CharStrings %d dict dup begin\n" % len(kept) + "".join(kept) + tail
    text = text.replace("/FontName /NimbusSans-Regular", "/FontName /NimbusSansMacEncoded")
    subprocess.run(["t1asm", "-b", "-o", folder + "/NimbusSansMacEncoded.pfb"], input=text, check=True, text=True)


if __name__ == "__main__":
    main(sys.argv[1])
