#pragma once

#include <windows.h>
#include "framework/Handle.h"
#include "graphics/PictureFrame.h"
#include "graphics/PictureStatus.h"

// The picture control playing an old-style metafile in its frame, or the
// one-line message of its last failed load.
class CMetafilePicture : public CPictureFrame {
public:
    CMetafilePicture();

    // Takes over the parent's item (a BS_OWNERDRAW button) with this style.
    BOOL Attach(UINT id, HWND parent, DWORD style = 0x113, BOOL keepAspect = TRUE);
    // The "METAFILE" resource with this id of the module; id 0 clears the
    // picture and succeeds. The old picture goes first either way.
    BOOL LoadResourcePicture(UINT id, HMODULE module);
    // Deletes the metafile and empties the extents.
    void Clear();
    int GetStatus() const { return m_status; }

protected:
    void DrawPicture(CDC& dc, const RECT& target) override;

    // The new picture and its extents (all zero: measured from the records),
    // then its palette.
    void TakePicture(CMetafile metafile, const RECT& extents);
    // The status, the picture area redrawn, TRUE for kPictureOk.
    BOOL FinishLoad(PictureStatus status);

    // The wait cursor while it lives.
    class CWaitCursor {
    public:
        CWaitCursor() : m_previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
        ~CWaitCursor() { SetCursor(m_previous); }
        CWaitCursor(const CWaitCursor&) = delete;
        CWaitCursor& operator=(const CWaitCursor&) = delete;

    private:
        HCURSOR m_previous;
    };

    int m_status = kPictureOk;

private:
    // Colours into the palette on a palette display, and the extents from
    // the records when the picture came without them.
    void ScanPicture();

    CMetafile m_metafile;
    RECT m_extents{};
    bool m_extentsFromRecords = false;
    BOOL m_keepAspect = TRUE;
};
