/*
 * Looks up automation members by id or name in a table built once; the first match wins.
 */
#include "framework/DispatchMap.h"

#include "framework/OleException.h"

const CVariant& CDispArgs::operator[](size_t index) const {
    if (!Has(index)) throw COleDispatchException("A required argument is missing.", 0, DISP_E_PARAMNOTFOUND);
    return m_args[index];
}

CDispatchMap::CDispatchMap(std::initializer_list<CDispEntry> entries) : m_entries(entries) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // The place counts entries with explicit ids too: no id, id 7, no id becomes 1, 7, 3.
        if (m_entries[i].id == DISPID_UNKNOWN) m_entries[i].id = static_cast<DISPID>(i + 1);
    }
}

const CDispEntry* CDispatchMap::Find(DISPID id) const {
    for (const CDispEntry& entry : m_entries) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

DISPID CDispatchMap::IdOf(const wchar_t* name) const {
    for (const CDispEntry& entry : m_entries) {
        // The invariant locale keeps name matching independent of the user's language settings.
        if (name && CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, name, -1, entry.name.c_str(), -1) == CSTR_EQUAL)
            return entry.id;
    }
    return DISPID_UNKNOWN;
}
