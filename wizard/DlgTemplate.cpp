/*
 * Collects a header and items, then lays them out in one zeroed heap block in the form Windows
 * expects of an in-memory dialog template. Init and AddItem only store values; Build measures
 * them, allocates and copies, so GetTemplate is null until Build succeeds. What is added after
 * Build reaches the block only through another Build.
 */
#include "wizard/DlgTemplate.h"

#include <cstring>

static_assert(sizeof(DLGTEMPLATE) == 18, "a dialog template's header is 18 bytes");

namespace {

constexpr DWORD kWizardStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK;
static_assert(kWizardStyle == 0x90C800C4, "the wizard's dialog style");

// Strings go into the template with their terminating zero.
size_t StringBytes(const std::wstring& text) { return sizeof(WCHAR) * (text.size() + 1); }

// Rounds up to a multiple of 4: 41 becomes 44, 40 stays.
size_t AlignUp4(size_t n) { return (n + 3) & ~static_cast<size_t>(3); }

size_t ItemBytes(const CTmDlgItem& item) {
    return sizeof(DLGITEMTEMPLATE) + StringBytes(item.GetWindowClass()) + StringBytes(item.GetText()) + sizeof(WORD);
}

BYTE* Append(BYTE* at, const void* data, size_t size) {
    std::memcpy(at, data, size);
    return at + size;
}

BYTE* AppendString(BYTE* at, const std::wstring& text) { return Append(at, text.c_str(), StringBytes(text)); }

}  // namespace

// Must match the HeapAlloc on the process heap in Build.
void CTmDlgTemplate::CProcessHeapFree::operator()(BYTE* block) const { HeapFree(GetProcessHeap(), 0, block); }

CTmDlgTemplate::CTmDlgTemplate() : m_header() {}

int CTmDlgTemplate::Init(int width, int height) {
    m_header = DLGTEMPLATE();
    m_header.style = kWizardStyle;
    m_header.cx = static_cast<short>(width + 6);
    m_header.cy = static_cast<short>(height);
    m_menu.clear();
    m_windowClass.clear();
    m_title = L"Penwell";
    m_fontFace = L"MS Sans Serif";
    m_pointSize = 8;
    return 1;
}

int CTmDlgTemplate::AddItem(int x, int y, int cx, int cy, int id, DWORD style, const std::wstring& windowClass,
                            const std::wstring& text) {
    m_items.push_back(std::make_unique<CTmDlgItem>(x, y, cx, cy, id, style | WS_CHILD, windowClass, text));
    return 1;
}

int CTmDlgTemplate::Build() {
    // The sum must cover what is copied below, byte for byte. With the values from Init it is 18 +
    // 2 + 2 + 16 + 2 + 28 = 68, already a multiple of 4.
    size_t size = AlignUp4(sizeof(DLGTEMPLATE) + StringBytes(m_menu) + StringBytes(m_windowClass) +
                           StringBytes(m_title) + sizeof(WORD) + StringBytes(m_fontFace));
    for (size_t i = 0; i < m_items.size(); ++i) {
        const size_t bytes = ItemBytes(*m_items[i]);
        // Only the items that another follows need the padding.
        size += i + 1 < m_items.size() ? AlignUp4(bytes) : bytes;
    }
    m_memory.reset(static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size)));
    if (!m_memory) return 0;

    BYTE* const start = m_memory.get();
    DLGTEMPLATE header = m_header;
    // The item count is known only now, so it goes into a copy and m_header stays as Init left it.
    header.cdit = static_cast<WORD>(m_items.size());
    BYTE* at = Append(start, &header, sizeof header);
    at = AppendString(at, m_menu);
    at = AppendString(at, m_windowClass);
    at = AppendString(at, m_title);
    // DS_SETFONT in the style makes point size and face name part of the header.
    at = Append(at, &m_pointSize, sizeof m_pointSize);
    at = AppendString(at, m_fontFace);

    const WORD noCreationData = 0;
    for (const auto& item : m_items) {
        // Each DLGITEMTEMPLATE must start on a 4-byte boundary; the gap stays zero from
        // HEAP_ZERO_MEMORY.
        at = start + AlignUp4(static_cast<size_t>(at - start));
        at = Append(at, &item->GetBlock(), sizeof(DLGITEMTEMPLATE));
        at = AppendString(at, item->GetWindowClass());
        at = AppendString(at, item->GetText());
        at = Append(at, &noCreationData, sizeof noCreationData);
    }
    return 1;
}

const DLGTEMPLATE* CTmDlgTemplate::GetTemplate() const { return reinterpret_cast<const DLGTEMPLATE*>(m_memory.get()); }
