/*
 * Lets the user choose a border from a set, with a preview, an alternate box and a colour button.
 * CreateControls describes the items; InitControls needs their windows to exist, fills the list
 * and takes the starting choice. OnCommand then follows the user's changes and SaveAnswer writes
 * the result to the command file. They share m_selected, an index into m_borders or -1 when there
 * is no border, in which case commands and saving do nothing.
 */
#include "wizard/TagBorder.h"

#include "framework/AsciiCase.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "shared/PrivProfile.h"
#include "wizard/DlgTemplate.h"
#include "wizard/resource.h"

namespace {

// The set whose borders come without alternate corners.
const char kSingleSet[] = "16";

}  // namespace

// Gives the preview the outcome of a missing resource without looking for one, for sample ids
// outside the valid range.
void CTagBorder::CBorderPreview::ShowUnavailable() {
    Clear();
    FinishLoad(kPictureResourceNotFound);
}

CTagBorder::CTagBorder(const std::string& borderSet, const std::string& defaultBorder)
    : CTagFullPanel(11), m_borderSet(borderSet), m_defaultBorder(defaultBorder) {
    TakeIds(6, 1);  // title, list (the focus), preview, alternate box, colour label, colour pick
    m_title = AfxLoadStringW(IDS_BORDER_TITLE).substr(0, 255);
}

int CTagBorder::CreateControls(CTmDlgTemplate& dlgTemplate) {
    dlgTemplate.AddItem(80, 30, 120, 8, TitleId(), WS_GROUP, L"STATIC", m_title);
    dlgTemplate.AddItem(80, 43, 100, 100, ListId(), WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, L"LISTBOX",
                        L"");
    dlgTemplate.AddItem(80, 138, 100, 13, AlternateId(), WS_TABSTOP | BS_AUTOCHECKBOX, L"BUTTON",
                        AfxLoadStringW(IDS_BORDER_ALTERNATE));
    // A button only so that it can be owner-drawn; being disabled, it takes neither clicks nor the
    // focus.
    dlgTemplate.AddItem(192, 30, 85, 75, PreviewId(), BS_OWNERDRAW | WS_DISABLED, L"BUTTON",
                        AfxLoadStringW(IDS_PREVIEW));
    dlgTemplate.AddItem(192, 110, 120, 8, ColorLabelId(), WS_GROUP, L"STATIC", AfxLoadStringW(IDS_BORDER_COLOR));
    dlgTemplate.AddItem(192, 123, 85, 26, ColorPickId(), WS_TABSTOP | BS_OWNERDRAW, L"BUTTON", L"");
    return 1;
}

void CTagBorder::InitControls(HWND dialog) {
    BorderSet set = ReadBorderSet(BorderCatalogueFile(), m_borderSet);
    // Each malformed entry gets its own message, and the wizard goes on with the borders that
    // could be read.
    for (int number : set.malformed) AfxMessageBox("Error parsing border #" + std::to_string(number), MB_OK);
    m_borders = std::move(set.borders);
    m_selected = -1;

    const HWND list = GetDlgItem(dialog, ListId());
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < m_borders.size(); ++i) {
        const LRESULT item = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_borders[i].name.c_str()));
        // The item carries its index in m_borders, since the two can differ: if border 1 cannot be
        // added, border 2 becomes item 1.
        if (item >= 0) SendMessageA(list, LB_SETITEMDATA, item, static_cast<LPARAM>(i));
    }
    SendMessageA(list, LB_SETCURSEL, StartingItem(list), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the starting choice has to be taken here.
    TakeSelection(list);

    if (m_borderSet == kSingleSet) EnableWindow(GetDlgItem(dialog, AlternateId()), FALSE);
    m_preview.Attach(PreviewId(), dialog, 0x113, TRUE);
    ShowSample();
    m_colorPick.SubclassDlgItem(ColorPickId(), dialog);
}

// Tries an equal name in any case, then a name that begins with the default, then item 0; an empty
// list gives -1. With "Ivy" as item 0 and "Ivy Leaf" as item 1, the default "ivy" gives item 0,
// where the prefix search alone would give item 1.
int CTagBorder::StartingItem(HWND list) const {
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    if (count <= 0) return -1;
    for (int item = 0; item < count; ++item) {
        const LRESULT index = SendMessageA(list, LB_GETITEMDATA, item, 0);
        if (index >= 0 && index < static_cast<LRESULT>(m_borders.size()) &&
            AsciiEqualNoCase(m_borders[index].name, m_defaultBorder))
            return item;
    }
    if (!m_defaultBorder.empty()) {
        // From item 1 on, wrapping round to item 0.
        const LRESULT item = SendMessageA(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>(m_defaultBorder.c_str()));
        if (item != LB_ERR) return static_cast<int>(item);
    }
    return 0;
}

// Leaves m_selected as it was when the list has no selection or the item's data is no valid index.
void CTagBorder::TakeSelection(HWND list) {
    const LRESULT item = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (item == LB_ERR) return;
    const LRESULT index = SendMessageA(list, LB_GETITEMDATA, item, 0);
    if (index >= 0 && index < static_cast<LRESULT>(m_borders.size())) m_selected = static_cast<int>(index);
}

void CTagBorder::ShowSample() {
    if (m_selected < 0) {
        m_preview.LoadResourcePicture(0, AfxGetResourceHandle());
        return;
    }
    // The alternate sample is the resource after the plain one: a sampleId of 500 gives 501 with
    // the box checked. The sum is a long long so that a large sampleId cannot overflow before the
    // range check.
    const long long id = static_cast<long long>(m_borders[m_selected].sampleId) + m_alternate;
    if (IsSampleResourceId(id)) {
        m_preview.LoadResourcePicture(static_cast<UINT>(id), AfxGetResourceHandle());
    } else {
        m_preview.ShowUnavailable();
    }
}

int CTagBorder::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // With no border loaded there is nothing for the box or the list to change.
    if (m_selected < 0) return 1;
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (id == AlternateId() && code == BN_CLICKED) {
        SetModified(1);
        // An auto check box has already switched when BN_CLICKED arrives, so this reads the new
        // state.
        m_alternate = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        ShowSample();
    } else if (id == ListId() && code == LBN_SELCHANGE) {
        TakeSelection(control);
        ShowSample();
        SetModified(1);
    }
    return 1;
}

// Saves without asking IsModified, so the starting border counts as an answer even when the user
// touched nothing. The colour goes out as three values of 0 to 255 and as the id of the pick.
void CTagBorder::SaveAnswer(CTmPrivProfile& commandFile) {
    if (m_selected < 0) return;
    const BorderRecord& border = m_borders[m_selected];
    const COLORREF color = m_colorPick.GetColor();
    commandFile.WriteString("Borders", "Border", "1");
    commandFile.WriteString("Borders", "Font", border.font);
    commandFile.WriteInt("Borders", "StartChar", border.startChar);
    commandFile.WriteString("Borders", "Alternate", m_alternate ? "1" : "0");
    commandFile.WriteString("Borders", "BorderType", m_borderSet);
    commandFile.WriteInt("Borders", "TextRed", GetRValue(color));
    commandFile.WriteInt("Borders", "TextGreen", GetGValue(color));
    commandFile.WriteInt("Borders", "TextBlue", GetBValue(color));
    commandFile.WriteInt("Borders", "ColorId", m_colorPick.GetColorId());
}

// The size is 191 by 131, so the rectangle ends at 80 + 191 = 271 and 30 + 131 = 161; the result
// is that bottom edge.
int CTagBorder::GetControlRect(RECT& rect) {
    rect = RECT{80, 30, 80 + GetWidth(), 30 + GetHeight()};
    return rect.bottom;
}

int CTagBorder::GetWidth() { return 6 + 85 + 100; }

int CTagBorder::GetHeight() { return 8 + 100 + 2 * 5 + 13; }
