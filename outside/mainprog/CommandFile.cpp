/*
 * Exchanges data with a word processor through profile files: writes the command file and its
 * name, and reads tag lists back. Both readers take a count from Num and then the keys 1 to Num.
 */
#include "outside/mainprog/CommandFile.h"

#include <windows.h>

namespace {

std::string Read(const std::string& path, const char* section, const std::string& key) {
    // Holds 1024 characters and the terminator; longer values are cut, and a missing key reads as
    // empty.
    char text[1025] = {};
    GetPrivateProfileStringA(section, key.c_str(), "", text, sizeof text, path.c_str());
    return text;
}

bool Write(const std::string& path, const char* section, const char* key, const std::string& value) {
    return WritePrivateProfileStringA(section, key, value.c_str(), path.c_str()) != FALSE;
}

}  // namespace

bool WriteCommandFile(const std::string& path, const std::string& templatePath, const std::string& driverProgId) {
    // Sections left from an earlier run would otherwise survive, since the writes replace single
    // keys.
    DeleteFileA(path.c_str());
    const bool ok = Write(path, "Template", "TemplateFName", templatePath) && Write(path, "Template", "LayoutFName", "") &&
                    Write(path, "Settings", "WpID", driverProgId);
    // All nulls flush the profile cache to disk, so another program sees the file; the result does
    // not count.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    return ok;
}

std::vector<std::string> ReadTagList(const std::string& path) {
    std::vector<std::string> tags;
    const UINT count = GetPrivateProfileIntA("Tags", "Num", 0, path.c_str());
    for (UINT i = 1; i <= count; ++i) {
        tags.push_back(Read(path, "Tags", std::to_string(i)));
    }
    return tags;
}

bool WriteWordCommandFileName(const std::string& commandFile) {
    // A name without a folder means the Windows directory.
    const bool ok = WritePrivateProfileStringA("Command Files", "DA40", commandFile.c_str(), "zedave.ini") != FALSE;
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, "zedave.ini");
    return ok;
}

std::vector<std::string> ReadTemplateTagMarkup(const std::string& path) {
    const UINT count = GetPrivateProfileIntA("Template Tags", "Num", 0, path.c_str());
    if (count == 0) return ReadTagList(path);
    std::string markup;
    // Joined before parsing, since a tag may be split between two values: "[[Na" and "me]_]"
    // become "[[Name] ]", which yields "Name". An unclosed tag ends the list.
    for (UINT i = 1; i <= count; ++i) markup += Read(path, "Template Tags", std::to_string(i));
    for (char& c : markup)
        if (c == '_') c = ' ';
    // Each tag is "[[" text "]" then "]", blanks allowed between the two.
    std::vector<std::string> tags;
    for (size_t open = markup.find("[["); open != std::string::npos; open = markup.find("[[", open)) {
        const size_t close = markup.find(']', open + 2);
        if (close == std::string::npos) break;
        tags.push_back(markup.substr(open + 2, close - open - 2));
        open = close + 1;
    }
    return tags;
}
