#!/usr/bin/env python3
"""Writes the sample clip art: a few small placeable Windows metafiles drawn
from rectangles, ellipses and polygons, into the folder given.

    make-clipart.py FOLDER
"""
import struct
import sys

UNITS = 1000  # picture units per inch: each picture is 1 inch across


def rgb(r, g, b):
    return r | g << 8 | b << 16


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.records = []
        self.objects = 0
        self.record(0x020B, 0, 0)  # window origin (y, x)
        self.record(0x020C, height, width)  # window extent (y, x)

    def record(self, function, *words):
        self.records.append(struct.pack("<IH", 3 + len(words), function) +
                            b"".join(struct.pack("<h" if w < 0x8000 else "<H", w) for w in words))

    def colours(self, fill, line, line_width=20):
        # Pen and brush are made, selected, drawn with, then deleted by the
        # caller's next shape: slots 0 and 1 are reused each time.
        self.record(0x02FA, 0, line_width, 0, line & 0xFFFF, line >> 16)  # pen
        self.record(0x02FC, 0, fill & 0xFFFF, fill >> 16, 0)  # solid brush
        self.record(0x012D, 0)
        self.record(0x012D, 1)
        self.objects = 2

    def done_colours(self):
        self.record(0x01F0, 0)
        self.record(0x01F0, 1)

    def rectangle(self, fill, line, left, top, right, bottom):
        self.colours(fill, line)
        self.record(0x041B, bottom, right, top, left)
        self.done_colours()

    def ellipse(self, fill, line, left, top, right, bottom):
        self.colours(fill, line)
        self.record(0x0418, bottom, right, top, left)
        self.done_colours()

    def polygon(self, fill, line, points):
        self.colours(fill, line)
        words = [len(points)]
        for x, y in points:
            words += [x, y]
        self.record(0x0324, *words)
        self.done_colours()

    def bytes(self):
        body = b"".join(self.records) + struct.pack("<IH", 3, 0)
        words = (18 + len(body)) // 2
        largest = max(len(r) for r in self.records) // 2
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, words, self.objects, largest, 0)
        placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, self.width, self.height, UNITS, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", placeable):
            checksum ^= word
        return placeable + struct.pack("<H", checksum) + header + body


def sun():
    p = Picture(1000, 1000)
    p.rectangle(rgb(135, 206, 235), rgb(135, 206, 235), 0, 0, 1000, 1000)
    for points in ([(500, 40), (560, 200), (440, 200)], [(500, 960), (560, 800), (440, 800)],
                   [(40, 500), (200, 440), (200, 560)], [(960, 500), (800, 440), (800, 560)]):
        p.polygon(rgb(255, 140, 0), rgb(255, 140, 0), points)
    p.ellipse(rgb(255, 215, 0), rgb(255, 140, 0), 220, 220, 780, 780)
    return p


def house():
    p = Picture(1000, 900)
    p.rectangle(rgb(144, 238, 144), rgb(0, 128, 0), 0, 780, 1000, 900)
    p.rectangle(rgb(250, 235, 215), rgb(90, 60, 30), 180, 400, 820, 800)
    p.polygon(rgb(178, 34, 34), rgb(90, 20, 20), [(120, 420), (500, 80), (880, 420)])
    p.rectangle(rgb(139, 69, 19), rgb(90, 60, 30), 440, 560, 560, 800)
    p.rectangle(rgb(173, 216, 230), rgb(0, 0, 128), 250, 480, 380, 600)
    p.rectangle(rgb(173, 216, 230), rgb(0, 0, 128), 620, 480, 750, 600)
    return p


def star():
    p = Picture(1000, 1000)
    p.polygon(rgb(30, 144, 255), rgb(0, 0, 139),
              [(500, 40), (612, 346), (938, 358), (682, 558), (770, 872), (500, 690), (230, 872),
               (318, 558), (62, 358), (388, 346)])
    return p


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for name, picture in (("sun", sun), ("house", house), ("star", star)):
        with open(f"{sys.argv[1]}/{name}.wmf", "wb") as out:
            out.write(picture().bytes())


main()
