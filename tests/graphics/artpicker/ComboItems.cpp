/*
 * Reads a combo box's entries in index order, asking for each text's length first and leaving out
 * an entry whose length query fails.
 */
#include "tests/graphics/artpicker/ComboItems.h"

std::vector<std::string> ComboItems(HWND dialog, int id) {
    const HWND combo = GetDlgItem(dialog, id);
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, i, 0);
        if (length == CB_ERR) continue;
        // One char more than the length, for the NUL that CB_GETLBTEXT writes; the resize drops
        // it.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        const LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
        items.push_back(text);
    }
    return items;
}
