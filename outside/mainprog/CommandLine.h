#pragma once

#include <string>
#include <vector>
#include "outside/mainprog/FillRoad.h"

// What the main program's switches ask for:
//
//   mainprog [/templates:FOLDER] [/wpid:PROGID]
//       the "Penwell Office" window
//   mainprog /fill:TEMPLATE /save:OUTPUT [/answers:FILE] [/command:FILE] [/wpid:PROGID]
//       one fill
//
// A switch given twice takes its last value. Paths are as typed.
struct CommandLine {
    enum class Run { Window, Fill, Usage };
    Run run = Run::Usage;
    // The template, output, command file and driver; no answers or owner yet.
    FillJob job;
    std::string answersFile;
    std::string templateFolder = ".";
};

// Usage for an argument that is no switch, a window road given a file to
// save or answers, or a fill without a file to save to.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
