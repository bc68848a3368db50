#pragma once

#include <string>

// What a server program's command line asks for: the framework's switches,
// a word after "/" or "-" in any case. Other words are not its business.
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, AppRegister, AppUnregister };

    // The arguments after the program's own name.
    void Parse(const std::string& arguments);

    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    ShellCommand m_nShellCommand = FileNew;
};

// The command line after the program's name (which may be quoted).
std::string AfxProgramArguments(const char* commandLine);
