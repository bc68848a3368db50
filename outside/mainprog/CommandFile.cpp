#include "outside/mainprog/CommandFile.h"

#include <windows.h>
#include <fstream>
#include <sstream>

namespace {

// The tag-listing macro hands the markup over in pieces of this size.
constexpr size_t kPieceLength = 200;

bool Write(const std::string& path, const char* section, const char* key, const std::string& value) {
    return WritePrivateProfileStringA(section, key, value.c_str(), path.c_str()) != FALSE;
}

}  // namespace

bool WriteCommandFile(const std::string& path, const FillRequest& request) {
    DeleteFileA(path.c_str());
    bool ok = Write(path, "Template", "TemplateFName", request.templatePath) &&
              Write(path, "Template", "LayoutFName", request.layoutPath) &&
              Write(path, "Settings", "WpID", request.driverProgId);
    if (!request.tagMarkup.empty()) {
        int pieces = 0;
        for (size_t at = 0; ok && at < request.tagMarkup.size(); at += kPieceLength) {
            ok = Write(path, "Template Tags", std::to_string(++pieces).c_str(), request.tagMarkup.substr(at, kPieceLength));
        }
        ok = ok && Write(path, "Template Tags", "Num", std::to_string(pieces));
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    return ok;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
