#pragma once

#include <string>
#include <vector>
#include "framework/Dialog.h"
#include "graphics/PicturePreview.h"

// The gallery's chooser: the pictures of the clip-art folder in a list, the
// selected one previewed; OK (or a double click) takes the selected one.
class CGalleryDialog : public CDialog {
public:
    CGalleryDialog(HWND owner, std::string folder);

    // The chosen picture's full path after OK.
    const std::string& GetPath() const { return m_path; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    // The full path of the list's selection, or empty for none.
    std::string SelectedPath() const;
    void OnSelectionChanged();

    std::string m_folder;
    std::vector<std::string> m_pictures;
    CPicturePreview m_preview;
    std::string m_path;
};
