#!/usr/bin/env python3
"""The Material Editor's thumbnails of a fixture material, computed with numpy from the formulas of the layer
previews and the channel composite, independently of the program: each layer's RGB, Alpha and preview pictures and
the channel's 36 x 32 picture. Run from the repository root with Debian's python3-numpy:
    /usr/bin/python3 tools/make_material_thumbnail_reference.py > tests/data/material_thumbnails.txt

The fixture (built the same way by tests/panels/MaterialThumbnailsTest.cpp), top of the stack first:
  layer 0: Screen, amount 0.5, RGB colour (0.2, 0.4, 0.9, alpha 1), no Alpha shader, luminance for alpha;
  layer 1: Multiply, amount 1, RGB colour (0.9, 0.5, 0.1, alpha 0.6), Alpha colour (0.7, 0.7, 0.7, 1);
  layer 2: Normal, amount 1, RGB colour (0.3, 0.8, 0.2, alpha 0.8) with repeat off under a scale of 2.
Two cases: a colour row whose base colour (0.5, 0.5, 0.5, as 16-bit channels) is on, and a greyscale row without a base colour.
Rows 0, 4, 8, 9, 12, 16, 22, 23, 24, 28 and 31 of every picture are written, one line per picture row:
case, picture, row, then r g b a for the 36 pixels."""
import numpy as np

W, H = 36, 32
ROWS = [0, 4, 8, 9, 12, 16, 22, 23, 24, 28, 31]
F = np.float32
LUMA = (F(0.37333333), F(0.32), F(0.30666667))

LAYERS = [
    dict(mode="screen", amount=0.5, rgb=(0.2, 0.4, 0.9, 1.0), alpha=None, repeat=True, scale=1.0, lum=True),
    dict(mode="multiply", amount=1.0, rgb=(0.9, 0.5, 0.1, 0.6), alpha=(0.7, 0.7, 0.7, 1.0), repeat=True, scale=1.0,
         lum=False),
    dict(mode="normal", amount=1.0, rgb=(0.3, 0.8, 0.2, 0.8), alpha=None, repeat=False, scale=2.0, lum=False),
]


def luminance(c):
    return F(LUMA[0] * F(c[0]) + LUMA[1] * F(c[1]) + LUMA[2] * F(c[2]))


def colour_shader(colour, greyscale):
    c = np.array(colour, dtype=F)
    if greyscale:
        l = luminance(c)
        return np.array([l, l, l, 1.0], dtype=F)
    return c


def covered(scale, repeat):
    """Where the shader is evaluated: everywhere with repeat, else inside the unit square after the placement."""
    i = np.arange(W, dtype=np.float64)
    j = np.arange(H, dtype=np.float64)
    u = (i / (W - 1) - 0.5) * scale + 0.5
    v = (1.0 - j / (H - 1) - 0.5) * scale + 0.5
    if repeat:
        return np.ones((H, W), dtype=bool)
    return ((v >= 0) & (v <= 1))[:, None] & ((u >= 0) & (u <= 1))[None, :]


def premultiply(c):
    out = c.copy()
    partial = out[..., 3] < 1
    out[partial, :3] *= out[partial, 3:4]
    return out


def layer_pictures(layer, greyscale):
    inside = covered(layer["scale"], layer["repeat"])
    sample = np.zeros((H, W, 4), dtype=F)
    sample[inside] = colour_shader(layer["rgb"], greyscale)
    rgb = premultiply(sample)
    if layer["alpha"] is not None:
        a = np.zeros((H, W, 4), dtype=F)
        a[:] = colour_shader(layer["alpha"], True)
        alpha = premultiply(a)
    else:
        plain = np.zeros((H, W, 4), dtype=F)
        plain[inside] = colour_shader(layer["rgb"], False)
        if layer["lum"]:
            cover = LUMA[0] * plain[..., 0] + LUMA[1] * plain[..., 1] + LUMA[2] * plain[..., 2]
        else:
            cover = plain[..., 3]
        alpha = np.repeat(cover.astype(F)[..., None], 4, axis=2)
    preview = rgb.copy()
    preview[..., 3] = alpha[..., 0]
    return rgb, alpha, preview


def unpremultiply_partial(d):
    partial = (d[..., 3] > 0) & (d[..., 3] < 1)
    d[partial, :3] /= d[partial, 3:4]


def normal_onto(s, d):
    sa, da = s[..., 3:4], d[..., 3:4]
    k = F(1) - sa
    moved = (k < 1)[..., 0]
    out = d.copy()
    out[..., :3] = np.where(moved[..., None], k * (d[..., :3] * da) + s[..., :3] * sa, d[..., :3])
    out[..., 3:4] = np.where(moved[..., None], k * da + sa, da)
    unpremultiply_partial(out)
    return out


def screen_onto(s, d):
    sa, da = s[..., 3:4], d[..., 3:4]
    out = d.copy()
    out[..., :3] = F(1) - (F(1) - da * d[..., :3]) * (F(1) - sa * s[..., :3])
    out[..., 3:4] = (F(1) - sa) * da + sa
    unpremultiply_partial(out)
    return out


def multiply_onto(s, d):
    sa, da = s[..., 3:4], d[..., 3:4]
    out = d.copy()
    m = sa * s[..., :3] * d[..., :3] + (F(1) - sa) * d[..., :3]
    out[..., :3] = (F(1) - da) * (sa * s[..., :3]) + da * m
    out[..., 3:4] = (F(1) - sa) * da + sa
    unpremultiply_partial(out)
    # Multiplying onto nothing leaves the source itself.
    transparent = (d[..., 3] == 0)
    out[transparent] = s[transparent]
    return out


BLEND = {"normal": normal_onto, "screen": screen_onto, "multiply": multiply_onto}


def checkerboard():
    y, x = np.mgrid[0:H, 0:W]
    grey = ((x // 4) % 2) != ((y // 4) % 2)
    value = np.where(grey, F(0.8), F(1.0)).astype(F)
    out = np.ones((H, W, 4), dtype=F)
    out[..., :3] = value[..., None]
    return out


def channel_picture(previews, base):
    if base is not None:
        acc = np.zeros((H, W, 4), dtype=F)
        acc[:] = np.array(base, dtype=F)
    else:
        acc = checkerboard()
    last = len(LAYERS) - 1
    for i in range(last, -1, -1):
        pixel = previews[i].copy()
        if LAYERS[i]["amount"] < 1:
            pixel[..., 3] *= F(LAYERS[i]["amount"])
        if i == last and base is None:
            acc = pixel
        else:
            acc = BLEND[LAYERS[i]["mode"]](pixel, acc)
    return premultiply(acc)


def emit(case, name, picture):
    for row in ROWS:
        values = " ".join("%.6f" % v for v in picture[row].reshape(-1))
        print("%s %s %d %s" % (case, name, row, values))


def main():
    print("# Made by tools/make_material_thumbnail_reference.py; see its description of the fixture.")
    # The base colour as the row's colour control holds it: 16-bit channels.
    half = 32767 / 65535
    for case, greyscale, base in (("colour", False, (half, half, half, 1.0)), ("grey", True, None)):
        previews = []
        for index, layer in enumerate(LAYERS):
            rgb, alpha, preview = layer_pictures(layer, greyscale)
            emit(case, "layer%d.rgb" % index, rgb)
            emit(case, "layer%d.alpha" % index, alpha)
            emit(case, "layer%d.preview" % index, preview)
            previews.append(preview)
        emit(case, "channel", channel_picture(previews, base))


if __name__ == "__main__":
    main()
