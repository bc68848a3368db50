#pragma once

#include <memory>
#include <string>
#include "drivers/excel/ExcelTemplate.h"
#include "framework/CmdTarget.h"

// sheetlink's automation class: asks Excel to work on a template.
class CTmAppDriver : public CCmdTarget {
public:
    CTmAppDriver();
    ~CTmAppDriver() override;

    long CreateTemplate(const std::string& commandFile);
    long EditTemplate(const std::string& commandFile);
    long FillTemplate(const std::string& commandFile);
    long GetApplicationHwnd();
    long GetTags(const std::string& commandFile);
    long GetDriverCaps(long unused);
    long InsertClipArt(const std::string& picturePath);

protected:
    const CDispatchMap& GetDispatchMap() const override;

private:
    // The workbook made by GetTags, which FillTemplate then fills.
    std::unique_ptr<CExcelTemplate> m_template;
};
