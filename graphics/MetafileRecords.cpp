#include "graphics/MetafileRecords.h"

#include <algorithm>
#include <climits>

namespace {

const size_t kMaxColours = 256;
const size_t kRecordHeaderBytes = 6;  // rdSize (32 bits), rdFunction

WORD Word(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }
DWORD Dword(const BYTE* at) { return Word(at) | static_cast<DWORD>(Word(at + 2)) << 16; }

// One record's parameters, each read only after the record was found long
// enough for it.
struct Record {
    WORD function;
    const BYTE* params;
    size_t count;    // in 16-bit words
    WORD objects;    // the header's size of the object table
    bool Has(size_t words) const { return words <= count; }
    LONG P(size_t i) const { return static_cast<SHORT>(Word(params + 2 * i)); }
    WORD U(size_t i) const { return Word(params + 2 * i); }
    COLORREF Colour(size_t i) const { return Dword(params + 2 * i); }
};

// Calls visit for each record before the end record; false when the header
// is no metafile header or a record does not lie within the bytes.
template <class Visit>
bool ForEachRecord(const BYTE* bits, size_t size, Visit visit) {
    if (!bits || size < kMetaHeaderBytes) return false;
    const WORD type = Word(bits), headerWords = Word(bits + 2), objects = Word(bits + 10);
    if ((type != 1 && type != 2) || headerWords != kMetaHeaderBytes / 2) return false;
    size_t offset = kMetaHeaderBytes;
    while (offset < size) {
        if (size - offset < kRecordHeaderBytes) return false;
        const unsigned long long bytes = 2ull * Dword(bits + offset);
        if (bytes < kRecordHeaderBytes || bytes > size - offset) return false;
        const WORD function = Word(bits + offset + 4);
        if (function == 0) return true;  // META_EOF
        visit(Record{function, bits + offset + kRecordHeaderBytes, static_cast<size_t>(bytes - kRecordHeaderBytes) / 2,
                     objects});
        offset += static_cast<size_t>(bytes);
    }
    return true;
}

// Bytes of rows of stride bytes; more than any record holds when the
// product passes 64 bits (a header's width and height may be anything).
unsigned long long Rows(unsigned long long stride, unsigned long long rows) {
    return stride != 0 && rows > ULLONG_MAX / stride ? ULLONG_MAX : stride * rows;
}

// The device-independent bitmap at word index at, its pixels rows lines
// high (all its lines when negative): header, colour table (entries of
// 2 bytes for palette indexes, else 4 or 3), pixels.
bool DibFits(const Record& r, size_t at, WORD colourUse, long rows = -1) {
    if (!r.Has(at + 2)) return false;
    const BYTE* dib = r.params + 2 * at;
    const unsigned long long room = 2ull * (r.count - at);
    const DWORD headerBytes = Dword(dib);
    unsigned long long width, height, bitCount, colours = 0, compression = BI_RGB, imageBytes = 0;
    size_t entryBytes = colourUse == DIB_PAL_COLORS ? 2 : 4;
    if (headerBytes == sizeof(BITMAPCOREHEADER)) {
        if (room < headerBytes) return false;
        width = Word(dib + 4);
        height = Word(dib + 6);
        bitCount = Word(dib + 10);
        if (colourUse != DIB_PAL_COLORS) entryBytes = 3;
    } else {
        if (headerBytes < sizeof(BITMAPINFOHEADER) || room < headerBytes) return false;
        const LONG w = static_cast<LONG>(Dword(dib + 4)), h = static_cast<LONG>(Dword(dib + 8));
        if (w < 0 || h == LONG_MIN) return false;
        width = static_cast<unsigned long long>(w);
        height = static_cast<unsigned long long>(h < 0 ? -h : h);
        bitCount = Word(dib + 14);
        compression = Dword(dib + 16);
        imageBytes = Dword(dib + 20);
        colours = Dword(dib + 32);
        if (compression == BI_BITFIELDS && headerBytes == sizeof(BITMAPINFOHEADER)) colours += 3;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return false;
    if (colours == 0 && bitCount <= 8) colours = 1ull << bitCount;
    if (rows >= 0 && static_cast<unsigned long long>(rows) < height) height = static_cast<unsigned long long>(rows);
    unsigned long long pixels;
    if (compression == BI_RGB || compression == BI_BITFIELDS)
        pixels = Rows((width * bitCount + 31) / 32 * 4, height);
    else if ((compression == BI_RLE8 || compression == BI_RLE4) && imageBytes != 0)
        pixels = imageBytes;  // the decoder reads no further
    else
        return false;
    return pixels <= room && headerBytes + colours * entryBytes <= room - pixels;
}

// The old device-dependent bitmap at word index at: type, width, height,
// bytes a row, planes and bits a pixel, a pointer, the rows; read with the
// larger of the given and the computed row size.
bool BitmapFits(const Record& r, size_t at) {
    if (!r.Has(at + 7)) return false;
    const unsigned long long width = r.U(at + 1), height = r.U(at + 2), rowBytes = r.U(at + 3);
    const unsigned long long planes = r.U(at + 4) & 0xFF, bitCount = r.U(at + 4) >> 8;
    const unsigned long long stride = std::max(rowBytes, (width * bitCount + 15) / 16 * 2);
    return 2ull * (at + 7) + Rows(stride, height * planes) <= 2ull * r.count;
}

// A region: 11 words, then scans of a count, top, bottom, count
// coordinates and the count again.
bool RegionFits(const Record& r) {
    if (!r.Has(11)) return false;
    size_t at = 11;
    for (size_t scan = 0, scans = r.U(5); scan < scans; ++scan) {
        if (!r.Has(at + 1)) return false;
        at += 4 + size_t{r.U(at)};
        if (!r.Has(at)) return false;
    }
    return true;
}

// Bit-block transfers with or without a bitmap (see CScanner::Blt).
bool BltFits(const Record& r, size_t fixed, bool dib) {
    if (r.count == size_t{static_cast<WORD>(r.function >> 8)}) return r.Has(fixed + 1);
    return dib ? DibFits(r, fixed, DIB_RGB_COLORS) : BitmapFits(r, fixed);
}

// Indexes into the object table, the first `indexes` parameters.
bool ObjectsFit(const Record& r, size_t indexes) {
    if (!r.Has(indexes)) return false;
    for (size_t i = 0; i < indexes; ++i)
        if (r.U(i) >= r.objects) return false;
    return true;
}

bool RecordFits(const Record& r) {
    switch (r.function) {
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_SELECTPALETTE:
    case META_SELECTCLIPREGION:
    case META_INVERTREGION:
    case META_PAINTREGION:
        return ObjectsFit(r, 1);
    case META_FILLREGION:  // region, brush
        return ObjectsFit(r, 2);
    case META_FRAMEREGION:  // region, brush, height, width
        return r.Has(4) && ObjectsFit(r, 2);
    case META_POLYLINE:
    case META_POLYGON:
        return r.Has(1) && r.Has(1 + 2 * size_t{r.U(0)});
    case META_POLYPOLYGON: {
        if (!r.Has(1) || !r.Has(1 + size_t{r.U(0)})) return false;
        size_t points = 0;
        for (size_t i = 0; i < r.U(0); ++i) points += r.U(1 + i);
        return r.Has(1 + r.U(0) + 2 * points);
    }
    case META_TEXTOUT:
        return r.Has(1) && r.Has(3 + (size_t{r.U(0)} + 1) / 2);
    case META_EXTTEXTOUT:
        return r.Has(4) && r.Has(4 + ((r.U(3) & (ETO_OPAQUE | ETO_CLIPPED)) ? 4 : 0) + (size_t{r.U(2)} + 1) / 2);
    case META_CREATEPALETTE:
    case META_SETPALENTRIES:
    case META_ANIMATEPALETTE:  // version or first entry, count, the entries
        return r.Has(2) && r.Has(2 + 2 * size_t{r.U(1)});
    case META_ESCAPE:  // function, byte count, the bytes
        return r.Has(2) && r.Has(2 + (size_t{r.U(1)} + 1) / 2);
    case META_CREATEREGION:
        return RegionFits(r);
    case META_CREATEPATTERNBRUSH:
        return false;
    case META_DIBCREATEPATTERNBRUSH:  // style, colour use, the bitmap
        return r.Has(2) && DibFits(r, 2, r.U(1));
    case META_BITBLT:
        return BltFits(r, 8, false);
    case META_STRETCHBLT:
        return BltFits(r, 10, false);
    case META_DIBBITBLT:
        return BltFits(r, 8, true);
    case META_DIBSTRETCHBLT:
        return BltFits(r, 10, true);
    case META_SETDIBTODEV:  // colour use, scan lines, ... 9 words, the bitmap
        return r.Has(9) && DibFits(r, 9, r.U(0), r.U(1));
    case META_STRETCHDIB:  // raster operation (2), colour use, ... 11 words, the bitmap
        return r.Has(11) && DibFits(r, 11, r.U(2));
    case META_CREATEFONTINDIRECT:  // the font's fixed part; its name ends within 32 bytes
        return r.Has(9);
    case META_ARC:
    case META_PIE:
    case META_CHORD:
        return r.Has(8);
    case META_ROUNDRECT:
    case META_PATBLT:
        return r.Has(6);
    case META_CREATEPENINDIRECT:
    case META_EXTFLOODFILL:
        return r.Has(5);
    case META_CREATEBRUSHINDIRECT:
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_SETPIXEL:
    case META_FLOODFILL:
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT:
    case META_EXCLUDECLIPRECT:
    case META_INTERSECTCLIPRECT:
        return r.Has(4);
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR:
    case META_SETTEXTJUSTIFICATION:
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETWINDOWORG:
    case META_OFFSETVIEWPORTORG:
    case META_LINETO:
    case META_MOVETO:
    case META_OFFSETCLIPRGN:
    case META_SETMAPPERFLAGS:
    case META_SETLAYOUT:
        return r.Has(2);
    case META_SETBKMODE:
    case META_SETMAPMODE:
    case META_SETROP2:
    case META_SETPOLYFILLMODE:
    case META_SETSTRETCHBLTMODE:
    case META_SETTEXTCHAREXTRA:
    case META_RESTOREDC:
    case META_SETTEXTALIGN:
    case META_RESIZEPALETTE:
        return r.Has(1);
    default:
        return true;
    }
}

class CScanner {
public:
    CScanner(bool colours, bool bounds) : m_colours(colours), m_bounds(bounds) {}
    MetafileScan Result() const { return m_scan; }

    void operator()(const Record& r) {
        // Parameters run in reverse order of the drawing call's arguments.
        switch (r.function) {
        case META_SETBKCOLOR:
        case META_SETTEXTCOLOR:
            if (r.Has(2)) Colour(r.Colour(0));
            break;
        case META_CREATEPENINDIRECT:  // style, width x, width y, colour
            if (r.Has(5)) Colour(r.Colour(3));
            break;
        case META_CREATEBRUSHINDIRECT:  // style, colour, hatch
            if (r.Has(4) && (r.U(0) == BS_SOLID || r.U(0) == BS_HATCHED)) Colour(r.Colour(1));
            break;
        case META_SETPIXEL:
        case META_FLOODFILL:  // colour, y, x
            if (r.Has(4)) {
                Colour(r.Colour(0));
                Point(r.P(3), r.P(2));
            }
            break;
        case META_EXTFLOODFILL:  // mode, colour, y, x
            if (r.Has(5)) {
                Colour(r.Colour(1));
                Point(r.P(4), r.P(3));
            }
            break;
        case META_MOVETO:
        case META_LINETO:
            if (r.Has(2)) Point(r.P(1), r.P(0));
            break;
        case META_POLYLINE:
        case META_POLYGON:  // count, then x, y pairs in order
            if (r.Has(1) && r.Has(1 + 2 * size_t{r.U(0)})) Points(r, 1, r.U(0));
            break;
        case META_POLYPOLYGON:
            PolyPolygon(r);
            break;
        case META_ELLIPSE:
        case META_RECTANGLE:
            if (r.Has(4)) Rect(r.P(3), r.P(2), r.P(1), r.P(0));
            break;
        case META_ROUNDRECT:  // corner height, corner width, bottom, right, top, left
            if (r.Has(6)) Rect(r.P(5), r.P(4), r.P(3), r.P(2));
            break;
        case META_ARC:
        case META_PIE:
        case META_CHORD:  // end y, end x, start y, start x, bottom, right, top, left
            if (r.Has(8)) Rect(r.P(7), r.P(6), r.P(5), r.P(4));
            break;
        case META_PATBLT:  // raster operation (2 words), height, width, y, x
            if (r.Has(6)) Area(r, 5);
            break;
        case META_TEXTOUT:
            TextOut(r);
            break;
        case META_EXTTEXTOUT:
            ExtTextOut(r);
            break;
        case META_BITBLT:
        case META_DIBBITBLT:
        case META_STRETCHBLT:
        case META_DIBSTRETCHBLT:
            Blt(r);
            break;
        case META_SETDIBTODEV:  // colour use, scans, start, y, x in the bitmap, height, width, y, x
            if (r.Has(9)) Area(r, 8);
            break;
        case META_STRETCHDIB:  // raster operation (2), colour use, source h, w, y, x, height, width, y, x
            if (r.Has(11)) Area(r, 10);
            break;
        default:
            break;
        }
    }

private:
    void Colour(COLORREF colour) {
        if (!m_colours || m_scan.colours.size() >= kMaxColours) return;
        colour &= 0x00FFFFFF;  // the flags of a palette-relative colour are no colour
        if (std::find(m_scan.colours.begin(), m_scan.colours.end(), colour) == m_scan.colours.end())
            m_scan.colours.push_back(colour);
    }

    void Rect(LONG left, LONG top, LONG right, LONG bottom) {
        if (!m_bounds) return;
        const RECT rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
        if (rect.left == rect.right || rect.top == rect.bottom) return;
        RECT& u = m_scan.bounds;
        if (!m_scan.hasBounds) {
            u = rect;
            m_scan.hasBounds = true;
            return;
        }
        u = RECT{std::min(u.left, rect.left), std::min(u.top, rect.top), std::max(u.right, rect.right),
                 std::max(u.bottom, rect.bottom)};
    }
    void Point(LONG x, LONG y) { Rect(x, y, x + 1, y + 1); }
    // Four words ending at index last: height, width, y, x.
    void Area(const Record& r, size_t last) {
        const LONG x = r.P(last), y = r.P(last - 1), width = r.P(last - 2), height = r.P(last - 3);
        Rect(x, y, x + width, y + height);
    }
    void Points(const Record& r, size_t first, size_t count) {
        for (size_t i = 0; i < count; ++i) Point(r.P(first + 2 * i), r.P(first + 2 * i + 1));
    }

    // Polygon count, the point count of each, then all their points.
    void PolyPolygon(const Record& r) {
        if (!r.Has(1) || !r.Has(1 + size_t{r.U(0)})) return;
        const size_t polygons = r.U(0);
        size_t points = 0;
        for (size_t i = 0; i < polygons; ++i) points += r.U(1 + i);
        if (r.Has(1 + polygons + 2 * points)) Points(r, 1 + polygons, points);
    }

    // Length, the text padded to whole words, y, x.
    void TextOut(const Record& r) {
        if (!r.Has(1)) return;
        const size_t textWords = (size_t{r.U(0)} + 1) / 2;
        if (r.Has(1 + textWords + 2)) Point(r.P(2 + textWords), r.P(1 + textWords));
    }

    // y, x, length, options, the rectangle (left, top, right, bottom) when
    // the options name one, the text.
    void ExtTextOut(const Record& r) {
        if (!r.Has(4)) return;
        const bool hasRect = (r.U(3) & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        const size_t textWords = (size_t{r.U(2)} + 1) / 2;
        if (!r.Has(4 + (hasRect ? 4 : 0) + textWords)) return;
        if (hasRect)
            Rect(r.P(4), r.P(5), r.P(6), r.P(7));
        else
            Point(r.P(1), r.P(0));
    }

    // A record with only the function's fixed words has no bitmap, and one
    // reserved word before the destination; with a bitmap, the destination
    // ends the fixed words. Bit-block transfers: raster operation (2), source
    // y, x, then the destination; stretching ones: raster operation (2),
    // source height, width, y, x, then the destination.
    void Blt(const Record& r) {
        const bool stretch = r.function == META_STRETCHBLT || r.function == META_DIBSTRETCHBLT;
        const size_t fixed = stretch ? 10 : 8;
        const bool noBitmap = r.count == size_t{static_cast<WORD>(r.function >> 8)};
        const size_t words = noBitmap ? fixed + 1 : fixed;
        if (r.Has(words)) Area(r, words - 1);
    }

    bool m_colours, m_bounds;
    MetafileScan m_scan;
};

}  // namespace

bool MetafileRecordsChain(const BYTE* bits, size_t size) {
    return ForEachRecord(bits, size, [](const Record&) {});
}

bool MetafileWellFormed(const BYTE* bits, size_t size) {
    bool fits = true;
    return ForEachRecord(bits, size, [&fits](const Record& r) { fits = fits && RecordFits(r); }) && fits;
}

MetafileScan ScanMetafileBits(const BYTE* bits, size_t size, bool collectColours, bool measureBounds) {
    if (!MetafileRecordsChain(bits, size)) return {};
    CScanner scanner(collectColours, measureBounds);
    ForEachRecord(bits, size, [&scanner](const Record& r) { scanner(r); });
    return scanner.Result();
}

MetafileScan ScanMetafile(HMETAFILE metafile, bool collectColours, bool measureBounds) {
    const UINT size = metafile ? GetMetaFileBitsEx(metafile, 0, nullptr) : 0;
    if (size == 0) return {};
    std::vector<BYTE> bits(size);
    if (GetMetaFileBitsEx(metafile, size, bits.data()) != size) return {};
    return ScanMetafileBits(bits.data(), bits.size(), collectColours, measureBounds);
}

bool BuildPalette(const std::vector<COLORREF>& colours, CPalette& palette) {
    const size_t count = std::min(colours.size(), kMaxColours);
    if (count == 0) return false;
    struct {
        WORD palVersion;
        WORD palNumEntries;
        PALETTEENTRY palPalEntry[kMaxColours];
    } logPalette{0x300, static_cast<WORD>(count), {}};
    for (size_t i = 0; i < count; ++i)
        logPalette.palPalEntry[i] = PALETTEENTRY{GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
    return palette.CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logPalette)) != FALSE;
}
