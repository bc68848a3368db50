/*
 * Reports a caught exception in a message box, with a stock text when it has none; CUserException
 * shows nothing.
 */
#include "framework/Exception.h"

#include "framework/WinApp.h"

std::string CException::GetErrorMessage() const { return std::string(); }

int CException::ReportError() const {
    std::string message = GetErrorMessage();
    if (message.empty()) message = "No error message is available.";
    return AfxMessageBox(message, MB_ICONSTOP | MB_SETFOREGROUND);
}

int CUserException::ReportError() const { return 0; }
