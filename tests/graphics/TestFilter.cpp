// A filter for the loading tests, built twice: without ImportGr
// (noimport.flt), and with one that hands back a brush instead of a
// metafile, or for a path ending in ".bad" a metafile whose polyline claims
// more points than it holds (brushimport.flt). What it saw goes into environment variables
// of the process, for the test to read.
#include <windows.h>
#include <cstring>
#include <string>

namespace {

void Tell(const char* name, const std::string& value) { SetEnvironmentVariableA(name, value.c_str()); }

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        const UINT mode = SetErrorMode(0);
        SetErrorMode(mode);
        Tell("TESTFILTER_ERRORMODE", std::to_string(mode));
    }
    return TRUE;
}

// Ready in the low word, something else above it.
extern "C" int __stdcall GetFilterInfo(int, char*, HGLOBAL* preference, int) {
    *preference = GlobalAlloc(GMEM_MOVEABLE, 16);
    Tell("TESTFILTER_PREFERENCE", std::to_string(reinterpret_cast<UINT_PTR>(*preference)));
    return 0x00010002;
}

extern "C" int __stdcall GetFilterPref(HINSTANCE, HWND, HGLOBAL, int) { return 0; }

#ifdef TESTFILTER_IMPORT
// Reports whether the blocks came as agreed (zeros but for the path at
// offset 10 of the file block), then answers with a brush.
extern "C" int __stdcall ImportGr(HDC, const unsigned char* fileBlock, unsigned char* pictureBlock, HGLOBAL) {
    const char* path = reinterpret_cast<const char*>(fileBlock + 10);
    const size_t length = strnlen(path, 130);
    bool zeros = true;
    for (size_t i = 0; i < 140; ++i)
        if ((i < 10 || i > 10 + length) && fileBlock[i] != 0) zeros = false;
    for (size_t i = 0; i < 24; ++i)
        if (pictureBlock[i] != 0) zeros = false;
    Tell("TESTFILTER_BLOCKS", (zeros ? "zeros, " : "not zeros, ") + std::string(path, length));
    HANDLE answer = GetStockObject(GRAY_BRUSH);
    if (length > 4 && std::strcmp(path + length - 4, ".bad") == 0) {
        // Header, a polyline of 1000 points holding one, the end record.
        const WORD bad[] = {1, 9, 0x300, 19, 0, 5, 0, 0, 0, 5, 0, 0x0325, 1000, 1, 2, 3, 0, 0, 0};
        answer = SetMetaFileBitsEx(sizeof bad, reinterpret_cast<const BYTE*>(bad));
    }
    std::memcpy(pictureBlock, &answer, sizeof answer);
    const INT32 rect[4] = {1, 2, 3, 4};
    std::memcpy(pictureBlock + 4, rect, sizeof rect);
    return 0;
}
#endif
