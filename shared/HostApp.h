#pragma once

#include <string>
#include "framework/CmdTarget.h"

// A host application the drivers start or attach to and run macros in.
// The caller owns the object: it is not reference counted by its users.
class CTmHostApp : public CCmdTarget {
public:
    virtual int IsInstalled() = 0;
    // Makes sure the application runs and is reachable.
    virtual int Connect(const std::string& commandFile) = 0;
    virtual int Disconnect() = 0;
    virtual int RunMacro(const std::string& macro, const std::string& commandFile) = 0;
    virtual std::string GetAppName() = 0;
    virtual std::string GetTemplateExt() = 0;
    virtual std::string GetDocumentExt() = 0;
};
