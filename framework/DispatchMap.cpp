#include "framework/DispatchMap.h"

DISPID CDispatchMap::IdOf(const wchar_t* name) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (name && CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, name, -1, m_entries[i].name.c_str(), -1) ==
                        CSTR_EQUAL)
            return static_cast<DISPID>(i + 1);
    }
    return DISPID_UNKNOWN;
}
