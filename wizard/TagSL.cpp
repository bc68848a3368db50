/*
 * Edits one line of text and, for certain field names, remembers the last value between runs. The
 * constructor compares the field name with label strings from the resources; on a match it fetches
 * the stored value, which InitControls shows and SaveAnswer writes back beside the normal answer.
 */
#include "wizard/TagSL.h"

#include "framework/Resources.h"
#include "shared/PrivProfile.h"
#include "framework/AsciiCase.h"
#include "wizard/resource.h"

namespace {

// The label lists in the order they are tried, by string id.
const struct {
    UINT first;
    UINT last;
    const char* key;
} kNumberLists[] = {
    {IDS_INVOICE_LABEL_FIRST, IDS_INVOICE_LABEL_LAST, "Invoice#"},
    {IDS_ORDER_LABEL_FIRST, IDS_ORDER_LABEL_LAST, "PO#"},
    {IDS_TAX_RATE_LABEL, IDS_TAX_RATE_LABEL, "TaxRate"},
};

const char kSettingsFile[] = "da40.ini";
const char kSection[] = "Last Numbers";

}  // namespace

CTagSL::CTagSL(const std::string& tagText) : CTagEditCtl(tagText, 5, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL) {
    for (const auto& list : kNumberLists) {
        // Tries the ids from first to last, both included, until one matches. All labels of a list
        // lead to one key, so differently named invoice fields share a stored value.
        for (UINT id = list.first; id <= list.last && !m_number; ++id) {
            if (AsciiEqualNoCase(m_fieldName, AfxLoadString(id))) {
                m_number = 1;
                m_numberKey = list.key;
            }
        }
        if (m_number) break;
    }
    // File, section and key have to match those in SaveAnswer, or the value would not be found
    // again.
    if (m_number) CTmPrivProfile(kSettingsFile, 1).GetString(kSection, m_numberKey, "", m_value);
}

void CTagSL::SaveAnswer(CTmPrivProfile& commandFile) {
    CTagEditCtl::SaveAnswer(commandFile);
    if (m_number) CTmPrivProfile(kSettingsFile, 1).WriteString(kSection, m_numberKey, m_value);
}

void CTagSL::InitControls(HWND dialog) { SetDlgItemTextA(dialog, m_editId, m_value.c_str()); }

int CTagSL::GetWidth() { return 120; }

int CTagSL::GetHeight() { return 13; }
