/*
 * Runs one of three built-in macros by name against the host's documents and turns what they throw
 * into automation errors. RunMacro settles the command file, the log entry, the failure hook and
 * the name before Run touches a document. Run then picks or creates the document, hands its RTF to
 * the macro and tells the host about the change.
 */
#include "outside/wordhost/MacroRunner.h"

#include <exception>
#include "framework/Text.h"
#include "outside/wordhost/HostErrors.h"
#include "outside/wordhost/HostHooks.h"
#include "outside/wordhost/HostProcess.h"
#include "outside/wordhost/TemplateMacros.h"

namespace {

enum class Macro { GetTag, Fill, SampleFind };

bool Is(const std::string& name, const char* macro) { return lstrcmpiA(name.c_str(), macro) == 0; }

Macro Find(const std::string& name) {
    if (Is(name, "pwGetTag")) return Macro::GetTag;
    if (Is(name, "pwFill")) return Macro::Fill;
    if (Is(name, "SampleFind")) return Macro::SampleFind;
    // No return follows, so this relies on HostFail throwing, as do the checks in RunMacro.
    HostFail(kErrorNoSuchMacro, "The macro \"" + name + "\" does not exist.");
}

// EXCEPINFO has 16 bits for the number.
WORD Number(long number) {
    // 1000 passes unchanged, while -1 or 70000 would lose bits in a WORD and becomes
    // kErrorMacroFailed instead.
    return number >= 0 && number <= 0xFFFF ? static_cast<WORD>(number) : static_cast<WORD>(kErrorMacroFailed);
}

// The active document when it was made from this template, else a new one
// from it.
CHostDocument& DocumentFor(const std::string& templatePath, CHostProcess& host) {
    CHostDocuments& documents = host.Documents();
    const CHostDocument* active = documents.Active();
    // A document with no template path never matches. The rest are compared by full path without
    // regard to case, so two spellings of one path can still meet.
    if (active && !active->templatePath.empty() &&
        lstrcmpiA(HostFullPath(active->templatePath).c_str(), HostFullPath(templatePath).c_str()) == 0)
        return *documents.Active();
    CHostDocument& made = documents.Add(NewFromTemplate(templatePath), templatePath);
    host.DocumentsChanged();
    return made;
}

void Run(Macro macro, const std::string& commandFile, CHostProcess& host) {
    const std::string templatePath = MacroTemplatePath(commandFile);
    switch (macro) {
        case Macro::GetTag: {
            // GetTag adds a new document even when the active one came from the same template. It
            // is announced before the macro runs, so it stays in the list if GetTagMacro throws.
            CHostDocument& document = host.Documents().Add(NewFromTemplate(templatePath), templatePath);
            host.DocumentsChanged();
            GetTagMacro(commandFile, document.rtf);
            break;
        }
        case Macro::Fill: {
            CHostDocument& document = DocumentFor(templatePath, host);
            // A fill that leaves answers out raises once it is done: the
            // window shows what it did all the same.
            try {
                FillMacro(commandFile, document.rtf);
            } catch (...) {
                host.DocumentsChanged();
                throw;
            }
            host.DocumentsChanged();
            break;
        }
        case Macro::SampleFind: {
            const std::wstring found = SampleFindMacro(commandFile, DocumentFor(templatePath, host).rtf);
            host.SetStatus(found.empty() ? L"SampleFind: no tag found" : L"SampleFind: found " + found);
            break;
        }
    }
}

}  // namespace

void RunMacro(const std::string& name, CHostProcess& host) {
    const std::string commandFile = MacroCommandFile();
    LogMacroRun(name, commandFile);
    long number = 0;
    std::string description;
    // Asked before the name is looked up, so the hook can make even an unknown macro fail with its
    // own number and text.
    if (MacroFailHook(name, number, description)) HostFail(Number(number), description);
    const Macro macro = Find(name);
    if (commandFile.empty())
        HostFail(kErrorMacroFailed,
                 "The macro \"" + name + "\" has no command file: zedave.ini [Command Files] DA40 is empty.");
    // A CMacroFault keeps its own number where that fits, an automation error passes through
    // untouched, and other standard exceptions get the general number with the macro's name. What
    // HostFail throws from one handler is not caught by the handlers beside it.
    try {
        Run(macro, commandFile, host);
    } catch (const CMacroFault& fault) {
        HostFail(Number(fault.number), AfxNarrow(fault.description));
    } catch (const COleDispatchException&) {
        throw;
    } catch (const std::exception& e) {
        HostFail(kErrorMacroFailed, "The macro \"" + name + "\" failed: " + e.what());
    }
}
