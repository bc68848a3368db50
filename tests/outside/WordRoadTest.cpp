// The main program's word-processor road end to end: the letter sample
// filled through doclink in the word-processor host, on each Word version,
// and saved from Word; a cancelled wizard, a missing template and failing
// macros reported with doclink's own message.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include "framework/Handle.h"
#include "framework/OleInit.h"
#include "framework/Text.h"
#include "outside/mainprog/Automation.h"
#include "outside/mainprog/FillRoad.h"
#include "outside/mainprog/OfficeIds.h"
#include "outside/wordhost/RtfDocument.h"
#include "tests/outside/WordRoadFixture.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace wordroad_test {
namespace {

// A whole fill, Word's start included.
constexpr unsigned kFillMs = 100000;

std::wstring Wide(const std::string& text) { return AfxWide(text); }

// Today as the fill writes "DT": the long date of the user's locale.
std::wstring Today() {
    wchar_t text[128] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, text, 128);
    return text;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// What the letter shows once filled from samples/letter.answers and the
// demo user (samples/demo-users.ini).
const char* const kLetterShows[] = {
    // The recipient, typed.
    "Miriam Okafor", "Harbourline Freight Ltd", "Unit 7 Quayside Works", "Wharf Road", "Bristol BS1 6UX",
    "Dear Ms Okafor,",
    // The one-line fields in the table, the order number among them.
    "PO-7731", "Brass gears, a third off",
    // The multi-line message, both its lines.
    "Thank you for your order of brass gears.", "They leave our works on Monday.",
    // The sender: the user picked with "User Info...".
    "Ada Lovelace", "Director", "Tallmark Stationers", "3 Mill Lane", "Marylebone", "London", "020 7946 0142"};

class WordRoadTest : public ::testing::Test {
protected:
    void Lay(int version) {
        word = std::make_unique<CWordRoadFixture>(version);
        ASSERT_EQ(word->Problem(), "");
        output = word->Folder() + "\\filled.rtf";
        commandFile = word->Folder() + "\\command.ini";
    }
    void TearDown() override { word.reset(); }

    std::string Fill(const std::string& templatePath, bool answered) const {
        std::string arguments = "/fill:\"" + templatePath + "\" /save:\"" + output + "\" /command:\"" + commandFile + "\"";
        if (answered) arguments += " /answers:\"" + SamplePath("letter.answers") + "\"";
        return arguments;
    }

    // The saved letter, read again: every answer, the date, the logo in the
    // header and at the top of the body, and no tag.
    void ExpectFilledLetter() {
        ASSERT_TRUE(FileExists(output)) << printed;
        const CRtfDocument letter = CRtfDocument::FromFile(output);
        const std::wstring text = letter.Text();
        for (const char* shown : kLetterShows) EXPECT_NE(text.find(Wide(shown)), std::wstring::npos) << shown;
        EXPECT_NE(text.find(Today()), std::wstring::npos) << "no date";
        EXPECT_EQ(text.find(L"[["), std::wstring::npos) << AfxNarrow(text);
        EXPECT_EQ(text.find(L"]]"), std::wstring::npos) << AfxNarrow(text);
        EXPECT_EQ(Count(letter.Bytes(), "{\\pict"), 2u) << "the logo in the header and the letterhead";
    }

    std::unique_ptr<CWordRoadFixture> word;
    std::string output, commandFile, printed;
};

// The road on each version: 6 and 7 start Word as a program with the
// start-up handshake, 8 through automation.
class WordRoadVersionTest : public WordRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(WordRoadVersionTest, TheLetterIsFilledSavedAndWordEnded) {
    Lay(GetParam());
    const std::string before = ReadFileText(SamplePath("letter.rtf"));
    ASSERT_EQ(RunProgramOutput(BinPath("mainprog.exe"), Fill(SamplePath("letter.rtf"), true), printed, kFillMs), 0)
        << printed;
    EXPECT_NE(printed.find("The filled document is " + output + "."), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Unattended:"), std::string::npos) << printed;
    ExpectFilledLetter();
    EXPECT_EQ(ReadFileText(SamplePath("letter.rtf")), before) << "the template was written";
    // Where Word's macros found the command file, which the driver named.
    EXPECT_EQ(IniValue(WindowsFile("zedave.ini"), "Command Files", "DA40"), commandFile);
    EXPECT_EQ(IniValue(commandFile, "Settings", "WpID"), "TMDRIVER.WORD6");
    EXPECT_EQ(IniValue(UserSettingsPath(), "Last Numbers", "PO#"), "PO-7731");
    // WordRoadReadersTest.sh reads the letter with readers nobody here wrote.
    if (const char* keep = std::getenv("WORDROAD_SAVE_DIR")) {
        const std::string copy = std::string("Z:") + keep + "\\filled-" + std::to_string(GetParam()) + ".rtf";
        EXPECT_TRUE(CopyFileA(output.c_str(), copy.c_str(), FALSE));
    }
    // Unattended, the Word the fill started is ended once the letter is saved.
    for (int i = 0; i < 100 && !ProcessIdsOfProgram("wordhost.exe").empty(); ++i) Sleep(100);
    EXPECT_TRUE(ProcessIdsOfProgram("wordhost.exe").empty()) << "Word still runs";
}

INSTANTIATE_TEST_SUITE_P(Word, WordRoadVersionTest, ::testing::Values(6, 7, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "Version" + std::to_string(info.param); });

// A person at work in Word when an unattended fill runs: the fill saves and
// closes its own document and leaves the person's Word and document open.
TEST_F(WordRoadTest, AFillBesideTheUsersWordLeavesItRunning) {
    Lay(8);
    const COleInit ole;
    const std::string mine = word->Folder() + "\\mine.rtf";
    WriteFileText(mine, "{\\rtf1\\ansi My own notes.\\par}");
    CChildProcess usersWord(BinPath("wordhost.exe"), "");
    ASSERT_TRUE(usersWord.Started());
    for (int i = 0; i < 200 && !FindWindowA("OpusApp", nullptr); ++i) Sleep(50);
    ASSERT_NE(FindWindowA("OpusApp", nullptr), nullptr) << "the user's Word shows no window";
    CAutomationObject wordBasic = CAutomationObject::Create("word.basic");
    wordBasic.Call(L"FileOpen", DISPATCH_METHOD, {CVariant(mine)});

    ASSERT_EQ(RunProgramOutput(BinPath("mainprog.exe"), Fill(SamplePath("letter.rtf"), true), printed, kFillMs), 0)
        << printed;
    ExpectFilledLetter();
    EXPECT_EQ(ProcessIdsOfProgram("wordhost.exe"), std::vector<DWORD>{usersWord.Id()}) << "the user's Word ended";
    EXPECT_EQ(wordBasic.Call(L"CountWindows", DISPATCH_METHOD).ToLong(), 1);
    EXPECT_EQ(lstrcmpiA(wordBasic.Call(L"FileName", DISPATCH_METHOD).ToString().c_str(), mine.c_str()), 0);
    // The user quits Word: a server killed instead would leave its classes
    // registered with COM, and the next start of Word would hang.
    try {
        wordBasic.Call(L"FileExit", DISPATCH_METHOD);
    } catch (const CAutomationError&) {
        // Its process may end before it answers.
    }
    EXPECT_EQ(usersWord.Wait(10000), 0);
}

// A person who presses Cancel in the wizard: nothing is saved and the
// report says so.
TEST_F(WordRoadTest, CancelSavesNothingAndSaysSo) {
    Lay(8);
    std::atomic<int> exitCode{-2};
    std::thread mainprog(
        [&] { exitCode = RunProgramOutput(BinPath("mainprog.exe"), Fill(SamplePath("letter.rtf"), false), printed, kFillMs); });
    std::vector<SeenDialog> seen;
    {
        DWORD pid = 0;
        for (int i = 0; i < 200 && !pid; ++i, Sleep(50)) {
            const std::vector<DWORD> ids = ProcessIdsOfProgram("mainprog.exe");
            if (!ids.empty()) pid = ids.front();
        }
        // The reminder of missing user information is acknowledged, the
        // wizard cancelled.
        CUiRobot person(
            [](HWND dialog, const SeenDialog& what) {
                if (ui::IsMessageBox(dialog))
                    CUiRobot::PressOk(dialog, what);
                else
                    CUiRobot::PressCancel(dialog, what);
            },
            pid);
        mainprog.join();
        seen = person.Seen();
    }
    EXPECT_EQ(exitCode.load(), 0) << printed;
    bool wizardSeen = false;
    for (const auto& dialog : seen) wizardSeen |= dialog.caption.find(" - Panel 1 of ") != std::string::npos;
    EXPECT_TRUE(wizardSeen);
    EXPECT_NE(printed.find("The wizard was cancelled: nothing was filled."), std::string::npos) << printed;
    EXPECT_FALSE(FileExists(output)) << "a document was saved";
}

TEST_F(WordRoadTest, AMissingTemplateIsReportedAndNothingStarts) {
    Lay(8);
    const std::string absent = word->Folder() + "\\absent.rtf";
    EXPECT_EQ(RunProgramOutput(BinPath("mainprog.exe"), Fill(absent, true), printed, kFillMs), 1) << printed;
    EXPECT_NE(printed.find("The template " + absent + " does not exist."), std::string::npos) << printed;
    EXPECT_FALSE(FileExists(output));
    EXPECT_FALSE(FileExists(commandFile));
    EXPECT_TRUE(ProcessIdsOfProgram("wordhost.exe").empty()) << "Word was started";
    EXPECT_TRUE(ProcessIdsOfProgram("doclink.exe").empty()) << "the driver was started";
}

// doclink reports a failure in a message box and gives -1: the main program
// answers the box, reports what it said and saves nothing.
TEST_F(WordRoadTest, ADriverFailureIsReportedWithDoclinksMessage) {
    const struct {
        const char* name;
        const char* hooks;  // wordhost.ini
        bool brokenTemplate;
        const char* says[2];  // each in the report
    } cases[] = {
        {"a failing fill macro", "[Fail]\r\nMacro=PWFILL\r\nNumber=5150\r\nDescription=The fill macro broke\r\n", false,
         {"The fill failed: FillTemplate failed: doclink.exe said \"ToolMacro call failed on pwFill in "
          "CTmAppDriver::FillTemplate()",
          "Error code: 5150 - The fill macro broke"}},
        {"a template that is no document", "", true,
         {"The fill failed: GetTags failed: doclink.exe said \"ToolMacro call failed on pwGetTag in "
          "CTmAppDriver::GetTags()",
          "Error code: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(8);
        std::string templatePath = SamplePath("letter.rtf");
        if (c.brokenTemplate) {
            templatePath = word->Folder() + "\\broken.rtf";
            WriteFileText(templatePath, "{\\rtf1\\ansi [[Name]] {\\b unclosed");
        }
        if (*c.hooks) WriteFileText(WindowsFile("wordhost.ini"), c.hooks);
        EXPECT_EQ(RunProgramOutput(BinPath("mainprog.exe"), Fill(templatePath, true), printed, kFillMs), 1) << printed;
        for (const char* said : c.says) EXPECT_NE(printed.find(said), std::string::npos) << said << "\n" << printed;
        EXPECT_FALSE(FileExists(output)) << "a document was saved";
        word.reset();
    }
}

// A save that Word cannot make (the file held open by another program):
// the fill is reported failed with Word's reason and the file there keeps
// what it held, nothing half-written beside it.
TEST_F(WordRoadTest, ASaveWordCannotMakeLeavesTheOldFileWhole) {
    Lay(8);
    WriteFileText(output, "the letter of last week");
    {
        const CKernelHandle held(
            CreateFileA(output.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_EQ(RunProgramOutput(BinPath("mainprog.exe"), Fill(SamplePath("letter.rtf"), true), printed, kFillMs), 1)
            << printed;
    }
    EXPECT_NE(printed.find("The fill failed: FileSaveAs failed: "), std::string::npos) << printed;
    EXPECT_EQ(printed.find("The filled document is"), std::string::npos) << printed;
    EXPECT_EQ(ReadFileText(output), "the letter of last week");
    WIN32_FIND_DATAA entry;
    const CFindHandle find(FindFirstFileA((word->Folder() + "\\filled*").c_str(), &entry));
    ASSERT_TRUE(find);
    EXPECT_FALSE(FindNextFileA(find.Get(), &entry)) << "also " << entry.cFileName;
}

TEST(WordRoadDriverChoice, RtfTemplatesGoToTheWordDriver) {
    const struct {
        const char* path;
        bool word;
    } cases[] = {
        {"C:\\t\\letter.rtf", true}, {"C:\\t\\LETTER.RTF", true}, {"letter.Rtf", true},
        {"C:\\t\\invoice.fods", false}, {"C:\\t.rtf\\invoice", false}, {"C:\\t\\letter.rtf.bak", false},
        {"C:\\t\\rtf", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWordTemplate(c.path), c.word) << c.path;
}

BOOL CALLBACK FirstVisibleEdit(HWND child, LPARAM found) {
    if (lstrcmpiA(ui::ClassName(child).c_str(), "Edit") != 0 || !IsWindowVisible(child)) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The save dialog's file-name box: its one edit box, in the explorer
// style inside the file-name combo box.
HWND FileNameBox(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(dialog, FirstVisibleEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

// By hand in the "Penwell Office" window: the letter is listed beside the
// spreadsheets, its save dialog offers an RTF document, and its fill goes to
// the Word driver (a person cancels the wizard here).
TEST_F(WordRoadTest, TheOfficeWindowSendsTheLetterToTheWordDriver) {
    Lay(8);
    const std::string folder = word->Folder() + "\\templates";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(SamplePath("letter.rtf").c_str(), (folder + "\\letter.rtf").c_str(), FALSE));
    WriteFileText(folder + "\\invoice.fods", "<office:document/>\r\n");
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string windowCommandFile = std::string(temp) + "pwcommand.ini";
    const CFileSnapshot keepCommandFile(windowCommandFile);

    CChildProcess office(BinPath("mainprog.exe"), "\"/templates:" + folder + "\"");
    ASSERT_TRUE(office.Started());
    const HWND window =
        ui::WaitForDialog(office.Id(), [](HWND dialog) { return ui::WindowText(dialog) == "Penwell Office"; }, 20000);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ((std::vector<std::string>{"invoice.fods", "letter.rtf"}), ui::ListItems(window, IDC_TEMPLATES));
    ui::PickListItem(window, IDC_TEMPLATES, ui::FindListItem(window, IDC_TEMPLATES, "letter.rtf"));
    ui::Press(window, IDC_FILL);

    // The person: a name in the save dialog, OK on message boxes, Cancel in
    // the wizard; done once the window shows its report.
    std::string offered, report;
    bool wizardSeen = false;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < kFillMs; Sleep(50)) {
        report = ui::WindowText(GetDlgItem(window, IDC_STATUS));
        bool answered = false;
        for (HWND dialog : ui::Dialogs(office.Id())) {
            if (dialog == window) continue;
            answered = true;
            if (ui::IsMessageBox(dialog)) {
                ui::Press(dialog, IDOK);
            } else if (ui::WindowText(dialog).find(" - Panel ") == std::string::npos) {
                const HWND name = FileNameBox(dialog);
                ASSERT_NE(name, nullptr) << "no file name box in \"" << ui::WindowText(dialog) << "\"";
                offered = ui::WindowText(name);
                SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(output.c_str()));
                ui::Press(dialog, IDOK);
            } else {
                wizardSeen |= ui::WindowText(dialog).find(" - Panel 1 of ") != std::string::npos;
                ui::Press(dialog, IDCANCEL);
            }
            ui::WaitUntilGone(dialog, 10000);
        }
        if (!report.empty() && !answered) break;
    }
    EXPECT_EQ(offered, "filled.rtf");
    EXPECT_TRUE(wizardSeen);
    EXPECT_EQ(report, "The wizard was cancelled: nothing was filled.");
    EXPECT_EQ(IniValue(windowCommandFile, "Settings", "WpID"), "TMDRIVER.WORD6");
    EXPECT_EQ(IniValue(windowCommandFile, "Template", "TemplateFName"), folder + "\\letter.rtf");
    EXPECT_EQ(IniValue(WindowsFile("zedave.ini"), "Command Files", "DA40"), windowCommandFile);
    EXPECT_FALSE(FileExists(output));
    ui::Press(window, IDCANCEL);
    EXPECT_EQ(0, office.Wait(10000));
}

std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

// A script client nobody here wrote fills the letter through the Word driver
// by name and saves it from Word.
TEST_F(WordRoadTest, AScriptFillsTheLetterThroughTheDriverByName) {
    Lay(8);
    // The script takes the logo from beside the template.
    const std::string templatePath = word->Folder() + "\\letter.rtf";
    ASSERT_TRUE(CopyFileA(SamplePath("letter.rtf").c_str(), templatePath.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(SamplePath("logo.bmp").c_str(), (word->Folder() + "\\logo.bmp").c_str(), FALSE));
    EXPECT_EQ(RunProgramOutput(SystemFolder() + "\\cscript.exe",
                               "//nologo \"" + SamplePath("fill-letter.vbs") + "\" \"" + templatePath + "\" \"" + output +
                                   "\" \"" + commandFile + "\"",
                               printed, kFillMs),
              0)
        << printed;
    EXPECT_NE(printed.find("Tags: [[My:GraphicLogo]]"), std::string::npos) << printed;
    EXPECT_NE(printed.find("The filled document is " + output), std::string::npos) << printed;
    EXPECT_EQ(IniValue(WindowsFile("zedave.ini"), "Command Files", "DA40"), commandFile);
    ASSERT_TRUE(FileExists(output)) << printed;
    const CRtfDocument letter = CRtfDocument::FromFile(output);
    const std::wstring text = letter.Text();
    for (const wchar_t* shown : {L"Grace Hopper", L"Cobol Mills", L"1 Compiler Way", L"Virginia 22201", L"Dear Dr Hopper,",
                                 L"PO-1959", L"Your order of bugs", L"The first moth is taped in the log book.",
                                 L"More follow.", L"Ada Lovelace", L"Tallmark Stationers"})
        EXPECT_NE(text.find(shown), std::wstring::npos) << AfxNarrow(shown);
    EXPECT_NE(text.find(Today()), std::wstring::npos);
    EXPECT_EQ(text.find(L"[["), std::wstring::npos) << AfxNarrow(text);
    EXPECT_EQ(Count(letter.Bytes(), "{\\pict"), 2u);
}

}  // namespace
}  // namespace wordroad_test
