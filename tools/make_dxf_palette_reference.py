#!/usr/bin/python3
"""Writes ezdxf's DXF colour table (tests/data/exchange/dxf_palette_ezdxf.txt), the outside reference of the DXF
colour numbers. Run once with Debian's python3-ezdxf; the output is committed.

    /usr/bin/python3 tools/make_dxf_palette_reference.py > tests/data/exchange/dxf_palette_ezdxf.txt
"""
import ezdxf
import ezdxf.colors as colors

print(f"# DXF colour number, red, green, blue (0..255), from ezdxf {ezdxf.__version__} DXF_DEFAULT_COLORS")
for number in range(1, 256):
    r, g, b = colors.int2rgb(colors.DXF_DEFAULT_COLORS[number])
    print(number, r, g, b)
