// packinstall.exe run as a user runs it, on packs the pack tool made, the
// robot answering its boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include "tests/installer/ScriptCases.h"
#include "tests/support/Process.h"

namespace {

const char kPackMaker[] = "packmake.exe";
const char kExtractor[] = "packextract.exe";
// The space in the name makes every command line here depend on quotes, and the test of the
// extractor's window builds its caption from the same name.
const char kPackName[] = "Test Pack";

// Makes a pack of the folder with the pack tool.
bool MakePack(const std::string& folder, const std::string& pack) {
    // Exit code 0 alone is not enough: the pack must also be on disk. The folder must not end in a
    // backslash, which before the closing quote would be read as an escape.
    return RunProgram(BinPath(kPackMaker), "\"" + folder + "\" \"" + pack + "\"") == 0 && FileExists(pack);
}

// One run of packinstall on a pack, the robot answering; the temporary
// folders it leaves are looked at, then removed.
class CPackRun {
public:
    // The whole run happens in the constructor: it blocks until the program ends or the wait gives
    // up, so the members are final once the object exists and callbacks may capture the caller's
    // locals by reference.
    CPackRun(const std::string& arguments, BoxAnswer answer, const std::string& folder) {
        // Taken before the program starts, so that folders of other runs are neither reported nor
        // removed as this one's.
        const std::vector<std::string> before = InstallerTempFolders();
        {
            // Has to come before the start, because a child process inherits the current folder;
            // the case with the destination relative\b.txt counts on it to land in the scratch
            // folder.
            const CCurrentFolder current(folder);
            CChildProcess installer(BinPath("packinstall.exe"), arguments);
            // EXPECT and not ASSERT: gtest's ASSERT macros return from the function, which a
            // constructor does not allow.
            EXPECT_TRUE(installer.Started());
            // Must be running before the wait below: a box nobody answers would hold the installer
            // until the limit.
            const CUiRobot robot(PressAnswer(std::move(answer)), installer.Id());
            exitCode = installer.Wait(90000);
            // Copied here because the robot is gone at the end of this block.
            seen = robot.Seen();
        }
        for (const std::string& folderLeft : InstallerTempFolders()) {
            if (std::find(before.begin(), before.end(), folderLeft) != before.end()) continue;
            // The listing is read now, while the folder exists; left and leftFolders grow
            // together, so one index means the same folder in both.
            left.push_back(TreeListing(folderLeft));
            leftFolders.push_back(folderLeft);
        }
    }
    // Removes only the folders this run added, at the end of the test's scope, so a test can still
    // look into them.
    ~CPackRun() {
        for (const std::string& folder : leftFolders) RemoveFolderTree(folder);
    }
    // A copy would remove the same folders a second time, and while the first object still reports
    // them.
    CPackRun(const CPackRun&) = delete;
    CPackRun& operator=(const CPackRun&) = delete;

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const SeenDialog& box : seen) texts.push_back(box.ItemText(ui::kMessageBoxTextId));
        return texts;
    }

    int exitCode = -1;
    std::vector<SeenDialog> seen;
    // What each temporary folder left behind holds.
    std::vector<std::vector<std::string>> left;
    std::vector<std::string> leftFolders;
};

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Runs one case with a real pack: builds the content with the placeholders filled in, packs it,
// runs it and gathers what ExpectOutcome compares. Without a pack it records a failure and returns
// an empty outcome, since ASSERT cannot be used in a function that returns a value.
ScriptOutcome RunWithPack(const ScriptCase& c, const CInstallScratch& scratch) {
    CTempFile content("setup.ini");
    WritePackContent(content.Folder(), Placed(c.script, scratch), c.files);
    CTempFile pack(std::string(kPackName) + ".exe");
    ScriptOutcome outcome;
    if (!MakePack(content.Folder(), pack.Path())) {
        ADD_FAILURE() << "the pack tool made no pack";
        return outcome;
    }
    // The window has to exist before the installer runs, or messages sent to it would have nowhere
    // to go; the count is read after the run has ended.
    const COfficeWindow office;
    const CPackRun run(Quoted(pack.Path()), AnswerInTurn(c.answers), scratch.Folder());
    EXPECT_EQ(run.exitCode, 0);
    outcome.seen = run.seen;
    outcome.officeMessages = office.Received();
    // Counts folders, not their entries, so an empty folder left behind is still reported although
    // tempLeft gets nothing from it.
    outcome.tempFolderLeft = !run.left.empty();
    for (const auto& folder : run.left) outcome.tempLeft.insert(outcome.tempLeft.end(), folder.begin(), folder.end());
    return outcome;
}

TEST(PackInstall, WithoutAPackFileItEndsAtOnce) {
    const CInstallScratch scratch;
    // No argument at all, or nothing but switches, ends before a temporary folder is made; that is
    // the difference from the next test, where one stays.
    for (const char* arguments : {"", "/quiet", "-x /y"}) {
        SCOPED_TRACE(arguments);
        const CPackRun run(arguments, AnswerInTurn({}), scratch.Folder());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.seen.empty());
        EXPECT_TRUE(run.left.empty());
    }
}

// The temporary folder is made before the pack's name is looked at: it
// stays, empty, and nothing is shown.
TEST(PackInstall, APathWithoutAFileNameEndsSilently) {
    const CInstallScratch scratch;
    // (Unquoted: the C runtime reads a backslash before a quote as an escape.)
    for (const std::string& arguments : {std::string("pack.exe"), scratch.Folder() + "\\"}) {
        SCOPED_TRACE(arguments);
        const CPackRun run(arguments, AnswerInTurn({}), scratch.Folder());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.seen.empty());
        // ASSERT, because the next line indexes the list and must not be reached when it is empty.
        ASSERT_EQ(run.left.size(), 1u);
        EXPECT_TRUE(run.left[0].empty());
    }
}

TEST(PackInstall, AFileThatIsNoProgramFailsToExtract) {
    const CInstallScratch scratch;
    CTempFile pack("Not A Pack.txt");
    // The text has the form of a setup script, so the test also shows that a pack is run and never
    // read as a script itself.
    WriteFileText(pack.Path(), "[Install]\r\nNum=1\r\n1=Not A Pack.exe,%S%\\copied.txt\r\n");
    const CPackRun run(Quoted(pack.Path()), AnswerInTurn({}), scratch.Folder());
    EXPECT_EQ(run.Texts(), std::vector<std::string>{"Failed to extract files"});
    ASSERT_EQ(run.seen.size(), 1u);
    EXPECT_EQ(run.seen[0].caption, "packinstall");
    // The temporary folder stays with the copy of the pack under its
    // extractor's name.
    ASSERT_EQ(run.left.size(), 1u);
    ASSERT_EQ(run.left[0].size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the part of the
    // entry after the bar is left open.
    EXPECT_EQ(run.left[0][0].rfind("Not A Pack.exe|", 0), 0u) << run.left[0][0];
    // These two folders are what a scratch folder holds from the start, so the listing says that
    // nothing was written to it.
    EXPECT_EQ(TreeListing(scratch.Folder()), (std::vector<std::string>{"Favorites\\", "Install\\"}));
}

TEST(PackInstall, EdgeCasesWithRealPacks) {
    // Each case gets its own scratch folder, so files of one cannot satisfy another. An empty
    // prepare must be skipped, as calling an empty std::function throws.
    for (const ScriptCase& c : ScriptEdgeCases()) {
        SCOPED_TRACE(c.name);
        const CInstallScratch scratch;
        if (c.prepare) c.prepare(scratch);
        ExpectOutcome(c, RunWithPack(c, scratch), scratch);
    }
}

TEST(PackInstall, ASubFolderOfThePackStaysWithItsFilesOnly) {
    const CInstallScratch scratch;
    CTempFile content("setup.ini");
    WritePackContent(content.Folder(), "[Install]\r\nNum=0\r\n", {{"sub\\a.txt", "A"}, {"b.txt", "B"}});
    CTempFile pack(std::string(kPackName) + ".exe");
    ASSERT_TRUE(MakePack(content.Folder(), pack.Path()));
    const CPackRun run(Quoted(pack.Path()), AnswerInTurn({}), scratch.Folder());
    EXPECT_EQ(run.Texts(), std::vector<std::string>{"Done"});
    ASSERT_EQ(run.left.size(), 1u);
    // The listing gives a folder its own entry, ending in a backslash, ahead of its files. Two
    // entries therefore mean that b.txt and setup.ini were removed while sub was left alone.
    ASSERT_EQ(run.left[0].size(), 2u);
    EXPECT_EQ(run.left[0][0], "sub\\");
    EXPECT_EQ(run.left[0][1].rfind("sub\\a.txt|", 0), 0u);
}

// Once the script is there the extractor's finished window is closed: it
// is gone when the closing message shows, and its program with it, so the
// temporary folder goes too.
TEST(PackInstall, TheFinishedExtractorsWindowIsClosed) {
    const CInstallScratch scratch;
    CTempFile content("setup.ini");
    WritePackContent(content.Folder(), "[Install]\r\nNum=0\r\n", {});
    CTempFile pack(std::string(kPackName) + ".exe");
    ASSERT_TRUE(MakePack(content.Folder(), pack.Path()));
    // Starts as true so that the test fails if no box ever appears and the callback is not called.
    bool windowAtTheEnd = true;
    const CPackRun run(Quoted(pack.Path()),
                       [&](HWND, const SeenDialog&) {
                           // Asked while the box is still open, before the answer is given; a
                           // window of this class counts whatever its caption.
                           windowAtTheEnd = FindWindowA("tty", (std::string("Finished - ") + kPackName).c_str()) ||
                                            FindWindowA("tty", nullptr);
                           return IDOK;
                       },
                       scratch.Folder());
    EXPECT_EQ(run.Texts(), std::vector<std::string>{"Done"});
    EXPECT_FALSE(windowAtTheEnd);
    EXPECT_TRUE(run.left.empty());
}

TEST(PackInstall, ASecondInstallOfTheSamePackAsksOnlyAfterTheFileChanged) {
    const CInstallScratch scratch;
    CTempFile content("setup.ini");
    WritePackContent(content.Folder(), "[Install]\r\nNum=1\r\n1=a.fods,$PWFavoritesDir\\a.fods\r\n", {{"a.fods", "A"}});
    CTempFile pack(std::string(kPackName) + ".exe");
    ASSERT_TRUE(MakePack(content.Folder(), pack.Path()));
    const std::string installed = scratch.Path("Favorites\\Penwell\\a.fods");
    // The second round finds the file put there by the first and must not ask, so an installed
    // copy may not count as newer than its source.
    for (int round = 0; round < 2; ++round) {
        const CPackRun run(Quoted(pack.Path()), AnswerInTurn({}), scratch.Folder());
        EXPECT_EQ(run.Texts(), std::vector<std::string>{"Done"}) << "install " << round + 1;
    }
    // The user changes the installed template: it is now the newer file.
    WriteFileText(installed, "changed");
    // Dated an hour ahead, which leaves no doubt about which file is newer; writing the text first
    // matters, because a write sets the time again.
    SetAge(installed, 3600);
    const CPackRun run(Quoted(pack.Path()), AnswerInTurn({IDYES}), scratch.Folder());
    ASSERT_EQ(run.Texts().size(), 2u);
    EXPECT_TRUE(TextMatches("The file '" + installed + "' is newer than the file '%T%\\a.fods'. Do you want to keep your old file?",
                            run.Texts()[0]))
        << run.Texts()[0];
    EXPECT_EQ(ReadFileText(installed), "changed");
}

// A program that never writes a script: after 15 seconds the question.
// No goes on with no script at all.
TEST(PackInstall, NoToTheTimeOutQuestionGoesOnWithoutTheScript) {
    const CInstallScratch scratch;
    CTempFile pack(std::string(kPackName) + ".exe");
    // The bare extractor serves as the pack: it starts like one but carries no archive, so no
    // script can come out of it.
    ASSERT_TRUE(CopyFileA(BinPath(kExtractor).c_str(), pack.c_str(), FALSE));
    const DWORD start = GetTickCount();
    DWORD asked = 0;
    const CPackRun run(Quoted(pack.Path()),
                       [&](HWND box, const SeenDialog& seen) {
                           // Only the first box sets the time; the closing box must not overwrite
                           // it.
                           if (!asked) asked = GetTickCount();
                           return AnswerInTurn({IDNO})(box, seen);
                       },
                       scratch.Folder());
    EXPECT_EQ(run.Texts(), (std::vector<std::string>{
                               "Time Out error waiting for files to decompress. Continue waiting?", "Done"}));
    // The clock started before the installer did, so the upper limit allows ten seconds for
    // starting and copying. Unsigned subtraction stays right even if the tick count wraps in
    // between.
    EXPECT_GE(asked - start, 15000u);
    EXPECT_LT(asked - start, 25000u);
    EXPECT_EQ(TreeListing(scratch.Folder()), (std::vector<std::string>{"Favorites\\", "Install\\"}));
    // The extractor found no archive and ended: its folder goes.
    EXPECT_TRUE(run.left.empty());
}

// Yes waits on: a script that appears then is run.
TEST(PackInstall, YesToTheTimeOutQuestionWaitsForTheScript) {
    const CInstallScratch scratch;
    CTempFile pack(std::string(kPackName) + ".exe");
    ASSERT_TRUE(CopyFileA(BinPath(kExtractor).c_str(), pack.c_str(), FALSE));
    // The callback needs its own list, as it has to find the installer's folder while the run is
    // still going on.
    const std::vector<std::string> before = InstallerTempFolders();
    const CPackRun run(Quoted(pack.Path()),
                       [&](HWND box, const SeenDialog& seen) {
                           if (seen.ItemText(ui::kMessageBoxTextId).rfind("Time Out", 0) != 0) return IDOK;
                           for (const std::string& folder : InstallerTempFolders()) {
                               if (std::find(before.begin(), before.end(), folder) != before.end()) continue;
                               // Written before the script: the installer waits for setup.ini and
                               // may act as soon as it appears, and a source missing at that
                               // moment would be skipped silently.
                               WriteFileText(folder + "\\late.txt", "L");
                               WriteFileText(folder + "\\setup.ini",
                                             "[Install]\r\nNum=1\r\n1=late.txt," + scratch.Path("late.txt") +
                                                 "\r\n[Messages]\r\nDone=Late\r\n");
                           }
                           return IDYES;
                       },
                       scratch.Folder());
    EXPECT_EQ(run.Texts(), (std::vector<std::string>{
                               "Time Out error waiting for files to decompress. Continue waiting?", "Late"}));
    EXPECT_EQ(ReadFileText(scratch.Path("late.txt")), "L");
    EXPECT_TRUE(run.left.empty());
}

// A pack cut short: nothing reaches a destination, and the run ends with
// the failure or with the time-out question (answered No).
TEST(PackInstall, ATruncatedPackInstallsNothing) {
    const CInstallScratch scratch;
    CTempFile content("setup.ini");
    WritePackContent(content.Folder(), Placed("[Install]\r\nNum=1\r\n1=a.txt,%S%\\a.txt\r\n", scratch),
                     {{"a.txt", std::string(4000, 'a')}});
    CTempFile pack(std::string(kPackName) + ".exe");
    ASSERT_TRUE(MakePack(content.Folder(), pack.Path()));
    std::string bytes = ReadFileText(pack.Path());
    // Cut from the end, so the start of the program file stays as it was. Depending on how the
    // extractor takes the damage, either ending below is accepted.
    bytes.resize(bytes.size() - 200);
    WriteFileText(pack.Path(), bytes);
    const CPackRun run(Quoted(pack.Path()), AnswerInTurn({IDNO}), scratch.Folder());
    const std::vector<std::string> texts = run.Texts();
    EXPECT_TRUE(texts == std::vector<std::string>{"Failed to extract files"} ||
                texts == (std::vector<std::string>{"Time Out error waiting for files to decompress. Continue waiting?",
                                                   "Done"}));
    EXPECT_FALSE(FileExists(scratch.Path("a.txt")));
}

}  // namespace
