// clipview.dll: the application object (its module holds the dialog) and
// the one export. No exception leaves DllMain or the export.
#include <windows.h>
#include <algorithm>
#include <cstring>
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "outside/clipview/GalleryDialog.h"
#include "outside/clipview/GalleryIds.h"
#include "shared/InstallData.h"

namespace {

CWinApp theApp("clipview.dll");

const DLGTEMPLATE* GalleryTemplate() {
    const HINSTANCE module = AfxGetResourceHandle();
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(IDD_GALLERY), MAKEINTRESOURCEA(5));
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) { return AfxDllMain(instance, reason); }

// The chosen picture's full path, cut to size - 1 and terminated, and 1; an
// empty text and 0 on Cancel or when the chooser cannot be shown.
extern "C" int WINAPI ClipartGallery(HWND owner, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    try {
        CGalleryDialog dialog(owner, CTmInstallData().GetClipartDir());
        if (!dialog.InitModalIndirect(GalleryTemplate()) || dialog.DoModal() != IDOK) return 0;
        const std::string& path = dialog.GetPath();
        const size_t length = std::min(path.size(), static_cast<size_t>(size) - 1);
        std::memcpy(buffer, path.data(), length);
        buffer[length] = '\0';
        return 1;
    } catch (...) {
        buffer[0] = '\0';
        return 0;
    }
}
