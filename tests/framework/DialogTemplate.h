#pragma once

#include <windows.h>
#include <string>
#include <vector>

// A dialog template in memory for tests: a visible dialog in 8-point
// "MS Shell Dlg" with buttons (the predefined class) of the given styles.
class CTestDialogTemplate {
public:
    explicit CTestDialogTemplate(DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT) {
        Add(style);
        Add<DWORD>(0);  // extended style
        Add<WORD>(0);  // item count, filled in as items come
        Add<short>(0);
        Add<short>(0);
        Add<short>(200);
        Add<short>(150);
        Add<WORD>(0);  // no menu
        Add<WORD>(0);  // the dialog class
        AddText(L"Test");
        Add<WORD>(8);
        AddText(L"MS Shell Dlg");
    }

    void AddButton(int id, DWORD style, const std::wstring& text, short x, short y, short cx, short cy) {
        while (m_bytes.size() % 4) m_bytes.push_back(0);
        Add(style | WS_CHILD | WS_VISIBLE);
        Add<DWORD>(0);  // extended style
        Add(x);
        Add(y);
        Add(cx);
        Add(cy);
        Add<WORD>(static_cast<WORD>(id));
        Add<WORD>(0xFFFF);
        Add<WORD>(0x0080);  // button
        AddText(text);
        Add<WORD>(0);  // no creation data
        ++*reinterpret_cast<WORD*>(&m_bytes[8]);
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_bytes.data()); }

private:
    template <class T>
    void Add(T value) {
        const auto* p = reinterpret_cast<const BYTE*>(&value);
        m_bytes.insert(m_bytes.end(), p, p + sizeof value);
    }
    void AddText(const std::wstring& text) {
        for (wchar_t c : text) Add<WORD>(static_cast<WORD>(c));
        Add<WORD>(0);
    }

    std::vector<BYTE> m_bytes;
};
