#pragma once

#include <windows.h>
#include <string>

// What tests set in wordhost.ini (Windows directory) to bring the host
// into the states its callers must cope with. No file or no key: a host
// that starts its macro and shows its window at once, fails nothing and
// logs nothing.
struct CStartHooks {
    enum class When { Now, Late, Never };
    When startupMacro = When::Now;  // [Start] StartupMacro = now | late | none
    DWORD startupDelayMs = 3000;    // [Start] StartupDelay
    When window = When::Now;        // [Start] Window = now | late | never
    DWORD windowDelayMs = 3000;     // [Start] WindowDelay
};
CStartHooks ReadStartHooks();

// [Fail]: true when the macro (name in any case) is to raise the error
// given there.
bool MacroFailHook(const std::string& macro, long& number, std::string& description);

// [Log] File: the run appended as [Macros] Num and N = the macro's name,
// and [Macro N] = every key of the command file's [Macro Params] as it is
// now, plus Command = the command file. Nothing without a log file.
void LogMacroRun(const std::string& macro, const std::string& commandFile);

// zedave.ini (Windows directory) [Command Files] DA40: the command file
// the macros work with; empty when none is named.
std::string MacroCommandFile();
