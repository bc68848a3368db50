#pragma once

#include <windows.h>
#include <memory>
#include <string>
#include "framework/Document.h"
#include "framework/View.h"

// The main window of a single-document program: menu, title and one view
// of its document, both owned by the frame.
class CFrameWnd : public CObject {
public:
    ~CFrameWnd() override;

    // Creates the window hidden, with the menu of the resource id.
    BOOL LoadFrame(UINT resourceId, const std::string& title, std::unique_ptr<CDocument> document,
                   std::unique_ptr<CView> view);
    // "<document title> - <program title>".
    void UpdateTitle();
    CDocument* GetActiveDocument() const { return m_document.get(); }

    HWND m_hWnd = nullptr;

protected:
    // Commands go to the document, then the application, then the frame.
    virtual BOOL OnCmdMsg(UINT id);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(UINT id);

    std::string m_title;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CView> m_view;
};
