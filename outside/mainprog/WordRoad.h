#pragma once

#include <utility>
#include "outside/mainprog/HostRoad.h"
#include "outside/mainprog/ServerMessages.h"

// The word-processor road: doclink's GetTags and FillTemplate, read by
// doclink's rules (0 done, -1 after a message it showed, whose text the
// report gives), then the filled document saved from the running Word
// through WordBasic by member names.
class CWordRoad : public CHostRoad {
public:
    explicit CWordRoad(bool unattended);

    std::vector<std::string> AnsweredPrograms() const override { return {}; }
    void GetTags(CAutomationObject& driver, const std::string& commandFile) override;
    std::vector<std::string> TagTexts(const std::string& commandFile) const override;
    void FillTemplate(CAutomationObject& driver, const std::string& commandFile) override;
    void Save(const std::string& outputPath, bool unattended) override;
    const char* ResultName() const override { return "document"; }
    std::vector<std::string> Notes() const override;

private:
    void CallDriver(CAutomationObject& driver, DISPID id, const char* method, const std::string& commandFile);

    CServerMessages m_messages;
    // The messages a failure's report quotes, [first, second).
    std::pair<size_t, size_t> m_quoted{0, 0};
    std::vector<std::string> m_closing;  // what went wrong after a good save
    bool m_wordStartedByFill = false;
};
