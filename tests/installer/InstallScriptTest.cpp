// The script's part of a run, in this process on a folder laid out as an
// unpacked pack: fast, for every edge case and for generated scripts.
#include <gtest/gtest.h>

#include <random>
#include "framework/WinApp.h"
#include "installer/PackInstaller.h"
#include "tests/installer/ScriptCases.h"

namespace {

// The caption of the installer's boxes is its application's name.
CWinApp theApp("packinstall");

ScriptOutcome RunInProcess(const ScriptCase& c, const CInstallScratch& scratch) {
    CTempFile pack("setup.ini");
    WritePackContent(pack.Folder(), Placed(c.script, scratch), c.files);
    const COfficeWindow office;
    ScriptOutcome outcome;
    {
        const CCurrentFolder current(scratch.Folder());
        const CUiRobot robot(PressAnswer(AnswerInTurn(c.answers)));
        EXPECT_EQ(CPackInstaller("").InstallFrom(pack.Folder()), 1);
        outcome.seen = robot.Seen();
    }
    outcome.officeMessages = office.Received();
    outcome.tempFolderLeft = FileExists(pack.Folder());
    outcome.tempLeft = TreeListing(pack.Folder());
    return outcome;
}

TEST(InstallScript, EdgeCasesAndBadInput) {
    for (const ScriptCase& c : ScriptEdgeCases()) {
        SCOPED_TRACE(c.name);
        const CInstallScratch scratch;
        if (c.prepare) c.prepare(scratch);
        ExpectOutcome(c, RunInProcess(c, scratch), scratch);
    }
}

TEST(InstallScript, TheMainProgramIsToldOnlyWhenALineNamesTheFavorites) {
    const CInstallScratch scratch;
    const ScriptCase c{"", "[Install]\r\nNum=1\r\n1=a.txt,%S%\\x\\$PWFavoritesDir.txt\r\n", {{"a.txt", "A"}}, {"Done"}};
    EXPECT_EQ(RunInProcess(c, scratch).officeMessages, 1);
    const ScriptCase none{"", "[Install]\r\nNum=1\r\n1=a.txt,%S%\\x\\$PWFavorites.txt\r\n", {{"a.txt", "A"}}, {"Done"}};
    EXPECT_EQ(RunInProcess(none, scratch).officeMessages, 0);
}

// Generated scripts of every kind of line, good and bad, with all their
// symbols pointing into the scratch folder: every box is one of the
// installer's texts, the last is the closing one, and nothing outside the
// scratch folder changes.
TEST(InstallScript, SeededScriptsChangeNothingOutsideTheScratchFolder) {
    const unsigned seed = 4016;
    std::mt19937 random(seed);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);

    for (int round = 0; round < 100; ++round) {
        const CInstallScratch scratch;
        WriteFileText(scratch.Path("secret.txt"), "secret");
        const std::vector<std::string> names = {"$A", "$B", "$PWTemplatePack", "$PWFavoritesDir", "$", "", "$a"};
        const std::vector<std::string> values = {"%S%\\one", "%S%\\two\\deeper", "", "Pack", "%S%", ","};
        const std::vector<std::string> roots = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT", "HKCU", ""};
        const std::vector<std::string> sources = {"a.txt", "sub\\b.txt", "absent.txt", "", "..\\%P%\\secret.txt",
                                                  "%S%\\secret.txt", "C:\\windows\\win.ini", "..", "sub"};
        // A symbol's value may be empty, and an empty value puts the rest of a
        // destination at the drive's root: every "$" destination reaches its
        // file two folders below a "pk19" folder that only the scratch folder
        // holds, so no folder is ever made at the root.
        const std::vector<std::string> destinations = {
            "$A\\pk19\\g\\p\\a.txt", "$B\\pk19\\g\\p\\b.txt", "$PWFavoritesDir\\pk19\\g\\p\\f.txt",
            "$PWFixesDir\\pk19\\g\\p\\g.txt", "$\\pk19\\g\\p\\d.txt", "$PWTemplatePack\\pk19\\g\\p\\t.txt",
            "$a\\pk19\\g\\p\\a.txt", "$Nope\\a.txt", "$A", "rel\\r.txt", "%S%\\abs\\a.txt", ""};
        for (const char* folder : {"one", "two", "two\\deeper", "Pack", "reg", "Favorites\\Penwell", "Install\\Pack",
                                   "Install\\Pack\\Fixed", "Install\\Pack\\Fixed\\Template"}) {
            CreateDirectoryA(scratch.Path(folder).c_str(), nullptr);
            CreateDirectoryA(scratch.Path(std::string(folder) + "\\pk19").c_str(), nullptr);
        }
        CreateDirectoryA(scratch.Path("pk19").c_str(), nullptr);
        auto lines = [&](const std::string& section, int count, const std::function<std::string()>& line) {
            std::string text = "[" + section + "]\r\n";
            const std::vector<std::string> nums = {std::to_string(count), std::to_string(count + 2), "0", "-1", "x"};
            text += "Num=" + pick(nums) + "\r\n";
            for (int n = 1; n <= count; ++n) text += std::to_string(n) + "=" + line() + "\r\n";
            return text;
        };
        std::string script;
        if (random() % 4) {
            script += lines("Symbols", random() % 4, [&] {
                std::string line = pick(names);
                if (random() % 5) line += "," + pick(values);
                if (random() % 6 == 0) line += ",extra";
                return line;
            });
        }
        if (random() % 3 == 0) {
            script += lines("Reg Symbols", random() % 3, [&] {
                return pick(names) + "," + pick(roots) + "," + CInstallScratch::kUserKey + "," +
                       (random() % 2 ? "Folder" : "Missing") + (random() % 5 ? "" : ",extra");
            });
        }
        script += lines("Install", random() % 6, [&] { return pick(sources) + "," + pick(destinations); });
        if (random() % 2) script += "[Messages]\r\nDone=Round " + std::to_string(round) + "\r\n";
        const std::string trace = "seed " + std::to_string(seed) + " round " + std::to_string(round) + ":\n" + script;
        SCOPED_TRACE(trace);
        SetRegistryText(HKEY_CURRENT_USER, CInstallScratch::kUserKey, "Folder", scratch.Path("reg"));

        const std::vector<std::string> tempBefore = TreeListing(temp);
        const std::string winIni = ReadFileText(std::string(windows) + "\\win.ini");
        ScriptCase c{"", script, {{"a.txt", "A"}, {"sub\\b.txt", "B"}}};
        std::vector<int> answers;
        for (int i = 0; i < 8; ++i) answers.push_back(random() % 2 ? IDYES : IDNO);
        c.answers = answers;
        const ScriptOutcome outcome = RunInProcess(c, scratch);

        ASSERT_FALSE(outcome.seen.empty());
        for (size_t i = 0; i < outcome.seen.size(); ++i) {
            const std::string text = outcome.seen[i].ItemText(ui::kMessageBoxTextId);
            EXPECT_EQ(outcome.seen[i].caption, "packinstall");
            if (i + 1 == outcome.seen.size()) {
                EXPECT_TRUE(text == "Done" || text == "Round " + std::to_string(round)) << text;
                continue;
            }
            const bool known = text.rfind("Error in Symbol line ", 0) == 0 ||
                               text.rfind("Error in Reg Symbol line ", 0) == 0 ||
                               text.rfind("Error in Setup.ini Install line ", 0) == 0 ||
                               text.rfind("Error in Setup.ini. Invalid symbol: ", 0) == 0 ||
                               text.rfind("Failed copying file: ", 0) == 0 || text.rfind("The file '", 0) == 0;
            EXPECT_TRUE(known) << text;
        }
        // The temp folder holds the same entries but for this test's own
        // folders: the scratch folder and the pack's (which stays when it
        // has a sub-folder).
        const std::string own = "pwtest" + std::to_string(GetCurrentProcessId()) + "_";
        auto outside = [&](const std::vector<std::string>& listing) {
            std::vector<std::string> kept;
            for (const auto& entry : listing) {
                if (entry.rfind(own, 0) == 0) continue;
                kept.push_back(entry);
            }
            return kept;
        };
        EXPECT_EQ(outside(TreeListing(temp)), outside(tempBefore));
        EXPECT_EQ(ReadFileText(std::string(windows) + "\\win.ini"), winIni);
        if (HasFailure()) return;
    }
}

}  // namespace
