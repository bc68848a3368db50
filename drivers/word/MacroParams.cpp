#include "drivers/word/MacroParams.h"

#include <windows.h>
#include "drivers/word/ShortPath.h"
#include "shared/TmAppException.h"
#include "shared/WordProbes.h"

namespace {

struct CPathParam {
    const char* key;        // in [Template]
    const char* paramKey;   // in [Macro Params]
    int writeFailed;        // the code of a failed write
};
const CPathParam kTemplate = {"TemplateFName", "Template", 5};
const CPathParam kLayout = {"LayoutFName", "Layout", 7};

// The error is the read's own, not one left over from before.
std::string ReadPath(const std::string& commandFile, const char* key, DWORD& error) {
    char value[MAX_PATH] = {};
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetPrivateProfileStringA("Template", key, "", value, sizeof value, commandFile.c_str());
    error = GetLastError();
    return std::string(value, n);
}

// A missing file or key reads empty and a value cut to the buffer reads as
// far as it goes: neither is a failed read.
bool ReadFailed(DWORD error) {
    return error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && error != ERROR_MORE_DATA;
}

// A 16-bit Word (no App Paths entry) takes 8.3 names only.
std::string ForWord(const std::string& path) {
    if (path.empty() || !TmWordAppPath().empty()) return path;
    std::string shortPath;
    DWORD error = ERROR_SUCCESS;
    if (!TmShortPath(path, shortPath, error)) throw CTmAppException(4, 0, path, error);
    return shortPath;
}

void Write(const std::string& commandFile, const CPathParam& param, const std::string& value) {
    if (!WritePrivateProfileStringA("Macro Params", param.paramKey, value.c_str(), commandFile.c_str()))
        throw CTmAppException(param.writeFailed, 0, commandFile, GetLastError());
}

}  // namespace

void TmWriteMacroPaths(const std::string& commandFile) {
    DWORD error = ERROR_SUCCESS;
    const std::string templatePath = ReadPath(commandFile, kTemplate.key, error);
    if (templatePath.empty()) throw CTmAppException(1, 0, commandFile, error);
    Write(commandFile, kTemplate, ForWord(templatePath));

    // No layout is no failure: it is handed on empty.
    const std::string layoutPath = ReadPath(commandFile, kLayout.key, error);
    if (ReadFailed(error)) throw CTmAppException(6, 0, commandFile, error);
    Write(commandFile, kLayout, ForWord(layoutPath));
}
