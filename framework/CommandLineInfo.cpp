/*
 * Turns a server's command line into flags: AfxProgramArguments strips the program name and Parse
 * reads switches from the rest. Parse resets nothing first, and the last registration switch wins.
 */
#include "framework/CommandLineInfo.h"

#include <windows.h>
#include <sstream>

namespace {

bool Is(const std::string& word, const char* name) { return lstrcmpiA(word.c_str(), name) == 0; }

}  // namespace

void CCommandLineInfo::Parse(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string word;
    while (words >> word) {
        // Extraction yields no empty word, so word[0] exists; a lone "-" leaves an empty name that
        // matches no switch.
        if (word[0] != '/' && word[0] != '-') continue;
        const std::string name = word.substr(1);
        if (Is(name, "Embedding"))
            m_bRunEmbedded = true;
        else if (Is(name, "Automation"))
            m_bRunAutomated = true;
        else if (Is(name, "RegServer"))
            m_nShellCommand = AppRegister;
        else if (Is(name, "Unregister") || Is(name, "UnregServer"))
            m_nShellCommand = AppUnregister;
    }
}

std::string AfxProgramArguments(const char* commandLine) {
    const char* p = commandLine ? commandLine : "";
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '"') {
        // An unclosed quote runs to the end, giving empty arguments.
        ++p;
        while (*p && *p != '"') ++p;
        if (*p == '"') ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t') ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}
