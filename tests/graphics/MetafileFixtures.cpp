/*
 * Makes Windows metafile bytes for tests, recorded by GDI or put together by hand, and places
 * bytes where an overread faults. Both sources give an 18-byte header followed by records that
 * start with a size in 16-bit words and a function number. MetaRecord makes one record, MetafileOf
 * chains several and then fills in the header totals, and WithPlaceableHeader puts 22 bytes in
 * front of either kind. The Put helpers write into existing bytes and never grow them, so callers
 * size the vector first.
 */
#include "tests/graphics/MetafileFixtures.h"

#include <algorithm>
#include "framework/Handle.h"

// The bits are asked for twice: the call with a null buffer gives the size, the second one copies.
// A DC that can't be made, a failed close or a zero size gives an empty vector.
Bytes RecordMetafile(const std::function<void(HDC)>& draw) {
    HDC dc = CreateMetaFileA(nullptr);
    if (!dc) return {};
    draw(dc);
    const CMetafile metafile(CloseMetaFile(dc));
    const UINT size = metafile ? GetMetaFileBitsEx(metafile.Get(), 0, nullptr) : 0;
    Bytes bytes(size);
    if (size) GetMetaFileBitsEx(metafile.Get(), size, bytes.data());
    return bytes;
}

void PutWord(Bytes& bytes, size_t at, WORD value) {
    bytes[at] = static_cast<BYTE>(value);
    bytes[at + 1] = static_cast<BYTE>(value >> 8);
}

void PutDword(Bytes& bytes, size_t at, DWORD value) {
    PutWord(bytes, at, LOWORD(value));
    PutWord(bytes, at + 2, HIWORD(value));
}

// The size counts the three header words too: four parameters make 6 + 8 = 14 bytes, stored as 7
// words.
Bytes MetaRecord(WORD function, std::initializer_list<WORD> params) {
    Bytes record(6 + 2 * params.size());
    PutDword(record, 0, static_cast<DWORD>(record.size() / 2));
    PutWord(record, 4, function);
    size_t at = 6;
    for (WORD p : params) {
        PutWord(record, at, p);
        at += 2;
    }
    return record;
}

Bytes MetafileOf(const std::vector<Bytes>& records) {
    Bytes bytes(18);
    PutWord(bytes, 0, 1);       // in memory
    PutWord(bytes, 2, 9);       // header words
    PutWord(bytes, 4, 0x300);
    DWORD longest = 3;
    for (const Bytes& r : records) {
        bytes.insert(bytes.end(), r.begin(), r.end());
        longest = std::max<DWORD>(longest, static_cast<DWORD>(r.size() / 2));
    }
    const Bytes end = MetaRecord(0, {});
    bytes.insert(bytes.end(), end.begin(), end.end());
    // Written last because the total includes the end record: one 7-word rectangle gives 9 + 7 + 3
    // = 19 words. The object count at offset 10 stays 0.
    PutDword(bytes, 6, static_cast<DWORD>(bytes.size() / 2));
    PutDword(bytes, 12, longest);
    return bytes;
}

Bytes WithPlaceableHeader(const Bytes& metafile, SHORT left, SHORT top, SHORT right, SHORT bottom) {
    Bytes bytes(22 + metafile.size());
    PutDword(bytes, 0, 0x9AC6CDD7);
    PutWord(bytes, 6, static_cast<WORD>(left));
    PutWord(bytes, 8, static_cast<WORD>(top));
    PutWord(bytes, 10, static_cast<WORD>(right));
    PutWord(bytes, 12, static_cast<WORD>(bottom));
    PutWord(bytes, 14, 1440);
    WORD checksum = 0;
    // XOR of the ten words before the checksum, so the fields must be in place first; those not
    // set above count as zero.
    for (size_t at = 0; at < 20; at += 2) checksum ^= static_cast<WORD>(bytes[at] | bytes[at + 1] << 8);
    PutWord(bytes, 20, checksum);
    std::copy(metafile.begin(), metafile.end(), bytes.begin() + 22);
    return bytes;
}

std::vector<size_t> RecordOffsets(const Bytes& metafile) {
    std::vector<size_t> offsets;
    size_t at = 18;
    while (at + 6 <= metafile.size()) {
        offsets.push_back(at);
        const DWORD words = metafile[at] | metafile[at + 1] << 8 | metafile[at + 2] << 16 | metafile[at + 3] << 24;
        // A size below the 3 header words can't be a record, and a size of 0 would keep the loop
        // at the same offset for ever.
        if (words < 3) break;
        at += 2 * size_t{words};
    }
    return offsets;
}

CGuardedBytes::CGuardedBytes(const Bytes& bytes) : m_size(bytes.size()) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    // Rounded up to whole pages: with 4096-byte pages, 5000 bytes get 8192 and the copy starts at
    // 3192. The page after them is reserved but never committed, so touching it faults. Empty
    // input commits nothing and points at that page.
    const size_t readable = (bytes.size() + page - 1) / page * page;
    m_base = static_cast<BYTE*>(VirtualAlloc(nullptr, readable + page, MEM_RESERVE, PAGE_NOACCESS));
    if (!m_base) return;
    if (readable) VirtualAlloc(m_base, readable, MEM_COMMIT, PAGE_READWRITE);
    m_data = m_base + readable - bytes.size();
    std::copy(bytes.begin(), bytes.end(), m_data);
}

CGuardedBytes::~CGuardedBytes() {
    // MEM_RELEASE needs size 0 and the address that was reserved, which is why m_base is kept
    // beside m_data.
    if (m_base) VirtualFree(m_base, 0, MEM_RELEASE);
}

std::vector<Bytes> SampleMetafiles() {
    std::vector<Bytes> samples;
    samples.push_back(RecordMetafile([](HDC dc) {
        SetBkColor(dc, RGB(10, 20, 30));
        const CGdiObject brush(CreateHatchBrush(HS_CROSS, RGB(200, 0, 0)));
        SelectObject(dc, brush.Get());
        Rectangle(dc, 100, 100, 200, 150);
        Ellipse(dc, -10, 0, 5, 300);
        RoundRect(dc, 1, 2, 30, 40, 5, 5);
        Pie(dc, 0, 0, 50, 60, 0, 0, 50, 60);
    }));
    samples.push_back(RecordMetafile([](HDC dc) {
        const CGdiObject pen(CreatePen(PS_SOLID, 3, RGB(0, 128, 255)));
        SelectObject(dc, pen.Get());
        MoveToEx(dc, 10, 10, nullptr);
        LineTo(dc, 50, 20);
        const POINT points[] = {{5, 5}, {20, 40}, {-3, 7}, {60, 2}};
        Polyline(dc, points, 4);
        Polygon(dc, points, 3);
        const INT counts[] = {2, 2};
        PolyPolygon(dc, points, counts, 2);
        SetPixel(dc, 4, 5, RGB(1, 2, 3));
    }));
    samples.push_back(RecordMetafile([](HDC dc) {
        SetTextColor(dc, RGB(0, 100, 0));
        TextOutA(dc, 7, 9, "abc", 3);
        const RECT clip{0, 0, 80, 20};
        ExtTextOutA(dc, 5, 5, ETO_CLIPPED, &clip, "clipped", 7, nullptr);
        PatBlt(dc, 10, 10, 20, 5, PATCOPY);
    }));
    samples.push_back(RecordMetafile([](HDC dc) {
        BITMAPINFO info{};
        // A row of 4 pixels at 3 bytes is 12 bytes, already a multiple of four, so the rows need
        // no padding.
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, 24, BI_RGB, 4 * 12, 0, 0, 0, 0};
        BYTE pixels[4 * 12] = {};
        for (size_t i = 0; i < sizeof pixels; ++i) pixels[i] = static_cast<BYTE>(i * 17);
        StretchDIBits(dc, 10, 20, 30, 40, 0, 0, 4, 4, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
        SetDIBitsToDevice(dc, 3, 4, 4, 4, 0, 0, 0, 4, pixels, &info, DIB_RGB_COLORS);
    }));
    return samples;
}

std::string Describe(const RECT& rect) {
    return "{" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom) + "}";
}
