/*
 * Gives the tests text they can print, bitmap files built in memory, and two ways to look into
 * what was written: picture bytes taken out of RTF, and pixels decoded by Windows. BitmapFile
 * takes and DecodeWithPlatform returns pixels in the same form, 0xRRGGBB from the top row down, so
 * a test can compare the list it put in with the list that comes out. PictBytes links the two by
 * turning a document's hex back into a file. The helpers keep no state between calls. A picture
 * that is not found or does not decode gives an empty result, not an exception.
 */
#include "tests/outside/wordhost/RtfTestFiles.h"

#include <windows.h>
#include <wincodec.h>
#include <algorithm>
#include "framework/ComPtr.h"
#include "outside/wordhost/RtfDocument.h"

namespace wordhost_test {

std::string LetterPath() { return std::string(PENWELL_SOURCE_DIR) + "\\tests\\outside\\wordhost\\fixtures\\letter.rtf"; }

std::string Utf8(const std::wstring& text) {
    // WideCharToMultiByte fails on a length of 0, so empty text is answered first. The first call
    // below measures and the second writes; with the length given, no terminator is counted.
    if (text.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring TextOf(const std::string& rtf) { return CRtfDocument::FromBytes(rtf).Text(); }

namespace {

// Lowest byte first, as bitmap headers need: 54 in four bytes is 36 00 00 00. Higher bytes that do
// not fit are dropped.
void Put(std::string& out, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// Expects width times height pixels and, at 8 bits or fewer, no more different colours than the
// bits can number, such as two for 1 bit.
std::string BitmapFile(int width, int height, int bits, const std::vector<unsigned long>& pixels) {
    std::vector<unsigned long> palette;
    if (bits <= 8)
        for (unsigned long p : pixels)
            if (std::find(palette.begin(), palette.end(), p) == palette.end()) palette.push_back(p);
    // Rows are rounded up to four bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12.
    const int stride = (width * bits + 31) / 32 * 4;
    // Zeros serve as the padding and let the palette indexes below be or-ed in.
    std::string rows(static_cast<size_t>(stride * height), '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = pixels[static_cast<size_t>(y * width + x)];
            // Rows are stored bottom up, matching the positive height in the header, so the top
            // row goes last.
            char* row = &rows[static_cast<size_t>((height - 1 - y) * stride)];
            if (bits == 24) {
                // Blue comes first: 0x123456 is stored as 56 34 12.
                row[x * 3] = static_cast<char>(p & 0xFF);
                row[x * 3 + 1] = static_cast<char>((p >> 8) & 0xFF);
                row[x * 3 + 2] = static_cast<char>((p >> 16) & 0xFF);
                continue;
            }
            const auto index = static_cast<unsigned>(std::find(palette.begin(), palette.end(), p) - palette.begin());
            const int bit = x * bits;
            // The leftmost pixel takes the highest bits. At 1 bit, pixel 8 lands in byte 1,
            // shifted by 7. The unsigned cast stops a byte of 0x80 or more from being
            // sign-extended.
            row[bit / 8] = static_cast<char>(static_cast<unsigned char>(row[bit / 8]) | (index << (8 - bits - bit % 8)));
        }
    // File header, info header and four bytes a colour: 54 without a palette, 62 with two colours.
    const unsigned long offBits = 14 + 40 + 4 * static_cast<unsigned long>(palette.size());
    std::string file = "BM";
    Put(file, offBits + rows.size(), 4);
    Put(file, 0, 4);
    Put(file, offBits, 4);
    Put(file, 40, 4);
    Put(file, static_cast<unsigned long>(width), 4);
    Put(file, static_cast<unsigned long>(height), 4);
    Put(file, 1, 2);
    Put(file, static_cast<unsigned long>(bits), 2);
    Put(file, 0, 4);
    Put(file, rows.size(), 4);
    Put(file, 2835, 4);
    Put(file, 2835, 4);
    Put(file, palette.size(), 4);
    Put(file, 0, 4);
    for (unsigned long p : palette) Put(file, p & 0xFFFFFF, 4);  // blue, green, red, 0
    return file + rows;
}

CDecoded DecodeWithPlatform(const std::string& fileBytes) {
    CDecoded decoded;
    // Success, even when COM was already started on this thread, must be matched by
    // CoUninitialize; a failure must not be.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        // The inner block makes the interfaces go away before CoUninitialize runs.
        CComPtr<IWICImagingFactory> factory;
        CComPtr<IWICStream> stream;
        CComPtr<IWICBitmapDecoder> decoder;
        CComPtr<IWICBitmapFrameDecode> frame;
        CComPtr<IWICFormatConverter> converter;
        // The stream wants a writable pointer and reads in place, so this copy must stay unchanged
        // until the pixels are out.
        std::string bytes = fileBytes;
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(factory.Out()))) &&
            SUCCEEDED(factory->CreateStream(stream.Out())) &&
            SUCCEEDED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(&bytes[0]), static_cast<DWORD>(bytes.size()))) &&
            SUCCEEDED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out())) &&
            SUCCEEDED(decoder->GetFrame(0, frame.Out())) && SUCCEEDED(factory->CreateFormatConverter(converter.Out())) &&
            SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                            WICBitmapPaletteTypeCustom)) &&
            SUCCEEDED(converter->GetSize(&decoded.width, &decoded.height))) {
            const UINT stride = (decoded.width * 3 + 3) / 4 * 4;
            std::vector<BYTE> raw(static_cast<size_t>(stride) * decoded.height);
            if (SUCCEEDED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(raw.size()), raw.data())))
                for (UINT y = 0; y < decoded.height; ++y)
                    for (UINT x = 0; x < decoded.width; ++x) {
                        const BYTE* p = &raw[y * stride + x * 3];
                        // The converter gives blue, green, red; this puts them back as 0xRRGGBB.
                        decoded.pixels.push_back((static_cast<unsigned long>(p[2]) << 16) | (p[1] << 8) | p[0]);
                    }
        }
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return decoded;
}

std::string PictBytes(const std::string& rtf, size_t from) {
    size_t at = rtf.find("{\\pict", from);
    if (at == std::string::npos) return std::string();
    // The first "goal" ends picwgoal and the second pichgoal. The hex starts after the second
    // one's digits, so both words are expected, in that order.
    at = rtf.find("goal", at);
    at = rtf.find_first_not_of("0123456789", rtf.find("goal", at + 4) + 4);
    std::string bytes;
    int high = -1;
    for (; at < rtf.size() && rtf[at] != '}'; ++at) {
        const char c = rtf[at];
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        // Line ends are skipped, and so are capital hex digits; the data is expected in lower
        // case.
        if (v < 0) continue;
        // -1 means that no first half is waiting. "89" gives 8 * 16 + 9 = 137, and a lone last
        // digit is dropped.
        if (high < 0) {
            high = v;
        } else {
            bytes += static_cast<char>(high * 16 + v);
            high = -1;
        }
    }
    return bytes;
}

}  // namespace wordhost_test
