/*
 * Reads and writes the [Source] section through the Windows profile functions; the defaults of
 * SourceSettings stand in for a missing kind and for sizes absent or out of range.
 */
#include "outside/imagectl/ImagingFiles.h"

#include "outside/olecontrol/ControlModule.h"

namespace {

constexpr int kMaxCardSide = 4096;

// A missing key gives an empty string, and a value too long for the buffer is cut to 259
// characters.
std::string ReadText(const std::string& file, const char* key) {
    char value[MAX_PATH] = {};
    GetPrivateProfileStringA("Source", key, "", value, sizeof value, file.c_str());
    return value;
}

int ReadSide(const std::string& file, const char* key, int fallback) {
    // The cast to signed makes a negative entry fail the range test below; a side of 5000 fails it
    // too and gives the fallback.
    const int side = static_cast<int>(GetPrivateProfileIntA("Source", key, fallback, file.c_str()));
    return side >= 1 && side <= kMaxCardSide ? side : fallback;
}

}  // namespace

SourceSettings ReadSourceSettings() {
    SourceSettings settings;
    const std::string file = ControlModuleFileBeside(".ini");
    if (file.empty()) return settings;
    const std::string kind = ReadText(file, "Kind");
    if (!kind.empty()) settings.kind = kind;
    settings.file = ReadText(file, "File");
    settings.width = ReadSide(file, "Width", settings.width);
    settings.height = ReadSide(file, "Height", settings.height);
    return settings;
}

bool WriteSourceKind(const std::string& kind) {
    const std::string file = ControlModuleFileBeside(".ini");
    return !file.empty() && WritePrivateProfileStringA("Source", "Kind", kind.c_str(), file.c_str());
}

