/*
 * Tests the scan that collects bounds and colours from metafile records, the check that records
 * are well formed, and the palette built from colours. The input is drawings recorded by GDI,
 * single records made by hand to pin down layouts and their short forms, and samples damaged at
 * random. Scans of bytes go through Scan, whose guarded copy makes an overread fault instead of
 * passing by luck. Bounds are compared as text from BoundsOf, so a failure prints the rectangle.
 */
#include <gtest/gtest.h>

#include <random>
#include "framework/Handle.h"
#include "graphics/MetafileRecords.h"
#include "tests/graphics/MetafileFixtures.h"

namespace {

MetafileScan Scan(const Bytes& bytes, bool colours = true, bool bounds = true) {
    const CGuardedBytes guarded(bytes);
    return ScanMetafileBits(guarded.Data(), guarded.Size(), colours, bounds);
}

// A scan without bounds reads as none, so it can't be mistaken for an empty rectangle.
std::string BoundsOf(const MetafileScan& scan) { return scan.hasBounds ? Describe(scan.bounds) : "none"; }

// A 4 x 4 true-colour bitmap.
struct SmallDib {
    BITMAPINFO info{};
    BYTE pixels[4 * 12] = {};
    SmallDib() { info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, 24, BI_RGB, sizeof pixels, 0, 0, 0, 0}; }
};

// Blits from a memory DC holding a 4 x 4 bitmap.
void WithSource(HDC dc, const std::function<void(HDC target, HDC source)>& blit) {
    const CCreatedDC source(CreateCompatibleDC(nullptr));
    // A new memory DC holds a monochrome bitmap, so a bitmap compatible with it is monochrome too.
    // That is enough here, as the expected bounds depend on the destination and not on the image.
    const CGdiObject bitmap(CreateCompatibleBitmap(source.Get(), 4, 4));
    // Locals are destroyed in reverse order, so the selection goes before the bitmap, and the
    // bitmap before the DC.
    const CSelection selected = AfxSelect(source.Get(), bitmap.Get());
    blit(dc, source.Get());
}

struct BoundsCase {
    const char* name;
    std::function<void(HDC)> draw;
    const char* bounds;
};

// The four points span x -3 to 60 and y 2 to 40, hence {-3,2,61,41}. The first three reach x 20
// and start at y 5, hence {-3,5,21,41}.
const POINT kPoints[] = {{5, 5}, {20, 40}, {-3, 7}, {60, 2}};

// Shapes and blits count their rectangle, with its sides put in order. Lines, pixels and text
// without a rectangle count each point as one pixel, so 50,20 reaches 51,21. A negative size runs
// back from the origin: 10 - 20 = -10 and 10 - 5 = 5 give {-10,5,10,10}.
const BoundsCase kBounds[] = {
    {"rectangle", [](HDC dc) { Rectangle(dc, 100, 100, 200, 150); }, "{100,100,200,150}"},
    {"rectangle given right to left", [](HDC dc) { Rectangle(dc, 200, 150, 100, 100); }, "{100,100,200,150}"},
    {"empty rectangle skipped",
     [](HDC dc) {
         // This one has no width and the last one no height; either would widen the box if it were
         // joined in.
         Rectangle(dc, 5, 5, 5, 20);
         Rectangle(dc, 100, 100, 200, 150);
         Rectangle(dc, 0, 300, 50, 300);
     },
     "{100,100,200,150}"},
    {"union of two", [](HDC dc) {
         // Each side comes from the shape that reaches further: right 200 from the rectangle, the
         // other three from the ellipse.
         Rectangle(dc, 100, 100, 200, 150);
         Ellipse(dc, -10, 0, 5, 300);
     }, "{-10,0,200,300}"},
    {"ellipse", [](HDC dc) { Ellipse(dc, 10, 20, 30, 40); }, "{10,20,30,40}"},
    {"round rectangle", [](HDC dc) { RoundRect(dc, 1, 2, 30, 40, 5, 6); }, "{1,2,30,40}"},
    {"arc", [](HDC dc) { Arc(dc, 0, 0, 50, 60, 100, 100, -100, -100); }, "{0,0,50,60}"},
    {"pie", [](HDC dc) { Pie(dc, 3, 4, 50, 60, 0, 0, 50, 60); }, "{3,4,50,60}"},
    {"chord", [](HDC dc) { Chord(dc, -5, -6, 7, 8, 0, 0, 1, 1); }, "{-5,-6,7,8}"},
    {"move and line, points of one pixel",
     [](HDC dc) {
         MoveToEx(dc, 10, 10, nullptr);
         LineTo(dc, 50, 20);
     },
     "{10,10,51,21}"},
    {"polyline", [](HDC dc) { Polyline(dc, kPoints, 4); }, "{-3,2,61,41}"},
    {"polygon", [](HDC dc) { Polygon(dc, kPoints, 3); }, "{-3,5,21,41}"},
    {"polypolygon",
     [](HDC dc) {
         const INT counts[] = {2, 2};
         PolyPolygon(dc, kPoints, counts, 2);
     },
     "{-3,2,61,41}"},
    {"text out: its reference point", [](HDC dc) { TextOutA(dc, 7, 9, "abc", 3); }, "{7,9,8,10}"},
    {"extended text out clipped: its rectangle",
     [](HDC dc) {
         const RECT clip{0, 0, 80, 20};
         ExtTextOutA(dc, 5, 5, ETO_CLIPPED, &clip, "clipped", 7, nullptr);
     },
     "{0,0,80,20}"},
    {"extended text out without rectangle: its reference point",
     [](HDC dc) { ExtTextOutA(dc, 5, 6, 0, nullptr, "free", 4, nullptr); }, "{5,6,6,7}"},
    {"pattern block", [](HDC dc) { PatBlt(dc, 10, 10, 20, 5, PATCOPY); }, "{10,10,30,15}"},
    {"pattern block of negative size", [](HDC dc) { PatBlt(dc, 10, 10, -20, -5, PATCOPY); }, "{-10,5,10,10}"},
    {"stretched DIB",
     [](HDC dc) {
         SmallDib dib;
         // The destination decides the box, not the 4 x 4 source: 10 + 30 = 40 and 20 + 40 = 60.
         StretchDIBits(dc, 10, 20, 30, 40, 0, 0, 4, 4, dib.pixels, &dib.info, DIB_RGB_COLORS, SRCCOPY);
     },
     "{10,20,40,60}"},
    {"DIB to device",
     [](HDC dc) {
         SmallDib dib;
         SetDIBitsToDevice(dc, 3, 4, 4, 4, 0, 0, 0, 4, dib.pixels, &dib.info, DIB_RGB_COLORS);
     },
     "{3,4,7,8}"},
    {"bit block from a bitmap",
     [](HDC dc) { WithSource(dc, [](HDC target, HDC source) { BitBlt(target, 8, 9, 4, 4, source, 0, 0, SRCCOPY); }); },
     "{8,9,12,13}"},
    {"stretched block from a bitmap",
     [](HDC dc) {
         WithSource(dc, [](HDC target, HDC source) { StretchBlt(target, 1, 2, 40, 30, source, 0, 0, 4, 4, SRCCOPY); });
     },
     "{1,2,41,32}"},
    {"pixel", [](HDC dc) { SetPixel(dc, 4, 5, RGB(1, 2, 3)); }, "{4,5,5,6}"},
    {"flood fill", [](HDC dc) { FloodFill(dc, 3, 3, RGB(1, 2, 3)); }, "{3,3,4,4}"},
    {"extended flood fill", [](HDC dc) { ExtFloodFill(dc, -3, 7, RGB(1, 2, 3), FLOODFILLSURFACE); }, "{-3,7,-2,8}"},
    {"no drawing", [](HDC dc) { SetBkColor(dc, RGB(1, 2, 3)); }, "none"},
};

TEST(ScanMetafile, BoundsOfRecordedDrawings) {
    for (const BoundsCase& c : kBounds) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = RecordMetafile(c.draw);
        // An empty vector means the recording itself failed, which would otherwise look like wrong
        // bounds.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(BoundsOf(Scan(bytes)), c.bounds);
    }
}

TEST(ScanMetafile, ReadsTheHandleAsItsBytes) {
    const Bytes bytes = RecordMetafile([](HDC dc) {
        SetTextColor(dc, RGB(9, 8, 7));
        Rectangle(dc, 100, 100, 200, 150);
    });
    // The bytes become a metafile handle again, to cover the way in by handle. A null handle is
    // accepted and gives no bounds.
    const CMetafile metafile(SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data()));
    const MetafileScan scan = ScanMetafile(metafile.Get(), true, true);
    EXPECT_EQ(BoundsOf(scan), "{100,100,200,150}");
    EXPECT_EQ(scan.colours, std::vector<COLORREF>{RGB(9, 8, 7)});
    EXPECT_EQ(BoundsOf(ScanMetafile(nullptr, true, true)), "none");
}

TEST(ScanMetafile, OnlyWhatIsAskedFor) {
    // SetPixel carries both a point and a colour, so the part that isn't asked for is there to be
    // reported by mistake.
    const Bytes bytes = RecordMetafile([](HDC dc) { SetPixel(dc, 4, 5, RGB(1, 2, 3)); });
    const MetafileScan colours = Scan(bytes, true, false), bounds = Scan(bytes, false, true);
    EXPECT_EQ(BoundsOf(colours), "none");
    EXPECT_EQ(colours.colours.size(), 1u);
    EXPECT_EQ(BoundsOf(bounds), "{4,5,5,6}");
    EXPECT_TRUE(bounds.colours.empty());
}

TEST(ScanMetafile, ColoursOfTheListedRecordsOnceInOrder) {
    const Bytes bytes = RecordMetafile([](HDC dc) {
        SetBkColor(dc, RGB(1, 0, 0));
        SetTextColor(dc, RGB(2, 0, 0));
        const CGdiObject pen(CreatePen(PS_SOLID, 2, RGB(3, 0, 0)));
        SelectObject(dc, pen.Get());
        const CGdiObject solid(CreateSolidBrush(RGB(4, 0, 0)));
        SelectObject(dc, solid.Get());
        const CGdiObject hatched(CreateHatchBrush(HS_DIAGCROSS, RGB(5, 0, 0)));
        SelectObject(dc, hatched.Get());
        // Neither this stock brush nor the pattern brush below adds a colour: the expected list
        // goes straight from 5 to 6.
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        // Rows of a monochrome bitmap passed to CreateBitmap are padded to a WORD, so eight rows
        // of 8 pixels take eight words and use the low byte of each.
        const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        const CGdiObject bitmap(CreateBitmap(8, 8, 1, 1, pattern));
        const CGdiObject patterned(CreatePatternBrush(static_cast<HBITMAP>(bitmap.Get())));
        SelectObject(dc, patterned.Get());
        SetPixel(dc, 1, 1, RGB(6, 0, 0));
        FloodFill(dc, 1, 1, RGB(7, 0, 0));
        ExtFloodFill(dc, 1, 1, RGB(8, 0, 0), FLOODFILLBORDER);
        // Both colours were seen before, and RGB(4, 0, 0) came from a brush, so repeats are
        // dropped across record kinds and keep their first place.
        SetBkColor(dc, RGB(1, 0, 0));
        SetTextColor(dc, RGB(4, 0, 0));
        Rectangle(dc, 0, 0, 10, 10);
    });
    const std::vector<COLORREF> expected = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0),
                                            RGB(5, 0, 0), RGB(6, 0, 0), RGB(7, 0, 0), RGB(8, 0, 0)};
    EXPECT_EQ(Scan(bytes).colours, expected);
}

TEST(ScanMetafile, AtMostTheFirst256Colours) {
    const Bytes bytes = RecordMetafile([](HDC dc) {
        // i / 256 goes into green, so the 300 colours differ: pixel 256 is RGB(0, 1, 7), not a
        // repeat of pixel 0.
        for (int i = 0; i < 300; ++i) SetPixel(dc, i, 0, RGB(i % 256, i / 256, 7));
    });
    const MetafileScan scan = Scan(bytes);
    ASSERT_EQ(scan.colours.size(), 256u);
    EXPECT_EQ(scan.colours[0], RGB(0, 0, 7));
    EXPECT_EQ(scan.colours[255], RGB(255, 0, 7));
    // The colour limit doesn't end the walk: the bounds still reach the last pixel, 299 + 1 = 300.
    EXPECT_EQ(BoundsOf(scan), "{0,0,300,1}");
}

// Records made by hand: each layout, each too short by a word, both forms
// of the bit-block records, and what is no colour.
struct RecordCase {
    const char* name;
    Bytes record;
    const char* bounds;
    std::vector<COLORREF> colours;
};

std::vector<RecordCase> RecordCases() {
    // A colour takes two words, the low one first: 0x0302 holds green 3 above red 2, and 0x0001
    // holds blue 1.
    const WORD lo = 0x0302, hi = 0x0001;  // RGB(2, 3, 1)
    const COLORREF c = RGB(2, 3, 1);
    // Coordinates are signed: 0xFFE0 is -32. A record a word short gives neither bounds nor
    // colour. Without a bitmap the bit-block records hold one more word before the height, so the
    // height is the sixth parameter in {0x21, 0xF0, 0, 0, 0, 4, 4, 9, 8} but the fifth when a
    // bitmap follows. Text of 3 characters fills two words, so y and x are the fourth and fifth
    // parameters. In 0x0201 the high byte marks a palette-relative colour and is dropped, leaving
    // blue 1.
    return {
        {"rectangle: bottom, right, top, left", MetaRecord(META_RECTANGLE, {150, 200, 100, 100}), "{100,100,200,150}", {}},
        {"rectangle a word short", MetaRecord(META_RECTANGLE, {150, 200, 100}), "none", {}},
        {"signed coordinates", MetaRecord(META_RECTANGLE, {0xFFFF, 0xFFFE, 0xFFF0, 0xFFE0}), "{-32,-16,-2,-1}", {}},
        {"round rectangle a word short", MetaRecord(META_ROUNDRECT, {150, 200, 100, 100, 5}), "none", {}},
        {"arc a word short", MetaRecord(META_ARC, {0, 0, 0, 0, 60, 50, 0}), "none", {}},
        {"line to: y, x", MetaRecord(META_LINETO, {7, 3}), "{3,7,4,8}", {}},
        {"line to a word short", MetaRecord(META_LINETO, {7}), "none", {}},
        {"polyline: count, then x, y", MetaRecord(META_POLYLINE, {2, 1, 2, 10, 20}), "{1,2,11,21}", {}},
        {"polyline claiming a point more", MetaRecord(META_POLYLINE, {3, 1, 2, 10, 20}), "none", {}},
        {"polyline of 65535 points in one", MetaRecord(META_POLYLINE, {0xFFFF, 1, 2}), "none", {}},
        {"polypolygon", MetaRecord(META_POLYPOLYGON, {2, 1, 1, 5, 6, 7, 8}), "{5,6,8,9}", {}},
        {"polypolygon claiming a point more", MetaRecord(META_POLYPOLYGON, {2, 1, 2, 5, 6, 7, 8}), "none", {}},
        {"polypolygon claiming more polygons", MetaRecord(META_POLYPOLYGON, {9, 1}), "none", {}},
        {"text out: length, text, y, x", MetaRecord(META_TEXTOUT, {3, 0x6261, 0x0063, 9, 7}), "{7,9,8,10}", {}},
        {"text out a word short", MetaRecord(META_TEXTOUT, {3, 0x6261, 0x0063, 9}), "none", {}},
        {"extended text out: y, x, length, options, rectangle",
         MetaRecord(META_EXTTEXTOUT, {5, 6, 1, ETO_CLIPPED, 1, 2, 30, 40, 0x0041}), "{1,2,30,40}", {}},
        {"extended text out, opaque", MetaRecord(META_EXTTEXTOUT, {5, 6, 1, ETO_OPAQUE, 1, 2, 30, 40, 0x0041}),
         "{1,2,30,40}", {}},
        {"extended text out without rectangle", MetaRecord(META_EXTTEXTOUT, {5, 6, 1, 0, 0x0041}), "{6,5,7,6}", {}},
        {"extended text out, rectangle cut", MetaRecord(META_EXTTEXTOUT, {5, 6, 0, ETO_CLIPPED, 1, 2, 30}), "none", {}},
        {"pattern block: operation, height, width, y, x", MetaRecord(META_PATBLT, {0x21, 0xF0, 5, 20, 10, 10}),
         "{10,10,30,15}", {}},
        {"bit block without bitmap", MetaRecord(META_BITBLT, {0x21, 0xF0, 0, 0, 0, 4, 4, 9, 8}), "{8,9,12,13}", {}},
        {"bit block with bitmap", MetaRecord(META_BITBLT, {0x20, 0xCC, 0, 0, 4, 4, 9, 8, 1, 4, 4, 2, 0x0101, 0, 0}),
         "{8,9,12,13}", {}},
        {"DIB bit block without bitmap", MetaRecord(META_DIBBITBLT, {0x21, 0xF0, 0, 0, 0, 4, 4, 9, 8}), "{8,9,12,13}",
         {}},
        {"DIB bit block with bitmap", MetaRecord(META_DIBBITBLT, {0x20, 0xCC, 0, 0, 4, 4, 9, 8, 40, 0, 4, 0}),
         "{8,9,12,13}", {}},
        {"stretched block without bitmap", MetaRecord(META_STRETCHBLT, {0x21, 0xF0, 4, 4, 0, 0, 0, 30, 40, 2, 1}),
         "{1,2,41,32}", {}},
        {"DIB stretched block with bitmap", MetaRecord(META_DIBSTRETCHBLT, {0x20, 0xCC, 4, 4, 0, 0, 30, 40, 2, 1, 40, 0}),
         "{1,2,41,32}", {}},
        {"DIB stretched block a word short", MetaRecord(META_DIBSTRETCHBLT, {0x20, 0xCC, 4, 4, 0, 0, 30, 40, 2}), "none",
         {}},
        {"DIB to device", MetaRecord(META_SETDIBTODEV, {0, 4, 0, 0, 0, 4, 4, 4, 3, 40, 0}), "{3,4,7,8}", {}},
        {"stretched DIB", MetaRecord(META_STRETCHDIB, {0x20, 0xCC, 0, 4, 4, 0, 0, 40, 30, 20, 10, 40, 0}),
         "{10,20,40,60}", {}},
        {"stretched DIB a word short", MetaRecord(META_STRETCHDIB, {0x20, 0xCC, 0, 4, 4, 0, 0, 40, 30, 20}), "none", {}},
        {"pixel: colour, y, x", MetaRecord(META_SETPIXEL, {lo, hi, 5, 4}), "{4,5,5,6}", {c}},
        {"pixel a word short", MetaRecord(META_SETPIXEL, {lo, hi, 5}), "none", {}},
        {"extended flood fill: mode, colour, y, x", MetaRecord(META_EXTFLOODFILL, {0, lo, hi, 5, 4}), "{4,5,5,6}", {c}},
        {"background colour", MetaRecord(META_SETBKCOLOR, {lo, hi}), "none", {c}},
        {"text colour a word short", MetaRecord(META_SETTEXTCOLOR, {lo}), "none", {}},
        {"pen: style, width, colour", MetaRecord(META_CREATEPENINDIRECT, {0, 1, 0, lo, hi}), "none", {c}},
        {"solid brush: style, colour, hatch", MetaRecord(META_CREATEBRUSHINDIRECT, {BS_SOLID, lo, hi, 0}), "none", {c}},
        {"hatched brush", MetaRecord(META_CREATEBRUSHINDIRECT, {BS_HATCHED, lo, hi, HS_CROSS}), "none", {c}},
        {"null brush", MetaRecord(META_CREATEBRUSHINDIRECT, {BS_NULL, lo, hi, 0}), "none", {}},
        {"pattern brush", MetaRecord(META_CREATEBRUSHINDIRECT, {BS_PATTERN, lo, hi, 0}), "none", {}},
        {"palette-relative colour as its RGB", MetaRecord(META_SETBKCOLOR, {lo, 0x0201}), "none", {c}},
        {"unknown record", MetaRecord(0x0999, {1, 2, 3, 4}), "none", {}},
    };
}

TEST(ScanMetafile, HandMadeRecords) {
    for (const RecordCase& c : RecordCases()) {
        SCOPED_TRACE(c.name);
        // The end record follows directly, so a scan that read past a short record would take its
        // bytes for parameters.
        const MetafileScan scan = Scan(MetafileOf({c.record}));
        EXPECT_EQ(BoundsOf(scan), c.bounds);
        EXPECT_EQ(scan.colours, c.colours);
    }
}

TEST(ScanMetafile, ARecordTooShortIsSkippedAndTheWalkGoesOn) {
    // The first record declares its real size of 5 words, so the walk can step over it although a
    // rectangle needs 7.
    const Bytes bytes = MetafileOf({MetaRecord(META_RECTANGLE, {1, 2}), MetaRecord(META_RECTANGLE, {150, 200, 100, 100})});
    EXPECT_EQ(BoundsOf(Scan(bytes)), "{100,100,200,150}");
}

TEST(ScanMetafile, ABrokenChainGivesNothing) {
    Bytes bytes = MetafileOf({MetaRecord(META_SETBKCOLOR, {1, 0}), MetaRecord(META_RECTANGLE, {150, 200, 100, 100})});
    // The rectangle starts at 28, after the 18-byte header and the 10-byte colour record, and now
    // claims 400 bytes in a stream of 48. The intact colour before it is dropped as well: a broken
    // chain gives no partial result.
    PutDword(bytes, 18 + 10, 200);  // the rectangle claims more than there is
    const MetafileScan scan = Scan(bytes);
    EXPECT_EQ(BoundsOf(scan), "none");
    EXPECT_TRUE(scan.colours.empty());
    EXPECT_FALSE(MetafileRecordsChain(bytes.data(), bytes.size()));
}

TEST(MetafileWellFormed, RecordsHoldWhatTheyDeclare) {
    struct Case {
        const char* name;
        Bytes record;
        bool wellFormed;
    };
    // Stricter than the scan, which skips a short record: here one fails the whole metafile, while
    // an unknown function still passes. Object index 0 fails because MetafileOf leaves the object
    // count at 0. The palette claims 2 entries and holds one. The DIB record ends after its
    // 40-byte header, without the 48 bytes of pixels that 4 x 4 at 24 bits needs.
    const Case cases[] = {
        {"rectangle", MetaRecord(META_RECTANGLE, {150, 200, 100, 100}), true},
        {"rectangle a word short", MetaRecord(META_RECTANGLE, {150, 200, 100}), false},
        {"polyline claiming more points", MetaRecord(META_POLYLINE, {3, 1, 2, 10, 20}), false},
        {"text longer than the record", MetaRecord(META_TEXTOUT, {40, 0x6261, 9, 7}), false},
        {"palette of more entries", MetaRecord(META_CREATEPALETTE, {0x300, 2, 0, 0}), false},
        {"object index past the table", MetaRecord(META_SELECTOBJECT, {0}), false},
        {"DIB claiming more pixels", MetaRecord(META_STRETCHDIB, {0x20, 0xCC, 0, 4, 4, 0, 0, 40, 30, 20, 10, 40, 0, 4, 0, 4,
                                                                  0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         false},
        {"old pattern brush", MetaRecord(META_CREATEPATTERNBRUSH, {0}), false},
        {"unknown record", MetaRecord(0x0999, {1}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = MetafileOf({c.record});
        EXPECT_EQ(MetafileWellFormed(bytes.data(), bytes.size()), c.wellFormed);
    }
    // What GDI records must pass, which keeps the check from becoming too strict.
    for (const Bytes& sample : SampleMetafiles()) EXPECT_TRUE(MetafileWellFormed(sample.data(), sample.size()));
}

// Mutated record streams: the walk reads nothing past the bytes (they end
// where readable memory ends), and what it gives holds together.
TEST(ScanMetafile, SeededMutationsOfRecordStreams) {
    // The standard fixes the output of mt19937, so the same seed repeats the same choices on each
    // run.
    const unsigned seed = 20261222;
    std::mt19937 random(seed);
    const std::vector<Bytes> samples = SampleMetafiles();
    for (int round = 0; round < 12000; ++round) {
        const size_t sample = random() % samples.size();
        Bytes data = samples[sample];
        std::string how;
        for (int changes = 1 + random() % 4; changes > 0; --changes) {
            // Drawn from the current size on each pass, so it stays in range after a cut.
            const size_t at = random() % data.size();
            // About one change in four is a cut. It leaves at least the 18 bytes of the header and
            // at least one byte less than before. The size test keeps the modulus above zero when
            // earlier cuts have left little more than the header.
            if (random() % 4 == 0 && data.size() > 20) {
                data.resize(18 + random() % (data.size() - 18));
                how += "cut to " + std::to_string(data.size()) + " ";
            } else {
                data[at] = static_cast<BYTE>(random());
                how += "byte@" + std::to_string(at) + " ";
            }
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + " sample " +
                     std::to_string(sample) + ": " + how);
        const MetafileScan scan = Scan(data);
        // These hold for whatever the damage was: at most 256 colours, and bounds with a width and
        // a height, or a zero rectangle when there are none.
        ASSERT_LE(scan.colours.size(), 256u);
        if (scan.hasBounds) {
            ASSERT_LT(scan.bounds.left, scan.bounds.right);
            ASSERT_LT(scan.bounds.top, scan.bounds.bottom);
        } else {
            ASSERT_EQ(Describe(scan.bounds), Describe(RECT{}));
        }
        const CGuardedBytes guarded(data);
        // A damaged stream may or may not still be well formed, so the answer isn't checked; the
        // call just must not read past the bytes.
        MetafileWellFormed(guarded.Data(), guarded.Size());
    }
}

TEST(BuildPalette, OneEntryPerColourInOrder) {
    CPalette palette;
    ASSERT_TRUE(BuildPalette({RGB(1, 2, 3), RGB(200, 100, 50)}, palette));
    WORD count = 0;
    // For a palette GetObject writes the number of entries as a single WORD, hence the type and
    // size of count.
    ASSERT_NE(GetObjectA(palette.Get(), sizeof count, &count), 0);
    ASSERT_EQ(count, 2);
    PALETTEENTRY entries[2];
    GetPaletteEntries(palette.Get(), 0, 2, entries);
    EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), RGB(1, 2, 3));
    EXPECT_EQ(RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue), RGB(200, 100, 50));
    EXPECT_EQ(entries[1].peFlags, 0);
}

TEST(BuildPalette, NoColoursLeavesThePalette) {
    CPalette palette;
    ASSERT_TRUE(BuildPalette({RGB(1, 2, 3)}, palette));
    // Building from no colours returns FALSE and must keep the palette already held, so the handle
    // is compared before and after.
    const HPALETTE before = palette.Get();
    EXPECT_FALSE(BuildPalette({}, palette));
    EXPECT_EQ(palette.Get(), before);
}

TEST(BuildPalette, TheFirst256Only) {
    std::vector<COLORREF> colours;
    // From 256 on the colours differ in green, so the count of 256 comes from the limit and not
    // from dropped repeats.
    for (int i = 0; i < 300; ++i) colours.push_back(RGB(i % 256, i / 256, 0));
    CPalette palette;
    ASSERT_TRUE(BuildPalette(colours, palette));
    WORD count = 0;
    GetObjectA(palette.Get(), sizeof count, &count);
    EXPECT_EQ(count, 256);
}

}  // namespace
