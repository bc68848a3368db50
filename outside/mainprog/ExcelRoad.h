#pragma once

#include "outside/mainprog/HostRoad.h"

// The spreadsheet road: the workbook the driver's GetTags made in the
// spreadsheet host, filled and saved from the host by its own object model.
class CExcelRoad : public CHostRoad {
public:
    std::vector<std::string> AnsweredPrograms() const override;
    void GetTags(CAutomationObject& driver, const std::string& commandFile) override;
    std::vector<std::string> TagTexts(const std::string& commandFile) const override;
    void FillTemplate(CAutomationObject& driver, const std::string& commandFile) override;
    void Save(const std::string& outputPath, bool unattended) override;
    const char* ResultName() const override { return "workbook"; }
    std::vector<std::string> Notes() const override { return {}; }

private:
    CAutomationObject m_host;
    bool m_hostStartedByFill = false;
    std::string m_workbook;
};
