#pragma once

#include <windows.h>
#include <string>
#include <vector>

// A dialog template in memory read back field by field, the way the dialog
// manager walks it: each item at the next offset that is a multiple of 4.
struct ReadItem {
    size_t offset;
    DLGITEMTEMPLATE block;
    std::wstring windowClass;
    std::wstring text;
    WORD creationDataSize;
};

struct ReadTemplate {
    DLGTEMPLATE header;
    std::wstring menu;
    std::wstring windowClass;
    std::wstring title;
    WORD pointSize;
    std::wstring fontFace;
    std::vector<ReadItem> items;
    size_t end;      // just past the last byte read
    bool overrun;    // a field would have lain beyond the block
};

// Reads a template with DS_SETFONT whose strings are all given by name,
// from a block of the process heap.
ReadTemplate ReadDialogTemplate(const void* block);

// One control as a test expects it, in dialog units; style includes WS_CHILD.
struct ExpectedItem {
    int id;
    int x, y, cx, cy;
    DWORD style;
    std::wstring windowClass;
    std::wstring text;
};

// Checks the item as written into the template.
void ExpectItem(const ReadItem& item, const ExpectedItem& expected);
// Checks the control a dialog made of it: place in pixels, class, style, text.
void ExpectControl(HWND dialog, const ExpectedItem& expected);
