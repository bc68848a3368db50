/*
 * Describes a library or function that could not be loaded, in one form that stays silent and one
 * that reports itself. The reporting form copies its details from another exception, and its
 * HandleError goes through the base ReportError, which calls back into GetErrorMessage here.
 */
#include "shared/TmLoadException.h"

#include "framework/Resources.h"
#include "shared/ErrorStrings.h"

CTmLoadException::CTmLoadException(const std::string& library, DWORD systemError)
    : CTmException(0, 0, systemError), m_library(library) {}

CTmLoadException::CTmLoadException(const std::string& library, const std::string& function, DWORD systemError)
    : CTmException(0, 0, systemError), m_library(library), m_function(function) {}

// Returning 0 tells the caller that nothing was shown.
int CTmLoadException::HandleError() { return 0; }

CTmReportLoadException::CTmReportLoadException(const CTmException& cause, const std::string& place)
    : CTmLoadException(std::string(), cause.GetSystemError()), m_place(place) {
    // Only a load exception carries these names. For another cause both stay empty, and the
    // message is then the one for a library.
    if (const auto* load = dynamic_cast<const CTmLoadException*>(&cause)) {
        m_library = load->GetLibrary();
        m_function = load->GetFunction();
    }
    // Set here because the CTmLoadException constructor passes zeros for the operation and the
    // code.
    m_operation = cause.GetOperation();
    m_errorCode = cause.GetErrorCode();
    m_operationText = cause.GetOperationText();
}

int CTmReportLoadException::HandleError() {
    ReportError(MB_ICONSTOP, 0);
    return 1;
}

// An empty function name selects the library message. The second line prefers the system error
// over the error code, and when both are 0 the message stands alone.
std::string CTmReportLoadException::GetErrorMessage() {
    std::string message =
        m_function.empty()
            ? TmFormat(AfxLoadString(IDS_TM_LIBRARY_MISSING).c_str(), m_library.c_str())
            : TmFormat(AfxLoadString(IDS_TM_FUNCTION_MISSING).c_str(), m_library.c_str(), m_function.c_str());
    std::string detail;
    if (m_systemError != 0) {
        detail = TmFormat(AfxLoadString(IDS_TM_SYSTEM_ERROR).c_str(), static_cast<long>(m_systemError),
                          TmSystemErrorText(m_systemError).c_str());
    } else if (m_errorCode != 0) {
        detail = TmFormat(AfxLoadString(IDS_TM_ERROR_CODE).c_str(), m_errorCode);
    } else {
        return message;
    }
    return TmFormat(AfxLoadString(IDS_TM_TWO_LINES).c_str(), message.c_str(), detail.c_str());
}
