/*
 * Implements a labelled edit box whose text becomes the answer to its tag. The constructor splits
 * the tag into a field name and an optional panel number, and CreateControls lays out the label
 * and the box from the position set earlier. Each EN_CHANGE copies the box's text through SetValue
 * into m_value, which SaveAnswer writes without going back to the window.
 */
#include "wizard/TagEditCtl.h"

#include <cstdlib>
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "shared/PrivProfile.h"
#include "framework/AsciiCase.h"
#include "wizard/resource.h"
#include "wizard/DisplayText.h"
#include "wizard/DlgTemplate.h"
#include "wizard/SplitFields.h"

CTagEditCtl::CTagEditCtl(const std::string& tagText, int defaultPanel, DWORD editStyle)
    : CTagCtl(tagText, defaultPanel), m_editStyle(editStyle) {
    // Label and box take consecutive ids, label first; ShowControls and CenterControls handle them
    // as a run of two.
    m_labelId = TakeControlIds(2);
    m_editId = m_labelId + 1;
    const auto fields = SplitFields(tagText, 3);
    // A virtual call in a constructor runs this class's version, so an override of SetLabel in a
    // derived class has no effect here.
    SetLabel(fields[1]);
    // A third field overrides the default panel; text that is no number gives panel 0.
    if (!fields[2].empty()) m_panel = std::atoi(fields[2].c_str());
}

int CTagEditCtl::CreateControls(CTmDlgTemplate& dlgTemplate) {
    RECT label;
    GetLabelRect(label);
    dlgTemplate.AddItem(label.left, label.top, label.right - label.left, label.bottom - label.top, m_labelId, WS_GROUP,
                        L"STATIC", m_displayLabel);
    RECT edit;
    GetControlRect(edit);
    dlgTemplate.AddItem(edit.left, edit.top, edit.right - edit.left, edit.bottom - edit.top, m_editId, m_editStyle,
                        L"EDIT", L"");
    return 1;
}

void CTagEditCtl::SaveAnswer(CTmPrivProfile& commandFile) { commandFile.WriteString("Fill", m_tagText, m_value); }

void CTagEditCtl::ShowControls(HWND dialog, BOOL show) { ShowIds(dialog, show, m_labelId, 2); }

BOOL CTagEditCtl::FocusControl(HWND dialog) { return FocusShown(dialog, m_editId); }

void CTagEditCtl::InitControls(HWND) {}

int CTagEditCtl::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == m_editId) {
        SetModified(1);
        const HWND edit = reinterpret_cast<HWND>(lParam);
        // The extra character is room for the terminating null, which the resize to the copied
        // length drops again.
        std::string text(GetWindowTextLengthA(edit) + 1, '\0');
        text.resize(GetWindowTextA(edit, &text[0], static_cast<int>(text.size())));
        SetValue(text);
    }
    return 1;
}

int CTagEditCtl::GetControlCount() { return 2; }

int CTagEditCtl::GetControlRect(RECT& rect) { return ControlRectAt(rect); }

std::string CTagEditCtl::GetLabel() { return m_fieldName; }

void CTagEditCtl::CenterControls(HWND dialog, int width) {
    // Label and box together span controlX + GetWidth() - labelX, and half of what remains is the
    // shift. With a width of 260, labelX 6, controlX 66 and a box of 120, the span is 180 and the
    // shift 40.
    const int offset = (width + m_labelX - GetWidth() - m_controlX) / 2;
    if (offset < 0) AfxMessageBox("Negative!!", MB_OK);
    MoveControls(dialog, offset, m_labelId, 2);
}

namespace {

// The known field names, shown under the interface language's labels.
const struct {
    const char* name;
    UINT label;
} kKnownFields[] = {
    {"Name", IDS_LABEL_NAME},       {"Address1", IDS_LABEL_ADDRESS1}, {"Address2", IDS_LABEL_ADDRESS2},
    {"Address3", IDS_LABEL_ADDRESS3}, {"Company", IDS_LABEL_COMPANY}, {"Phone", IDS_LABEL_PHONE},
    {"Fax", IDS_LABEL_FAX},         {"Email", IDS_LABEL_EMAIL},       {"Title", IDS_LABEL_TITLE},
    {"Salutation", IDS_LABEL_SALUTATION}, {"Country", IDS_LABEL_COUNTRY},
};

}  // namespace

// m_fieldName keeps the tag's own spelling while the shown label may be translated: "fax" finds
// "Fax" and takes its string. An empty string resource leaves the field name as the label.
void CTagEditCtl::SetLabel(const std::string& fieldName) {
    m_fieldName = fieldName;
    std::string label = fieldName;
    for (const auto& field : kKnownFields) {
        if (AsciiEqualNoCase(fieldName, field.name)) {
            const std::string text = AfxLoadString(field.label);
            if (!text.empty()) label = text;
            break;
        }
    }
    m_displayLabel = ToDisplayText(label);
}

int CTagEditCtl::GetLabelRect(RECT& rect) {
    rect.left = m_labelX;
    rect.right = m_controlX;
    // Three units down brings the 8-unit label level with the text in the box beside it.
    rect.top = m_topY + 3;
    rect.bottom = rect.top + 8;
    return rect.bottom;
}

// Stores the answer but leaves the edit box's text as it is.
void CTagEditCtl::SetValue(const std::string& value) { m_value = value; }
