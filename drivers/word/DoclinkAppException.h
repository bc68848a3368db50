#pragma once

#include <string>
#include "shared/TmAppException.h"

// An application exception as a doclink method reports it: a copy of the
// caught one that also names the method, with its message from the driver
// message table. The operation number is the table's code, the error code
// and the operation text are Word's error number and description.
class CDoclinkAppException : public CTmAppException {
public:
    CDoclinkAppException(const CTmAppException& cause, const std::string& functionName);

    std::string GetErrorMessage() override;

    const std::string& GetFunctionName() const { return m_functionName; }

private:
    std::string m_functionName;
};
