/*
 * Loads a private copy of a filter library and calls its exports as a host would, then turns the
 * metafile it returns into pixels or records that tests can compare. The settings and log files
 * share the copy's path and differ only in extension, so copies do not disturb each other. Import
 * hands the metafile to the caller's CMetafile, whose handle then goes to PlayIntoPixels or
 * RecordsOf; neither of these takes ownership.
 */
#include "tests/outside/FilterCopy.h"

#include <cstring>
#include <sstream>

namespace {

using GetFilterInfoFn = int(__stdcall*)(int, char*, HGLOBAL*, int);
using ImportGrFn = int(__stdcall*)(HDC, const unsigned char*, unsigned char*, HGLOBAL);

// Swaps what follows the last dot: "metaimport.flt" becomes "metaimport.ini".
std::string SettingsPath(const std::string& library) { return library.substr(0, library.rfind('.')) + ".ini"; }

}  // namespace

CFilterCopy::CFilterCopy(const std::string& name, const std::string& settings) : m_library(name) {
    CopyFileA(BinPath(name).c_str(), m_library.c_str(), FALSE);
    // Written before the library is loaded, so the settings are there even if it reads them on
    // loading.
    if (!settings.empty()) WriteFileText(SettingsPath(m_library.Path()), "[Filter]\r\n" + settings);
    m_module = AfxLoadModule(m_library.Path());
}

void CFilterCopy::Set(const std::string& key, const std::string& value) const {
    WritePrivateProfileStringA("Filter", key.c_str(), value.c_str(), SettingsPath(m_library.Path()).c_str());
    // With three nulls the call writes no key; it makes Windows flush its cached copy of the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, SettingsPath(m_library.Path()).c_str());
}

std::vector<std::string> CFilterCopy::Log() const {
    std::istringstream text(ReadFileText(m_library.Path().substr(0, m_library.Path().rfind('.')) + ".log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int CFilterCopy::GetFilterInfo(HGLOBAL* preference) const {
    const auto fn = AfxGetProc<GetFilterInfoFn>(m_module.Get(), "GetFilterInfo");
    return fn ? fn(0, nullptr, preference, 0) : -1;
}

int CFilterCopy::Import(const std::string& path, CMetafile& picture, RECT& bounds) const {
    // Cleared before anything can fail, so an early return leaves no picture or bounds from a
    // previous call.
    picture.Reset();
    bounds = RECT{};
    const auto fn = AfxGetProc<ImportGrFn>(m_module.Get(), "ImportGr");
    // The path starts at byte 10 of the 140-byte block: 129 characters and the closing zero fill
    // it exactly.
    if (!fn || path.size() > 129) return -1;
    unsigned char file[140] = {};
    std::memcpy(file + 10, path.c_str(), path.size() + 1);
    unsigned char block[24] = {};
    const CWindowDC screen = AfxGetDC(nullptr);
    const CCreatedDC dc(CreateCompatibleDC(screen.Get()));
    const int result = fn(dc.Get(), file, block, nullptr);
    // Five 32-bit values: the metafile handle, then left, top, right and bottom. The block started
    // as zeros, so a filter that writes nothing yields a null handle and empty bounds.
    INT32 values[5];
    std::memcpy(values, block, sizeof values);
    // Going through UINT32 keeps a handle with its top bit set from being sign-extended in a
    // 64-bit build.
    const HMETAFILE handle = reinterpret_cast<HMETAFILE>(static_cast<UINT_PTR>(static_cast<UINT32>(values[0])));
    // Only a real metafile is owned; anything else would be no picture.
    if (handle && GetObjectType(handle) == OBJ_METAFILE) picture.Reset(handle);
    bounds = RECT{values[1], values[2], values[3], values[4]};
    return result;
}

std::string FilterFixture(const std::string& name) {
    return std::string(PENWELL_SOURCE_DIR) + "\\tests\\outside\\fixtures\\filters\\" + name;
}

std::vector<DWORD> PlayIntoPixels(HMETAFILE picture, const RECT& window, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const CGdiObject bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const CCreatedDC dc(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc) return {};
    // White background, for the parts the picture leaves unpainted.
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height, 0x00FFFFFF);
    std::memcpy(bits, pixels.data(), pixels.size() * 4);
    {
        // The inner block undoes the selection before the bitmap and device context are destroyed.
        const CSelection selected = AfxSelect(dc.Get(), bitmap.Get());
        // Must come before the extents, which other mapping modes ignore or constrain.
        SetMapMode(dc.Get(), MM_ANISOTROPIC);
        SetWindowOrgEx(dc.Get(), window.left, window.top, nullptr);
        SetWindowExtEx(dc.Get(), window.right - window.left, window.bottom - window.top, nullptr);
        SetViewportOrgEx(dc.Get(), 0, 0, nullptr);
        SetViewportExtEx(dc.Get(), width, height, nullptr);
        PlayMetaFile(dc.Get(), picture);
        // GDI may batch drawing, so it has to finish before the bitmap's memory is read directly.
        GdiFlush();
    }
    std::memcpy(pixels.data(), bits, pixels.size() * 4);
    // The fourth byte carries no colour and GDI does not keep it defined, so it is cleared for
    // comparison.
    for (auto& pixel : pixels) pixel &= 0x00FFFFFF;
    return pixels;
}

std::vector<MetaRecord> RecordsOf(HMETAFILE picture) {
    std::vector<unsigned char> bytes(GetMetaFileBitsEx(picture, 0, nullptr));
    if (bytes.size() < 18 || GetMetaFileBitsEx(picture, static_cast<UINT>(bytes.size()), bytes.data()) == 0) return {};
    std::vector<MetaRecord> records;
    for (size_t at = 18; at + 6 <= bytes.size();) {
        DWORD words = 0;
        WORD function = 0;
        std::memcpy(&words, &bytes[at], 4);
        std::memcpy(&function, &bytes[at + 4], 2);
        // Function 0 is the end record. A size under 3 words could not hold the record's own
        // header, and a size of 0 would never advance. For 5 words the record takes 10 bytes, 4 of
        // them parameters.
        if (function == 0 || words < 3 || words * 2 > bytes.size() - at) break;
        // The end is reached by pointer arithmetic because it may lie one past the last byte,
        // where indexing is not allowed.
        records.push_back({function, std::vector<unsigned char>(&bytes[at + 6], &bytes[at] + words * 2)});
        at += words * 2;
    }
    return records;
}
