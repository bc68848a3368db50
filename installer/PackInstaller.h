#pragma once

#include <windows.h>
#include <string>
#include "framework/Handle.h"
#include "installer/SymbolTable.h"

class CTmPrivProfile;

// Installs one template pack: unpacks it through its own extractor into a
// temporary folder, reads the setup script there, copies the files it lists
// to the folders its symbols name, and cleans up. Everything it shows is an
// application message box.
class CPackInstaller {
public:
    explicit CPackInstaller(std::string packPath);

    // The whole run: 1 when it got as far as the closing message, else 0.
    int Run();

    // The run from the script on, for a pack unpacked into this folder: the
    // symbols, the [Install] lines, the main program's notice, the closing
    // message and the cleaning of the folder. Returns 1.
    int InstallFrom(const std::string& folder);

    // The message to the main program's window after favourite templates.
    static constexpr unsigned kTemplatesChanged = WM_USER + 0x200;

private:
    bool MakeTempFolder();
    bool StartExtractor(const std::string& extractorPath);
    void WaitForScript(CTmPrivProfile& script);
    void ReadSymbols(CTmPrivProfile& script);
    void ReadRegSymbols(CTmPrivProfile& script);
    void AddBuiltInSymbols();
    // True when the text of any line names the favourites symbol.
    bool RunInstallLines(CTmPrivProfile& script);
    void InstallLine(int number, const std::string& line);
    void CleanTempFolder();

    std::string m_packPath;
    CSetupSymbolTable m_symbols;
    std::string m_tempFolder;
    CKernelHandle m_extractor;  // the extractor's process, once started
};
