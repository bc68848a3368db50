#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include "framework/Handle.h"
#include "outside/mainprog/Answers.h"
#include "outside/mainprog/CommandLine.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"

namespace {

TEST(Answers, ReadsAnswersContinuedLinesAndTheUser) {
    CTempFile file("answers.txt");
    WriteFileText(file.Path(),
                  "; the invoice sample\r\n"
                  "Name = Ada Lovelace\r\n"
                  "SL,Total = 5 = 1,200.00 \r\n"
                  "ML,Message,5 = Dear Sir,\r\n"
                  "  |\r\n"
                  "  | Thanks\r\n"
                  "&User Info... = Grace Hopper\r\n"
                  "\r\n"
                  "Col:Items,i = Paper\n"
                  "| Toner\n");
    Answers answers;
    std::string error;
    ASSERT_TRUE(ReadAnswers(file.Path(), answers, error)) << error;
    EXPECT_EQ(answers.user, "Grace Hopper");
    // Four, not five: the user line goes to answers.user and is not counted among the values.
    EXPECT_EQ(answers.values.size(), 4u);
    EXPECT_EQ(answers.values["Name"], "Ada Lovelace");
    EXPECT_EQ(answers.values["SL,Total"], "5 = 1,200.00");  // the first "=" splits
    // A bar with nothing after it adds an empty line, hence the two line breaks in a row.
    EXPECT_EQ(answers.values["ML,Message,5"], "Dear Sir,\r\n\r\nThanks");
    // These lines end in a bare line feed in the file, yet the parts are joined with a carriage
    // return and line feed.
    EXPECT_EQ(answers.values["Col:Items,i"], "Paper\r\nToner");
}

TEST(Answers, RefusesWhatIsNoAnswer) {
    CTempFile file("answers.txt");
    for (const char* text : {"Name Ada\r\n", "| stray line\r\n", " = value\r\n"}) {
        WriteFileText(file.Path(), text);
        Answers answers;
        std::string error;
        EXPECT_FALSE(ReadAnswers(file.Path(), answers, error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
    Answers answers;
    std::string error;
    EXPECT_FALSE(ReadAnswers(file.Folder() + "\\absent.txt", answers, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(Answers, EveryKindOfLineEndEndsALine) {
    const struct {
        const char* name;
        std::string text;
        std::map<std::string, std::string> values;
    } cases[] = {
        {"CR LF", "A = 1\r\nB = 2\r\n| more\r\n", {{"A", "1"}, {"B", "2\r\nmore"}}},
        {"LF", "A = 1\nB = 2\n| more", {{"A", "1"}, {"B", "2\r\nmore"}}},
        // Once read as one answer "A" whose value swallowed the other lines.
        {"CR alone", "A = 1\rB = 2\r| more\r", {{"A", "1"}, {"B", "2\r\nmore"}}},
        {"mixed", "A = 1\r\r\nB = 2\n\r| more\n\r\n", {{"A", "1"}, {"B", "2\r\nmore"}}},
    };
    CTempFile file("answers.txt");
    for (const auto& c : cases) {
        WriteFileText(file.Path(), c.text);
        Answers answers;
        std::string error;
        ASSERT_TRUE(ReadAnswers(file.Path(), answers, error)) << c.name << ": " << error;
        EXPECT_EQ(answers.values, c.values) << c.name;
    }
    // The line a message names counts lines ended by a CR alone too.
    WriteFileText(file.Path(), "A = 1\rB = 2\r\nno answer\r");
    Answers answers;
    std::string error;
    EXPECT_FALSE(ReadAnswers(file.Path(), answers, error));
    EXPECT_NE(error.find("line 3:"), std::string::npos) << error;
}

TEST(MainProgramCommandLine, SwitchesChooseTheRoadAndTheLastOfASwitchCounts) {
    using Run = CommandLine::Run;
    const struct {
        std::vector<std::string> arguments;
        Run run;
        const char *templatePath, *outputPath, *answersFile, *commandFile, *driverProgId, *templateFolder;
    } cases[] = {
        {{}, Run::Window, "", "", "", "", "TmDriver.Excel", "."},
        {{"/templates:c:\\t", "/wpid:TMDRIVER.WORD6"}, Run::Window, "", "", "", "", "TMDRIVER.WORD6", "c:\\t"},
        {{"/fill:a.fods", "/save:b.fods", "/answers:c.txt", "/command:d.ini"}, Run::Fill, "a.fods", "b.fods",
         "c.txt", "d.ini", "TmDriver.Excel", "."},
        {{"/fill:a", "/save:b", "/fill:c:\\x:y"}, Run::Fill, "c:\\x:y", "b", "", "", "TmDriver.Excel", "."},
        {{"/fill:a"}, Run::Usage, "", "", "", "", "TmDriver.Excel", "."},
        {{"/save:b"}, Run::Usage, "", "", "", "", "TmDriver.Excel", "."},
        {{"/answers:c"}, Run::Usage, "", "", "", "", "TmDriver.Excel", "."},
        {{"/fill:", "/command:d"}, Run::Window, "", "", "", "d", "TmDriver.Excel", "."},
        {{"/FILL:a", "/save:b"}, Run::Usage, "", "", "", "", "TmDriver.Excel", "."},
        {{"-fill:a", "/save:b"}, Run::Usage, "", "", "", "", "TmDriver.Excel", "."},
        {{"/fill", "a"}, Run::Usage, "", "", "", "", "TmDriver.Excel", "."},
        {{""}, Run::Usage, "", "", "", "", "TmDriver.Excel", "."},
        {{"/wpid:"}, Run::Window, "", "", "", "", "", "."},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += "[" + argument + "] ";
        SCOPED_TRACE(line);
        const CommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.run, c.run);
        if (c.run == Run::Usage) continue;
        EXPECT_EQ(parsed.job.templatePath, c.templatePath);
        EXPECT_EQ(parsed.job.outputPath, c.outputPath);
        EXPECT_EQ(parsed.answersFile, c.answersFile);
        EXPECT_EQ(parsed.job.commandFile, c.commandFile);
        EXPECT_EQ(parsed.job.driverProgId, c.driverProgId);
        EXPECT_EQ(parsed.templateFolder, c.templateFolder);
    }
}

class MainProgramTest : public ::testing::Test {
protected:
    // Returns the exit code and leaves the printed text in output for the checks that follow.
    int Run(const std::string& arguments) { return RunProgramOutput(BinPath("mainprog.exe"), arguments, output); }

    // The folder holds only the files named.
    void ExpectOnly(const std::vector<std::string>& names) {
        WIN32_FIND_DATAA entry;
        const CFindHandle find(FindFirstFileA((folder.Folder() + "\\*").c_str(), &entry));
        ASSERT_TRUE(find);
        std::vector<std::string> found;
        do {
            const std::string name = entry.cFileName;
            if (name != "." && name != "..") found.push_back(name);
        } while (FindNextFileA(find.Get(), &entry));
        // The order of a directory search is not guaranteed, so the names are sorted, and callers
        // must pass theirs sorted too.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, names);
    }

    CTempFile folder{"template.fods"};
    std::string output;
};

TEST_F(MainProgramTest, BadInputIsRefusedWithAClearMessage) {
    WriteFileText(folder.Path(), "<?xml version=\"1.0\"?>");
    const std::string command = " /command:\"" + folder.Folder() + "\\command.ini\" /save:\"" + folder.Folder() +
                                "\\out.fods\"";
    const struct {
        std::string arguments;
        const char* says;
        // The files expected after the run. No case lists out.fods, as a refused run must not
        // save.
        std::vector<std::string> left;
    } cases[] = {
        {"/fill:\"" + folder.Folder() + "\\absent.fods\"" + command, "does not exist", {"template.fods"}},
        {"/fill:\"" + folder.Path() + "\" /wpid:Nobody.Driver" + command, "\"Nobody.Driver\" is not registered",
         {"command.ini", "template.fods"}},
        {"/fill:\"" + folder.Path() + "\" /answers:\"" + folder.Folder() + "\\absent.txt\"" + command,
         "cannot read the answers file", {"template.fods"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The unregistered driver case leaves command.ini behind, which would spoil the listing of
        // the case after it.
        DeleteFileA((folder.Folder() + "\\command.ini").c_str());
        EXPECT_EQ(Run(c.arguments), 1);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        ExpectOnly(c.left);
    }
    // A wrong command line gives 2, apart from the 1 for input that is refused.
    EXPECT_EQ(Run("/nonsense"), 2);
    EXPECT_NE(output.find("usage:"), std::string::npos) << output;
}

}  // namespace
