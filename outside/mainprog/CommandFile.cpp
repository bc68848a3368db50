/*
 * Keeps the command file as an INI file through the Windows profile functions, written before a
 * fill and read back for its tag texts.
 */
#include "outside/mainprog/CommandFile.h"

#include <windows.h>

namespace {

bool Write(const std::string& path, const char* section, const char* key, const std::string& value) {
    return WritePrivateProfileStringA(section, key, value.c_str(), path.c_str()) != FALSE;
}

}  // namespace

bool WriteCommandFile(const std::string& path, const std::string& templatePath, const std::string& driverProgId) {
    // The profile functions change just the keys they are given, so [Tags] of an earlier fill
    // would otherwise stay.
    DeleteFileA(path.c_str());
    const bool ok = Write(path, "Template", "TemplateFName", templatePath) && Write(path, "Template", "LayoutFName", "") &&
                    Write(path, "Settings", "WpID", driverProgId);
    // A call with three nulls flushes the cached file to disk.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    return ok;
}

std::vector<std::string> ReadTagList(const std::string& path) {
    std::vector<std::string> tags;
    const UINT count = GetPrivateProfileIntA("Tags", "Num", 0, path.c_str());
    for (UINT i = 1; i <= count; ++i) {
        char text[1025] = {};
        // A missing number gives an empty text and keeps its place; texts are cut at 1024
        // characters.
        GetPrivateProfileStringA("Tags", std::to_string(i).c_str(), "", text, sizeof text, path.c_str());
        tags.emplace_back(text);
    }
    return tags;
}
