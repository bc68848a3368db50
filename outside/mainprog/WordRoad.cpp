#include "outside/mainprog/WordRoad.h"

#include "outside/mainprog/CommandFile.h"

namespace {

// CTmAppDriver's dispatch ids.
constexpr DISPID kFillTemplate = 3;
constexpr DISPID kGetTags = 5;

// doclink's results.
constexpr long kDone = 0;
constexpr long kReportedFailure = -1;

std::string Quoted(const CServerMessages::Message& message) {
    return message.program + " said \"" + message.text + "\"";
}

// A Word of any version is found by its main window, or, when it shows
// none, by its Application in the running-object table.
bool WordRuns() {
    return FindWindowA("OpusApp", nullptr) != nullptr || static_cast<bool>(CAutomationObject::Running("Word.Application"));
}

}  // namespace

CWordRoad::CWordRoad(bool unattended) : m_messages({"doclink.exe", "wordhost.exe"}, unattended) {}

void CWordRoad::CallDriver(CAutomationObject& driver, DISPID id, const char* method, const std::string& commandFile) {
    const size_t before = m_messages.Count();
    const long result = driver.Call(id, method, DISPATCH_METHOD, {CVariant(commandFile)}).ToLong();
    if (result == kDone) return;
    if (result != kReportedFailure)
        throw CAutomationError{std::string(method) + " gave the unknown result " + std::to_string(result)};
    // The message doclink showed is on screen until it is answered, so it
    // was seen before the call returned.
    const std::vector<CServerMessages::Message> said = m_messages.Since(before);
    m_quoted = {before, before + said.size()};
    std::string text;
    for (const auto& message : said) text += (text.empty() ? "" : "; ") + Quoted(message);
    throw CAutomationError{std::string(method) + " failed" + (text.empty() ? " (doclink reported it)" : ": " + text)};
}

void CWordRoad::GetTags(CAutomationObject& driver, const std::string& commandFile) {
    // The command file's place, where Word's macros look for it.
    if (!WriteWordCommandFileName(commandFile))
        throw CAutomationError{"cannot write the command file's name into zedave.ini"};
    m_wordStartedByFill = !WordRuns();
    CallDriver(driver, kGetTags, "GetTags", commandFile);
}

std::vector<std::string> CWordRoad::TagTexts(const std::string& commandFile) const {
    return ReadTemplateTagMarkup(commandFile);
}

void CWordRoad::FillTemplate(CAutomationObject& driver, const std::string& commandFile) {
    CallDriver(driver, kFillTemplate, "FillTemplate", commandFile);
}

void CWordRoad::Save(const std::string& outputPath, bool unattended) {
    // The running Word registers word.basic's class object whatever its
    // version, so a new object reaches the Word that holds the filled
    // document. A Word that has gone would start afresh with nothing to
    // save.
    if (!WordRuns()) throw CAutomationError{"Word is no longer running, so the filled document was not saved"};
    CAutomationObject wordBasic = CAutomationObject::Create("word.basic");
    wordBasic.Call(L"FileSaveAs", DISPATCH_METHOD, {CVariant(outputPath)});
    if (!unattended) return;  // a person goes on working in Word
    // The document is saved and whole by now: closing it is tidying up.
    try {
        wordBasic.Call(L"FileClose", DISPATCH_METHOD);
        if (m_wordStartedByFill) wordBasic.Call(L"FileExit", DISPATCH_METHOD);
    } catch (const CAutomationError& error) {
        m_closing.push_back("the document is saved, but " + error.message);
    }
}

std::vector<std::string> CWordRoad::Notes() const {
    std::vector<std::string> notes;
    const std::vector<CServerMessages::Message> said = m_messages.Since(0);
    for (size_t i = 0; i < said.size(); ++i)
        if (i < m_quoted.first || i >= m_quoted.second) notes.push_back(Quoted(said[i]));
    notes.insert(notes.end(), m_closing.begin(), m_closing.end());
    return notes;
}
