#pragma once

#include <string>
#include "framework/CmdTarget.h"

// The data of a single-document program. It holds the server application
// while it exists, whether the user's window or an automation client made it.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    // A new, empty document; FALSE when it cannot be made.
    virtual BOOL OnNewDocument();

    const std::string& GetTitle() const { return m_strTitle; }

protected:
    std::string m_strTitle;
};
