// How much DynaForm adds over the profile calls it cannot avoid. For N
// hidden tags in [Template Tags] it must read the markup pieces, write
// [Tags] (N entries and "Num" twice) and read them back; the baseline makes
// exactly those Windows profile calls on an identical file.
#include <windows.h>
#include <cstdio>
#include <string>
#include "bench/BenchSupport.h"
#include "framework/Handle.h"

namespace {

using DynaFormFn = int(__cdecl*)(HWND, const char*, const char*);

// The markup is cut at this length without regard to tags, so a tag may straddle two pieces. With
// 100 tags the second cut, at character 400, falls inside Field28, after its "[[My".
constexpr size_t kPieceLength = 200;

std::string Markup(int tags) {
    std::string markup;
    for (int i = 1; i <= tags; ++i) markup += "[[My:Field" + std::to_string(i) + "]] ";
    return markup;
}

// Returns the number of pieces, which BareProfileCalls needs to make the same reads. 100 tags give
// 1492 characters, hence 8 pieces, the last of 92.
int WriteCommandFile(const std::string& path, const std::string& markup) {
    // The profile calls merge into an existing file, so entries of an earlier and longer run,
    // [Tags] included, would otherwise remain.
    DeleteFileA(path.c_str());
    int pieces = 0;
    for (size_t at = 0; at < markup.size(); at += kPieceLength) {
        WritePrivateProfileStringA("Template Tags", std::to_string(++pieces).c_str(),
                                   markup.substr(at, kPieceLength).c_str(), path.c_str());
    }
    WritePrivateProfileStringA("Template Tags", "Num", std::to_string(pieces).c_str(), path.c_str());
    return pieces;
}

// For 100 tags in 8 pieces this makes 212 calls: 9 reads of the markup, 102 writes of [Tags] and
// 101 reads of it. The values read are dropped, as only the time counts.
void BareProfileCalls(const std::string& path, int pieces, int tags) {
    char buffer[1025];
    GetPrivateProfileIntA("Template Tags", "Num", 0, path.c_str());
    for (int i = 1; i <= pieces; ++i)
        GetPrivateProfileStringA("Template Tags", std::to_string(i).c_str(), "", buffer, sizeof buffer, path.c_str());
    WritePrivateProfileStringA("Tags", "Num", "0", path.c_str());
    for (int i = 1; i <= tags; ++i) {
        const std::string text = "My:Field" + std::to_string(i);
        WritePrivateProfileStringA("Tags", std::to_string(i).c_str(), text.c_str(), path.c_str());
    }
    WritePrivateProfileStringA("Tags", "Num", std::to_string(tags).c_str(), path.c_str());
    GetPrivateProfileIntA("Tags", "Num", 0, path.c_str());
    for (int i = 1; i <= tags; ++i)
        GetPrivateProfileStringA("Tags", std::to_string(i).c_str(), "", buffer, sizeof buffer, path.c_str());
}

}  // namespace

int main() {
    const CModule wizard = AfxLoadModule(BinFolder() + "fillwizard.dll");
    const auto dynaForm = AfxGetProc<DynaFormFn>(wizard.Get(), "DynaForm");
    if (!dynaForm) {
        std::fprintf(stderr, "fillwizard.dll not found beside the build's bin folder\n");
        return 1;
    }
    const std::string wizardFile = TempPath("pwbench_wizard.ini");
    const std::string bareFile = TempPath("pwbench_bare.ini");

    // The first call in a process pays once for OLE's start; keep it out.
    WriteCommandFile(wizardFile, Markup(1));
    dynaForm(nullptr, wizardFile.c_str(), "");

    std::printf("%8s %14s %14s %8s\n", "tags", "DynaForm s", "profile s", "ratio");
    for (int tags : {100, 1000, 5000}) {
        const std::string markup = Markup(tags);
        const int pieces = WriteCommandFile(wizardFile, markup);
        WriteCommandFile(bareFile, markup);

        LARGE_INTEGER t0, t1, t2;
        QueryPerformanceCounter(&t0);
        const int result = dynaForm(nullptr, wizardFile.c_str(), "");
        QueryPerformanceCounter(&t1);
        BareProfileCalls(bareFile, pieces, tags);
        QueryPerformanceCounter(&t2);

        const double wizardTime = Seconds(t0, t1), bareTime = Seconds(t1, t2);
        std::printf("%8d %14.4f %14.4f %8.3f%s\n", tags, wizardTime, bareTime, wizardTime / bareTime,
                    result == 1 ? "" : "  (DynaForm did not return 1)");
    }
    DeleteFileA(wizardFile.c_str());
    DeleteFileA(bareFile.c_str());
    return 0;
}
