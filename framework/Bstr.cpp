/*
 * Makes automation strings from standard strings and reads them back as ANSI text.
 */
#include "framework/Bstr.h"

#include "framework/OleException.h"
#include "framework/Text.h"

namespace {

BSTR Alloc(const std::wstring& text) {
    // Passing the length keeps embedded null characters, and empty text still gives a non-null
    // string, so null can only mean that the allocation failed.
    BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!copy) throw COleException(E_OUTOFMEMORY);
    return copy;
}

}  // namespace

CBstr::CBstr(const std::string& text) : m_text(AfxAllocBstr(text)) {}
CBstr::CBstr(const std::wstring& text) : m_text(Alloc(text)) {}

std::string CBstr::Narrow() const { return AfxFromBstr(m_text); }

std::string AfxFromBstr(BSTR text) { return AfxNarrow(text, text ? static_cast<int>(SysStringLen(text)) : 0); }

BSTR AfxAllocBstr(const std::string& text) { return Alloc(AfxWide(text)); }
