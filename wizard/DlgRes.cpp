#include "wizard/DlgRes.h"

#include <algorithm>
#include <set>
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "shared/PrivProfile.h"
#include "framework/AsciiCase.h"
#include "wizard/AssembleInfoPanels.h"
#include "wizard/DlgTemplate.h"
#include "wizard/TagCA.h"
#include "wizard/TagFactory.h"
#include "wizard/TagHidden.h"
#include "wizard/TagList.h"
#include "wizard/TagMarkup.h"
#include "wizard/TemplateInfo.h"
#include "wizard/resource.h"

namespace {

void ReportUnreadableEntry(int entry) { AfxMessageBox("Error parsing command line " + std::to_string(entry), MB_OK); }

// Widths and gaps are in dialog units and add up to 248, the row width that AddButtons counts on;
// change them together.
struct WizardButton {
    int id;
    int width;
    int gapAfter;
    DWORD style;
    UINT textId;
};

constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;

// User Info and Recipient start hidden: the dialog shows them when a tag
// needs them.
constexpr WizardButton kButtons[] = {
    {IDC_BACK, 35, 2, kShown, IDS_BUTTON_BACK},
    {IDC_NEXT, 35, 6, kShown, IDS_BUTTON_NEXT},
    {IDC_USER_INFO, 45, 2, WS_TABSTOP, IDS_BUTTON_USER_INFO},
    {IDC_RECIPIENT, 45, 6, WS_TABSTOP, IDS_BUTTON_RECIPIENT},
    {IDOK, 35, 2, kShown | BS_DEFPUSHBUTTON, IDS_BUTTON_DONE},
    {IDCANCEL, 35, 0, kShown, IDS_BUTTON_CANCEL},
};

// The [Tags] entries worth reading: those the section holds, and the first
// missing one, which reads empty and is reported. Every later missing entry
// repeats that empty text and would be skipped, so a huge "Num" costs only
// what the file holds.
std::vector<int> EntriesToRead(CTmPrivProfile& commandFile, int count) {
    std::vector<int> entries = commandFile.GetNumberedKeys("Tags", count);
    int firstMissing = 1;
    for (int entry : entries) {
        if (entry != firstMissing) break;
        ++firstMissing;
    }
    if (firstMissing <= count) entries.insert(entries.begin() + (firstMissing - 1), firstMissing);
    return entries;
}

}  // namespace

int CDlgRes::Load(const std::string& commandFile, const std::string& templatePath) {
    // Checked before Reset, so a missing file leaves the previous load in place. Malformed markup
    // is found after Reset and leaves no panels.
    if (GetFileAttributesA(commandFile.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
    Reset();
    // Open for the whole load: the information panels are assembled from it.
    CTemplateInfo info;
    info.Open(templatePath);

    CTmPrivProfile profile(commandFile, 0);
    // The markup is converted before CreateTags reads its entries from the same profile.
    if (profile.GetInt("Template Tags", "Num", 0) > 0 && !ConvertTagMarkup(profile)) return 0;
    CPanelSlots slots;
    CreateTags(profile, slots);
    AssembleInfoPanels(slots, info, commandFile);

    m_panels = slots.TakePages();
    ComputeSize();
    return 1;
}

void CDlgRes::ComputeSize() {
    // At the minimum of 184 the button row starts at 184 - 256 = -72, which puts Back and Next
    // left of the edge and User Info at 6. At 262 Back itself starts at 6.
    m_width = m_panels.size() == 1 ? 184 : 262;
    m_height = 54;
    for (const auto& panel : m_panels) {
        panel->Layout();
        RECT rect;
        panel->GetRect(rect);
        m_width = std::max(m_width, static_cast<int>(rect.right - rect.left));
        m_height = std::max(m_height, static_cast<int>(rect.bottom - rect.top));
    }
    // Room for the buttons: content 54 high gives 71, and AddButtons places the row at 71 - 19 =
    // 52.
    m_height += 17;
}

void CDlgRes::BuildTemplate() {
    m_template = std::make_unique<CTmDlgTemplate>();
    m_template->Init(m_width, m_height);
    // Tab order follows the order of the items, so the fields come before the buttons.
    for (const auto& panel : m_panels) panel->CreateControls(*m_template);
    AddButtons(*m_template, m_width, m_height, GetPanelCount());
    m_template->Build();
}

// The pointer belongs to m_template and dies with the next BuildTemplate or Reset.
const DLGTEMPLATE* CDlgRes::GetTemplate() const { return m_template ? m_template->GetTemplate() : nullptr; }

void CDlgRes::InitAllControls(HWND dialog) {
    for (const auto& panel : m_panels) panel->InitControls(dialog);
}

void CDlgRes::CenterAllControls(HWND dialog) {
    for (const auto& panel : m_panels) panel->CenterControls(dialog, m_width - 80);
}

void CDlgRes::ApplyRecipient(HWND dialog, CTmPrivProfile& profile) {
    for (const auto& panel : m_panels) panel->ReloadAnswers(dialog, profile);
}

BOOL CDlgRes::ShowPanel(HWND dialog, int index, BOOL show) {
    return index >= 0 && index < GetPanelCount() ? m_panels[index]->Show(dialog, show) : FALSE;
}

int CDlgRes::IsPanelComplete(int index) const {
    return index >= 0 && index < GetPanelCount() ? m_panels[index]->IsComplete() : 1;
}

int CDlgRes::NeedsUserInfo() const {
    return std::any_of(m_hiddenTags.begin(), m_hiddenTags.end(),
                       [](const auto& tag) { return dynamic_cast<CTagUser*>(tag.get()) != nullptr; });
}

int CDlgRes::HasRecipient() const {
    return std::any_of(m_panels.begin(), m_panels.end(), [](const auto& panel) { return panel->HasRecipient(); });
}

void CDlgRes::SaveAnswers() {
    CTmPrivProfile profile(m_userRecordFile, 0);
    // Emptied first, so entries of an earlier save that no tag writes again do not linger.
    for (const char* section : {"Borders", "Calendar", "Calculator", "Tag List"}) profile.DeleteSection(section);
    for (const auto& panel : m_panels) panel->SaveAnswers(profile);
    for (const auto& tag : m_hiddenTags) tag->SaveAnswer(profile);
    std::string key;
    // The blank fields are written only when the section has no key yet; an existing record is not
    // overwritten here.
    if (profile.GetFirstKey("MyRecord", key) == 0) {
        for (const char* name : {"Name", "Title", "Company", "Address1", "Address2", "Address3", "Country", "Phone",
                                 "Fax", "Email", "Signature", "GraphicLogo", "LetterLogo", "Closing"})
            profile.WriteString("MyRecord", name, "");
    }
    // Null section, key and value make Windows flush its cached copy of the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_userRecordFile.c_str());
}

void CDlgRes::CreateTags(CTmPrivProfile& commandFile, CPanelSlots& slots) {
    const CTagFactory factory;
    // [Calendar] holds one period: a second calendar text is reported like
    // an unreadable entry and left out.
    bool calendar = false;
    std::set<std::string> seen;
    std::set<std::string> lists;  // a column and a row tag of one list share its field
    for (int i : EntriesToRead(commandFile, commandFile.GetInt("Tags", "Num", 0))) {
        std::string text;
        commandFile.GetString("Tags", std::to_string(i), "", text);
        if (!seen.insert(text).second) continue;
        std::unique_ptr<CTag> tag = factory.CreateTag(text);
        const bool isCalendar = dynamic_cast<CTagCA*>(tag.get()) != nullptr;
        if (!tag || (isCalendar && calendar)) {
            ReportUnreadableEntry(i);
            continue;
        }
        calendar = calendar || isCalendar;
        if (auto* list = dynamic_cast<CTagList*>(tag.get())) {
            std::string section;  // sections are named without regard to case
            for (char c : list->GetListName()) section += AsciiLower(c);
            if (!lists.insert(section).second) continue;
            list->LoadItems(commandFile);
        }
        PlaceTag(std::move(tag), i, slots);
    }
}

void CDlgRes::PlaceTag(std::unique_ptr<CTag> tag, int entry, CPanelSlots& slots) {
    const int panel = tag->GetPanel();
    // -1 marks a tag without a place on a page; it is kept here so that SaveAnswers still includes
    // it.
    if (panel == -1) {
        m_hiddenTags.push_back(std::move(tag));
        return;
    }
    // A panel number the wizard has no page for (such as a prompt without
    // one) is reported like an unreadable entry rather than dropped unseen.
    if (panel < 1 || panel > CPanelSlots::kCount) {
        ReportUnreadableEntry(entry);
        return;
    }
    slots.Place(std::move(tag));
}

void CDlgRes::AddButtons(CTmDlgTemplate& dlgTemplate, int width, int height, int panelCount) {
    // The row is 248 units wide and ends 8 units before the width.
    int x = width - 256;
    const int y = height - 5 - 14;
    for (const WizardButton& button : kButtons) {
        const UINT textId = button.textId == IDS_BUTTON_DONE && panelCount < 2 ? IDS_BUTTON_OK : button.textId;
        dlgTemplate.AddItem(x, y, button.width, 14, button.id, button.style, L"BUTTON", AfxLoadStringW(textId));
        x += button.width + button.gapAfter;
    }
}

// The user-record file and the template path are left alone, so they may be set before Load.
void CDlgRes::Reset() {
    m_template.reset();
    m_panels.clear();
    m_hiddenTags.clear();
    m_width = 0;
    m_height = 0;
}

int CDlgRes::GetTotalTagCount() const {
    int total = 0;
    for (const auto& panel : m_panels) {
        if (panel) total += panel->GetTagCount();
    }
    return total;
}
