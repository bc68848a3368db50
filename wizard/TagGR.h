#pragma once

#include <string>
#include <vector>
#include "graphics/PicturePreview.h"
#include "wizard/ScanConnection.h"
#include "wizard/TagCtl.h"

// "GR": a picture for the template, on a panel of its own (the first
// graphic of a run on panel 8, the next on 9, ...): the template's
// suggested clip art, the user's logo, a scanned image or none in a list,
// a typed path, the open dialog, the clip-art gallery and the scanner, and
// a preview. Saves the chosen file's short path under "GR" + its number.
class CTagGR : public CTagFullPanel {
public:
    explicit CTagGR(const std::string& tagText);
    ~CTagGR() override;

    int CreateControls(CTmDlgTemplate& dlgTemplate) override;
    void SaveAnswer(CTmPrivProfile& commandFile) override;
    int IsComplete() override;
    void InitControls(HWND dialog) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetControlRect(RECT& rect) override;
    int GetWidth() override;
    int GetHeight() override;

    int GetGraphicNumber() const { return m_graphicNumber; }
    const std::wstring& GetTitle() const { return m_title; }
    const std::vector<std::string>& GetSuggestedFiles() const { return m_suggestedFiles; }
    const std::string& GetPath() const { return m_path; }
    int GetFirstId() const { return m_firstId; }

private:
    int TitleId() const { return m_firstId; }
    int ListId() const { return m_firstId + 1; }
    int PreviewId() const { return m_firstId + 2; }
    int LabelId() const { return m_firstId + 3; }
    int EditId() const { return m_firstId + 4; }
    int FileId() const { return m_firstId + 5; }
    int ClipartId() const { return m_firstId + 6; }
    int ScanId() const { return m_firstId + 7; }

    // The path into the edit box without taking it back from its change
    // notification, then into the preview.
    void ShowPath(HWND dialog);
    // A file from a chooser: an empty one changes nothing.
    void TakeChosenFile(HWND dialog, const std::string& path);
    void OnScan(HWND dialog);
    void OnListChange(HWND dialog);
    void FocusEdit(HWND dialog);
    std::string NoneLabel() const;

    int m_graphicNumber;
    std::wstring m_title;
    std::vector<std::string> m_suggestedFiles;
    std::string m_path;
    std::string m_scannedPath;
    std::string m_scannedLabel;
    bool m_showingPath = false;
    CPicturePreview m_preview;
    CScanConnection m_scanner;
};
