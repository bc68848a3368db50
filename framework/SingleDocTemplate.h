#pragma once

#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/OleObjectFactory.h"
#include "framework/View.h"

// What a single-document program makes for its one document: the frame,
// the document and the view, with the document strings of the resource id
// (fields separated by "\n").
class CSingleDocTemplate {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                       std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView);

    std::string GetDocString(DocStringIndex index) const;
    // Makes the document creatable by automation under this CLSID, with the
    // document strings' type id as its ProgID.
    void ConnectTemplate(REFCLSID clsid, bool multiInstance);
    // A new, empty document in a new frame, not yet shown; null on failure.
    std::unique_ptr<CFrameWnd> OpenDocumentFile();

private:
    UINT m_resourceId;
    std::function<CDocument*()> m_newDocument;
    std::function<CFrameWnd*()> m_newFrame;
    std::function<CView*()> m_newView;
    std::unique_ptr<COleObjectFactory> m_factory;
};
