#include "wizard/AssembleInfoPanels.h"

#include <memory>
#include "framework/AsciiCase.h"
#include "shared/PrivProfile.h"
#include "wizard/PanelSlots.h"
#include "wizard/TagBorder.h"
#include "wizard/TagCalculator.h"
#include "wizard/TagComments.h"
#include "wizard/TagOrderInfo.h"
#include "wizard/TemplateInfo.h"

void AssembleInfoPanels(CPanelSlots& slots, CTemplateInfo& info, const std::string& commandFile) {
    // The template's own pages of 1 and 2 follow the information page, those
    // of 11 and 12 precede it: the information keeps its place in the run.
    COrderInfo order;
    if (info.GetOrderInfo(order))
        slots.PlaceFirst(std::make_unique<CTagOrderInfo>(order.GetCompany(), order.GetText()));

    CCommentsInfo comments;
    if (info.GetComments(comments))
        slots.PlaceFirst(
            std::make_unique<CTagComments>(comments.GetText(), comments.GetTitle(), comments.GetGraphic()));

    const std::string border = info.GetBorder();
    if (!border.empty()) slots.Place(std::make_unique<CTagBorder>(border, info.GetBorderDefault()));

    std::string driver;
    CTmPrivProfile(commandFile, 1).GetString("Settings", "WpID", "", driver);
    // A spreadsheet template never offers the calculator.
    if (info.GetCalculator() != 0 && !AsciiEqualNoCase(driver, "TMDRIVER.EXCEL"))
        slots.Place(std::make_unique<CTagCalculator>());
}
