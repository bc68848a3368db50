/*
 * Makes documents in two ways from the same maker functions: alone, for automation clients,
 * through the factory set up by ConnectTemplate, or in a frame with a view through
 * OpenDocumentFile. Either way OnNewDocument runs first, and a false result discards the document.
 */
#include "framework/SingleDocTemplate.h"

#include "framework/CommandIds.h"
#include "framework/Resources.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                                       std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView)
    : m_resourceId(resourceId),
      m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView)) {}

std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const {
    const std::string all = AfxLoadString(m_resourceId);
    size_t start = 0;
    // Skips one line break per index: in "A\nB\nC", index 2 moves start from 0 to 2 to 4 and
    // yields "C".
    for (int i = 0; i < index; ++i) {
        start = all.find('\n', start);
        if (start == std::string::npos) return std::string();
        ++start;
    }
    // For the last field find returns npos, and the resulting huge count makes substr take the
    // rest.
    return all.substr(start, all.find('\n', start) - start);
}

void CSingleDocTemplate::ConnectTemplate(REFCLSID clsid, bool multiInstance) {
    std::function<CDocument*()> make = m_newDocument;
    m_factory = std::make_unique<COleObjectFactory>(
        clsid,
        [make]() -> CCmdTarget* {
            std::unique_ptr<CDocument> document(make());
            if (!document->OnNewDocument()) return nullptr;
            return document.release();
        },
        multiInstance, GetDocString(regFileTypeId), GetDocString(regFileTypeName));
}

std::unique_ptr<CFrameWnd> CSingleDocTemplate::OpenDocumentFile() {
    std::unique_ptr<CDocument> document(m_newDocument());
    if (!document->OnNewDocument()) return nullptr;
    std::unique_ptr<CFrameWnd> frame(m_newFrame());
    std::unique_ptr<CView> view(m_newView());
    std::string title = GetDocString(windowTitle);
    if (title.empty()) title = AfxLoadString(AFX_IDS_APP_TITLE);
    if (!frame->LoadFrame(m_resourceId, title, std::move(document), std::move(view))) return nullptr;
    return frame;
}
