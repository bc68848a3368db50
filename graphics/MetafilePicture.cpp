/*
 * Loads a metafile resource into a picture control and plays it scaled into the picture area. A
 * load empties the old picture, takes over the new handle with its extents, lets the scan fill in
 * what is lacking, and ends by recording the status and repainting. Drawing reads the stored
 * metafile, extents and palette, and falls back to a message when nothing was played and the last
 * status is a failure.
 */
#include "graphics/MetafilePicture.h"

#include <utility>
#include "graphics/MetafileRecords.h"
#include "graphics/MetafileResource.h"
#include "graphics/PictureFit.h"

namespace {

// Whether the display is palette-based, asked once per process of the
// first picture made. (Its pixels per inch, also known there, no drawing
// step uses.)
bool DisplayHasPalette() {
    // A function-local static, so the device context is created on the first call and later calls
    // only read the answer.
    static const bool palette = [] {
        const CCreatedDC info(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
        return info && (GetDeviceCaps(info.Get(), RASTERCAPS) & RC_PALETTE) != 0;
    }();
    return palette;
}

bool IsAllZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

}  // namespace

CMetafilePicture::CMetafilePicture() { DisplayHasPalette(); }

BOOL CMetafilePicture::Attach(UINT id, HWND parent, DWORD style, BOOL keepAspect) {
    m_keepAspect = keepAspect;
    m_status = kPictureOk;
    SetStyle(style);
    return SubclassDlgItem(id, parent);
}

void CMetafilePicture::Clear() {
    m_metafile.Reset();
    m_extents = RECT{};
    m_extentsFromRecords = false;
    MarkPictureChanged();
}

BOOL CMetafilePicture::LoadResourcePicture(UINT id, HMODULE module) {
    Clear();
    // The old picture is already gone here, and the good status keeps DrawPicture from showing a
    // message.
    if (id == 0) return FinishLoad(kPictureOk);
    PictureStatus status;
    {
        // The inner block ends the wait cursor before FinishLoad repaints.
        const CWaitCursor wait;
        CMetafile metafile;
        RECT extents{};
        status = LoadMetafileResource(module, id, metafile, extents);
        if (status == kPictureOk) TakePicture(std::move(metafile), extents);
    }
    return FinishLoad(status);
}

BOOL CMetafilePicture::FinishLoad(PictureStatus status) {
    m_status = status;
    MarkPictureChanged();
    Repaint();
    return status == kPictureOk;
}

void CMetafilePicture::TakePicture(CMetafile metafile, const RECT& extents) {
    m_metafile = std::move(metafile);
    m_extents = extents;
    ScanPicture();
}

void CMetafilePicture::ScanPicture() {
    // All-zero extents are the loader's sign that the data carried no rectangle of its own.
    m_extentsFromRecords = IsAllZero(m_extents);
    const bool palette = DisplayHasPalette();
    // Reading the records is skipped when neither colours nor bounds are wanted.
    if (!palette && !m_extentsFromRecords) return;
    const MetafileScan scan = ScanMetafile(m_metafile.Get(), palette, m_extentsFromRecords);
    if (m_extentsFromRecords && scan.hasBounds) m_extents = scan.bounds;
    if (!scan.colours.empty()) BuildPalette(scan.colours, m_palette);
}

void CMetafilePicture::DrawPicture(CDC& dc, const RECT& target) {
    const HDC hdc = dc.GetSafeHdc();
    // The picture and the message stay inside the picture area.
    IntersectClipRect(hdc, target.left, target.top, target.right, target.bottom);
    // The difference keeps its sign, so reversed extents play mirrored; FitPicture uses only the
    // magnitudes. Zero in either direction draws no picture.
    const long long w = static_cast<long long>(m_extents.right) - m_extents.left;
    const long long h = static_cast<long long>(m_extents.bottom) - m_extents.top;
    bool played = false;
    if (m_metafile && w != 0 && h != 0 && !IsRectEmpty(&target)) {
        const RECT view = FitPicture(target, w, h, m_keepAspect != FALSE);
        // The mode comes first because the fixed mapping modes ignore extent calls. Extents
        // 0,0,1000,500 in a 200 x 200 target at 0,0 get a view 200 x 100 at y 50, so logical x
        // 1000 lands on pixel 200.
        SetMapMode(hdc, MM_ANISOTROPIC);
        SetWindowOrgEx(hdc, m_extents.left, m_extents.top, nullptr);
        SetWindowExtEx(hdc, static_cast<int>(w), static_cast<int>(h), nullptr);
        SetViewportOrgEx(hdc, view.left, view.top, nullptr);
        SetViewportExtEx(hdc, view.right - view.left, view.bottom - view.top, nullptr);
        // Declared outside the if so that it lives until the metafile has been played.
        CPaletteSelection selected;
        if (DisplayHasPalette() && m_palette) {
            selected = AfxSelectPalette(hdc, m_palette.Get());
            RealizePalette(hdc);
        }
        played = PlayMetaFile(hdc, m_metafile.Get()) != FALSE;
    }
    if (played || m_status == kPictureOk) return;
    RECT box = target;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_status == kPictureFileNotFound ? "File not found." : "Sample not available.", box,
                DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}
