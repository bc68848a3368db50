#include "outside/imagectl/ImagingFiles.h"

#include "framework/Handle.h"

namespace {

HMODULE theModule = nullptr;

constexpr int kMaxCardSide = 4096;

// The DLL's own path with its extension replaced; empty when unknown.
std::string BesideModule(const char* extension) {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(theModule, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string file(path, n);
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of('\\');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) file.erase(dot);
    return file + extension;
}

std::string ReadText(const std::string& file, const char* key) {
    char value[MAX_PATH] = {};
    GetPrivateProfileStringA("Source", key, "", value, sizeof value, file.c_str());
    return value;
}

int ReadSide(const std::string& file, const char* key, int fallback) {
    const int side = static_cast<int>(GetPrivateProfileIntA("Source", key, fallback, file.c_str()));
    return side >= 1 && side <= kMaxCardSide ? side : fallback;
}

}  // namespace

void SetImagingModule(HMODULE module) { theModule = module; }
HMODULE ImagingModule() { return theModule; }

SourceSettings ReadSourceSettings() {
    SourceSettings settings;
    const std::string file = BesideModule(".ini");
    if (file.empty()) return settings;
    const std::string kind = ReadText(file, "Kind");
    if (!kind.empty()) settings.kind = kind;
    settings.file = ReadText(file, "File");
    settings.width = ReadSide(file, "Width", settings.width);
    settings.height = ReadSide(file, "Height", settings.height);
    return settings;
}

bool WriteSourceKind(const std::string& kind) {
    const std::string file = BesideModule(".ini");
    return !file.empty() && WritePrivateProfileStringA("Source", "Kind", kind.c_str(), file.c_str());
}

void Journal(const std::string& line) {
    const std::string file = BesideModule(".log");
    if (file.empty()) return;
    // Appending keeps the lines of several processes whole.
    const CFileHandle log(CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(log.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}
