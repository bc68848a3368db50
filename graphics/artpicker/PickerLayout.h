#pragma once

#include <windows.h>

// Where the open dialog's items stand, measured once at start, and how they
// follow the dialog when the user resizes it: the two list columns share a
// tenth each of the added width, the preview takes the rest, and the lists
// and the preview take the added height.
class CPickerLayout {
public:
    // Measures the items (combos with their dropped-down lists) and the
    // distances between them in the dialog's client area.
    void Record(HWND dialog);
    bool IsRecorded() const { return m_windowSize.cx != 0; }
    // The window's size when recorded: the smallest the user may make it.
    SIZE InitialWindowSize() const { return m_windowSize; }
    // Moves every item for a client area of this size and repaints.
    void Resize(HWND dialog, int width, int height);

private:
    enum Item { kName, kFiles, kTypesLabel, kTypes, kFoldersLabel, kFolder, kFolders, kDrivesLabel, kDrives,
                kPreview, kEnable, kOk, kCancel, kHelp, kItemCount };

    RECT m_recorded[kItemCount]{};  // the items' places at start
    SIZE m_windowSize{};
    int m_clientWidth = 0;
    // Distances measured at start.
    int m_filesToFolders = 0;    // file list's right to folder list's left
    int m_foldersToPreview = 0;  // folder list's right to preview's left
    int m_previewToRight = 0;    // preview's right to the client's right
    int m_okToCancel = 0;        // OK's right to Cancel's left
    int m_filesWidth = 0;
    int m_foldersWidth = 0;
    // From the client's bottom up to these edges.
    int m_cancelTopFromBottom = 0;
    int m_enableTopFromBottom = 0;
    int m_previewBottomFromBottom = 0;
    int m_listBottomFromBottom = 0;
    int m_labelTopFromBottom = 0;
    int m_comboTopFromBottom = 0;
};
