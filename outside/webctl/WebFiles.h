#pragma once

#include <string>
#include <vector>

// The control's settings file and journal sit beside its DLL (webctl.ini,
// webctl.log), so that each test's copy has its own.

struct ProgressStep {
    long progress;
    long maximum;
};

// [Progress] Steps=p/m,p/m,...: the ProgressChange events of a navigation,
// read afresh each time; without the setting the default steps. Parts
// that are no "p/m" pair are passed over.
std::vector<ProgressStep> ReadProgressSteps();

