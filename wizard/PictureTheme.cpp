#include "wizard/PictureTheme.h"

#include "framework/Resources.h"
#include "shared/InstallData.h"
#include "wizard/AsciiCase.h"

namespace {

std::string LibraryFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(AfxGetResourceHandle(), path, MAX_PATH);
    const std::string module(path);
    return module.substr(0, module.find_last_of('\\') + 1);
}

}  // namespace

PictureThemeSource ResolvePictureTheme(const std::string& themeName) {
    std::string name;
    for (char c : themeName) name += AsciiLower(c);
    if (name == "vellumhall" || name == "vhall") return {149, ""};
    if (name == "quirepoint") return {152, ""};
    if (name == "folia") return {148, ""};
    if (name == "lamp" || name.empty()) return {150, ""};
    if (name == "quipline") return {0, LibraryFolder() + "quipface.bmp"};
    if (themeName.find('\\') == std::string::npos)
        return {0, CTmInstallData().GetClipartDir() + "\\Template\\" + themeName};
    return {0, themeName};
}
