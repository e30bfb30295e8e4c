#!/usr/bin/env python3
"""Writes the PostScript-based art of the object builder's tests (objects/) and the PDF-based Illustrator fixtures (the last one rewritten by qpdf with a cross-reference stream) of tests/data/text/illustrator and, beside each, the private data
that qpdf extracts from it (`qpdf --show-object=N --filtered-stream-data`, the streams concatenated in key
order) as <name>.expected. Every fixture must be accepted by poppler's pdfinfo. Needs qpdf and poppler-utils;
run once, the results are committed."""
import os
import re
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'tests', 'data', 'text', 'illustrator')


def circle(cx, cy, r, clockwise):
    k = 0.5522847498 * r
    if not clockwise:
        pts = [(cx + r, cy), (cx + r, cy + k, cx + k, cy + r, cx, cy + r), (cx - k, cy + r, cx - r, cy + k, cx - r, cy),
               (cx - r, cy - k, cx - k, cy - r, cx, cy - r), (cx + k, cy - r, cx + r, cy - k, cx + r, cy)]
    else:
        pts = [(cx + r, cy), (cx + r, cy - k, cx + k, cy - r, cx, cy - r), (cx - k, cy - r, cx - r, cy - k, cx - r, cy),
               (cx - r, cy + k, cx - k, cy + r, cx, cy + r), (cx + k, cy + r, cx + r, cy + k, cx + r, cy)]
    lines = ['%g %g m' % pts[0]]
    for p in pts[1:]:
        lines.append(' '.join('%.4f' % v for v in p) + ' c')
    return lines


def art(paths=1):
    """The private text: a square of side 200 with a round hole of radius 50 as one compound path, repeated."""
    head = ['%!PS-Adobe-3.0', '%%Creator: Kinemora fixture', '%%BoundingBox: 0 0 200 200', '%%EndComments',
            '%%BeginProlog', '%%EndProlog', '%%BeginSetup', '%AI5_Setup stays in the skipped part', '%%EndSetup',
            '%AI5_BeginLayer', '1 1 1 1 0 0 1 255 79 79 0 50 0 Lb', '(Logo) Ln', '0 A']
    body = []
    for i in range(paths):
        dx = 300 * i
        body += ['*u', '0.2 0.4 0.6 0 k', '%d 0 m' % dx, '%d 0 L' % (dx + 200), '%d 200 L' % (dx + 200),
                 '%d 200 L' % dx, '%d 0 L' % dx, 'f']
        body += circle(dx + 100, 100, 50, True) + ['f', '*U']
    tail = ['LB', '%AI5_EndLayer--', '%%PageTrailer', 'gsave annotatepage grestore showpage', '%%Trailer', '%%EOF']
    return ('\r\n' if paths == 1 else '\n').join(head + body + tail).encode() + b'\n'


class Pdf:
    def __init__(self):
        self.data = bytearray(b'%PDF-1.5\n%\xe2\xe3\xcf\xd3\n')
        self.offsets = {}

    def add(self, number, body, stream=None, generation=0):
        self.offsets[number] = (len(self.data), generation)
        self.data += b'%d %d obj\n' % (number, generation) + body
        if stream is not None:
            self.data += b'\nstream\r\n' + stream + b'\nendstream'
        self.data += b'\nendobj\n'

    def xref(self, subsections, trailer, shift=0):
        """subsections: lists of object numbers, each written as one run (gaps become free entries)."""
        start = len(self.data)
        self.data += b'xref\n'
        for numbers in subsections:
            first, last = min(numbers), max(numbers)
            self.data += b'%d %d\n' % (first, last - first + 1)
            for n in range(first, last + 1):
                if n == 0:
                    self.data += b'0000000000 65535 f \n'
                elif n in self.offsets:
                    self.data += b'%010d %05d n \n' % self.offsets[n]
                else:
                    self.data += b'0000000000 00001 f \n'
        self.data += b'trailer\n' + trailer + b'\nstartxref\n%d\n%%%%EOF\n' % (start + shift)
        return start


def base(pdf, streams, private_extra=b''):
    pdf.add(1, b'<< /Type /Catalog /Pages 2 0 R >>')
    pdf.add(2, b'<< /Type /Pages /Kids [3 0 R] /Count 1 >>')
    pdf.add(3, b'<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents 4 0 R '
               b'/PieceInfo << /Illustrator 5 0 R >> >>')
    pdf.add(4, b'<< /Length 0 >>', b'')
    keys = b' '.join(b'/AIPrivateData%d %d 0 R' % (i + 1, 7 + i) for i in range(len(streams)))
    pdf.add(5, b'<< /LastModified (D:20240101000000) /Private 6 0 R >>')
    pdf.add(6, b'<< /AIMetaData 4 0 R /ContainerVersion 11 /CreatorVersion 13 ' + keys + private_extra +
            b' /NumBlock %d /RoundtripVersion 13 >>' % len(streams))
    number = 7 + len(streams)
    for i, (chunk, compressed) in enumerate(streams):
        if compressed:
            packed = zlib.compress(chunk, 9)
            # The first stream's length is an indirect object, the others direct.
            if i == 0:
                pdf.add(7 + i, b'<< /Filter /FlateDecode /Length %d 0 R >>' % number, packed)
                pdf.add(number, b'%d' % len(packed))
            else:
                pdf.add(7 + i, b'<< /Length %d /Filter [/FlateDecode] >>' % len(packed), packed)
        else:
            pdf.add(7 + i, b'<< /Length %d >>' % len(chunk), chunk)
    return number


def split(text, parts):
    """Cuts in the middle of a line, so that one line runs from one stream into the next."""
    size = len(text) // parts
    return [text[i * size:(i + 1) * size if i + 1 < parts else len(text)] for i in range(parts)]


def two_streams():
    pdf = Pdf()
    chunks = split(art(), 2)
    last = base(pdf, [(c, True) for c in chunks])
    pdf.xref([list(range(0, last + 1))], b'<< /Size %d /Root 1 0 R >>' % (last + 1))
    return pdf.data


def stored():
    pdf = Pdf()
    last = base(pdf, [(art(), False)])
    # Two subsections: objects 0 to 4 and 5 to the last.
    pdf.xref([list(range(0, 5)), list(range(5, last + 1))], b'<< /Size %d /Root 1 0 R >>' % (last + 1))
    return pdf.data


def early_xref():
    pdf = Pdf()
    last = base(pdf, [(c, True) for c in split(art(), 3)])
    pdf.xref([list(range(0, last + 1))], b'<< /Size %d /Root 1 0 R >>' % (last + 1), shift=40)
    return pdf.data


def incremental():
    pdf = Pdf()
    old = split(art(), 2)
    last = base(pdf, [(c, True) for c in old])
    first_table = pdf.xref([list(range(0, last + 1))], b'<< /Size %d /Root 1 0 R >>' % (last + 1))
    # The update replaces the second stream by a version with one more path (drawn at x = 300) and adds a
    # third stream; its table has three subsections.
    newer = split(art(2), 2)
    extra = b'%AI fixture: a third private stream\n'
    pdf.offsets = {}
    packed = zlib.compress(newer[1], 9)
    pdf.add(8, b'<< /Length %d /Filter /FlateDecode >>' % len(packed), packed)
    pdf.add(6, b'<< /ContainerVersion 11 /AIPrivateData1 7 0 R /AIPrivateData3 20 0 R /AIPrivateData2 8 0 R '
               b'/NumBlock 3 >>')
    pdf.add(20, b'<< /Length %d >>' % len(extra), extra)
    # The first stream keeps its old object; only its new content would change the first half, so the old
    # first half plus the new second half must be what a reader sees.
    pdf.xref([[0], [6], [8], [20]], b'<< /Size 21 /Root 1 0 R /Prev %d >>' % first_table)
    return pdf.data


def hybrid():
    """A hybrid file: its table marks the private dictionary free, and the cross-reference stream that the
    trailer's /XRefStm names finds it in an object stream. The dead direct copy is spoilt, so a reader that
    ignores the stream finds no private data."""
    pdf = Pdf()
    last = base(pdf, [(c, True) for c in split(art(), 2)])
    start = pdf.offsets.pop(6)[0]
    end = pdf.data.index(b'endobj', start)
    pdf.data[start:end] = pdf.data[start:end].replace(b'/AIPrivateData', b'/XXPrivateData')
    private = (b'<< /AIPrivateData1 7 0 R /AIPrivateData2 8 0 R /NumBlock 2 >>')
    header = b'6 0 '
    packed = zlib.compress(header + private, 9)
    pdf.add(20, b'<< /Type /ObjStm /N 1 /First %d /Length %d /Filter /FlateDecode >>' % (len(header), len(packed)),
            packed)
    rows = bytes([2, 0, 20, 0, 0]) + bytes([1]) + pdf.offsets[20][0].to_bytes(2, 'big') + bytes([0, 0])
    pdf.add(21, b'<< /Type /XRef /Size 21 /W [1 2 2] /Index [6 1 20 1] /Length %d >>' % len(rows), rows)
    stream_offset = pdf.offsets.pop(21)[0]
    pdf.xref([list(range(0, last + 1)), [20]], b'<< /Size 21 /Root 1 0 R /XRefStm %d >>' % stream_offset)
    return pdf.data


def xref_stream():
    """qpdf's rewrite of two_streams with a cross-reference stream and the dictionaries in an object stream."""
    source = os.path.join(OUT, 'two_streams.ai')
    target = os.path.join(OUT, 'xref_stream.tmp')
    subprocess.run(['qpdf', '--deterministic-id', '--object-streams=generate', source, target], check=True)
    with open(target, 'rb') as f:
        data = f.read()
    os.remove(target)
    return data


def expected(path):
    """The private streams' data as qpdf filters it, in key order."""
    def show(args):
        result = subprocess.run(['qpdf'] + args + [path], capture_output=True)
        if result.returncode not in (0, 3):
            sys.exit('qpdf failed on %s: %s' % (path, result.stderr.decode()))
        return result.stdout
    # The private dictionary is the object that names the /AIPrivateData streams.
    numbers = re.findall(rb'^(\d+)/\d+:', show(['--show-xref']), re.M)
    keys = []
    for number in numbers:
        found = re.findall(rb'/AIPrivateData(\d+) (\d+) 0 R', show(['--show-object=%d' % int(number)]))
        if found:
            keys = sorted((int(n), int(o)) for n, o in found)
    return b''.join(show(['--show-object=%d' % o, '--filtered-stream-data']) for _, o in keys)


def damaged_after_art():
    """Complete art, the page trailer, then zeros beyond the reader's window and a damaged end of the stream."""
    packed = bytearray(zlib.compress(art() + b'\0' * 65536, 9))
    packed[-4:] = bytes(b ^ 0xFF for b in packed[-4:])  # the stream's checksum no longer matches
    pdf = Pdf()
    pdf.add(1, b'<< /Type /Catalog /Pages 2 0 R >>')
    pdf.add(2, b'<< /Type /Pages /Kids [3 0 R] /Count 1 >>')
    pdf.add(3, b'<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents 4 0 R '
               b'/PieceInfo << /Illustrator 5 0 R >> >>')
    pdf.add(4, b'<< /Length 0 >>', b'')
    pdf.add(5, b'<< /LastModified (D:20240101000000) /Private 6 0 R >>')
    pdf.add(6, b'<< /AIMetaData 4 0 R /ContainerVersion 11 /CreatorVersion 13 /AIPrivateData1 7 0 R '
               b'/NumBlock 1 /RoundtripVersion 13 >>')
    pdf.add(7, b'<< /Length %d /Filter /FlateDecode >>' % len(packed), bytes(packed))
    last = 7
    pdf.xref([list(range(0, last + 1))], b'<< /Size %d /Root 1 0 R >>' % (last + 1))
    return pdf.data


def layer(name, lines):
    return ['%AI5_BeginLayer', '1 1 1 1 0 0 0 79 128 255 0 50 0 Lb', '(%s) Ln' % name] + lines + ['LB',
                                                                                                '%AI5_EndLayer--']


def rectangle(x0, y0, x1, y1, paint):
    return ['%g %g m' % (x0, y0), '%g %g L' % (x1, y0), '%g %g L' % (x1, y1), '%g %g L' % (x0, y1), paint]


def postscript_art(body):
    head = ['%!PS-Adobe-3.0', '%%Creator: Kinemora fixture', '%%EndComments', '%%BeginSetup', '%%EndSetup']
    tail = ['%%PageTrailer', 'showpage', '%%Trailer', '%%EOF']
    return '\n'.join(head + body + tail).encode() + b'\n'


# The PostScript-based art the object builder is tested on (tests/data/text/illustrator/objects).
OBJECT_ART = {
    # Every path collapses to a point: none gives an outline with any extent.
    'unusable_paths': layer('Dust', ['0 0 0 1 k', '10 10 m', '10 10 L', '10 10 L', 'f', '40 0 m', '40 0 L', 'f',
                                     '0 0 0 1 K', '70 5 m', '70 5 L', 'S']),
    # Three layers of one square each, bottom layer first in the file.
    'three_layers': layer('Back', rectangle(0, 0, 100, 100, 'f')) + layer('Middle', rectangle(0, 0, 60, 60, 'f')) +
    layer('Front', rectangle(0, 0, 30, 30, 'f')),
    # Two paths of one fill colour and a third of another.
    'shared_fill': layer('Art', ['0.2 0.4 0.6 0 k'] + rectangle(0, 0, 50, 50, 'f') + rectangle(100, 0, 150, 50, 'f') +
                         ['0 1 1 0 k'] + rectangle(200, 0, 250, 50, 'f')),
    # A closed path that is only stroked.
    'stroked_only': layer('Art', ['0 0 0 1 K', '2 w'] + rectangle(0, 0, 80, 40, 's')),
    # Art far from the origin: from (100, 50) to (400, 250).
    'off_centre': layer('Art', ['0 0 0 1 k'] + rectangle(100, 50, 250, 250, 'f') + rectangle(300, 50, 400, 150, 'f')),
}


def write_object_art():
    folder = os.path.join(OUT, 'objects')
    os.makedirs(folder, exist_ok=True)
    for name, body in OBJECT_ART.items():
        with open(os.path.join(folder, name + '.ai'), 'wb') as f:
            f.write(postscript_art(body))


def main():
    os.makedirs(OUT, exist_ok=True)
    write_object_art()
    for name, make in [('two_streams', two_streams), ('stored', stored), ('early_xref', early_xref),
                       ('incremental', incremental), ('xref_stream', xref_stream), ('hybrid', hybrid)]:
        path = os.path.join(OUT, name + '.ai')
        with open(path, 'wb') as f:
            f.write(make())
        subprocess.run(['pdfinfo', path], check=True, capture_output=True)
        with open(os.path.join(OUT, name + '.expected'), 'wb') as f:
            f.write(expected(path))
    # Damaged on purpose: no expected text.
    with open(os.path.join(OUT, 'damaged_after_art.ai'), 'wb') as f:
        f.write(damaged_after_art())


if __name__ == '__main__':
    main()
