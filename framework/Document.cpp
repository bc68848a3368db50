/*
 * Locks the server application on construction and unlocks it on destruction.
 */
#include "framework/Document.h"

#include "framework/OleLock.h"

CDocument::CDocument() { AfxOleLockApp(); }

CDocument::~CDocument() { AfxOleUnlockApp(); }

BOOL CDocument::OnNewDocument() {
    m_strTitle = "Untitled";
    return TRUE;
}
