/*
 * Passes the codes of a failed step to CTmException and keeps what the step concerned as the
 * subject.
 */
#include "shared/TmAppException.h"

CTmAppException::CTmAppException(int operation, int errorCode, const std::string& subject)
    : CTmException(operation, errorCode), m_subject(subject) {}

CTmAppException::CTmAppException(int operation, int errorCode, const std::string& subject, DWORD systemError)
    : CTmException(operation, errorCode, systemError), m_subject(subject) {}

// The zero fills the system error's place, because the operation text is the base constructor's
// fourth argument.
CTmAppException::CTmAppException(int operation, int errorCode, const std::string& subject,
                                 const std::string& operationText)
    : CTmException(operation, errorCode, 0, operationText), m_subject(subject) {}

void CTmAppException::ClearSubject() { m_subject.clear(); }
