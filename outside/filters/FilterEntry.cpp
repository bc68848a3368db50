// The entry points both stand-in filters share; each filter links its own
// ConvertPicture.
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>
#include "framework/MessagePump.h"
#include "outside/filters/Converter.h"
#include "outside/filters/FileBytes.h"
#include "outside/filters/FilterFiles.h"

namespace {

constexpr size_t kFileBlockBytes = 140;
constexpr size_t kPathOffset = 10;
constexpr size_t kPictureBlockUsedBytes = 20;  // handle and rectangle

// The path in the file block; empty when it is not terminated inside it.
std::string PathOf(const unsigned char* fileBlock) {
    if (!fileBlock) return std::string();
    const char* path = reinterpret_cast<const char*>(fileBlock + kPathOffset);
    const void* end = std::memchr(path, '\0', kFileBlockBytes - kPathOffset);
    return end ? std::string(path, static_cast<const char*>(end)) : std::string();
}

// As a progress box does while a conversion runs.
void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < milliseconds; elapsed = GetTickCount() - start) {
        if (!AfxWaitMessages(milliseconds - elapsed)) return;
    }
}

void WritePicture(unsigned char* pictureBlock, HMETAFILE metafile, const RECT& bounds) {
    const INT32 values[5] = {static_cast<INT32>(reinterpret_cast<UINT_PTR>(metafile)), bounds.left, bounds.top,
                             bounds.right, bounds.bottom};
    std::memcpy(pictureBlock, values, kPictureBlockUsedBytes);
}

}  // namespace

// The answer comes from the settings file (2, "ready", by default). The
// preference block stands for preferences the stand-ins do not have; the
// caller owns and frees it.
extern "C" int __stdcall GetFilterInfo(int, char*, HGLOBAL* preference, int) {
    try {
        LogFilterEvent("GetFilterInfo");
        if (preference) *preference = GlobalAlloc(GHND, 16);
        return ReadFilterSettings().filterInfo;
    } catch (...) {
        return 0;
    }
}

// Must exist; the stand-ins have no preferences to edit.
extern "C" int __stdcall GetFilterPref(HINSTANCE, HWND, HGLOBAL, int) { return 0; }

// Fills the picture block with a metafile and its rectangle, or with a
// null handle. 0 when a picture was made. The caller's device context is
// not needed: memory metafiles record for no device.
extern "C" int __stdcall ImportGr(HDC, const unsigned char* fileBlock, unsigned char* pictureBlock, HGLOBAL) {
    try {
        if (!pictureBlock) return 1;
        WritePicture(pictureBlock, nullptr, RECT{});
        const std::string path = PathOf(fileBlock);
        LogFilterEvent("ImportGr " + path);
        const FilterSettings settings = ReadFilterSettings();
        if (settings.pumpMs > 0) PumpFor(static_cast<DWORD>(settings.pumpMs));
        std::vector<unsigned char> bytes;
        if (settings.noPicture || path.empty() || !ReadPictureFile(path, bytes)) return 1;
        CMetafile picture;
        RECT bounds{};
        if (!ConvertPicture(bytes.data(), bytes.size(), picture, bounds) || !picture) return 1;
        WritePicture(pictureBlock, picture.Detach(), bounds);
        return 0;
    } catch (...) {
        return 1;
    }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    try {
        if (reason == DLL_PROCESS_ATTACH) {
            SetFilterModule(instance);
            DisableThreadLibraryCalls(instance);
            LogFilterEvent("load");
        } else if (reason == DLL_PROCESS_DETACH) {
            LogFilterEvent("unload");
        }
    } catch (...) {
        // A log line that cannot be made is no reason to refuse the load.
    }
    return TRUE;
}
