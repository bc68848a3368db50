/*
 * Carries out an installation described by a setup.ini script. Run makes a temporary folder,
 * starts the extractor in it, waits until the script can be read and hands over to InstallFrom,
 * which fills the symbol table, copies the listed files and cleans up. The symbols have to be
 * complete before the install lines, because destinations are expanded through the table. A line
 * in error is reported and passed over, and the run goes on. The steps share the temporary
 * folder's path in m_tempFolder.
 */
#include "installer/PackInstaller.h"

#include <shellapi.h>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include "framework/Handle.h"
#include "framework/WinApp.h"
#include "installer/SetupLine.h"
#include "installer/SetupRegSymbol.h"
#include "installer/SourcePath.h"
#include "shared/InstallData.h"
#include "shared/PrivProfile.h"

namespace {

// How long the script may take before the user is asked; each Yes starts another period of this
// length.
constexpr DWORD kScriptWaitMs = 15000;
// Short enough not to delay the install, long enough to leave the extractor
// the processor.
constexpr DWORD kScriptPollMs = 50;
// Limits two waits in the cleaning, one for the extractor's process and one for its folder, so
// together they can take about ten seconds.
constexpr DWORD kExtractorEndMs = 5000;

// The names include the dollar sign, because the table is searched with a destination's first
// part, sign included.
const char kFavoritesSymbol[] = "$PWFavoritesDir";
const char kTemplatePackSymbol[] = "$PWTemplatePack";
const char kFixesSymbol[] = "$PWFixesDir";

std::string Number(int n) { return std::to_string(n); }

// False for a folder too, so an install line that names one copies nothing.
bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The last-modified time in whole seconds, as the framework's file status
// keeps it; false when the file (or folder) is not there.
bool ModifiedSeconds(const std::string& path, uint64_t& seconds) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    // A file time counts 100-nanosecond ticks in two 32-bit halves; ten million ticks make a
    // second.
    const uint64_t ticks = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                           data.ftLastWriteTime.dwLowDateTime;
    seconds = ticks / 10000000;
    return true;
}

// The path up to its last backslash, or empty when it has none.
std::string ParentOf(const std::string& path) {
    const size_t backslash = path.rfind('\\');
    return backslash == std::string::npos ? std::string() : path.substr(0, backslash);
}

// An empty line splits into no fields at all, so an index past the end has to give empty text.
std::string Field(const std::vector<std::string>& fields, size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

}  // namespace

CPackInstaller::CPackInstaller(std::string packPath) : m_packPath(std::move(packPath)) {}

// Ends with 0 and no message when there is no pack path, no temporary folder or no file name in
// the path; an extractor that does not start is reported.
int CPackInstaller::Run() {
    if (m_packPath.empty()) return 0;
    if (!MakeTempFolder()) return 0;

    const size_t backslash = m_packPath.rfind('\\');
    // The path needs a backslash with text after it; a bare file name ends the run here.
    if (backslash == std::string::npos || backslash + 1 == m_packPath.size()) return 0;
    const std::string fileName = m_packPath.substr(backslash + 1);
    const size_t dot = fileName.rfind('.');
    // Only the last extension goes: "C:\packs\letters.v2.pak" gives "letters.v2", and the
    // extractor becomes "letters.v2.exe". The same base name is looked for in the console window's
    // title.
    const std::string baseName = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extractorPath = m_tempFolder + "\\" + baseName + ".exe";

    if (!StartExtractor(extractorPath)) {
        AfxMessageBox("Failed to extract files");
        return 0;
    }
    CTmPrivProfile script(m_tempFolder + "\\setup.ini", 0);
    WaitForScript(script);

    // The finished extractor's console window.
    const HWND console = FindWindowA("tty", ("Finished - " + baseName).c_str());
    // Sent, not posted, so the window has handled the request before the installation goes on.
    if (console) SendMessageA(console, WM_CLOSE, 0, 0);

    return InstallFrom(m_tempFolder);
}

int CPackInstaller::InstallFrom(const std::string& folder) {
    // From here on the given folder counts as the temporary one, so its files are deleted at the
    // end even when Run was not used.
    m_tempFolder = folder;
    CTmPrivProfile script(m_tempFolder + "\\setup.ini", 0);
    ReadSymbols(script);
    ReadRegSymbols(script);
    // Added after the script's symbols, since one of them is built from a script symbol and since
    // a built-in symbol replaces a script symbol of the same name.
    AddBuiltInSymbols();
    const bool favorites = RunInstallLines(script);

    // Sent once, after the last line, so the files are already in place when the main program
    // hears of them.
    if (favorites) {
        const HWND office = FindWindowA("#32770", "Penwell Office");
        if (office) SendMessageA(office, kTemplatesChanged, 0, 0);
    }
    std::string done;
    script.GetString("Messages", "Done", "Done", done);
    AfxMessageBox(done);
    // Comes after the message box, so the unpacked files stay until the user has closed it.
    CleanTempFolder();
    return 1;
}

bool CPackInstaller::MakeTempFolder() {
    char tempPath[MAX_PATH] = {};
    char name[MAX_PATH] = {};
    const DWORD n = GetTempPathA(MAX_PATH, tempPath);
    // A result of MAX_PATH or more means that the path did not fit the buffer.
    if (n == 0 || n >= MAX_PATH || !GetTempFileNameA(tempPath, "TmS", 0, name)) return false;
    // GetTempFileName has created an empty file to reserve the name; it has to go before a folder
    // can take that name.
    DeleteFileA(name);
    CreateDirectoryA(name, nullptr);
    m_tempFolder = name;
    return true;
}

// The pack is itself the extractor: copied under an .exe name, it is run as a program with the
// temporary folder as its working folder, where the script is then expected.
bool CPackInstaller::StartExtractor(const std::string& extractorPath) {
    CopyFileA(m_packPath.c_str(), extractorPath.c_str(), FALSE);
    // The shell's default verb, as ShellExecute runs it (reporting nothing
    // itself), keeping the process so that the cleaning can wait for it.
    SHELLEXECUTEINFOA start{};
    start.cbSize = sizeof start;
    start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    start.lpFile = extractorPath.c_str();
    start.lpDirectory = m_tempFolder.c_str();
    start.nShow = SW_SHOWMINIMIZED;
    const BOOL started = ShellExecuteExA(&start);
    // Can be null even after a successful start, when the shell gives back no process; the
    // cleaning then does not wait for one.
    m_extractor.Reset(start.hProcess);
    // The shell reports success in hInstApp by a value above 32.
    return started && reinterpret_cast<INT_PTR>(start.hInstApp) > 32;
}

// The default of -1 stands for a script that is not there yet or has no count. Answering No ends
// only the waiting; the installation then goes on with what it finds.
void CPackInstaller::WaitForScript(CTmPrivProfile& script) {
    DWORD periodStart = GetTickCount();
    while (script.GetInt("Install", "Num", -1) == -1) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100
        // it is 512.
        if (GetTickCount() - periodStart > kScriptWaitMs) {
            if (AfxMessageBox("Time Out error waiting for files to decompress. Continue waiting?", MB_YESNO) == IDNO)
                return;
            // Counted from the answer, so the time the question stood open does not use up the new
            // period.
            periodStart = GetTickCount();
        }
        Sleep(kScriptPollMs);
    }
}

void CPackInstaller::ReadSymbols(CTmPrivProfile& script) {
    const int count = script.GetInt("Symbols", "Num", 0);
    for (int n = 1; n <= count; ++n) {
        std::string line;
        script.GetString("Symbols", Number(n), "", line);
        const std::vector<std::string> fields = TmSplitSetupLine(line, 2);
        // The splitter pads short lines, so "$A" alone defines a symbol with an empty value.
        // Refused are an empty line and one with more than two fields, such as a value that
        // contains a comma.
        if (fields.size() == 2)
            m_symbols.Add(std::make_unique<CSetupSymbol>(fields[0], fields[1]));
        else
            AfxMessageBox("Error in Symbol line " + Number(n));
    }
}

void CPackInstaller::ReadRegSymbols(CTmPrivProfile& script) {
    const int count = script.GetInt("Reg Symbols", "Num", 0);
    for (int n = 1; n <= count; ++n) {
        std::string line;
        script.GetString("Reg Symbols", Number(n), "", line);
        const std::vector<std::string> fields = TmSplitSetupLine(line, 4);
        // As with plain symbols, missing fields arrive as empty ones; only an empty line or more
        // than four fields fails here.
        if (fields.size() != 4) {
            AfxMessageBox("Error in Reg Symbol line " + Number(n));
            continue;
        }
        // Defined even when the read fails: its value is then empty.
        auto symbol = std::make_unique<CSetupRegSymbol>(fields[0]);
        symbol->ReadValue(fields[1], fields[2], fields[3]);
        m_symbols.Add(std::move(symbol));
    }
}

void CPackInstaller::AddBuiltInSymbols() {
    CTmInstallData install;
    m_symbols.Add(std::make_unique<CSetupSymbol>(kFavoritesSymbol, install.GetFavoriteTemplatesDir()));
    // The fixes folder is named after the pack, so this symbol exists only when the script defined
    // the pack's. With "C:\App" as the install folder and "Letters" as the pack, it is
    // "C:\App\Letters\Fixed\Template".
    if (const CSetupSymbol* pack = m_symbols.Find(kTemplatePackSymbol)) {
        m_symbols.Add(std::make_unique<CSetupSymbol>(
            kFixesSymbol, install.GetInstallDir() + "\\" + pack->GetValue() + "\\Fixed\\Template"));
    }
}

bool CPackInstaller::RunInstallLines(CTmPrivProfile& script) {
    bool favorites = false;
    const int count = script.GetInt("Install", "Num", 0);
    for (int n = 1; n <= count; ++n) {
        std::string line;
        script.GetString("Install", Number(n), "", line);
        // Looks at the line's raw text, so the line counts even when its file is then skipped or
        // its copy fails.
        if (line.find(kFavoritesSymbol) != std::string::npos) favorites = true;
        InstallLine(n, line);
    }
    return favorites;
}

void CPackInstaller::InstallLine(int number, const std::string& line) {
    const std::vector<std::string> fields = TmSplitSetupLine(line, 2);
    std::string source;
    if (!TmPackSourcePath(m_tempFolder, Field(fields, 0), source)) {
        AfxMessageBox("Error in Setup.ini Install line " + Number(number));
        return;
    }
    // A listed file that was not unpacked is passed over without a message.
    if (!IsFile(source)) return;

    std::string destination, name;
    switch (m_symbols.Expand(Field(fields, 1), destination, name)) {
    case CSetupSymbolTable::Expansion::NoBackslash:
        AfxMessageBox("Error in Setup.ini Install line " + Number(number));
        return;
    case CSetupSymbolTable::Expansion::UnknownSymbol:
        AfxMessageBox("Error in Setup.ini. Invalid symbol: " + name);
        return;
    case CSetupSymbolTable::Expansion::Done:
        break;
    }

    // The user is asked only when both times can be read and the destination's is later by whole
    // seconds. A missing destination, or one changed within the same second as the source, is
    // copied without a question.
    uint64_t destinationTime = 0, sourceTime = 0;
    if (ModifiedSeconds(destination, destinationTime) && ModifiedSeconds(source, sourceTime) &&
        destinationTime > sourceTime) {
        const std::string question = "The file '" + destination + "' is newer than the file '" + source +
                                     "'. Do you want to keep your old file?";
        if (AfxMessageBox(question, MB_YESNO) == IDYES) return;
    }
    // Deeper missing folders are not made.
    const std::string parent = ParentOf(destination);
    // CreateDirectory makes one level at a time, so the outer folder comes first: for
    // "C:\A\B\f.txt" that is "C:\A", then "C:\A\B". For a folder that exists the call just fails,
    // and the copy shows whether the path is usable.
    const std::string grandparent = ParentOf(parent);
    if (!grandparent.empty()) CreateDirectoryA(grandparent.c_str(), nullptr);
    if (!parent.empty()) CreateDirectoryA(parent.c_str(), nullptr);
    if (!CopyFileA(source.c_str(), destination.c_str(), FALSE))
        AfxMessageBox("Failed copying file: " + destination);
}

void CPackInstaller::CleanTempFolder() {
    // A running extractor holds its program file and, as its working folder,
    // the temporary folder: give the closed one a moment to end.
    if (m_extractor) WaitForSingleObject(m_extractor.Get(), kExtractorEndMs);
    WIN32_FIND_DATAA found{};
    CFindHandle find(FindFirstFileA((m_tempFolder + "\\*").c_str(), &found));
    if (find) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((m_tempFolder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(find.Get(), &found));
    }
    // The open search holds the folder, so it has to be closed before the folder can be removed.
    find.Reset();
    // Fails, and the folder stays, when sub-folders are left in it. An ended
    // process's working folder is let go a moment after its end is signalled
    // (measured under Wine): while the folder is only in use, try again.
    const DWORD start = GetTickCount();
    while (!RemoveDirectoryA(m_tempFolder.c_str()) && GetLastError() == ERROR_SHARING_VIOLATION &&
           GetTickCount() - start < kExtractorEndMs)
        Sleep(kScriptPollMs);
}
