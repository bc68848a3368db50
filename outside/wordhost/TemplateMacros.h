#pragma once

#include <string>
#include "outside/wordhost/RtfDocument.h"

// The word-processor host's built-in macros, run by name through WordBasic
// ToolsMacro. They talk to the driver through the command file only.

// What a macro raises: the error number and description the host hands the
// automation caller as an exception.
struct CMacroFault {
    long number;
    std::wstring description;
};

// [Macro Params] Template of the command file; raises when it is empty.
std::string MacroTemplatePath(const std::string& commandFile);

// A new, untitled document from the template; a missing or unreadable one
// raises.
CRtfDocument NewFromTemplate(const std::string& templatePath);

// pwGetTag: the document's tag markup into [Template Tags] ("Num", "1" ...),
// then [Macro Params] Done = "1".
void GetTagMacro(const std::string& commandFile, const CRtfDocument& document);

// pwFill: every tag of the document replaced by the wizard's answers in the
// command file.
void FillMacro(const std::string& commandFile, CRtfDocument& document);

// SampleFind: finds the document's first tag and leaves its trace in
// [Macro Params] "SampleFind"; returns what it found (empty when none).
std::wstring SampleFindMacro(const std::string& commandFile, const CRtfDocument& document);

// The start-up macro: [Startup] started = "1" in the command file that
// zedave.ini [Command Files] DA40 names; nothing when it names none.
void StartupMacro();
