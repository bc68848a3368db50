#include "wizard/TagRecipient.h"

#include "framework/AsciiCase.h"
#include "shared/InstallData.h"

namespace {

const char kSection[] = "Last Recipient";

// The keys the address-book library writes, as it writes them: raw.
const char* const kLibraryKeys[] = {"Name",     "Title",   "Company", "Address1", "Address2",
                                    "Address3", "Country", "Phone",   "Fax",      "Email"};

bool IsLibraryKey(const std::string& key) {
    for (const char* name : kLibraryKeys) {
        if (AsciiEqualNoCase(key, name)) return true;
    }
    return false;
}

}  // namespace

CTagRecipient::CTagRecipient(const std::string& tagText)
    : CTagEditCtl(tagText, 4, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
      m_settings(CTmInstallData().GetUserSettingsFile(), 1) {
    SetLabel(tagText);
    m_settings.GetString(kSection, m_fieldName, "", m_value);
}

void CTagRecipient::SaveAnswer(CTmPrivProfile& commandFile) {
    CTagEditCtl::SaveAnswer(commandFile);
    m_settings.WriteString(kSection, m_fieldName, m_value);
}

void CTagRecipient::ReloadAnswer(HWND dialog, CTmPrivProfile& profile) {
    // The library's keys hold its raw text; every other key of the section
    // was written by a recipient field of an earlier run, escaped.
    std::string value;
    if (IsLibraryKey(m_tagText))
        profile.GetString(kSection, m_tagText, "", value);
    else
        CTmPrivProfile(profile.GetFile(), 1).GetString(kSection, m_tagText, "", value);
    // The box's change notification reaches the field only while its panel
    // is shown: the value and the mark are set here for any panel.
    SetValue(value);
    SetModified(1);
    SetDlgItemTextA(dialog, m_editId, value.c_str());
}

void CTagRecipient::InitControls(HWND dialog) {
    // Showing the start value is no edit of the user's, even on the panel
    // shown first, whose change notifications reach the field.
    const int modified = IsModified();
    SetDlgItemTextA(dialog, m_editId, m_value.c_str());
    SetModified(modified);
}

int CTagRecipient::GetWidth() { return 120; }

int CTagRecipient::GetHeight() { return 13; }
