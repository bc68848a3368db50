#pragma once

#include <string>
#include "framework/OleDispatchDriver.h"
#include "shared/HostApp.h"

// Word as a host: started or attached, its macros run through WordBasic.
// Failures raise CTmAppException with the code of the failed step:
// 0 WinExec, 8 reading and 9 writing [Startup] "started", 10 creating an
// automation object, 11 an error Word raised in a macro.
class CTmWordHost : public CTmHostApp {
public:
    int IsInstalled() override;
    // Word 6/7 is started when it shows no window and waited for until its
    // start-up macro writes [Startup] started = 1 (at most 25 s); a Connect
    // made while that wait serves messages waits for the same start.
    int Connect(const std::string& commandFile) override;
    int Disconnect() override;
    int RunMacro(const std::string& macro, const std::string& commandFile) override;
    std::string GetAppName() override;
    std::string GetTemplateExt() override;
    std::string GetDocumentExt() override;

protected:
    // Word 8's Application object, and the WordBasic object of either.
    COleDispatchDriver m_application;
    COleDispatchDriver m_wordBasic;

private:
    void ConnectWord67(const std::string& commandFile);
    void ConnectWord8();
};
