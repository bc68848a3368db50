/*
 * Inserts a picture file into an RTF document, with a detour for GIF. InsertPictureFile looks at
 * the first bytes: other files go to InsertPicture by path, while GifAsPng decodes a GIF to 32-bit
 * pixels, blends them onto white and encodes them as PNG for a picture group. Each imaging call
 * goes through Check, which turns a failed HRESULT into a CRtfFault naming the file and step.
 */
#include "outside/wordhost/HostPicture.h"

#include <windows.h>
#include <wincodec.h>
#include <vector>
#include "framework/ComPtr.h"
#include "outside/wordhost/PngWriter.h"
#include "outside/wordhost/RtfFault.h"
#include "outside/wordhost/RtfLayout.h"
#include "outside/wordhost/RtfPicture.h"
#include "outside/wordhost/WholeFile.h"

namespace {

// Passed for every picture file, since its kind is known only after reading.
constexpr unsigned long long kMaxGifBytes = 64ull * 1024 * 1024;
// Past this the pixels would not fit a 32-bit process's memory anyway.
constexpr unsigned kMaxGifPixels = 64u * 1024 * 1024;

void Check(HRESULT hr, const std::string& path, const char* step) {
    if (FAILED(hr)) throw CRtfFault(path + ": the GIF picture cannot be read (" + step + " failed)");
}

// The GIF's first frame as a PNG file, through the platform's imaging
// component.
std::string GifAsPng(const std::string& bytes, const std::string& path) {
    CComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           factory.OutVoid()),
          path, "starting the imaging component");
    CComPtr<IWICStream> stream;
    Check(factory->CreateStream(stream.Out()), path, "making a stream");
    // The stream uses this memory in place, so bytes must outlive the stream and what decodes from
    // it.
    Check(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                       static_cast<DWORD>(bytes.size())),
          path, "reading the file");
    CComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out()),
          path, "decoding");
    CComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.Out()), path, "reading its first frame");
    CComPtr<IWICBitmapSource> rgb;
    // Wine converts a paletted frame to 32-bit BGRA only, not to 24-bit.
    Check(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), rgb.Out()), path, "converting its colours");
    UINT width = 0, height = 0;
    Check(rgb->GetSize(&width, &height), path, "reading its size");
    // Dividing avoids a 32-bit product that could wrap: 65536 by 65536 would come to 0. Within the
    // limit the stride and the buffer size, at most 256 MB, also fit a UINT.
    if (width == 0 || height == 0 || width > kMaxGifPixels / height)
        throw CRtfFault(path + ": the GIF picture's size is out of range");
    const UINT stride = width * 4;
    std::vector<unsigned char> bgra(static_cast<size_t>(stride) * height);
    Check(rgb->CopyPixels(nullptr, stride, static_cast<UINT>(bgra.size()), bgra.data()), path, "reading its pixels");
    // Transparent pixels show the page: white.
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * 3);
    for (size_t at = 0; at + 3 < bgra.size(); at += 4) {
        const unsigned alpha = bgra[at + 3];
        // Blue comes first in memory, so the channels are taken backwards to give red, green,
        // blue. Alpha 0 gives 255, alpha 255 the colour itself, and a value of 200 at alpha 128
        // gives 57985 / 255 = 227.
        for (const size_t channel : {at + 2, at + 1, at})
            pixels.push_back(static_cast<unsigned char>((bgra[channel] * alpha + 255 * (255 - alpha)) / 255));
    }
    return EncodePng(width, height, pixels);
}

}  // namespace

void InsertPictureFile(CRtfDocument& document, size_t at, const std::string& path, long maxWidthTwips) {
    const std::string bytes = ReadWholeFile(path, kMaxGifBytes);
    // Matches GIF87a and GIF89a whatever the file's extension; a file shorter than four bytes
    // compares unequal.
    if (bytes.compare(0, 4, "GIF8") != 0) {
        InsertPicture(document, at, path, maxWidthTwips);
        return;
    }
    CRtfNodes nodes;
    // The picture is complete before the document is touched, so a decoding fault leaves the
    // document unchanged.
    nodes.push_back(PictureGroup(ReadPicture(GifAsPng(bytes, path)), maxWidthTwips));
    document.Insert(at, std::move(nodes));
}
