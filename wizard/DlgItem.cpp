/*
 * Fills the fixed part of one dialog item, narrowing position, size and id to its 16-bit fields,
 * and keeps class and text for the template builder.
 */
#include "wizard/DlgItem.h"

static_assert(sizeof(DLGITEMTEMPLATE) == 18, "a dialog item's fixed part is 18 bytes");

CTmDlgItem::CTmDlgItem(int x, int y, int cx, int cy, int id, DWORD style, const std::wstring& windowClass,
                       const std::wstring& text)
    : m_windowClass(windowClass), m_text(text) {
    m_block.style = style;
    m_block.dwExtendedStyle = 0;
    m_block.x = static_cast<short>(x);
    m_block.y = static_cast<short>(y);
    m_block.cx = static_cast<short>(cx);
    m_block.cy = static_cast<short>(cy);
    m_block.id = static_cast<WORD>(id);
}
