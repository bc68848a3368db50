/*
 * Reads a dialog template back through a bounds-checked cursor and compares its items, or the
 * controls a dialog made of them, with expected values. ReadDialogTemplate takes the header, the
 * strings and the font in the order the format lays them down, then as many items as the header
 * counts. Reading past the end gives zeros and sets a flag instead of stopping the test, so a
 * caller has to check overrun before relying on the items.
 */
#include "tests/wizard/TemplateReader.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

class CReader {
public:
    CReader(const BYTE* start, size_t size) : m_start(start), m_size(size) {}

    template <typename T>
    T Read() {
        T value{};
        if (m_offset + sizeof value > m_size) {
            m_overrun = true;
            return value;
        }
        // Copied because a field inside the block needn't be aligned for its type.
        std::memcpy(&value, m_start + m_offset, sizeof value);
        m_offset += sizeof value;
        return value;
    }

    std::wstring ReadString() {
        std::wstring text;
        // An overrun also reads as zero, so an unterminated string ends at the end of the block.
        for (WCHAR c = Read<WCHAR>(); c != 0; c = Read<WCHAR>()) text += c;
        return text;
    }

    // Rounds up to a multiple of 4: 53 becomes 56, and 56 stays.
    void AlignTo4() { m_offset = (m_offset + 3) & ~static_cast<size_t>(3); }
    size_t Offset() const { return m_offset; }
    bool Overrun() const { return m_overrun; }

private:
    const BYTE* m_start;
    size_t m_size;
    size_t m_offset = 0;
    bool m_overrun = false;
};

// Windows reports its own classes as "Static" and "Edit", while the expectations are in capitals.
std::wstring UpperCase(std::wstring text) {
    CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

ReadTemplate ReadDialogTemplate(const void* block) {
    // The limit is the size the heap reports, so block must be the pointer the allocation
    // returned, not one into its middle.
    CReader reader(static_cast<const BYTE*>(block), HeapSize(GetProcessHeap(), 0, block));
    ReadTemplate read{};
    read.header = reader.Read<DLGTEMPLATE>();
    read.menu = reader.ReadString();
    read.windowClass = reader.ReadString();
    read.title = reader.ReadString();
    read.pointSize = reader.Read<WORD>();
    read.fontFace = reader.ReadString();
    for (int i = 0; i < read.header.cdit && !reader.Overrun(); ++i) {
        reader.AlignTo4();
        ReadItem item{};
        item.offset = reader.Offset();
        item.block = reader.Read<DLGITEMTEMPLATE>();
        item.windowClass = reader.ReadString();
        item.text = reader.ReadString();
        item.creationDataSize = reader.Read<WORD>();
        read.items.push_back(item);
    }
    read.end = reader.Offset();
    read.overrun = reader.Overrun();
    return read;
}

void ExpectItem(const ReadItem& item, const ExpectedItem& expected) {
    SCOPED_TRACE("item " + std::to_string(expected.id));
    EXPECT_EQ(item.block.id, expected.id);
    EXPECT_EQ(item.block.x, expected.x);
    EXPECT_EQ(item.block.y, expected.y);
    EXPECT_EQ(item.block.cx, expected.cx);
    EXPECT_EQ(item.block.cy, expected.cy);
    EXPECT_EQ(item.block.style, expected.style);
    EXPECT_EQ(item.block.dwExtendedStyle, 0u);
    EXPECT_EQ(item.windowClass, expected.windowClass);
    EXPECT_EQ(item.text, expected.text);
    EXPECT_EQ(item.creationDataSize, 0);
}

void ExpectControl(HWND dialog, const ExpectedItem& expected) {
    SCOPED_TRACE("control " + std::to_string(expected.id));
    const HWND control = GetDlgItem(dialog, expected.id);
    ASSERT_NE(control, nullptr);

    // The dialog manager maps the corner and the size each on its own.
    RECT units{expected.x, expected.y, expected.cx, expected.cy};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, units.left);
    EXPECT_EQ(place.top, units.top);
    EXPECT_EQ(place.right - place.left, units.right);
    EXPECT_EQ(place.bottom - place.top, units.bottom);

    WCHAR windowClass[64] = {};
    GetClassNameW(control, windowClass, 64);
    EXPECT_EQ(UpperCase(windowClass), expected.windowClass);
    // In a 3-D look dialog an edit box's border is drawn as a client edge.
    DWORD style = expected.style;
    if (expected.windowClass == L"EDIT" && (style & WS_BORDER)) {
        style &= ~WS_BORDER;
        EXPECT_TRUE(GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    }
    // The whole style is compared, so for a visible control the expectation must include
    // WS_VISIBLE.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)), style);

    WCHAR text[256] = {};
    GetWindowTextW(control, text, 256);
    EXPECT_EQ(std::wstring(text), expected.text);
}
