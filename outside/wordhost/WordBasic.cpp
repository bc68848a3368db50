/*
 * Carries out the WordBasic commands by acting on the current host's document list. Members fetch
 * CHostProcess::Current() on each call and keep nothing in the object, so callers holding
 * different objects see the same documents. Commands that change the list or a document call
 * DocumentsChanged afterwards; when the work raises, that call is not reached.
 */
#include "outside/wordhost/WordBasic.h"

#include "outside/wordhost/HostErrors.h"
#include "outside/wordhost/HostPicture.h"
#include "outside/wordhost/HostProcess.h"
#include "outside/wordhost/MacroRunner.h"

namespace {

// Pictures are shrunk to a letter page's text width: 8.5 inches less two
// margins of 1.25 inches.
constexpr long kTextWidthTwips = 8640;

// Lets an optional argument be left out: a missing one reads as an empty string.
std::string Text(const CDispArgs& args, size_t index) {
    return args.Has(index) ? args[index].ToString() : std::string();
}

}  // namespace

CVariant CWordBasic::ToolsMacro(const CDispArgs& args) {
    CHostProcess& host = CHostProcess::Current();
    // Without Run the command would only show its dialog: nothing to do.
    if (args.Has(1) && args[1].ToBool()) RunMacro(args[0].ToString(), host);
    return CVariant();
}

CVariant CWordBasic::FileOpen(const CDispArgs& args) {
    CHostProcess& host = CHostProcess::Current();
    host.Documents().Open(args[0].ToString());
    host.DocumentsChanged();
    return CVariant();
}

CVariant CWordBasic::FileNew(const CDispArgs& args) {
    CHostProcess& host = CHostProcess::Current();
    const std::string templatePath = Text(args, 0);
    // No template name, or an empty one, gives a blank document.
    if (templatePath.empty()) {
        host.Documents().AddEmpty();
    } else {
        const std::string full = HostFullPath(templatePath);
        // The file is loaded before Add is entered, so a template that cannot be read adds no
        // document. The loading runs inside WithHostError, which ties a failure to kErrorFile.
        host.Documents().Add(WithHostError(kErrorFile, [&] { return CRtfDocument::FromFile(full); }), full);
    }
    host.DocumentsChanged();
    return CVariant();
}

CVariant CWordBasic::InsertPicture(const CDispArgs& args) {
    CHostProcess& host = CHostProcess::Current();
    // Fetched before the path is read, so the need for an active document is dealt with first.
    CHostDocument& document = host.Documents().RequireActive();
    // The insertion point is the document's end.
    const std::string path = args[0].ToString();
    // The position is an index into the visible text, and its size is the place after the last
    // character.
    WithHostError(kErrorFile,
                  [&] { InsertPictureFile(document.rtf, document.rtf.Text().size(), path, kTextWidthTwips); });
    host.DocumentsChanged();
    return CVariant();
}

CVariant CWordBasic::CountWindows(const CDispArgs&) {
    // The count goes out as a 16-bit integer variant.
    return CVariant(static_cast<short>(CHostProcess::Current().Documents().Count()));
}

CVariant CWordBasic::FileSaveAs(const CDispArgs& args) {
    CHostProcess& host = CHostProcess::Current();
    // The list is notified only after the save has returned, as with the other commands here.
    host.Documents().SaveActiveAs(args[0].ToString());
    host.DocumentsChanged();
    return CVariant();
}

CVariant CWordBasic::FileClose(const CDispArgs&) {
    CHostProcess& host = CHostProcess::Current();
    host.Documents().CloseActive();
    host.DocumentsChanged();
    return CVariant();
}

CVariant CWordBasic::FileName(const CDispArgs&) {
    // Only reads the active document's path, so there is no change to announce.
    return CVariant(CHostProcess::Current().Documents().RequireActive().path);
}

CVariant CWordBasic::FileExit(const CDispArgs&) {
    CHostProcess::Current().End();
    return CVariant();
}

// The map is built on the first call and shared by all objects of the class. Callers may hold the
// ids, so a number must stay with its member.
const CDispatchMap& CWordBasic::GetDispatchMap() const {
    // The published ids of the members that have them; the others are
    // reached by name.
    static const CDispatchMap map{
        DispMember(L"ToolsMacro", 215, &CWordBasic::ToolsMacro),
        DispMember(L"FileOpen", 80, &CWordBasic::FileOpen),
        DispMember(L"FileNew", 79, &CWordBasic::FileNew),
        DispMember(L"InsertPicture", 163, &CWordBasic::InsertPicture),
        DispMember(L"CountWindows", 32826, &CWordBasic::CountWindows),
        DispMember(L"FileSaveAs", 0x4001, &CWordBasic::FileSaveAs),
        DispMember(L"FileClose", 0x4002, &CWordBasic::FileClose),
        DispMember(L"FileName", 0x4003, &CWordBasic::FileName),
        DispMember(L"FileExit", 0x4004, &CWordBasic::FileExit),
    };
    return map;
}
