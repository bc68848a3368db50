#!/usr/bin/env python3
"""Writes the wizard library's pictures into this folder.

    python3 wizard/res/make_pictures.py

side.bmp is the side picture: 223 x 481, 8 bits per pixel, drawn supersampled
and reduced to 255 colours; palette index 0 is the top-left pixel and marks what
the dialog shows as button face. The .wmf files are placeable metafiles. Those
of the picture themes and calculator.wmf, the calculator panel's illustration,
are drawn for a 3:2 box because the panels show them at about 60 x 40 dialog
units; so is quipface.bmp, the "quipline" theme's picture, which the build lays
beside the library. borderNNNN.wmf are the border samples and their
alternate-corners variants (BORDERS, SINGLE_BORDERS: the catalogue's names).
Run by hand; the build only embeds the outputs.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------- geometry

def rotate(points, angle_deg, cx, cy):
    a = math.radians(angle_deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def ellipse(cx, cy, rx, ry, steps=48, start=0.0, end=360.0):
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + (0 if end - start >= 360 else 1))]


def round_rect(x0, y0, x1, y1, r, steps=8):
    pts = []
    for cx, cy, a in ((x1 - r, y0 + r, 270), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        pts += [(cx + r * math.cos(math.radians(a + 90 * i / steps)),
                 cy + r * math.sin(math.radians(a + 90 * i / steps))) for i in range(steps + 1)]
    return pts


def bezier(p0, p1, p2, p3, steps=16):
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def leaf(base, tip, width, steps=14):
    """A pointed leaf from base to tip, as wide as width at its middle."""
    (bx, by), (tx, ty) = base, tip
    dx, dy = tx - bx, ty - by
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    side = []
    for i in range(steps + 1):
        t = i / steps
        w = width / 2 * math.sin(math.pi * t) ** 0.8
        side.append((bx + dx * t, by + dy * t, w))
    left = [(x + nx * w, y + ny * w) for x, y, w in side]
    right = [(x - nx * w, y - ny * w) for x, y, w in reversed(side)]
    return left + right[1:-1]


def thick_line(p0, p1, width):
    (x0, y0), (x1, y1) = p0, p1
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


# ---------------------------------------------------------------- side picture

class Canvas:
    """An RGB canvas drawn at SS times the final size; None is see-through."""

    SS = 3

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.w, self.h = width * self.SS, height * self.SS
        self.rows = [[None] * self.w for _ in range(self.h)]

    def _spans(self, points):
        s = self.SS
        pts = [(x * s, y * s) for x, y in points]
        ys = [p[1] for p in pts]
        for row in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = row + 0.5
            xs = []
            for i in range(len(pts)):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                x0, x1 = max(0, int(a + 0.5)), min(self.w, int(b + 0.5))
                if x1 > x0:
                    yield row, x0, x1

    def fill(self, points, colour, alpha=1.0):
        for row, x0, x1 in self._spans(points):
            line = self.rows[row]
            if alpha >= 1.0:
                line[x0:x1] = [colour] * (x1 - x0)
            else:
                line[x0:x1] = [None if c is None else
                               tuple(int(c[k] + (colour[k] - c[k]) * alpha) for k in range(3))
                               for c in line[x0:x1]]

    def fill_gradient(self, points, top, bottom, y_top, y_bottom):
        for row, x0, x1 in self._spans(points):
            t = min(1.0, max(0.0, (row / self.SS - y_top) / (y_bottom - y_top)))
            c = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3))
            self.rows[row][x0:x1] = [c] * (x1 - x0)

    def reduce(self):
        """Final pixels: None where most samples are see-through, else the mean of the rest."""
        s, out = self.SS, []
        for y in range(self.height):
            line = []
            band = self.rows[y * s:(y + 1) * s]
            for x in range(self.width):
                samples = [c for r in band for c in r[x * s:(x + 1) * s] if c is not None]
                if len(samples) * 2 <= s * s:
                    line.append(None)
                else:
                    n = len(samples)
                    line.append(tuple((sum(c[k] for c in samples) + n // 2) // n for k in range(3)))
            out.append(line)
        return out


def median_cut(counts, boxes_wanted):
    """Reduce a {colour: count} map to at most boxes_wanted colours."""
    boxes = [list(counts.items())]
    while len(boxes) < boxes_wanted:
        best, best_score, best_channel = None, 0, 0
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            for ch in range(3):
                lo, hi = min(c[0][ch] for c in box), max(c[0][ch] for c in box)
                score = (hi - lo) * math.sqrt(sum(c[1] for c in box))
                if score > best_score:
                    best, best_score, best_channel = i, score, ch
        if best is None:
            break
        box = sorted(boxes.pop(best), key=lambda c: c[0][best_channel])
        total, acc, cut = sum(c[1] for c in box), 0, 1
        for j, (_, n) in enumerate(box):
            acc += n
            if acc * 2 >= total:
                cut = max(1, min(len(box) - 1, j + 1))
                break
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        n = sum(c[1] for c in box)
        palette.append(tuple((sum(c[0][k] * c[1] for c in box) + n // 2) // n for k in range(3)))
    return palette


def draw_side(c):
    # The panel runs past the bottom edge: the dialog cuts the picture to its height.
    panel = round_rect(7, 7, 113, 520, 9)
    c.fill_gradient(panel, (52, 84, 118), (146, 172, 192), 7, 481)
    # Faint arcs low in the panel, seen only in tall dialogs.
    for r, a in ((150, 0.07), (118, 0.06), (86, 0.05)):
        ring = ellipse(112, 520, r, r, 64, 180, 270) + ellipse(112, 520, r - 14, r - 14, 64, 270, 180)
        c.fill(ring, (255, 255, 255), a)
    c.fill(thick_line((18, 20), (102, 20), 1.0), (255, 255, 255), 0.18)

    # Stack of three sheets, each with a soft shadow.
    cx, cy = 58, 98
    for angle, tint in ((-11, (222, 216, 200)), (6, (236, 232, 220)), (-2, (252, 250, 244))):
        sheet = rotate([(cx - 30, cy - 40), (cx + 30, cy - 40), (cx + 30, cy + 40), (cx - 30, cy + 40)], angle, cx, cy)
        c.fill([(x + 2.5, y + 3) for x, y in sheet], (20, 34, 52), 0.28)
        c.fill(sheet, tint)
    # Writing on the top sheet: a heading, a mark and body lines.
    top = lambda pts: rotate(pts, -2, cx, cy)
    c.fill(top(round_rect(cx - 22, cy - 31, cx - 10, cy - 19, 2)), (70, 104, 138))
    c.fill(top(thick_line((cx - 6, cy - 27), (cx + 21, cy - 27), 2.6)), (92, 104, 120))
    c.fill(top(thick_line((cx - 6, cy - 21.5), (cx + 12, cy - 21.5), 1.4)), (150, 160, 172))
    for i, end in enumerate((21, 19, 21, 14, 21, 17, 9)):
        y = cy - 9 + i * 6.5
        c.fill(top(thick_line((cx - 22, y), (cx + end, y), 1.3)), (168, 178, 190))

    # A fountain pen lying across the stack, nib to the lower left.
    pen_angle = -38
    px, py = 64, 116
    def pen(pts):
        return rotate([(px + x, py + y) for x, y in pts], pen_angle, px, py)
    c.fill(pen(round_rect(-20, -3.2, 52, 4.8, 4)), (20, 34, 52), 0.25)          # shadow
    c.fill(pen(round_rect(-22, -4.6, 50, 3.4, 4)), (28, 40, 66))                # barrel
    c.fill(pen(round_rect(-18, -3.6, 48, -1.8, 1)), (92, 112, 150))             # highlight
    c.fill(pen([(14, -4.8), (18, -4.8), (18, 3.6), (14, 3.6)]), (196, 160, 78))  # band
    c.fill(pen(round_rect(22, -7.2, 46, -4.2, 1.5)), (206, 172, 90))            # clip
    c.fill(pen([(-22, -3.6), (-30, -2.4), (-42, -0.6), (-30, 1.4), (-22, 2.4)]), (200, 206, 214))  # nib
    c.fill(pen([(-22, -0.9), (-36, -0.55), (-36, -0.25), (-22, 0.1)]), (70, 80, 96))   # slit
    c.fill(pen(ellipse(-27, -0.4, 1.1, 1.1, 12)), (70, 80, 96))


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    counts = {}
    for line in pixels:
        for p in line:
            if p is not None:
                counts[p] = counts.get(p, 0) + 1
    palette = [(192, 192, 192)] + median_cut(counts, 255)
    palette += [(0, 0, 0)] * (256 - len(palette))
    cache = {}

    def index(p):
        if p is None:
            return 0
        if p not in cache:
            cache[p] = min(range(1, 256), key=lambda i: sum((p[k] - palette[i][k]) ** 2 for k in range(3)))
        return cache[p]

    stride = (width + 3) & ~3
    bits = bytearray()
    for line in reversed(pixels):
        bits += bytes(index(p) for p in line) + b"\0" * (stride - width)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(bits), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + colours + bits)


# ---------------------------------------------------------------- metafiles

class Metafile:
    """Records of a Windows metafile, with a placeable header in front."""

    def __init__(self, width=960, height=640, inch=480):
        self.W, self.H, self.INCH = width, height, inch
        self.records = []
        self.slots = []          # object table: True where taken
        self.max_objects = 0
        self.pen = self.brush = None
        self.pen_key = self.brush_key = False   # what is selected, to skip repeats
        self.record(0x020B, 0, 0)                 # SETWINDOWORG y, x
        self.record(0x020C, self.H, self.W)       # SETWINDOWEXT y, x
        self.record(0x0102, 1)                    # SETBKMODE TRANSPARENT
        self.record(0x0106, 2)                    # SETPOLYFILLMODE WINDING

    def record(self, function, *words):
        self.records.append(struct.pack("<IH", 3 + len(words), function) +
                            b"".join(struct.pack("<H", w & 0xFFFF) for w in words))

    def _new_object(self, function, *words):
        slot = self.slots.index(False) if False in self.slots else len(self.slots)
        if slot == len(self.slots):
            self.slots.append(True)
        self.slots[slot] = True
        self.max_objects = max(self.max_objects, len(self.slots))
        self.record(function, *words)
        self.record(0x012D, slot)                 # SELECTOBJECT
        return slot

    def _drop(self, slot):
        if slot is not None:
            self.record(0x01F0, slot)             # DELETEOBJECT
            self.slots[slot] = False

    @staticmethod
    def _colorref(rgb):
        r, g, b = rgb
        return r | (g << 8), b

    def set_pen(self, rgb=None, width=0):
        if self.pen_key == (rgb, width):
            return
        self.pen_key = (rgb, width)
        low, high = self._colorref(rgb or (0, 0, 0))
        slot = self._new_object(0x02FA, 5 if rgb is None else 0, width, 0, low, high)
        self._drop(self.pen)
        self.pen = slot

    def set_brush(self, rgb=None):
        if self.brush_key == rgb:
            return
        self.brush_key = rgb
        low, high = self._colorref(rgb or (0, 0, 0))
        slot = self._new_object(0x02FC, 1 if rgb is None else 0, low, high, 0)
        self._drop(self.brush)
        self.brush = slot

    @staticmethod
    def _points(points):
        words = []
        for x, y in points:
            words += [int(round(x)), int(round(y))]
        return words

    def polygon(self, points, fill, outline=None, width=0):
        self.set_brush(fill)
        self.set_pen(outline, width)
        self.record(0x0324, len(points), *self._points(points))

    def polyline(self, points, colour, width):
        self.set_pen(colour, width)
        self.record(0x0325, len(points), *self._points(points))

    def ellipse(self, left, top, right, bottom, fill, outline=None, width=0):
        self.set_brush(fill)
        self.set_pen(outline, width)
        self.record(0x0418, bottom, right, top, left)

    def save(self, path):
        self._drop(self.pen)
        self._drop(self.brush)
        self.record(0x0000)
        body = b"".join(self.records)
        size_words = 9 + len(body) // 2
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, size_words, self.max_objects,
                             max(len(r) // 2 for r in self.records), 0)
        placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, self.W, self.H, self.INCH, 0)
        checksum = 0
        for (w,) in struct.iter_unpack("<H", placeable):
            checksum ^= w
        with open(path, "wb") as f:
            f.write(placeable + struct.pack("<H", checksum) + header + body)


INK = (44, 62, 88)
SLATE = (92, 120, 150)
MIST = (222, 230, 236)
STONE = (236, 232, 222)
STONE_SHADE = (196, 190, 176)
GOLD = (196, 160, 78)
SAGE = (112, 150, 118)
SAGE_DARK = (70, 108, 84)
SAGE_LIGHT = (160, 190, 150)


def backdrop(m):
    m.ellipse(180, 20, 780, 620, MIST)


def vellum_hall():
    m = Metafile()
    backdrop(m)
    m.polygon([(230, 200), (480, 90), (730, 200)], STONE, INK, 12)          # pediment
    m.polygon([(330, 180), (480, 122), (630, 180)], STONE_SHADE)
    m.polygon(round_rect(220, 200, 740, 250, 6), STONE, INK, 12)           # entablature
    for i in range(5):
        x = 262 + i * 109
        m.polygon([(x - 30, 252), (x + 30, 252), (x + 24, 272), (x - 24, 272)], STONE, INK, 10)  # capital
        m.polygon([(x - 18, 272), (x + 18, 272), (x + 18, 500), (x - 18, 500)], STONE, INK, 10)  # shaft
        m.polyline([(x, 286), (x, 488)], STONE_SHADE, 8)                                         # flute
        m.polygon([(x - 26, 500), (x + 26, 500), (x + 30, 518), (x - 30, 518)], STONE, INK, 10)  # base
    m.polygon(round_rect(200, 518, 760, 546, 4), STONE, INK, 12)           # steps
    m.polygon(round_rect(170, 546, 790, 578, 4), STONE_SHADE, INK, 12)
    m.ellipse(462, 140, 498, 176, GOLD)                                     # roundel
    m.save(os.path.join(HERE, "vellumhall.wmf"))


def quire_point():
    m = Metafile()
    backdrop(m)
    m.polygon(rotate([(290, 470), (690, 470), (690, 560), (290, 560)], -4, 490, 515), (250, 248, 240), SLATE, 8)
    m.polyline(bezier((320, 520), (400, 440), (470, 590), (560, 500), 24), INK, 14)
    m.ellipse(550, 488, 574, 512, INK)
    # The feather: a shaft from the point to the tip, the vane widest past its middle.
    shaft = bezier((566, 492), (600, 380), (660, 220), (760, 60), 24)
    def edge(side, width, start):
        pts = []
        for i in range(len(shaft)):
            t = i / (len(shaft) - 1)
            if t < start:
                continue
            (x0, y0), (x1, y1) = shaft[max(0, i - 1)], shaft[min(len(shaft) - 1, i + 1)]
            length = math.hypot(x1 - x0, y1 - y0)
            w = width * max(0.0, math.sin(math.pi * (t - start) / (1 - start))) ** 0.7
            pts.append((shaft[i][0] - (y1 - y0) / length * w * side, shaft[i][1] + (x1 - x0) / length * w * side))
        return pts
    right, left = edge(-1, 78, 0.22), edge(1, 44, 0.28)
    m.polygon(right + list(reversed(left)), SLATE, INK, 10)
    for t in (0.4, 0.52, 0.64, 0.76):
        i = int(t * (len(shaft) - 1))
        m.polyline([shaft[i], right[min(len(right) - 1, i - int(0.22 * 24) + 2)]], (150, 172, 196), 8)
    m.polyline(shaft[3:], INK, 12)
    m.polygon([shaft[3], (shaft[3][0] + 14, shaft[3][1] + 4), (556, 506), (shaft[3][0] - 12, shaft[3][1] - 4)], GOLD, INK, 8)
    m.save(os.path.join(HERE, "quirepoint.wmf"))


def folia():
    m = Metafile()
    backdrop(m)
    stem = bezier((300, 580), (380, 460), (500, 320), (680, 120), 24)
    m.polyline(stem, SAGE_DARK, 16)
    for t, side, length, colour in ((0.25, 1, 190, SAGE), (0.38, -1, 210, SAGE_LIGHT), (0.55, 1, 190, SAGE_LIGHT),
                                    (0.7, -1, 180, SAGE), (0.86, 1, 140, SAGE)):
        bx, by = stem[int(t * (len(stem) - 1))]
        angle = math.radians(-60 + side * 55)
        tip = (bx + length * math.cos(angle), by + length * math.sin(angle))
        m.polygon(leaf((bx, by), tip, length * 0.42), colour, SAGE_DARK, 10)
        m.polyline([(bx, by), (bx + (tip[0] - bx) * 0.85, by + (tip[1] - by) * 0.85)], SAGE_DARK, 8)
    m.polygon(leaf((680, 120), (760, 60), 60), SAGE_LIGHT, SAGE_DARK, 10)
    m.polyline([stem[11], (620, 460)], SAGE_DARK, 8)
    m.polyline([stem[11], (665, 415)], SAGE_DARK, 8)
    m.ellipse(600, 440, 640, 480, GOLD)
    m.ellipse(650, 400, 680, 430, GOLD)
    m.save(os.path.join(HERE, "folia.wmf"))


def lamp():
    m = Metafile()
    backdrop(m)
    m.polygon([(530, 276), (650, 276), (740, 520), (420, 520)], (250, 240, 200))            # light
    m.polygon(rotate([(420, 510), (740, 510), (740, 560), (420, 560)], -3, 580, 535), (252, 250, 244), SLATE, 8)
    for i in range(3):
        y = 526 + i * 11
        m.polyline(rotate([(450, y), (700 - i * 40, y)], -3, 580, 535), MIST, 6)
    m.polygon(round_rect(210, 548, 370, 582, 12), INK)                                       # base
    m.polygon(thick_line((290, 552), (360, 300), 22), SLATE, INK, 8)                        # lower arm
    m.polygon(thick_line((360, 300), (560, 196), 22), SLATE, INK, 8)                        # upper arm
    m.ellipse(340, 280, 380, 320, GOLD, INK, 8)                                              # elbow
    m.polygon([(530, 168), (610, 130), (690, 280), (500, 280)], INK)                        # shade
    m.polygon([(548, 178), (598, 154), (650, 252), (530, 252)], (76, 98, 128))
    m.ellipse(556, 260, 624, 296, (252, 236, 170))                                           # bulb
    m.ellipse(546, 180, 578, 212, GOLD, INK, 8)                                              # head joint
    m.save(os.path.join(HERE, "lamp.wmf"))



def calculator():
    m = Metafile()
    backdrop(m)
    # A strip of paper tape behind the calculator, with its sums.
    tape = rotate([(600, 120), (690, 120), (690, 560), (600, 560)], 7, 645, 340)
    m.polygon(tape, (252, 250, 244), SLATE, 8)
    for i in range(9):
        y = 160 + i * 42
        m.polyline(rotate([(618, y), (672 - (i % 3) * 14, y)], 7, 645, 340), SLATE, 8)
    cx, cy = 450, 330
    turn = lambda pts: rotate(pts, -8, cx, cy)
    m.polygon(turn(round_rect(cx - 144, cy - 216, cx + 164, cy + 244, 26)), (176, 188, 200))   # shadow
    m.polygon(turn(round_rect(cx - 160, cy - 230, cx + 150, cy + 230, 26)), INK)                # body
    m.polygon(turn(round_rect(cx - 136, cy - 206, cx + 126, cy - 108, 12)), SLATE)              # bezel
    m.polygon(turn(round_rect(cx - 122, cy - 194, cx + 112, cy - 120, 8)), (206, 222, 196))     # display
    # "12.50" in seven segments, right-aligned in the display.
    segments = {"1": "bc", "2": "abged", "5": "afgcd", "0": "abcdef"}
    def digit(x, y, lit):
        w, h, t = 30, 50, 7
        bars = {"a": (x, y, x + w, y + t), "g": (x, y + h / 2 - t / 2, x + w, y + h / 2 + t / 2),
                "d": (x, y + h - t, x + w, y + h), "f": (x, y, x + t, y + h / 2), "b": (x + w - t, y, x + w, y + h / 2),
                "e": (x, y + h / 2, x + t, y + h), "c": (x + w - t, y + h / 2, x + w, y + h)}
        for name in lit:
            x0, y0, x1, y1 = bars[name]
            m.polygon(turn([(x0, y0), (x1, y0), (x1, y1), (x0, y1)]), INK)
    x = cx - 64
    for ch in "12.50":
        if ch == ".":
            m.polygon(turn([(x - 4, cy - 140), (x + 4, cy - 140), (x + 4, cy - 132), (x - 4, cy - 132)]), INK)
            x += 12
        else:
            digit(x, cy - 182, segments[ch])
            x += 42
    # Keys: four columns of five rows; the right column holds the operators.
    for row in range(5):
        for col in range(4):
            x0, y0 = cx - 132 + col * 66, cy - 88 + row * 62
            face = GOLD if col == 3 else ((214, 132, 104) if (row, col) == (0, 0) else STONE)
            m.polygon(turn(round_rect(x0, y0 + 6, x0 + 52, y0 + 50, 8)), (20, 30, 44))
            m.polygon(turn(round_rect(x0, y0, x0 + 52, y0 + 44, 8)), face)
    # The operator signs: plus, minus, times, equals.
    ox = cx - 132 + 3 * 66 + 26
    m.polyline(turn([(ox - 12, cy - 66), (ox + 12, cy - 66)]), INK, 7)
    m.polyline(turn([(ox, cy - 78), (ox, cy - 54)]), INK, 7)
    m.polyline(turn([(ox - 12, cy - 4), (ox + 12, cy - 4)]), INK, 7)
    m.polyline(turn([(ox - 9, cy + 49), (ox + 9, cy + 67)]), INK, 7)
    m.polyline(turn([(ox - 9, cy + 67), (ox + 9, cy + 49)]), INK, 7)
    for y in (cy + 114, cy + 128):
        m.polyline(turn([(ox - 12, y), (ox + 12, y)]), INK, 7)
    m.save(os.path.join(HERE, "calculator.wmf"))


# ---------------------------------------------------------------- borders

# A border sample is a portrait page with the border round it, in one ink:
# the user picks the colour apart and the sample does not follow it. Each
# side repeats its edge motif between the corners; a corner piece keeps
# inside the CORNER square at its page corner, so a border and its
# alternate-corners variant differ there and nowhere else.
PAGE_W, PAGE_H = 850, 1100
OUTER = 40        # page edge to the border's outer side
BAND = 70         # the border's width; an edge motif draws across v = 0 ... BAND
CORNER = 150
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


class Shapes:
    """Polygons and lines in one frame, later moved onto the page."""

    def __init__(self):
        self.items = []

    def poly(self, points, fill=BLACK, outline=None, width=0):
        self.items.append(("poly", list(points), fill, outline, width))

    def line(self, points, width, colour=BLACK):
        self.items.append(("line", list(points), colour, None, width))

    def ring(self, cx, cy, r, width, steps=32):
        self.poly(ellipse(cx, cy, r, r, steps), None, BLACK, width)

    def dot(self, cx, cy, r, colour=BLACK):
        self.poly(ellipse(cx, cy, r, r, 24), colour)

    def moved(self, f):
        out = Shapes()
        out.items = [(kind, [f(x, y) for x, y in pts], a, b, w) for kind, pts, a, b, w in self.items]
        return out

    def extent(self):
        """Smallest and largest coordinate reached, pens included."""
        lo, hi = float("inf"), float("-inf")
        for kind, pts, fill, outline, width in self.items:
            half = width / 2 if (kind == "line" or outline) else 0
            for x, y in pts:
                lo, hi = min(lo, x - half, y - half), max(hi, x + half, y + half)
        return lo, hi

    def draw(self, m):
        for kind, pts, colour, outline, width in self.items:
            if kind == "line":
                m.polyline(pts, colour, width)
            else:
                m.polygon(pts, colour, outline, width)


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def star(cx, cy, outer, inner, points, turn=-90.0):
    return [(cx + (outer if i % 2 == 0 else inner) * math.cos(math.radians(turn + 180.0 * i / points)),
             cy + (outer if i % 2 == 0 else inner) * math.sin(math.radians(turn + 180.0 * i / points)))
            for i in range(2 * points)]


def heart(cx, cy, size, turn=0.0):
    pts = [(16 * math.sin(t) ** 3, -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)))
           for t in (2 * math.pi * i / 40 for i in range(40))]
    return rotate([(cx + x * size / 17, cy + y * size / 17) for x, y in pts], turn, cx, cy)


def holly_leaf(base, tip, width):
    """A leaf whose edge runs out into spikes."""
    (bx, by), (tx, ty) = base, tip
    dx, dy = tx - bx, ty - by
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    left, right = [], []
    for i in range(11):
        t = i / 10
        w = width / 2 * math.sin(math.pi * t) * (1.0 if i % 2 else 0.6)
        x, y = bx + dx * t, by + dy * t
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + list(reversed(right))[1:-1]


def tiles(start, end, period):
    """Equal tiles filling start ... end, each about period long."""
    n = max(1, round((end - start) / period))
    step = (end - start) / n
    return [(start + i * step, start + (i + 1) * step) for i in range(n)]


def wave(start, end, period, middle, height, phase=0.0):
    n = max(1, round((end - start) / period))
    steps = int((end - start) / 5)
    return [(start + (end - start) * i / steps,
             middle + height * math.sin(phase + 2 * math.pi * n * i / steps)) for i in range(steps + 1)]


# Edge motifs draw one side's run from start to end, across v = 0 (outside) ... BAND.
# Corner pieces draw the top-left corner in page units; the band meets there
# over OUTER ... OUTER + BAND.

def edge_double_rule(s, start, end):
    s.line([(start, 12), (end, 12)], 10)
    s.line([(start, 58), (end, 58)], 10)


def corner_mitred_rules(s):
    s.line([(52, 145), (52, 52), (145, 52)], 10)
    s.line([(98, 145), (98, 98), (145, 98)], 10)


def corner_crossed_rules(s):
    for at in (52, 98):
        s.line([(at, 145), (at, 20)], 10)
        s.line([(20, at), (145, at)], 10)
    s.poly(rect(64, 64, 86, 86))


def edge_rope(s, start, end):
    for a, b in tiles(start, end, 34):
        c = (a + b) / 2
        s.poly(rotate(ellipse(c, 35, 24, 12, 20), 35, c, 35), None, BLACK, 6)


def corner_rope_ring(s):
    for k in range(12):
        a = 30 * k
        x, y = 75 + 40 * math.cos(math.radians(a)), 75 + 40 * math.sin(math.radians(a))
        s.poly(rotate(ellipse(x, y, 14, 7, 16), a + 125, x, y), None, BLACK, 6)


def corner_rope_knot(s):
    for a in (45, 165, 285):
        s.ring(75 + 22 * math.cos(math.radians(a)), 75 + 22 * math.sin(math.radians(a)), 22, 7)


def edge_dentil(s, start, end):
    s.line([(start, 64), (end, 64)], 6)
    for a, b in tiles(start, end, 34):
        c = (a + b) / 2
        s.poly(rect(c - 11, 6, c + 11, 52))


def corner_block(s):
    s.poly(rect(40, 40, 112, 112))


def corner_rosette(s):
    for k in range(8):
        a = math.radians(45 * k + 22.5)
        s.poly(leaf((75, 75), (75 + 38 * math.cos(a), 75 + 38 * math.sin(a)), 18))
    s.dot(75, 75, 8, WHITE)


def edge_chain(s, start, end):
    for a, b in tiles(start, end, 40):
        s.poly(ellipse((a + b) / 2, 35, 26, 13, 28), None, BLACK, 7)


def corner_link(s):
    s.ring(75, 75, 28, 8)


def corner_diamond_link(s):
    s.poly([(75, 35), (115, 75), (75, 115), (35, 75)], None, BLACK, 8)
    s.dot(75, 75, 10)


def edge_ivy(s, start, end):
    s.line(wave(start, end, 100, 35, 14), 6)
    for a, b in tiles(start, end, 100):
        q = (b - a) / 4
        s.poly(leaf((a + q, 49), (a + q + 16, 68), 22))
        s.poly(leaf((a + 3 * q, 21), (a + 3 * q + 16, 2), 22))


def corner_ivy_cluster(s):
    for tip, width in (((40, 40), 30), ((28, 92), 24), ((92, 28), 24)):
        s.poly(leaf((110, 110), tip, width))


def corner_berries(s):
    for x, y in ((58, 58), (90, 50), (50, 90)):
        s.line([(112, 112), (x, y)], 5)
        s.dot(x, y, 13)
    s.poly(leaf((112, 112), (140, 140), 14))


def edge_checker(s, start, end):
    for i, (a, b) in enumerate(tiles(start, end, 35)):
        s.poly(rect(a, 0, b, 35) if i % 2 == 0 else rect(a, 35, b, 70))
    s.line([(start, 0), (end, 0)], 4)
    s.line([(start, 70), (end, 70)], 4)


def corner_big_checks(s):
    s.poly(rect(40, 40, 75, 75))
    s.poly(rect(75, 75, 110, 110))
    s.poly(rect(40, 40, 110, 110), None, BLACK, 4)


def corner_compass_star(s):
    s.poly(star(75, 75, 44, 17, 8, -67.5))


def edge_meander(s, start, end):
    s.line([(start, 64), (end, 64)], 8)
    for a, b in tiles(start, end, 70):
        k = (b - a) / 70
        s.line([(a, 64), (a, 8), (a + 50 * k, 8), (a + 50 * k, 46), (a + 24 * k, 46), (a + 24 * k, 28)], 8)


def corner_meander_spiral(s):
    s.line([(145, 104), (104, 104), (104, 145)], 8)
    s.line([(104, 104), (40, 104), (40, 40), (88, 40), (88, 80), (64, 80), (64, 64)], 8)


def corner_nested_squares(s):
    s.line([(145, 104), (104, 104), (104, 145)], 8)
    s.poly(rect(40, 40, 110, 110), None, BLACK, 8)
    s.poly(rect(58, 58, 92, 92), None, BLACK, 8)
    s.poly(rect(70, 70, 80, 80))


def edge_scallop(s, start, end):
    s.line([(start, 60), (end, 60)], 6)
    for a, b in tiles(start, end, 50):
        c, r = (a + b) / 2, (b - a) / 2
        s.line(ellipse(c, 30, r, 24, 16, 180, 360), 7)
        s.dot(c, 34, 6)


def corner_shell(s):
    arc = ellipse(110, 110, 72, 72, 12, 180, 270)
    s.poly([(110, 110)] + arc, None, BLACK, 7)
    for x, y in arc[3:-1:3]:
        s.line([(110, 110), (x, y)], 5)


def corner_ring_dot(s):
    s.ring(75, 75, 34, 7)
    s.dot(75, 75, 12)


def edge_dots(s, start, end):
    for a, b in tiles(start, end, 40):
        s.dot((a + b) / 2, 35, 13)
        s.dot(a, 35, 5)
    s.dot(end, 35, 5)


def corner_dot_ring(s):
    s.dot(75, 75, 16)
    for k in range(8):
        a = math.radians(45 * k)
        s.dot(75 + 36 * math.cos(a), 75 + 36 * math.sin(a), 8)


def corner_dot_cross(s):
    for x, y in ((75, 75), (43, 75), (107, 75), (75, 43), (75, 107)):
        s.dot(x, y, 11)


def edge_zigzag(s, start, end):
    pts = []
    for a, b in tiles(start, end, 40):
        pts += [(a, 60), ((a + b) / 2, 10)]
    s.line(pts + [(end, 60)], 8)
    s.line([(start, 68), (end, 68)], 4)


def corner_triangle(s):
    s.poly([(32, 32), (125, 45), (45, 125)])


def corner_chevrons(s):
    for d in (0, 24, 48):
        s.line([(40 + d, 140), (40 + d, 40 + d), (140, 40 + d)], 8)


def edge_wave(s, start, end):
    s.line(wave(start, end, 80, 35, 20), 8)
    s.line(wave(start, end, 80, 35, 20, math.pi), 3)


def corner_swirl(s):
    pts = []
    for i in range(61):
        t = i / 60
        a = math.radians(225 + 900 * t)
        r = 58 - 50 * t
        pts.append((75 + r * math.cos(a), 75 + r * math.sin(a)))
    s.line(pts, 7)


def corner_disc(s):
    s.dot(75, 75, 30)
    s.ring(75, 75, 46, 4)


def edge_stars(s, start, end):
    for a, b in tiles(start, end, 56):
        s.poly(star((a + b) / 2, 35, 24, 10, 5))
        s.dot(a, 35, 4)
    s.dot(end, 35, 4)


def corner_big_star(s):
    s.poly(star(75, 75, 58, 24, 5, -135))


def corner_moon(s):
    s.dot(72, 72, 48)
    s.dot(90, 58, 40, WHITE)
    s.poly(star(116, 116, 16, 7, 5))


def edge_diamonds(s, start, end):
    for a, b in tiles(start, end, 46):
        c = (a + b) / 2
        s.poly([(c - 20, 35), (c, 6), (c + 20, 35), (c, 64)])
        s.dot(a, 35, 5)
    s.dot(end, 35, 5)


def corner_framed_diamond(s):
    s.poly([(75, 22), (128, 75), (75, 128), (22, 75)], None, BLACK, 7)
    s.poly([(75, 50), (100, 75), (75, 100), (50, 75)])


def corner_quatrefoil(s):
    for x, y in ((55, 75), (95, 75), (75, 55), (75, 95)):
        s.ring(x, y, 20, 6)
    s.dot(75, 75, 7)


def edge_bamboo(s, start, end):
    for i, (a, b) in enumerate(tiles(start, end, 90)):
        s.poly(rect(a + 4, 24, b - 4, 46))
        s.poly(rect(a - 3, 20, a + 3, 50))
        if i % 2:
            c = (a + b) / 2
            s.poly(leaf((c, 24), (c + 26, 2), 12))
    s.poly(rect(end - 3, 20, end + 3, 50))


def corner_crossed_canes(s):
    s.poly(rect(22, 64, 145, 86))
    s.poly(rect(64, 22, 86, 145))
    s.poly(rect(14, 60, 22, 90))
    s.poly(rect(60, 14, 90, 22))


def corner_cane_leaves(s):
    s.poly(rect(108, 64, 145, 86))
    s.poly(rect(64, 108, 86, 145))
    for tip, width in (((38, 38), 24), ((26, 70), 20), ((70, 26), 20)):
        s.poly(leaf((100, 100), tip, width))


def edge_thick_thin(s, start, end):
    s.line([(start, 16), (end, 16)], 22)
    s.line([(start, 52), (end, 52)], 5)


def corner_notch(s):
    s.line([(139, 56), (84, 56), (84, 84), (56, 84), (56, 139)], 22)
    s.line([(145, 92), (110, 92), (110, 110), (92, 110), (92, 145)], 5)


def corner_fan(s):
    s.line([(139, 56), (56, 56), (56, 139)], 22)
    s.line([(145, 92), (92, 92), (92, 145)], 5)
    s.poly([(92, 92)] + ellipse(92, 92, 34, 34, 8, 0, 90))


def edge_hearts(s, start, end):
    for a, b in tiles(start, end, 52):
        s.poly(heart((a + b) / 2, 35, 24))


def corner_heart(s):
    s.poly(heart(75, 78, 46))


def edge_ribbon(s, start, end):
    for i, (a, b) in enumerate(tiles(start, end, 40)):
        if i % 2 == 0:
            s.poly([(a, 10), (a + 14, 10), (b, 60), (b - 14, 60)])
        else:
            s.poly([(a, 60), (a + 14, 60), (b, 10), (b - 14, 10)], None, BLACK, 4)


def corner_bow(s):
    s.poly(ellipse(52, 75, 30, 16, 28), None, BLACK, 6)
    s.poly(ellipse(75, 52, 16, 30, 28), None, BLACK, 6)
    s.poly([(75, 75), (128, 98), (116, 112)])
    s.poly([(75, 75), (98, 128), (112, 116)])
    s.dot(75, 75, 12)


def edge_holly(s, start, end):
    for i, (a, b) in enumerate(tiles(start, end, 64)):
        if i % 2:
            s.poly(holly_leaf((b - 4, 35), (a + 4, 35), 30))
        else:
            s.poly(holly_leaf((a + 4, 35), (b - 4, 35), 30))
    for a, b in tiles(start, end, 128):
        s.dot(a, 35, 7)
    s.dot(end, 35, 7)


def corner_holly(s):
    for tip in ((30, 30), (24, 88), (88, 24)):
        s.poly(holly_leaf((104, 104), tip, 32))
    for x, y in ((104, 104), (120, 96), (96, 120)):
        s.dot(x, y, 9)


def border_metafile(edge, corner, path):
    m = Metafile(PAGE_W, PAGE_H, 100)
    m.polygon(rect(3, 3, PAGE_W - 3, PAGE_H - 3), WHITE, (150, 150, 150), 6)   # the page
    for length, place in ((PAGE_W, lambda u, v: (u, OUTER + v)), (PAGE_W, lambda u, v: (u, PAGE_H - OUTER - v)),
                          (PAGE_H, lambda u, v: (OUTER + v, u)), (PAGE_H, lambda u, v: (PAGE_W - OUTER - v, u))):
        s = Shapes()
        edge(s, CORNER, length - CORNER)
        s.moved(place).draw(m)
    piece = Shapes()
    corner(piece)
    low, high = piece.extent()
    assert 0 <= low and high <= CORNER, (path, low, high)
    for flip in (lambda x, y: (x, y), lambda x, y: (PAGE_W - x, y), lambda x, y: (x, PAGE_H - y),
                 lambda x, y: (PAGE_W - x, PAGE_H - y)):
        piece.moved(flip).draw(m)
    m.save(path)


# The border catalogue's names. Each sample id is followed by its variant
# with the alternate corners (id + 1).
BORDERS = [
    (1000, "Double Rule", edge_double_rule, corner_mitred_rules, corner_crossed_rules),
    (1002, "Rope", edge_rope, corner_rope_ring, corner_rope_knot),
    (1004, "Dentil", edge_dentil, corner_block, corner_rosette),
    (1006, "Chain", edge_chain, corner_link, corner_diamond_link),
    (1008, "Ivy", edge_ivy, corner_ivy_cluster, corner_berries),
    (1010, "Checkerboard", edge_checker, corner_big_checks, corner_compass_star),
    (1012, "Meander", edge_meander, corner_meander_spiral, corner_nested_squares),
    (1014, "Scallop", edge_scallop, corner_shell, corner_ring_dot),
    (1016, "Dots", edge_dots, corner_dot_ring, corner_dot_cross),
    (1018, "Zigzag", edge_zigzag, corner_triangle, corner_chevrons),
    (1020, "Wave", edge_wave, corner_swirl, corner_disc),
    (1022, "Stars", edge_stars, corner_big_star, corner_moon),
    (1024, "Diamonds", edge_diamonds, corner_framed_diamond, corner_quatrefoil),
    (1026, "Bamboo", edge_bamboo, corner_crossed_canes, corner_cane_leaves),
    (1028, "Thick and Thin", edge_thick_thin, corner_notch, corner_fan),
]
# Further borders, without variants.
SINGLE_BORDERS = [
    (2000, "Hearts", edge_hearts, corner_heart),
    (2002, "Ribbon", edge_ribbon, corner_bow),
    (2004, "Holly", edge_holly, corner_holly),
]


def border_file(number):
    return os.path.join(HERE, "border%d.wmf" % number)


def borders():
    for number, _, edge, corner, alternate in BORDERS:
        border_metafile(edge, corner, border_file(number))
        border_metafile(edge, alternate, border_file(number + 1))
    for number, _, edge, corner in SINGLE_BORDERS:
        border_metafile(edge, corner, border_file(number))


# ---------------------------------------------------------------- quipface.bmp

def draw_quipface(c):
    c.fill(rect(0, 0, 120, 80), (232, 238, 244))
    c.fill(ellipse(44, 48, 28, 28, 48), (150, 110, 40))
    c.fill(ellipse(44, 48, 26, 26, 48), (248, 212, 96))
    c.fill(ellipse(35, 41, 3, 4.2, 16), INK)
    c.fill(ellipse(53, 41, 3, 4.2, 16), INK)
    c.fill(ellipse(44, 50, 16, 14, 24, 20, 160) + list(reversed(ellipse(44, 50, 13, 10, 24, 20, 160))), INK)
    # A speech bubble with its quip.
    c.fill(round_rect(71, 7, 115, 37, 8), SLATE)
    c.fill(round_rect(72, 8, 114, 36, 7), (255, 255, 255))
    c.fill([(78, 35), (88, 35), (68, 48)], SLATE)
    c.fill([(79.5, 34), (86, 34), (71, 45)], (255, 255, 255))
    for y, end in ((16, 107), (22, 103), (28, 96)):
        c.fill(thick_line((79, y), (end, y), 2.2), (120, 136, 156))

def main():
    canvas = Canvas(223, 481)
    draw_side(canvas)
    write_bmp(os.path.join(HERE, "side.bmp"), canvas.reduce())
    vellum_hall()
    quire_point()
    folia()
    lamp()
    calculator()
    borders()
    face = Canvas(120, 80)
    draw_quipface(face)
    write_bmp(os.path.join(HERE, "quipface.bmp"), face.reduce())


if __name__ == "__main__":
    main()
