/*
 * Turns the Steps setting into a list of progress and maximum pairs. ReadProgressSteps starts from
 * the default text, replaces it when the file beside the DLL has the setting, then cuts it at the
 * commas and gives each trimmed part to ParseStep.
 */
#include "outside/webctl/WebFiles.h"

#include <windows.h>
#include <cstdlib>
#include "outside/olecontrol/ControlModule.h"

namespace {

const char kDefaultSteps[] = "30/100,60/100,100/100,-1/100";
// Told apart from an empty setting, which fires no steps.
const char kUnset[] = "\x01";

bool ParseStep(const std::string& text, ProgressStep& step) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    const std::string progress = text.substr(0, slash), maximum = text.substr(slash + 1);
    char* end = nullptr;
    step.progress = std::strtol(progress.c_str(), &end, 10);
    // The number has to fill its whole half: "30 /100" is refused because strtol stops at the
    // space, while "-1/100" passes with its sign.
    if (progress.empty() || *end) return false;
    step.maximum = std::strtol(maximum.c_str(), &end, 10);
    return !maximum.empty() && !*end;
}

}  // namespace

std::vector<ProgressStep> ReadProgressSteps() {
    std::string text = kDefaultSteps;
    const std::string file = ControlModuleFileBeside(".ini");
    if (!file.empty()) {
        char value[4096] = {};
        GetPrivateProfileStringA("Progress", "Steps", kUnset, value, sizeof value, file.c_str());
        if (std::string(value) != kUnset) text = value;
    }
    std::vector<ProgressStep> steps;
    size_t start = 0;
    // With "30/100" start goes from 0 to 7, past the size 6, and the loop ends. Empty text still
    // gets one pass, whose empty part ParseStep refuses.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.erase(0, 1);
        while (!part.empty() && part.back() == ' ') part.pop_back();
        ProgressStep step = {};
        if (ParseStep(part, step)) steps.push_back(step);
        start = end + 1;
    }
    return steps;
}

