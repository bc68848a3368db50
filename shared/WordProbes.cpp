#include "shared/WordProbes.h"

#include "framework/AsciiCase.h"
#include "framework/Handle.h"
#include "framework/OleDispatchDriver.h"
#include "framework/Text.h"

namespace {

const char kAppPathsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const char kProgramName[] = "WinWord.Exe";
const char* const kVerbKeys[] = {"Word.Document.6\\shell\\new", "Word.Document.6\\shell\\open",
                                 "Word.Document.6\\shell\\print"};
const char kCommandKey[] = "command";
const char kWordClassKey[] = "Word.Application";
const char kWord8Version[] = "Word.Application.8";
const char kTrimAfter[] = "WINWORD.EXE";
const DWORD kPathBytes = 260;
const DWORD kVersionBytes = 512;

// The default value of a sub-key. A value longer than the buffer, not
// text, or without its terminator reads as empty: none of them is a path.
std::string ReadDefault(HKEY key, const char* subkey, DWORD bytes) {
    const CRegKey sub = AfxRegOpenKey(key, subkey, KEY_QUERY_VALUE);
    std::string text;
    if (!sub || !AfxRegQueryText(sub.Get(), nullptr, bytes, text)) return "";
    return text;
}

// WIN.INI [Extensions] "doc"; the buffer has room to tell a value that
// fits from one the read cut short.
std::string ExtensionsDoc() {
    char buffer[kPathBytes + 2] = {};
    const DWORD length = GetProfileStringA("Extensions", "doc", "", buffer, sizeof buffer);
    return length <= kPathBytes ? std::string(buffer, length) : std::string();
}

// The command of the first verb key that opens, even an empty one; false
// when none opens.
bool VerbCommand(std::string& command) {
    for (const char* verb : kVerbKeys) {
        const CRegKey key = AfxRegOpenKey(HKEY_CLASSES_ROOT, verb, KEY_QUERY_VALUE);
        if (!key) continue;
        command = ReadDefault(key.Get(), kCommandKey, kPathBytes);
        return true;
    }
    return false;
}

std::string TrimArguments(std::string path) {
    const size_t at = path.rfind(kTrimAfter);
    if (at != std::string::npos) path.erase(at + sizeof kTrimAfter - 1);
    return path;
}

}  // namespace

std::string TmWordAppPath() {
    const CRegKey appPaths = AfxRegOpenKey(HKEY_LOCAL_MACHINE, kAppPathsKey, KEY_QUERY_VALUE);
    return appPaths ? ReadDefault(appPaths.Get(), kProgramName, kPathBytes) : "";
}

std::string TmWordProgramPath() {
    std::string path = TmWordAppPath();
    if (path.empty() && !VerbCommand(path)) path = ExtensionsDoc();
    return TrimArguments(path);
}

int TmIsWord8() {
    if (TmWordAppPath().empty()) return 0;
    const CRegKey wordClass = AfxRegOpenKey(HKEY_CLASSES_ROOT, kWordClassKey, KEY_QUERY_VALUE);
    if (!wordClass) return 0;
    return AsciiEqualNoCase(ReadDefault(wordClass.Get(), "CurVer", kVersionBytes), kWord8Version) ? 1 : 0;
}

CComPtr<IDispatch> TmRunningWord() {
    CComPtr<IDispatch> word;
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(AfxWide(kWordClassKey).c_str(), &clsid))) return word;
    if (FAILED(AfxGetActiveDispatch(clsid, word))) word.Reset();
    return word;
}
