/*
 * Fits a dialog's items to a new client size. Record measures the items' rectangles and the gaps
 * between them; Resize works out each new place from those measurements and not from where the
 * items stand now, so rounding does not add up over many resizes. Record has to run first, because
 * until then every recorded distance and width is zero. The id table, the recorded rectangles and
 * the new places share one index.
 */
#include "graphics/artpicker/PickerLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include "graphics/artpicker/PickerIds.h"

namespace {

// The platform's ids of the old-style open dialog's items, in the order
// of CPickerLayout's items.
constexpr int kItemIds[] = {1152, 1120, 1089, 1136, 1092, 1088, 1121, 1091, 1137,
                            IDC_PICK_PREVIEW, IDC_PICK_ENABLE_PREVIEW, IDOK, IDCANCEL, 1038};

// The same id as the table's last entry; Resize uses it to ask whether the Help button shows.
constexpr int kHelpId = 1038;

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// An item's place in the dialog's client area; a combo box's includes its
// dropped-down list, which is what moving it takes.
RECT ClientRectOf(HWND dialog, HWND item, bool combo) {
    // An item the dialog lacks keeps an all-zero rectangle; Resize looks it up again and leaves it
    // out.
    RECT rect{};
    if (!item) return rect;
    if (combo)
        SendMessageA(item, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
    else
        GetWindowRect(item, &rect);
    // With a null source window the points are taken as screen coordinates; the count of 2
    // converts both corners of the rectangle.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

void CPickerLayout::Record(HWND dialog) {
    // Checks the number of ids only. Their order has to follow the Item enumeration by hand, or
    // items would take each other's places.
    static_assert(sizeof kItemIds / sizeof kItemIds[0] == kItemCount, "one id per item");
    for (int i = 0; i < kItemCount; ++i)
        m_recorded[i] = ClientRectOf(dialog, GetDlgItem(dialog, kItemIds[i]), i == kTypes || i == kDrives);
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    // A client rectangle starts at 0,0, so its bottom and right are the client's height and width.
    const int bottom = client.bottom;
    m_filesToFolders = m_recorded[kFolders].left - m_recorded[kFiles].right;
    m_foldersToPreview = m_recorded[kPreview].left - m_recorded[kFolders].right;
    m_cancelTopFromBottom = bottom - m_recorded[kCancel].top;
    m_enableTopFromBottom = bottom - m_recorded[kEnable].top;
    m_previewBottomFromBottom = bottom - m_recorded[kPreview].bottom;
    m_listBottomFromBottom = bottom - m_recorded[kFiles].bottom;
    m_labelTopFromBottom = bottom - m_recorded[kTypesLabel].top;
    m_comboTopFromBottom = bottom - m_recorded[kTypes].top;
    m_previewToRight = client.right - m_recorded[kPreview].right;
    m_okToCancel = m_recorded[kCancel].left - m_recorded[kOk].right;
    m_filesWidth = Width(m_recorded[kFiles]);
    m_foldersWidth = Width(m_recorded[kFolders]);
    m_clientWidth = client.right;
    m_windowSize = {Width(window), Height(window)};
}

void CPickerLayout::Resize(HWND dialog, int width, int height) {
    // Negative when the client area is narrower than recorded; the columns then shrink by the same
    // rule.
    const int grow = static_cast<int>(std::lround((width - m_clientWidth) * 0.1));
    RECT place[kItemCount];
    // Edges that nothing below sets stay as recorded, such as the tops of the lists and of the
    // preview.
    std::copy(std::begin(m_recorded), std::end(m_recorded), place);
    // The shift moves both edges, the widening only the right one.
    const auto moveAcross = [&place, this](Item item, int shift, int widen) {
        place[item].left = m_recorded[item].left + shift;
        place[item].right = m_recorded[item].right + shift + widen;
    };
    // Sets a new top and keeps the recorded height.
    const auto moveDown = [&place, this](Item item, int top) {
        place[item].top = top;
        place[item].bottom = top + Height(m_recorded[item]);
    };

    // Across: the file column widens, the folder column widens at its
    // distance after it, the preview and its box take the rest up to their
    // distance from the right.
    for (Item item : {kName, kFiles, kTypesLabel, kTypes}) moveAcross(item, 0, grow);
    const int filesRight = m_recorded[kFiles].left + m_filesWidth + grow;
    const int foldersShift = filesRight + m_filesToFolders - m_recorded[kFolders].left;
    for (Item item : {kFoldersLabel, kFolder, kFolders, kDrivesLabel, kDrives}) moveAcross(item, foldersShift, grow);
    const int foldersRight = m_recorded[kFolders].left + foldersShift + m_foldersWidth + grow;
    const int previewShift = foldersRight + m_foldersToPreview - m_recorded[kPreview].left;
    // What the columns leave over. With the client 100 wider, grow is 10: the folder column moves
    // by 10, the preview by 20, and the preview widens by 100 - 20 = 80, which keeps its distance
    // from the right.
    const int previewWiden = width - m_previewToRight - m_recorded[kPreview].right - previewShift;
    for (Item item : {kPreview, kEnable}) moveAcross(item, previewShift, previewWiden);

    // Down: the lists and the preview take the height, what stands below
    // them keeps its distance from the bottom.
    place[kFiles].bottom = place[kFolders].bottom = height - m_listBottomFromBottom;
    place[kPreview].bottom = height - m_previewBottomFromBottom;
    for (Item item : {kTypesLabel, kDrivesLabel}) moveDown(item, height - m_labelTopFromBottom);
    for (Item item : {kTypes, kDrives}) moveDown(item, height - m_comboTopFromBottom);
    moveDown(kEnable, height - m_enableTopFromBottom);

    // The buttons: centred, Cancel in the middle when Help shows.
    for (Item item : {kOk, kCancel, kHelp}) moveDown(item, height - m_cancelTopFromBottom);
    const int okWidth = Width(m_recorded[kOk]);
    const int cancelWidth = Width(m_recorded[kCancel]);
    const bool help = IsWindowVisible(GetDlgItem(dialog, kHelpId)) != FALSE;
    // Without Help, OK and Cancel are centred as a pair. For a width of 400, buttons of 80 and a
    // gap of 10, OK starts at 115 and Cancel at 205; with Help shown, OK, Cancel and Help start at
    // 70, 160 and 250.
    const int cancelLeft = help ? (width - cancelWidth) / 2
                                : (width - okWidth - m_okToCancel - cancelWidth) / 2 + okWidth + m_okToCancel;
    moveAcross(kCancel, cancelLeft - m_recorded[kCancel].left, 0);
    moveAcross(kOk, cancelLeft - m_okToCancel - okWidth - m_recorded[kOk].left, 0);
    moveAcross(kHelp, cancelLeft + cancelWidth + m_okToCancel - m_recorded[kHelp].left, 0);

    for (int i = 0; i < kItemCount; ++i) {
        const HWND item = GetDlgItem(dialog, kItemIds[i]);
        // Moved without repainting; the single redraw after the loop covers the old and the new
        // places together.
        if (item) MoveWindow(item, place[i].left, place[i].top, Width(place[i]), Height(place[i]), FALSE);
    }
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
