// The library's two exports; no exception leaves them.
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <string>
#include "graphics/artpicker/ArgumentChecks.h"
#include "graphics/artpicker/FilterList.h"
#include "graphics/artpicker/GraphicFileDialog.h"

namespace {

// What a missing or empty filter is replaced by.
constexpr const char* kAllFiles = "All Files (*.*)|*.*||";

}  // namespace

// Returns 1 plus the number of filters, so 1 means that only the fixed entry is listed, and -1 on
// failure.
extern "C" int WINAPI apkGetFilterList(char* buffer, int size) {
    try {
        if (!IsUsableSize(size) || !IsWritableRange(buffer, static_cast<size_t>(size))) return -1;
        std::string list;
        const int count = BuildFilterList(list);
        // The terminator needs a byte too: a list of 21 characters takes a buffer of 22.
        if (list.size() >= static_cast<size_t>(size)) return -1;
        std::memcpy(buffer, list.c_str(), list.size() + 1);
        return 1 + count;
    } catch (...) {
        return -1;
    }
}

// Returns the length of the path copied, 0 on cancel, -1 on failure. Refused arguments leave the
// buffer untouched; later failures empty it.
extern "C" int WINAPI apkOpenGraphicFile(HWND owner, const char* title, int multiple, const char* filter,
                                         int filterIndex, char* buffer, int size) {
    // A null filter is taken as a missing one.
    if (!IsWindow(owner) || !IsReadableString(title) || (filter && !IsReadableString(filter)) ||
        !IsUsableSize(size) || !IsWritableRange(buffer, static_cast<size_t>(size)))
        return -1;
    try {
        const bool given = filter && *filter;
        CGraphicFileDialog dialog(owner, multiple != 0, given ? filter : kAllFiles);
        dialog.SetTitle(title);
        // The index counts the caller's own entries, so it is dropped when the default filter
        // stands in.
        dialog.m_ofn.nFilterIndex = given ? static_cast<DWORD>(filterIndex) : 0;
        switch (dialog.DoModal()) {
        case IDOK: {
            const std::string path = dialog.GetPathName();
            // A longer path is cut to fit, and the result is the cut length: size 10 gives at most
            // 9.
            const size_t length = std::min(path.size(), static_cast<size_t>(size) - 1);
            std::memcpy(buffer, path.data(), length);
            buffer[length] = '\0';
            return static_cast<int>(length);
        }
        case IDCANCEL:
            buffer[0] = '\0';
            return 0;
        default:
            buffer[0] = '\0';
            return -1;
        }
    } catch (...) {
        // The buffer passed its check before the try block, so it can be written here.
        buffer[0] = '\0';
        return -1;
    }
}
