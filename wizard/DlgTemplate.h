#pragma once

#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "wizard/DlgItem.h"

// Builds a dialog template in memory: a DLGTEMPLATE header with a font,
// then the items in the order they were added.
class CTmDlgTemplate {
public:
    CTmDlgTemplate();
    CTmDlgTemplate(const CTmDlgTemplate&) = delete;
    CTmDlgTemplate& operator=(const CTmDlgTemplate&) = delete;

    // The wizard's header for content of the given width and height in dialog units.
    int Init(int width, int height);
    // Every item is a child window.
    int AddItem(int x, int y, int cx, int cy, int id, DWORD style, const std::wstring& windowClass,
                const std::wstring& text);
    // 0 when the memory cannot be had; GetTemplate then stays null.
    int Build();
    const DLGTEMPLATE* GetTemplate() const;

private:
    struct CProcessHeapFree {
        void operator()(BYTE* block) const;
    };

    DLGTEMPLATE m_header;
    std::unique_ptr<BYTE, CProcessHeapFree> m_memory;
    std::wstring m_menu;
    std::wstring m_windowClass;
    std::wstring m_title;
    std::wstring m_fontFace;
    WORD m_pointSize = 0;
    std::vector<std::unique_ptr<CTmDlgItem>> m_items;
};
