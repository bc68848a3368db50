/*
 * Turns a picture file held in memory into padded 24-bit DIB rows through a chain of WIC objects:
 * stream, decoder, first frame, an optional scaler and a converter to 32-bit BGRA. The file must
 * pass the wholeness check before any of them is created. The stream does not copy the input, so
 * those bytes must stay in place until CopyPixels has pulled the pixels through the chain. The
 * caller's image is filled in only after the last step that can return false.
 */
#include "outside/filters/RasterDecode.h"

#include <windows.h>
#include <wincodec.h>
#include <algorithm>
#include <climits>
#include "framework/ComPtr.h"
#include "outside/filters/RasterFileCheck.h"

namespace {

// The reduced size keeping the proportions, at least one pixel a side.
void ReducedSize(unsigned width, unsigned height, unsigned& outWidth, unsigned& outHeight) {
    outWidth = width;
    outHeight = height;
    const unsigned longer = std::max(width, height);
    if (longer <= kMaxRasterSide) return;
    // The product is made in 64 bits, as a large side times 2048 would overflow 32. A 4000 by 3000
    // picture becomes 2048 by 1536, and 5000 by 1 would come out 0 high without the lower bound of
    // 1.
    outWidth = static_cast<unsigned>(std::max<unsigned long long>(1, 1ull * width * kMaxRasterSide / longer));
    outHeight = static_cast<unsigned>(std::max<unsigned long long>(1, 1ull * height * kMaxRasterSide / longer));
}

// Adding 127 rounds the division to the nearest value: black at alpha 128 gives (0 + 32385 + 127)
// / 255 = 127.
unsigned char OverWhite(unsigned char colour, unsigned char alpha) {
    return static_cast<unsigned char>((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

bool DecodeRaster(const unsigned char* data, size_t size, RasterImage& image) {
    if (!data || size == 0 || size > MAXDWORD || !RasterFileIsWhole(data, size)) return false;
    CComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.OutVoid())))
        return false;
    // The decoder reads through a stream over exactly the file's bytes.
    CComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))))
        return false;
    CComPtr<IWICBitmapDecoder> decoder;
    CComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())))
        return false;
    UINT width = 0, height = 0;
    // The INT_MAX limit matters because the picture's own size is later passed to GDI as signed
    // ints.
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return false;

    unsigned dibWidth = 0, dibHeight = 0;
    ReducedSize(width, height, dibWidth, dibHeight);
    CComPtr<IWICBitmapSource> source(frame.Detach());
    // Scaling comes before the copy, so the pixel buffer below holds at most 2048 by 2048 by 4
    // bytes, 16 MB.
    if (dibWidth != width || dibHeight != height) {
        CComPtr<IWICBitmapScaler> scaler;
        if (FAILED(factory->CreateBitmapScaler(scaler.Out())) ||
            FAILED(scaler->Initialize(source.Get(), dibWidth, dibHeight, WICBitmapInterpolationModeNearestNeighbor)))
            return false;
        source = CComPtr<IWICBitmapSource>(std::move(scaler));
    }
    CComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(source.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return false;

    const UINT sourceStride = dibWidth * 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(sourceStride) * dibHeight);
    if (FAILED(converter->CopyPixels(nullptr, sourceStride, static_cast<UINT>(pixels.size()), pixels.data())))
        return false;

    // Five pixels take 15 bytes and are padded to 16.
    const size_t stride = (static_cast<size_t>(dibWidth) * 3 + 3) & ~size_t(3);
    image.rows.assign(stride * dibHeight, 0);
    for (unsigned y = 0; y < dibHeight; ++y) {
        const unsigned char* from = &pixels[static_cast<size_t>(y) * sourceStride];
        unsigned char* to = &image.rows[(dibHeight - 1 - y) * stride];  // bottom-up
        for (unsigned x = 0; x < dibWidth; ++x, from += 4, to += 3) {
            to[0] = OverWhite(from[0], from[3]);
            to[1] = OverWhite(from[1], from[3]);
            to[2] = OverWhite(from[2], from[3]);
        }
    }
    image.width = width;
    image.height = height;
    image.dibWidth = dibWidth;
    image.dibHeight = dibHeight;
    return true;
}
