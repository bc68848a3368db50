#pragma once

#include <memory>
#include <string>
#include "drivers/common/TmAppDriverBase.h"
#include "drivers/excel/ExcelTemplate.h"

// sheetlink's automation class: asks Excel to work on a template. Failures
// it does not catch go back to the caller as automation errors.
class CTmAppDriver : public CTmAppDriverBase {
public:
    // Its type information from the program's type library.
    CTmAppDriver();

    // Shows the command file's path; 1.
    long CreateTemplate(const std::string& commandFile) override;
    // 1 when the template itself is open in Excel, 0 after a message.
    long EditTemplate(const std::string& commandFile) override;
    // 3, always: failures show their own messages.
    long FillTemplate(const std::string& commandFile) override;
    // Excel's main window, or 0 at once when there is none.
    long GetApplicationHwnd() override;
    // Lists the tags of a new workbook made from the template; 1.
    long GetTags(const std::string& commandFile) override;
    // 1 when the picture went into the active sheet, 0 after a message.
    long InsertClipArt(const std::string& picturePath) override;

private:
    // The workbook made by GetTags, which FillTemplate then fills.
    std::unique_ptr<CExcelTemplate> m_template;
};
