/*
 * Turns a theme name into a resource id or a picture file. Known names match in any case and an
 * empty name takes the lamp resource. Of the rest, a name with a backslash is used as a path, any
 * other as a file in the clip-art Template folder.
 */
#include "wizard/PictureTheme.h"

#include "framework/Resources.h"
#include "shared/InstallData.h"
#include "framework/AsciiCase.h"
#include "wizard/resource.h"

namespace {

std::string LibraryFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(AfxGetResourceHandle(), path, MAX_PATH);
    const std::string module(path);
    // The backslash is kept for the file name to follow; without one, npos + 1 wraps to 0 and the
    // folder is empty.
    return module.substr(0, module.find_last_of('\\') + 1);
}

}  // namespace

PictureThemeSource ResolvePictureTheme(const std::string& themeName) {
    std::string name;
    for (char c : themeName) name += AsciiLower(c);
    if (name == "vellumhall" || name == "vhall") return {IDM_THEME_VELLUMHALL, ""};
    if (name == "quirepoint") return {IDM_THEME_QUIREPOINT, ""};
    if (name == "folia") return {IDM_THEME_FOLIA, ""};
    if (name == "lamp" || name.empty()) return {IDM_THEME_LAMP, ""};
    if (name == "quipline") return {0, LibraryFolder() + "quipface.bmp"};
    if (themeName.find('\\') == std::string::npos)
        return {0, CTmInstallData().GetClipartDir() + "\\Template\\" + themeName};
    return {0, themeName};
}
