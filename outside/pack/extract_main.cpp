// The self-extracting pack's program: a pack is this program with a zip
// archive appended. Run as a pack (packinstall starts a copy named after
// the pack, in a fresh folder), it unpacks the archive into its working
// folder, setup.ini last, under a "tty" window titled with the pack's
// name, then retitles the window "Finished - " + that name and waits for
// WM_CLOSE, closing by itself after half a minute.
//
// Exit code: 0 unpacked; 1 not a pack (no archive, or a damaged one);
// 2 a member's name would leave the folder (1 and 2 write nothing); 3 a
// file could not be written (setup.ini then is not).
#include <windows.h>
#include <string>
#include "outside/pack/ExtractorWindow.h"
#include "outside/pack/FileBytes.h"
#include "outside/pack/PackExtract.h"

namespace {

constexpr UINT kCloseByItselfMs = 30000;

std::string ModulePath() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

// The file name without its folder and extension: the pack's base name.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string WorkingFolder() {
    char folder[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectoryA(MAX_PATH, folder);
    return n > 0 && n < MAX_PATH ? std::string(folder, n) : std::string(".");
}

int Run(HINSTANCE instance, int show) {
    const std::string self = ModulePath();
    const std::string name = BaseName(self);
    std::string bytes;
    if (self.empty() || !ReadWholeFile(self, bytes)) return static_cast<int>(ExtractResult::NotAPack);
    const CWindowHandle window = CreateExtractorWindow(instance, name, show);
    const ExtractResult result = ExtractPack(bytes, WorkingFolder(), [&] {
        SetWindowTextA(window.Get(), ("Finished - " + name).c_str());
    });
    if (result != ExtractResult::Done) return static_cast<int>(result);
    if (window) RunUntilClosed(window.Get(), kCloseByItselfMs);
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    try {
        return Run(instance, show);
    } catch (...) {
        return static_cast<int>(ExtractResult::NotAPack);
    }
}
