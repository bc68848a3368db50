#pragma once

#include <windows.h>
#include <string>

// One control of an in-memory dialog template. The fixed part has the
// layout of a DLGITEMTEMPLATE so the template builder copies it as it is.
class CTmDlgItem {
public:
    CTmDlgItem(int x, int y, int cx, int cy, int id, DWORD style, const std::wstring& windowClass,
               const std::wstring& text);
    virtual ~CTmDlgItem() = default;

    const DLGITEMTEMPLATE& GetBlock() const { return m_block; }
    const std::wstring& GetWindowClass() const { return m_windowClass; }
    const std::wstring& GetText() const { return m_text; }

private:
    DLGITEMTEMPLATE m_block;
    std::wstring m_windowClass;
    std::wstring m_text;
};
