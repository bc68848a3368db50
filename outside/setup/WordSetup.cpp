#include "outside/setup/WordSetup.h"

#include <windows.h>
#include "outside/setup/UndoLog.h"

namespace {

// The commands are the plain path, no quotes and no arguments: the readers
// take them as the program's path.
const char* const kVerbCommands[] = {"Word.Document.6\\shell\\new\\command", "Word.Document.6\\shell\\open\\command",
                                     "Word.Document.6\\shell\\print\\command"};
const char kAppPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.Exe";
const char kCurVer[] = "Word.Application\\CurVer";
const char kWord8[] = "Word.Application.8";

}  // namespace

std::string LayWord(const InstallDescription& d) {
    if (d.wordVersion.empty()) return std::string();
    const std::string& host = d.wordHost;
    const DWORD attributes = GetFileAttributesA(host.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "the Word host program " + host + " does not exist";
    for (const char* command : kVerbCommands) {
        if (!LoggedSetRegText(HKEY_CLASSES_ROOT, command, "", host))
            return std::string("cannot write HKEY_CLASSES_ROOT\\") + command;
    }
    if (!LoggedSetProfileText("Extensions", "doc", host)) return "cannot write WIN.INI [Extensions] doc";
    if (d.wordVersion != "6" && !LoggedSetRegText(HKEY_LOCAL_MACHINE, kAppPath, "", host))
        return std::string("cannot write HKEY_LOCAL_MACHINE\\") + kAppPath;
    // Before the host's registration: a class key the setup made is then
    // its own to take away, whatever the host's unregistration leaves.
    if (d.wordVersion == "8" && !LoggedSetRegText(HKEY_CLASSES_ROOT, kCurVer, "", kWord8))
        return std::string("cannot write HKEY_CLASSES_ROOT\\") + kCurVer;
    return LoggedRegisterServer(host);
}
