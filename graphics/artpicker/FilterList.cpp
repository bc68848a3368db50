#include "graphics/artpicker/FilterList.h"

#include <windows.h>
#include "framework/Handle.h"

namespace {

constexpr const char* kFiltersKey = "SOFTWARE\\Tallmark Software\\Graphic Import Filters";
constexpr DWORD kSubkeysTried = 100;
// A "Filter" value longer than this is no description a list could show.
constexpr DWORD kMaxFilterBytes = 1024;

}  // namespace

int BuildFilterList(std::string& list) {
    list.clear();
    std::string patterns;
    int count = 0;
    const CRegKey filters = AfxRegOpenKey(HKEY_LOCAL_MACHINE, kFiltersKey, KEY_READ);
    for (DWORD index = 0; filters && index < kSubkeysTried; ++index) {
        char name[MAX_PATH] = {};
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(filters.Get(), index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        const CRegKey key = AfxRegOpenKey(filters.Get(), name, KEY_READ);
        std::string filter;
        if (!AfxRegQueryText(key.Get(), "Filter", kMaxFilterBytes, filter)) continue;
        ++count;
        const size_t bar = filter.find('|');
        if (bar == std::string::npos || bar + 1 == filter.size()) {
            // Without a pattern the pairs after it would shift (or the list
            // end at "||"): the key's extension stands in, and the type is
            // left out of "All Graphic Files".
            filter = filter.substr(0, bar) + "|*" + name;
        } else {
            if (!patterns.empty()) patterns += ';';
            patterns += filter.substr(bar + 1);
        }
        if (!list.empty()) list += '|';
        list += filter;
    }
    if (!list.empty()) list += '|';
    if (!patterns.empty()) list += "All Graphic Files|" + patterns + "|";
    list += "All Files (*.*)|*.*||";
    return count;
}
