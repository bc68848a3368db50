#pragma once

#include "framework/Exception.h"
#include "shared/TmException.h"

// Runs an export's work so that nothing is thrown past the export: the
// suite's exceptions report themselves with the stop icon, the framework's
// through their standard report unless the user has already been told;
// the export then returns 0.
template <class Work>
int TmRunExport(Work&& work) {
    try {
        return work();
    } catch (CTmException& error) {
        error.ReportError(MB_ICONSTOP, 0);
    } catch (CException& error) {
        error.ReportError();
    } catch (...) {
    }
    return 0;
}
