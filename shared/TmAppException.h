#pragma once

#include "shared/TmException.h"

// A failed step of driving a host application: the program or file started,
// the command file, the programmatic identifier or the macro it concerned.
class CTmAppException : public CTmException {
public:
    CTmAppException(int operation, int errorCode, const std::string& subject);
    CTmAppException(int operation, int errorCode, const std::string& subject, DWORD systemError);
    CTmAppException(int operation, int errorCode, const std::string& subject, const std::string& operationText);

    virtual void ClearSubject();

    const std::string& GetSubject() const { return m_subject; }

protected:
    std::string m_subject;
};
