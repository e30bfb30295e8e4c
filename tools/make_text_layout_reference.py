#!/usr/bin/python3
"""Writes tests/data/views/text_layout_reference.txt: the line metrics of DejaVu Sans as fontTools reads them from
its OS/2 and hhea tables, and the advances HarfBuzz's hb-shape gives its characters, in font units. The layout
tests compare the layout's own font reading against these."""
import subprocess
import sys
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TEXT = "Kinemora AVWaviy.,Mbcdef"


def main(out_path):
    font = TTFont(FONT)
    upem = font["head"].unitsPerEm
    shaped = subprocess.run(["hb-shape", "--no-glyph-names", "--no-clusters", "--font-size=%d" % upem,
                             "--features=-kern", FONT, "--", TEXT], check=True, capture_output=True,
                            text=True).stdout.strip()
    advances = [int(item.split("+")[1]) for item in shaped.strip("[]").split("|")]
    with open(out_path, "w") as out:
        out.write("# DejaVu Sans: unitsPerEm usWinAscent usWinDescent hhea.lineGap\n")
        out.write("metrics %d %d %d %d\n" % (upem, font["OS/2"].usWinAscent, font["OS/2"].usWinDescent,
                                           font["hhea"].lineGap))
        out.write("# code advance (font units, hb-shape without kerning)\n")
        for char, advance in zip(TEXT, advances):
            out.write("advance %d %d\n" % (ord(char), advance))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "tests/data/views/text_layout_reference.txt")
