#pragma once

#include <ole2.h>

// OLE for the calling thread for the lifetime of the object. Pairs every
// successful OleInitialize (S_OK or S_FALSE) with one OleUninitialize.
class COleInit {
public:
    COleInit() : m_result(OleInitialize(nullptr)) {}
    ~COleInit() {
        if (SUCCEEDED(m_result)) OleUninitialize();
    }
    COleInit(const COleInit&) = delete;
    COleInit& operator=(const COleInit&) = delete;

    HRESULT Result() const { return m_result; }

private:
    HRESULT m_result;
};
