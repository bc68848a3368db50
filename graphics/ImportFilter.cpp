#include "graphics/ImportFilter.h"

#include <cstring>
#include <vector>
#include "framework/AsciiCase.h"
#include "graphics/MetafileRecords.h"

namespace {

const char kFiltersKey[] = "SOFTWARE\\Tallmark Software\\Graphic Import Filters\\";

// The filter's file block holds the path at offset 10; the picture block
// gives back the metafile handle and then the rectangle as four 32-bit values.
const size_t kFileBlockBytes = 140, kPathOffset = 10;
const size_t kPictureBlockBytes = 24, kRectOffset = 4;
const WORD kFilterReady = 2;

using GetFilterInfoFn = int(WINAPI*)(short version, char* settings, HGLOBAL* preference, DWORD flags);

// The error mode for as long as it lives, the previous one put back.
class CErrorModeScope {
public:
    explicit CErrorModeScope(UINT mode) : m_previous(SetErrorMode(mode)) {}
    ~CErrorModeScope() { SetErrorMode(m_previous); }
    CErrorModeScope(const CErrorModeScope&) = delete;
    CErrorModeScope& operator=(const CErrorModeScope&) = delete;

private:
    UINT m_previous;
};

// The extension of the last component of the path, dot included.
std::string FileExtension(const std::string& path) {
    const size_t nameStart = path.find_last_of("\\/:");
    const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

bool FindFilter(const std::string& path, std::string& library) {
    library.clear();
    const std::string extension = FileExtension(path);
    if (extension.size() < 2) return false;
    const CRegKey key = AfxRegOpenKey(HKEY_LOCAL_MACHINE, kFiltersKey + extension, KEY_QUERY_VALUE);
    return AfxRegQueryText(key.Get(), "Path", MAX_PATH, library);
}

PictureStatus CImportFilter::Load(const std::string& library) {
    if (IsLoaded() && AsciiEqualNoCase(m_library, library)) return kPictureOk;
    Unload();
    {
        // A missing library gives a status, not the system's message box.
        const CErrorModeScope quiet(SEM_NOOPENFILEERRORBOX);
        m_module = AfxLoadModule(library);
    }
    if (!m_module) return kPictureFilterFailed;
    const auto getInfo = AfxGetProc<GetFilterInfoFn>(m_module.Get(), "GetFilterInfo");
    const auto getPref = AfxGetProc<FARPROC>(m_module.Get(), "GetFilterPref");
    m_import = AfxGetProc<ImportGrFn>(m_module.Get(), "ImportGr");
    m_library = library;
    // Only the low 16 bits of the answer are the filter's.
    if (!getInfo || !getPref || !m_import || LOWORD(getInfo(0, nullptr, m_preference.Out(), 0)) != kFilterReady) {
        Unload();
        return kPictureFilterFailed;
    }
    return kPictureOk;
}

void CImportFilter::Unload() {
    m_import = nullptr;
    m_preference.Reset();
    m_module.Reset();
    m_library.clear();
}

bool CImportFilter::ImportFile(const std::string& path, HDC dc, CMetafile& out, RECT& bounds) {
    out.Reset();
    bounds = RECT{};
    if (!m_import || path.size() + 1 > kFileBlockBytes - kPathOffset) return false;
    BYTE fileBlock[kFileBlockBytes] = {};
    std::memcpy(fileBlock + kPathOffset, path.c_str(), path.size() + 1);
    BYTE pictureBlock[kPictureBlockBytes] = {};
    m_import(dc, fileBlock, pictureBlock, m_preference.Get());

    HMETAFILE metafile;
    std::memcpy(&metafile, pictureBlock, sizeof metafile);
    // Anything but a metafile is not ours to delete.
    if (!metafile || GetObjectType(metafile) != OBJ_METAFILE) return false;
    out.Reset(metafile);
    // The player reads as far as the records say.
    std::vector<BYTE> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    if (bits.empty() || GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data()) != bits.size() ||
        !MetafileWellFormed(bits.data(), bits.size())) {
        out.Reset();
        return false;
    }
    LONG rect[4];
    std::memcpy(rect, pictureBlock + kRectOffset, sizeof rect);
    bounds = RECT{rect[0], rect[1], rect[2], rect[3]};
    return true;
}
