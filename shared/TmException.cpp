/*
 * Formats error text and turns an exception into a message box. The base GetErrorMessage is empty,
 * so derived classes supply the wording by overriding it. Without a message HandleError shows
 * nothing, while ReportError falls back to other text.
 */
#include "shared/TmException.h"

#include <cstdarg>
#include <cstdio>
#include <vector>
#include "framework/Resources.h"
#include "framework/WinApp.h"

std::string TmFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // real pass. "%d" with 42 measures 2 and needs a buffer of 3.
    va_list measure;
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (n > 0) {
        std::vector<char> buffer(n + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), n);
    }
    va_end(args);
    return text;
}

std::string TmSystemErrorText(DWORD error) {
    char text[260] = {};
    // Inserts such as %1 stay in the text because no arguments are supplied for them. An unknown
    // number gives a length of 0 and so empty text.
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    return std::string(text, n);
}

CTmException::CTmException(int operation, int errorCode, DWORD systemError, const std::string& operationText)
    : m_operation(operation), m_errorCode(errorCode), m_systemError(systemError), m_operationText(operationText) {}

int CTmException::HandleError() {
    const std::string message = GetErrorMessage();
    if (message.empty()) return 0;
    AfxMessageBox(message, MB_ICONSTOP | MB_SETFOREGROUND);
    return 1;
}

// The exception's own message comes first, then the string named by helpId, and the FormatError
// text when helpId is 0. The result is that of the message box.
int CTmException::ReportError(UINT type, UINT helpId) {
    const std::string message = GetErrorMessage();
    type |= MB_SETFOREGROUND;
    if (!message.empty()) return AfxMessageBox(message, type);
    if (helpId == 0) return AfxMessageBox(FormatError(), type);
    return AfxMessageBox(AfxLoadString(helpId), type);
}

std::string CTmException::GetErrorMessage() { return std::string(); }

void CTmException::GetErrorParts(std::string& what, std::string& code) {
    code = TmFormat("%#0x", m_errorCode);
    what = m_operationText.empty() ? TmFormat("operation number %d", m_operation) : m_operationText;
}

// GetErrorParts is virtual, so a derived class can change either part. Operation 3 with code 16
// and no operation text gives "Error 0x10 returned from operation number 3".
std::string CTmException::FormatError() {
    std::string what, code;
    GetErrorParts(what, code);
    return TmFormat("Error %s returned from %s", code.c_str(), what.c_str());
}
