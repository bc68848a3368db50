#include "graphics/PicturePreview.h"

#include <utility>

namespace {

// The longest path the filter's file block holds is 122 characters.
constexpr size_t kPathLimit = 123;

// Set while a file loads; one flag for the module's pictures, which share
// the process's one thread.
bool g_loading = false;

// Holds the flag for its lifetime, so every way out clears it.
class CLoadInProgress {
public:
    CLoadInProgress() { g_loading = true; }
    ~CLoadInProgress() { g_loading = false; }
    CLoadInProgress(const CLoadInProgress&) = delete;
    CLoadInProgress& operator=(const CLoadInProgress&) = delete;
};

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

BOOL CPicturePreview::LoadFile(const std::string& path) {
    if (g_loading) {
        m_status = kPictureBusy;
        return FALSE;
    }
    const CLoadInProgress loading;
    m_status = kPictureOk;
    if (!m_hWnd) {
        m_status = kPictureNoWindow;
        return FALSE;
    }
    Clear();
    return FinishLoad(Import(path));
}

PictureStatus CPicturePreview::Import(const std::string& path) {
    if (path.size() >= kPathLimit) return kPictureBadSource;
    if (path.empty()) return kPictureOk;
    std::string library;
    if (!FindFilter(path, library)) return kPictureNoFilter;
    const CWaitCursor wait;
    if (!IsFile(path)) return kPictureFileNotFound;
    if (m_filter.Load(library) != kPictureOk) return kPictureFilterFailed;
    CCreatedDC memory;
    {
        // The window's context goes back at once.
        const CWindowDC screen = AfxGetDC(m_hWnd);
        if (screen) memory.Reset(CreateCompatibleDC(screen.Get()));
    }
    if (!memory) return kPictureNoData;
    CMetafile metafile;
    RECT bounds{};
    if (!m_filter.ImportFile(path, memory.Get(), metafile, bounds)) return kPictureNoPicture;
    TakePicture(std::move(metafile), bounds);
    return kPictureOk;
}
