/*
 * Lets the user choose a picture through libraries that are loaded at run time, so the wizard can
 * do without them. Both functions ask the installation data for a place, load the library from
 * there, look up its exports and pass a fixed buffer for the path. Anything lacking on the way
 * gives an empty string, the same answer as a cancelled choice.
 */
#include "wizard/GraphicPickers.h"

#include "framework/Handle.h"
#include "framework/Resources.h"
#include "shared/InstallData.h"
#include "wizard/resource.h"

namespace {

using FilterListFn = int(WINAPI*)(char*, int);
using OpenGraphicFileFn = int(WINAPI*)(HWND, const char*, int, const char*, int, char*, int);
using ClipartGalleryFn = int(WINAPI*)(HWND, char*, int);

const int kPathSize = 260;
const int kFilterSize = 2048;

}  // namespace

std::string PickGraphicFile(HWND owner) {
    char shared[kPathSize] = {};
    // Without the folder the library's name would be looked up from the drive's root.
    if (!CTmInstallData().GetSharedDir(shared, sizeof shared) || !shared[0]) return std::string();
    const CModule library = AfxLoadModule(std::string(shared) + "\\artpicker.dll");
    const auto filterList = AfxGetProc<FilterListFn>(library.Get(), "apkGetFilterList");
    const auto openFile = AfxGetProc<OpenGraphicFileFn>(library.Get(), "apkOpenGraphicFile");
    if (!filterList || !openFile) return std::string();
    char filter[kFilterSize] = {};
    filterList(filter, kFilterSize);
    // A Windows filter list ends at a double null, so the last two bytes are forced to zero in
    // case the library filled the whole buffer.
    filter[kFilterSize - 1] = '\0';
    filter[kFilterSize - 2] = '\0';
    const std::string title = AfxLoadString(IDS_GRAPHIC_OPEN_TITLE);
    char path[kPathSize] = {};
    if (openFile(owner, title.c_str(), 0, filter, 0, path, kPathSize) <= 0) return std::string();
    path[kPathSize - 1] = '\0';
    return path;
}

std::string PickClipart(HWND owner) {
    const std::string program = CTmInstallData().GetClipartProgram();
    if (program.empty()) return std::string();
    const CModule library = AfxLoadModule(program + "\\clipview.dll");
    const auto gallery = AfxGetProc<ClipartGalleryFn>(library.Get(), "ClipartGallery");
    if (!gallery) return std::string();
    char path[kPathSize] = {};
    // The result is not looked at: the buffer starts zeroed, so a path that was never written
    // comes back empty.
    gallery(owner, path, kPathSize);
    path[kPathSize - 1] = '\0';
    return path;
}
