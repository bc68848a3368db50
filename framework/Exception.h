#pragma once

#include <windows.h>
#include <string>

// Root of the framework's own exceptions. Thrown by value, caught by
// reference; ReportError is the standard report of a caught one.
class CException {
public:
    virtual ~CException() = default;

    // Empty when the exception has nothing to tell.
    virtual std::string GetErrorMessage() const;
    // An application message box with the stop icon, in the foreground.
    virtual int ReportError() const;
};

// A failure the user has already been told about (or asked for): never
// reported.
class CUserException : public CException {
public:
    int ReportError() const override;
};
