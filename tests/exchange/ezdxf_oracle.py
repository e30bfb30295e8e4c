#!/usr/bin/python3
"""ezdxf as the outside witness of the DXF reader and writer (Debian's python3-ezdxf).

    ezdxf_oracle.py read <file.dxf> <out.txt>   every 3DFACE of the file: "layer<TAB>colour<TAB>12 coordinates"
    ezdxf_oracle.py write <folder>               faces_lf.dxf and faces_crlf.dxf, the same R12 drawing of three
                                                 3DFACEs with line-feed and carriage-return line-feed endings
    ezdxf_oracle.py triangles <out.txt> <file.dxf>...
                                                 per file a line "triangles<TAB>path": the triangles its 3DFACEs
                                                 make (a repeated corner counts once)
"""
import sys

import ezdxf

FACES = [  # layer, colour, corners (DXF axes, z up)
    ("Alpha", 1, [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]),
    ("Alpha", 1, [(2, 0, 0.5), (3, 0, 0.5), (3, 1, 0.5), (3, 1, 0.5)]),
    ("Beta Layer", 34, [(0, 0, 2), (0, 2, 2), (-1.5, 2, 3), (-1.5, 0, 3)]),
]


def read(path, out_path):
    doc = ezdxf.readfile(path)
    with open(out_path, "w") as out:
        for face in doc.modelspace().query("3DFACE"):
            corners = [face.dxf.vtx0, face.dxf.vtx1, face.dxf.vtx2, face.dxf.vtx3]
            numbers = " ".join(f"{v[k]:.9g}" for v in corners for k in range(3))
            out.write(f"{face.dxf.layer}\t{face.dxf.color}\t{numbers}\n")


def triangles(out_path, paths):
    with open(out_path, "w") as out:
        for path in paths:
            count = 0
            for face in ezdxf.readfile(path).modelspace().query("3DFACE"):
                corners = []
                for v in (face.dxf.vtx0, face.dxf.vtx1, face.dxf.vtx2, face.dxf.vtx3):
                    if not corners or corners[-1] != v:
                        corners.append(v)
                while len(corners) > 1 and corners[0] == corners[-1]:
                    corners.pop()
                count += max(0, len(corners) - 2)
            out.write(f"{count}\t{path}\n")


def write(folder):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    for layer, colour, corners in FACES:
        msp.add_3dface(corners, dxfattribs={"layer": layer, "color": colour})
    lf = f"{folder}/faces_lf.dxf"
    doc.saveas(lf)
    with open(lf, "rb") as source:
        text = source.read().replace(b"\r\n", b"\n")
    with open(lf, "wb") as out:
        out.write(text)
    with open(f"{folder}/faces_crlf.dxf", "wb") as out:
        out.write(text.replace(b"\n", b"\r\n"))


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "triangles":
        triangles(sys.argv[2], sys.argv[3:])
    else:
        write(sys.argv[2])
