#pragma once

#include "drivers/word/DoclinkAppException.h"
#include "framework/Exception.h"
#include "shared/TmAppException.h"

// The boundary of a doclink method: whatever fails inside is reported in a
// stop message box in the foreground and the method gives its failure
// result. An application exception is reported with the method's name;
// a framework user exception is silent.
template <class Body>
long ReportedCall(const char* method, long failure, Body body) {
    try {
        return body();
    } catch (const CTmAppException& e) {
        CDoclinkAppException(e, method).ReportError(MB_ICONSTOP, 0);
    } catch (CTmException& e) {
        e.ReportError(MB_ICONSTOP, 0);
    } catch (const CException& e) {
        e.ReportError();
    }
    return failure;
}
