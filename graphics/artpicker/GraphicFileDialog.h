#pragma once

#include <string>
#include "framework/FileDialog.h"
#include "graphics/PicturePreview.h"
#include "graphics/artpicker/PickerLayout.h"

// The open dialog with a preview of the selected file, resizable, from the
// library's own templates (one for single, one for multiple selection).
class CGraphicFileDialog : public CFileDialog {
public:
    CGraphicFileDialog(HWND owner, bool multiSelect, const char* filter);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int width, int height) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    // Shows the selected file, unless it is the one shown; a load refused
    // while another runs is tried again on a timer.
    void UpdatePreview();
    // The selected file in the folder shown; empty for none.
    std::string SelectedPath() const;
    // Widens the dialog by 15 %, half on each side, kept on the screen.
    void Widen();

    bool m_multiSelect;
    bool m_previewOn = false;
    CPicturePreview m_picture;
    std::string m_lastPath;
    UINT_PTR m_retryTimer = 0;
    CPickerLayout m_layout;
};
