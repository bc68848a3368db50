// The raster filter's conversion: the platform's decoders, then one
// StretchDIBits into a metafile, a unit per pixel.
#include <windows.h>
#include <objbase.h>
#include "outside/filters/Converter.h"
#include "outside/filters/RasterDecode.h"

namespace {

// COM for this call when the thread has none; a thread that has it in
// another model keeps it as it is.
class CComScope {
public:
    CComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~CComScope() {
        if (SUCCEEDED(m_result)) CoUninitialize();
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

    bool Usable() const { return SUCCEEDED(m_result) || m_result == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_result;
};

}  // namespace

bool ConvertPicture(const unsigned char* data, size_t size, CMetafile& picture, RECT& bounds) {
    RasterImage image;
    {
        const CComScope com;
        if (!com.Usable() || !DecodeRaster(data, size, image)) return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(image.dibWidth);
    info.bmiHeader.biHeight = static_cast<LONG>(image.dibHeight);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Without the size the metafile recorder stores the header but no pixels.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(image.rows.size());

    const HDC recorder = CreateMetaFileA(nullptr);
    if (!recorder) return false;
    const int rows = StretchDIBits(recorder, 0, 0, static_cast<int>(image.width), static_cast<int>(image.height), 0, 0,
                                   static_cast<int>(image.dibWidth), static_cast<int>(image.dibHeight),
                                   image.rows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // Closing the recorder is what gives the metafile; nothing between
    // creating and closing it can throw.
    picture.Reset(CloseMetaFile(recorder));
    if (rows <= 0 || !picture) {
        picture.Reset();
        return false;
    }
    bounds = RECT{0, 0, static_cast<LONG>(image.width), static_cast<LONG>(image.height)};
    return true;
}
