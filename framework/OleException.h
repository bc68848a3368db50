#pragma once

#include <windows.h>
#include <ole2.h>
#include <string>
#include "framework/Exception.h"

// A failed OLE call, with the status it returned.
class COleException : public CException {
public:
    explicit COleException(SCODE sc) : m_sc(sc) {}
    std::string GetErrorMessage() const override;

    SCODE m_sc;
};

// An automation exception: what an Invoke reported through EXCEPINFO, or
// what a server member raises for its caller.
class COleDispatchException : public CException {
public:
    COleDispatchException(const std::string& description, WORD code = 0, SCODE sc = DISP_E_EXCEPTION)
        : m_strDescription(description), m_wCode(code), m_scError(sc) {}
    std::string GetErrorMessage() const override { return m_strDescription; }

    std::string m_strDescription;
    std::string m_strSource;
    WORD m_wCode;
    SCODE m_scError;
};
