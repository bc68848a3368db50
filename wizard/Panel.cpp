/*
 * Keeps the tags of one wizard page, stacks them and passes the dialog's events on to them.
 * Creating, reloading, saving and the completeness check reach every tag, while layout, showing,
 * focus and commands skip those that are no CTagCtl. The page owns its tags and calls them in
 * stored order, which is also their order from top to bottom.
 */
#include "wizard/Panel.h"

#include <algorithm>
#include "framework/Handle.h"
#include "shared/InstallData.h"
#include "shared/PrivProfile.h"
#include "wizard/TagEditCtl.h"
#include "wizard/TagRecipient.h"

namespace {

constexpr int kContentLeft = 80;
constexpr int kFirstRow = 30;
constexpr int kLabelGap = 6;
constexpr int kRowGap = 5;

// The label's width in dialog units, measured in the system font.
int LabelWidth(HDC dc, const std::string& label) {
    SIZE size{};
    GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &size);
    // A horizontal dialog unit is a quarter of the base width: 80 pixels at a base width of 8 give
    // 80 * 4 / 8 = 40 units.
    return size.cx * 4 / LOWORD(GetDialogBaseUnits());
}

}  // namespace

CPanel::CPanel(int number) : m_number(number) {}

void CPanel::AddTag(std::unique_ptr<CTag> tag) {
    // Each leading tag goes to the very front, so of two leading tags the one added later stands
    // first.
    if (tag->IsLeading())
        m_tags.insert(m_tags.begin(), std::move(tag));
    else
        m_tags.push_back(std::move(tag));
}

// The first pass finds the widest label and control, the second sets the positions. With a label
// width of 40 the controls start at 80 + 6 + 40 = 126, and a first tag 12 high puts the next one
// at 30 + 12 + 5 = 47.
void CPanel::Layout() {
    int labelWidth = 6, controlWidth = 6;
    const CCreatedDC dc(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
    const CSelection font = dc ? AfxSelect(dc.Get(), GetStockObject(SYSTEM_FONT)) : CSelection();
    for (const auto& tag : m_tags) {
        auto* ctl = dynamic_cast<CTagCtl*>(tag.get());
        if (!ctl) continue;
        // Only edit tags widen the label column; without a display context nothing is measured and
        // it stays at 6.
        if (dc && dynamic_cast<CTagEditCtl*>(ctl)) labelWidth = std::max(labelWidth, LabelWidth(dc.Get(), ctl->GetLabel()));
        controlWidth = std::max(controlWidth, ctl->GetWidth());
    }
    int y = kFirstRow;
    for (const auto& tag : m_tags) {
        auto* ctl = dynamic_cast<CTagCtl*>(tag.get());
        if (!ctl) continue;
        ctl->SetPosition(kContentLeft, kContentLeft + kLabelGap + labelWidth, y);
        y += ctl->GetHeight() + kRowGap;
    }
    m_rect = RECT{0, 0, m_tags.empty() ? 0 : kContentLeft + kLabelGap + labelWidth + controlWidth, y};
}

void CPanel::CreateControls(CTmDlgTemplate& dlgTemplate) {
    for (const auto& tag : m_tags) tag->CreateControls(dlgTemplate);
}

BOOL CPanel::Show(HWND dialog, BOOL show) {
    BOOL focused = FALSE;
    for (const auto& tag : m_tags) {
        auto* ctl = dynamic_cast<CTagCtl*>(tag.get());
        if (!ctl) continue;
        ctl->ShowControls(dialog, show);
        // The first tag that can take the focus gets it: a leading prompt
        // has nothing to type into. Hiding focuses nothing, or the focus
        // would stay on a control the user cannot see.
        if (show && !focused) focused = ctl->FocusControl(dialog);
    }
    return focused;
}

void CPanel::InitControls(HWND dialog) {
    for (const auto& tag : m_tags) {
        if (auto* ctl = dynamic_cast<CTagCtl*>(tag.get())) ctl->InitControls(dialog);
    }
}

void CPanel::CenterControls(HWND dialog, int width) {
    for (const auto& tag : m_tags) {
        if (auto* ctl = dynamic_cast<CTagCtl*>(tag.get())) ctl->CenterControls(dialog, width);
    }
}

// Every control tag gets every command, whichever control sent it, so a tag has to compare the id
// with its own, as CTagBorder does.
void CPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    for (const auto& tag : m_tags) {
        if (auto* ctl = dynamic_cast<CTagCtl*>(tag.get())) ctl->OnCommand(wParam, lParam);
    }
}

void CPanel::ReloadAnswers(HWND dialog, CTmPrivProfile& profile) {
    for (const auto& tag : m_tags) tag->ReloadAnswer(dialog, profile);
}

void CPanel::SaveAnswers(CTmPrivProfile& commandFile) {
    // The recipient fields rewrite the last recipient from scratch, so a
    // field this template lacks does not linger from an earlier one.
    const bool modified = std::any_of(m_tags.begin(), m_tags.end(), [](const auto& tag) { return tag->IsModified(); });
    // The section must go before the tags save, or their new entries would be deleted with it. A
    // recipient page without changes leaves it as it is.
    if (m_number == kRecipientPanel && modified) {
        CTmPrivProfile settings(CTmInstallData().GetUserSettingsFile(), 1);
        settings.DeleteSection("Last Recipient");
    }
    for (const auto& tag : m_tags) tag->SaveAnswer(commandFile);
}

// Goes by the type of the tag, not by the panel number, so a recipient tag is found on any page.
int CPanel::HasRecipient() const {
    return std::any_of(m_tags.begin(), m_tags.end(),
                       [](const auto& tag) { return dynamic_cast<CTagRecipient*>(tag.get()) != nullptr; });
}

// A page without tags counts as complete, because all_of is true for an empty range.
int CPanel::IsComplete() const {
    return std::all_of(m_tags.begin(), m_tags.end(), [](const auto& tag) { return tag->IsComplete() != 0; });
}
