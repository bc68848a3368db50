/*
 * Walks the arguments after the program's own name, passing over null and empty ones.
 */
#include "installer/CommandLine.h"

std::string TmFirstFileArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (!arg.empty() && arg[0] != '/' && arg[0] != '-') return arg;
    }
    return std::string();
}
