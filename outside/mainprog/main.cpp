// The main program's part in one fill, as far as the wizard goes: write the
// command file, call DynaForm, show what the command file holds afterwards.
//
//   mainprog COMMANDFILE TEMPLATE [MARKUPFILE] [/wpid:PROGID] [/accept]
// With /accept nobody needs to be there: the wizard is finished with Done
// as it opens, its message boxes with OK.
#include <windows.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "framework/Module.h"
#include "outside/mainprog/CommandFile.h"
#include "outside/mainprog/WizardAnswerer.h"

namespace {

using DynaFormFn = int(__cdecl*)(HWND, const char*, const char*);

std::string ModuleFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH] = {};
    const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : path;
}

int Usage() {
    std::fprintf(stderr, "usage: mainprog COMMANDFILE TEMPLATE [MARKUPFILE] [/wpid:PROGID] [/accept]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    FillRequest request;
    request.driverProgId = "TmDriver.Excel";
    bool accept = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("/wpid:", 0) == 0)
            request.driverProgId = arg.substr(6);
        else if (arg == "/accept")
            accept = true;
        else
            args.push_back(arg);
    }
    if (args.size() < 2 || args.size() > 3) return Usage();

    const std::string commandFile = FullPath(args[0]);
    request.templatePath = FullPath(args[1]);
    if (args.size() == 3) {
        if (GetFileAttributesA(args[2].c_str()) == INVALID_FILE_ATTRIBUTES) {
            std::fprintf(stderr, "mainprog: cannot read the markup file %s\n", args[2].c_str());
            return 1;
        }
        // Tags may stand on lines of their own; between tags a line break is
        // a separator like a space.
        request.tagMarkup = ReadWholeFile(args[2]);
        for (char& c : request.tagMarkup) {
            if (c == '\n' || c == '\r') c = ' ';
        }
    }
    if (!WriteCommandFile(commandFile, request)) {
        std::fprintf(stderr, "mainprog: cannot write the command file %s\n", commandFile.c_str());
        return 1;
    }

    const CModule wizard(ModuleFolder() + "fillwizard.dll");
    const auto dynaForm = wizard.Proc<DynaFormFn>("DynaForm");
    if (!dynaForm) {
        std::fprintf(stderr, "mainprog: fillwizard.dll or its DynaForm export is missing\n");
        return 1;
    }
    std::unique_ptr<CWizardAnswerer> answerer;
    if (accept) answerer = std::make_unique<CWizardAnswerer>();
    const int result = dynaForm(nullptr, commandFile.c_str(), request.templatePath.c_str());
    answerer.reset();
    std::printf("DynaForm returned %d\n--- %s ---\n%s", result, commandFile.c_str(),
                ReadWholeFile(commandFile).c_str());
    return 0;
}
