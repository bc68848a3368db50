/*
 * Runs TmFirstFileArgument over a table of argument lists and compares each result with the
 * expected pack path, which is empty when no argument qualifies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "installer/CommandLine.h"

namespace {

TEST(PackCommandLine, TheFirstArgumentThatIsNoSwitchIsThePack) {
    const struct {
        std::vector<std::string> args;
        const char* pack;
    } cases[] = {
        {{"packinstall.exe"}, ""},
        {{"packinstall.exe", "C:\\Packs\\Blue Pack.exe"}, "C:\\Packs\\Blue Pack.exe"},
        {{"packinstall.exe", "/s", "-x", "a.exe", "b.exe"}, "a.exe"},
        {{"packinstall.exe", "/s"}, ""},
        {{"packinstall.exe", "", "a.exe"}, "a.exe"},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        // The argv entries point into these strings, so they must outlive the call; an empty
        // argument still yields a valid pointer to its terminator.
        std::vector<std::string> copies = c.args;
        for (std::string& arg : copies) argv.push_back(&arg[0]);
        SCOPED_TRACE(c.pack);
        EXPECT_EQ(TmFirstFileArgument(static_cast<int>(argv.size()), argv.data()), c.pack);
    }
}

}  // namespace
