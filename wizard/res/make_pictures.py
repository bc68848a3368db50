#!/usr/bin/env python3
"""Writes the wizard library's pictures into this folder.

    python3 wizard/res/make_pictures.py

side.bmp is the side picture: 223 x 481, 8 bits per pixel, drawn supersampled
and reduced to 255 colours; palette index 0 is the top-left pixel and marks what
the dialog shows as button face. The .wmf files are placeable metafiles of the
picture themes; they are drawn for a 3:2 box because the panels show them at
about 60 x 40 dialog units. Run by hand; the build only embeds the outputs.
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

    W, H, INCH = 960, 640, 480

    def __init__(self):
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


def main():
    canvas = Canvas(223, 481)
    draw_side(canvas)
    write_bmp(os.path.join(HERE, "side.bmp"), canvas.reduce())
    vellum_hall()
    quire_point()
    folia()
    lamp()


if __name__ == "__main__":
    main()
