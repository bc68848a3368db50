/*
 * Gives the imaging tests their common ground: OLE started and an owner window made for each test,
 * thin wrappers over the control's dispatch calls, and a reader that turns a saved bitmap back
 * into colours. A test sets the source lines, creates the control, acquires and saves through it,
 * then reads the saved file and compares pixels. Create relies on SetUp having started OLE. The
 * reader works from the file's bytes alone, without the control.
 */
#include "tests/outside/ImagingFixture.h"

#include <cstdio>
#include "framework/ComPtr.h"

namespace imaging {

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

namespace {

// Little-endian. The casts keep a byte above 127 from being sign-extended: 0x36, 0x04 gives
// 0x0436, which is 1078. The range is not checked here, so callers test the size first.
unsigned U16(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8u);
}
unsigned long U32(const std::string& b, size_t at) { return U16(b, at) | (static_cast<unsigned long>(U16(b, at + 2)) << 16u); }

}  // namespace

// Palette and colours are appended to, not cleared, so pass a fresh SavedBitmap.
bool ReadSavedBitmap(const std::string& path, SavedBitmap& bmp) {
    bmp.bytes = ReadFileText(path);
    const std::string& b = bmp.bytes;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        ADD_FAILURE() << path << " is no bitmap file";
        return false;
    }
    bmp.bfSize = U32(b, 2);
    bmp.bfOffBits = U32(b, 10);
    bmp.biSize = U32(b, 14);
    bmp.biWidth = static_cast<long>(U32(b, 18));
    bmp.biHeight = static_cast<long>(U32(b, 22));
    bmp.biPlanes = U16(b, 26);
    bmp.biBitCount = U16(b, 28);
    bmp.biCompression = U32(b, 30);
    bmp.biSizeImage = U32(b, 34);
    bmp.biClrUsed = U32(b, 46);
    // No used colours given at 8 bits means all 256, so the file must then hold at least 54 + 1024
    // = 1078 bytes.
    const size_t paletteCount = bmp.biBitCount == 8 ? (bmp.biClrUsed ? bmp.biClrUsed : 256) : 0;
    if (bmp.biSize != 40 || bmp.biWidth <= 0 || bmp.biHeight <= 0 || 54 + paletteCount * 4 > b.size()) {
        ADD_FAILURE() << path << ": unexpected header";
        return false;
    }
    for (size_t i = 0; i < paletteCount; ++i) {
        const size_t at = 54 + i * 4;
        bmp.palette.push_back(RGB(static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
                                  static_cast<unsigned char>(b[at])));
    }
    // Rows are padded to four bytes: 13 pixels of 24 bits take 39 bytes and are stored as 40.
    const size_t stride = (static_cast<size_t>(bmp.biWidth) * bmp.biBitCount / 8 + 3) & ~size_t(3);
    if (bmp.bfOffBits + stride * bmp.biHeight > b.size()) {
        ADD_FAILURE() << path << ": rows cut short";
        return false;
    }
    bmp.pixels.width = bmp.biWidth;
    bmp.pixels.height = bmp.biHeight;
    for (long y = 0; y < bmp.biHeight; ++y) {
        const size_t row = bmp.bfOffBits + (bmp.biHeight - 1 - y) * stride;  // bottom-up
        for (long x = 0; x < bmp.biWidth; ++x) {
            if (bmp.biBitCount == 8) {
                const unsigned index = static_cast<unsigned char>(b[row + x]);
                // CLR_INVALID equals no RGB value, so an index beyond the palette shows up as a
                // wrong pixel.
                bmp.pixels.colours.push_back(index < bmp.palette.size() ? bmp.palette[index] : CLR_INVALID);
            } else {
                const size_t at = row + x * 3;
                bmp.pixels.colours.push_back(RGB(static_cast<unsigned char>(b[at + 2]),
                                                 static_cast<unsigned char>(b[at + 1]), static_cast<unsigned char>(b[at])));
            }
        }
    }
    return true;
}

void ImagingControlTest::SetUp() {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ASSERT_TRUE(m_copy.Ok()) << BinPath("imagectl.dll");
    m_owner.Reset(CreateWindowExA(0, "STATIC", "Imaging owner", WS_POPUP | WS_VISIBLE, 30, 30, 200, 120, nullptr,
                                  nullptr, nullptr, nullptr));
    ASSERT_TRUE(m_owner);
}

void ImagingControlTest::TearDown() {
    // The window goes while OLE still runs, and unused DLLs are unloaded before m_copy is
    // destroyed with the fixture.
    m_owner.Reset();
    CoFreeUnusedLibraries();
    OleUninitialize();
}

void ImagingControlTest::SetSource(const std::string& lines) {
    m_copy.SetSource(lines);
}

COleDispatchDriver ImagingControlTest::Create() {
    CComPtr<IDispatch> dispatch;
    const HRESULT hr =
        CoCreateInstance(kImagingControlClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, dispatch.OutVoid());
    // ASSERT_EQ cannot be used in a function that returns a value, so after a failure the caller
    // still gets a driver.
    EXPECT_EQ(hr, S_OK);
    return COleDispatchDriver(std::move(dispatch));
}

std::vector<std::string> ImagingControlTest::Journal() const {
    return m_copy.Journal();
}

bool ImagingControlTest::JournalHas(const std::string& line) const {
    for (const auto& seen : Journal())
        if (seen == line) return true;
    return false;
}

long ImagingControlTest::Acquire(COleDispatchDriver& control, HWND owner) {
    // Without an owner the fixture's own window is used. Window handles fit in 32 bits, so the
    // long loses nothing.
    const CVariant handle(static_cast<long>(HandleToLong(owner ? owner : Owner())));
    return control.InvokeHelper(kAcquire, DISPATCH_METHOD, {handle}).ToLong();
}

long ImagingControlTest::Save(COleDispatchDriver& control, const std::string& path, short format, short bits) {
    return control
        .InvokeHelper(kSave, DISPATCH_METHOD,
                      {CVariant(path), CVariant(format), CVariant(bits), CVariant(short{1}), CVariant::FromBool(false)})
        .ToLong();
}

}  // namespace imaging
