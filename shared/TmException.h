#pragma once

#include <windows.h>
#include <string>

// Root of the suite's exceptions: which step failed, with which codes, and
// how to tell the user. Thrown by value, caught by reference.
class CTmException {
public:
    CTmException() = default;
    CTmException(int operation, int errorCode, DWORD systemError = 0, const std::string& operationText = "");
    virtual ~CTmException() = default;

    // Shows the error message, if there is one: 1 when something was shown.
    virtual int HandleError();
    virtual int ReportError(UINT type, UINT helpId);
    virtual std::string GetErrorMessage();
    virtual void GetErrorParts(std::string& what, std::string& code);

    // "Error <code> returned from <what>".
    std::string FormatError();

    int GetOperation() const { return m_operation; }
    int GetErrorCode() const { return m_errorCode; }
    DWORD GetSystemError() const { return m_systemError; }
    const std::string& GetOperationText() const { return m_operationText; }

protected:
    int m_operation = 0;
    int m_errorCode = 0;
    DWORD m_systemError = 0;
    std::string m_operationText;
};

// printf-style formatting of the suite's own format strings.
std::string TmFormat(const char* format, ...);

// The system's description of a Windows error number (at most 260 characters).
std::string TmSystemErrorText(DWORD error);
