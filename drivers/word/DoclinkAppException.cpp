/*
 * Builds the text shown when a doclink method fails with an application exception. The constructor
 * copies the caught exception and adds the method's name. GetErrorMessage then picks a string by
 * operation number, appends the method's name if there is one, and joins on a second part
 * describing the system error or the error code.
 */
#include "drivers/word/DoclinkAppException.h"

#include "drivers/word/resource.h"
#include "framework/Resources.h"

namespace {

// The string of each code of the driver message table; other codes get the
// general failure.
UINT MessageOfCode(int code) {
    // Code 3 has no string of its own, so it gets the general failure like any number outside the
    // table.
    switch (code) {
    case 0: return IDS_WINEXEC_FAILED;
    case 1: return IDS_NO_TEMPLATE_NAME;
    case 2: return IDS_SHELLEXECUTE_FAILED;
    case 4: return IDS_SHORT_PATH_FAILED;
    case 5: return IDS_TEMPLATE_NOT_WRITTEN;
    case 6: return IDS_NO_LAYOUT_NAME;
    case 7: return IDS_LAYOUT_NOT_WRITTEN;
    case 8: return IDS_STARTED_NOT_READ;
    case 9: return IDS_STARTED_NOT_WRITTEN;
    case 10: return IDS_CREATEDISPATCH_FAILED;
    case 11: return IDS_MACRO_FAILED;
    default: return IDS_GENERAL_FAILURE;
    }
}

}  // namespace

CDoclinkAppException::CDoclinkAppException(const CTmAppException& cause, const std::string& functionName)
    : CTmAppException(cause), m_functionName(functionName) {}

std::string CDoclinkAppException::GetErrorMessage() {
    const UINT id = MessageOfCode(m_operation);
    // The general string is used as it stands; the others are formats that take the subject.
    std::string message = id == IDS_GENERAL_FAILURE ? AfxLoadString(id)
                                                    : TmFormat(AfxLoadString(id).c_str(), m_subject.c_str());
    if (!m_functionName.empty()) message += TmFormat(AfxLoadString(IDS_IN_FUNCTION).c_str(), m_functionName.c_str());
    std::string detail;
    // A system error takes precedence: when both numbers are set, the error code and the operation
    // text are left out.
    if (m_systemError != 0) {
        detail = TmFormat(AfxLoadString(IDS_SYSTEM_ERROR).c_str(), static_cast<long>(m_systemError),
                          TmSystemErrorText(m_systemError).c_str());
    } else if (m_errorCode != 0) {
        detail = TmFormat(AfxLoadString(IDS_ERROR_CODE).c_str(), m_errorCode);
        if (!m_operationText.empty()) detail += " - " + m_operationText;
    } else {
        return message;
    }
    return TmFormat(AfxLoadString(IDS_TWO_LINES).c_str(), message.c_str(), detail.c_str());
}
