#pragma once

#include "shared/TmException.h"

// A library, or a function in it, that could not be loaded. Says nothing
// itself: the catcher decides whether to report it.
class CTmLoadException : public CTmException {
public:
    CTmLoadException(const std::string& library, DWORD systemError);
    CTmLoadException(const std::string& library, const std::string& function, DWORD systemError);

    int HandleError() override;

    const std::string& GetLibrary() const { return m_library; }
    const std::string& GetFunction() const { return m_function; }

protected:
    std::string m_library;
    std::string m_function;
};

// A load failure to report, with the place that caught it.
class CTmReportLoadException : public CTmLoadException {
public:
    // From any exception of the family; the library names stay empty unless
    // it was a load failure.
    CTmReportLoadException(const CTmException& cause, const std::string& place);

    int HandleError() override;
    std::string GetErrorMessage() override;

    const std::string& GetPlace() const { return m_place; }

private:
    std::string m_place;
};
