#pragma once

#include <windows.h>
#include <string>
#include <vector>

// The stand-in's two modal dialogs, from its resources: a list of names
// (id 1001, a double click is OK), OK and Cancel; the address dialog also
// has a box to type a name (id 1002) that a pick in the list fills.
class CListDialog {
public:
    CListDialog(UINT templateId, std::vector<std::string> names) : m_template(templateId), m_names(std::move(names)) {}

    // Before the dialog runs: its caption (else the template's) and the entry selected at first.
    void SetCaption(const std::string& caption) {
        m_caption = caption;
        m_hasCaption = true;
    }
    void SetSelection(int index) { m_selected = index; }

    // True on OK.
    bool Run(HWND owner);

    // After OK: the list entry selected (-1: none) and the typed name.
    int Selected() const { return m_selected; }
    const std::string& Typed() const { return m_typed; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnCommand(int id, int code);
    void OnOK();

    UINT m_template;
    std::vector<std::string> m_names;
    std::string m_caption;
    bool m_hasCaption = false;
    HWND m_dialog = nullptr;
    int m_selected = -1;
    std::string m_typed;
};
