#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "tests/installer/InstallerFixture.h"

// One setup script run as a user would see it. Texts may hold "%S%" (the
// scratch folder) and "%P%" (its name); expected box texts may hold "%T%"
// for the temporary folder.
struct ScriptCase {
    const char* name;
    std::string script;
    std::vector<std::pair<std::string, std::string>> files = {};  // the pack's files beside setup.ini
    std::vector<std::string> boxes = {};                          // every box's text, in order
    std::vector<int> answers = {};                                // to the questions, in turn
    // Scratch files afterwards (relative): their text, or null for none.
    std::vector<std::pair<std::string, const char*>> results = {};
    int officeMessages = 0;  // 0x600 messages the "Penwell Office" window gets
    bool leavesTempFolder = false;
    std::function<void(const CInstallScratch&)> prepare = {};
};

// Part of what the cases check, gathered by either road.
struct ScriptOutcome {
    std::vector<SeenDialog> seen;
    int officeMessages = 0;
    bool tempFolderLeft = false;
    std::vector<std::string> tempLeft;  // what it held, for the failure message
};

// The edge cases and bad input both roads run.
const std::vector<ScriptCase>& ScriptEdgeCases();

// Checks what a road gathered against the case, in the scratch folder.
void ExpectOutcome(const ScriptCase& c, const ScriptOutcome& outcome, const CInstallScratch& scratch);
