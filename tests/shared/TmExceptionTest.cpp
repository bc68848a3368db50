/*
 * Checks the texts and message boxes of the CTmException family. A report blocks until its box is
 * answered, so a CUiRobot is created first to answer the box and record what it showed; ShownBy
 * wraps this for the tests that expect exactly one box. The fixture fixes the thread locale, which
 * decides the language of the library messages, and supplies the CWinApp whose name becomes the
 * caption. System error texts are fetched from Windows rather than written out, since they vary
 * with the installation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include "framework/WinApp.h"
#include "shared/TmAppException.h"
#include "shared/TmLoadException.h"
#include "tests/support/UiRobot.h"

namespace {

const LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
const LCID kFrench = MAKELCID(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), SORT_DEFAULT);

std::string SystemText(DWORD error) {
    char text[260] = {};
    // No arguments are passed, so inserts such as %1 must be left alone. Language 0 lets Windows
    // pick the language by its own search order.
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                   sizeof text, nullptr);
    // The count leaves out the terminator and is 0 on failure, which gives an empty string. A line
    // break at the end of the system's text is kept, as the box text is compared with it included.
    return std::string(text, n);
}

// Runs the report with the robot answering; what the one box showed.
template <typename Report>
SeenDialog ShownBy(Report report, int expectedResult = IDOK) {
    // Must exist before the report runs, or nothing would answer the box and the call would not
    // return.
    const CUiRobot robot;
    EXPECT_EQ(report(), expectedResult);
    const auto seen = robot.Seen();
    // gtest's ASSERT macros need a function returning void, so this check lets the function go on,
    // and the return below has to cope with an empty list.
    EXPECT_EQ(seen.size(), 1u);
    return seen.empty() ? SeenDialog{} : seen[0];
}

class TmExceptionTest : public ::testing::Test {
protected:
    void SetUp() override { SetThreadLocale(kEnglish); }
    void TearDown() override { SetThreadLocale(saved); }

    // Initialized while the fixture is built, thus before SetUp changes the locale, so TearDown
    // restores the thread's earlier one.
    LCID saved = GetThreadLocale();
    CWinApp app{"Exception Test"};
};

const char kMissingLibraryEn[] =
    "Library file C:\\Shared\\contactdesk.DLL is missing or damaged, please restart Windows. If this doesn't fix "
    "the problem please please re-run setup.";

TEST_F(TmExceptionTest, MissingLibraryWithSystemErrorShowsBothLines) {
    CTmReportLoadException report(CTmLoadException("C:\\Shared\\contactdesk.DLL", 2), "CDynaDlg::OnRecipient()");
    // HandleError returns 1 after showing its message; the plain exceptions tested further down
    // show none and return 0.
    const SeenDialog box = ShownBy([&] { return report.HandleError(); }, 1);
    EXPECT_EQ(box.caption, "Exception Test");
    EXPECT_EQ(box.ItemText(ui::kMessageBoxTextId),
              std::string(kMissingLibraryEn) + "\nSystem error 2 - " + SystemText(2));
}

TEST_F(TmExceptionTest, MissingFunctionWithoutCodesShowsTheOneLine) {
    CTmReportLoadException report(CTmLoadException("contactdesk.DLL", "TmCmdAddress", 0), "here");
    // Naming a function selects this other message, and a system error of 0 leaves out the second
    // line.
    EXPECT_EQ(report.GetErrorMessage(),
              "In library file contactdesk.DLL, can't file TmCmdAddress; please restart Windows. If this does not fix "
              "the problem, please re-run setup.");
    EXPECT_EQ(report.GetPlace(), "here");
}

TEST_F(TmExceptionTest, AnErrorCodeWithoutSystemErrorGivesTheCodeLine) {
    CTmException cause(4, 31);
    // The cause is a root exception without a library name, hence the two spaces after "file" in
    // the text. Its 31 is an error code, not a system error, so the second line takes the "Error
    // code" form.
    CTmReportLoadException report(cause, "somewhere");
    EXPECT_EQ(report.GetErrorMessage(),
              "Library file  is missing or damaged, please restart Windows. If this doesn't fix the problem please "
              "please re-run setup.\nError code: 31");
    EXPECT_EQ(report.GetOperation(), 4);
}

TEST_F(TmExceptionTest, TheLibraryMessageSpeaksTheThreadsLanguage) {
    SetThreadLocale(kFrench);
    CTmReportLoadException report(CTmLoadException("lib.dll", "Fn", 0), "p");
    // \xe8 and \xe9 are e grave and e acute in the Western Windows code page. A hex escape runs on
    // through any hex digits after it, so a letter from a to f directly behind one would need a
    // split literal.
    EXPECT_EQ(report.GetErrorMessage(),
              "Dans le fichier de la biblioth\xe8que lib.dll, Fn est introuvable. Relancez Windows. Si cela ne "
              "r\xe9soud pas le probl\xe8me, relancez Setup.");

    CTmReportLoadException withError(CTmLoadException("lib.dll", 5), "p");
    const SeenDialog box = ShownBy([&] { return withError.HandleError(); }, 1);
    EXPECT_EQ(box.ItemText(ui::kMessageBoxTextId),
              "Le fichier de biblioth\xe8que lib.dll manque ou est endommag\xe9. Relancez Windows. Si cela ne r\xe9soud "
              "pas le probl\xe8me, lancez Installation de Penwell\nErreur du syst\xe8me 5 - " +
                  SystemText(5));
}

TEST_F(TmExceptionTest, APlainLoadExceptionShowsNothing) {
    const CUiRobot robot;
    CTmLoadException load("lib.dll", 2);
    EXPECT_EQ(load.HandleError(), 0);
    CTmException root(1, 2);
    EXPECT_EQ(root.HandleError(), 0);  // no message of its own
    EXPECT_TRUE(robot.Seen().empty());
}

struct PartsCase {
    int operation;
    int code;
    const char* text;
    const char* formatted;
};

// The code is printed in hex with a 0x prefix except for zero, and as unsigned, so -1 becomes
// 0xffffffff. A text that isn't empty takes the place of "operation number N".
TEST_F(TmExceptionTest, FormatErrorNamesTheCodeAndTheOperation) {
    const PartsCase cases[] = {
        {3, 5, "", "Error 0x5 returned from operation number 3"},
        {0, 0, "", "Error 0 returned from operation number 0"},
        {7, 255, "OpenDocument", "Error 0xff returned from OpenDocument"},
        {1, -1, "", "Error 0xffffffff returned from operation number 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(CTmException(c.operation, c.code, 0, c.text).FormatError(), c.formatted);
}

TEST_F(TmExceptionTest, ReportErrorFallsBackToTheFormattedError) {
    CTmException root(3, 5);
    const SeenDialog box = ShownBy([&] { return root.ReportError(MB_OK | MB_ICONSTOP, 0); });
    EXPECT_EQ(box.ItemText(ui::kMessageBoxTextId), "Error 0x5 returned from operation number 3");
}

TEST_F(TmExceptionTest, ReportErrorShowsTheHelpStringWhenGiven) {
    CTmException root(3, 5);
    const SeenDialog box = ShownBy([&] { return root.ReportError(MB_OK, 64); });
    // The help string takes precedence over the formatted error and is shown unformatted, so %d
    // stays in the text.
    EXPECT_EQ(box.ItemText(ui::kMessageBoxTextId), "Error code: %d");
}

// An exception of the family with a message of its own, reported the root's way.
class CMessageException : public CTmException {
public:
    // With a message to give, the inherited HandleError shows a box, which it doesn't do for a
    // bare CTmException.
    std::string GetErrorMessage() override { return "Something failed"; }
};

TEST_F(TmExceptionTest, ReportsShowTheStopIconAndTheButtonsOfTheirStyle) {
    // Windows shares its stock icons, so loading one again yields the same handle; the cases can
    // compare handles, and this one must not be destroyed.
    const HICON stop = LoadIconA(nullptr, IDI_HAND);
    ASSERT_NE(stop, nullptr);
    const struct {
        const char* what;
        std::function<int()> report;
        HICON icon;
        std::vector<int> buttons;
    } cases[] = {
        {"the library message",
         [] { return CTmReportLoadException(CTmLoadException("lib.dll", 2), "here").HandleError(); }, stop, {IDOK}},
        {"a message of its own", [] { return CMessageException().HandleError(); }, stop, {IDOK}},
        {"a report with the stop style", [] { return CTmException(3, 5).ReportError(MB_OK | MB_ICONSTOP, 0); },
         stop, {IDOK}},
        {"a report with a style of yes and no",
         [] { return CTmException(3, 5).ReportError(MB_YESNO | MB_ICONSTOP, 0); }, stop, {IDYES, IDNO}},
        {"a report without an icon", [] { return CTmException(3, 5).ReportError(MB_OK, 0); }, nullptr, {IDOK}},
    };
    for (const auto& c : cases) {
        HICON icon = nullptr;
        std::vector<int> buttons;
        int boxes = 0;
        {
            // Icon and buttons are read while the box is open, since its window is gone after the
            // press; the locals outside carry them to the checks.
            const CUiRobot robot([&](HWND box, const SeenDialog&) {
                ++boxes;
                icon = ui::MessageBoxIcon(box);
                buttons = ui::ShownButtons(box);
                // Presses the first button found, Yes in the yes-and-no case, which has no OK
                // button to press. IDOK is the fallback when none is found.
                ui::Press(box, buttons.empty() ? IDOK : buttons.front());
            });
            c.report();
        }
        EXPECT_EQ(boxes, 1) << c.what;
        EXPECT_EQ(icon, c.icon) << c.what;
        EXPECT_EQ(buttons, c.buttons) << c.what;
    }
}

TEST_F(TmExceptionTest, AppExceptionKeepsItsSubjectUntilCleared) {
    // The cast makes the last argument a system error, where the next object passes a std::string
    // as its text.
    CTmAppException started(0, 2, "winword.exe", static_cast<DWORD>(2));
    EXPECT_EQ(started.GetSystemError(), 2u);
    // 0x80020009 is too large for a positive int, so it is cast to a negative one; the hex output
    // shows the same digits again.
    CTmAppException macro(11, static_cast<int>(0x80020009), "pwFill", std::string("Macro failed"));
    EXPECT_EQ(macro.FormatError(), "Error 0x80020009 returned from Macro failed");
    EXPECT_EQ(macro.GetSubject(), "pwFill");
    macro.ClearSubject();
    EXPECT_EQ(macro.GetSubject(), "");
    try {
        // Caught by reference to the base, the object stays a CTmAppException. Caught by value it
        // would be sliced, and the dynamic_cast below would throw.
        throw CTmAppException(5, 1, "c:\\cmd.ini");
    } catch (const CTmException& caught) {
        EXPECT_EQ(caught.GetOperation(), 5);
        EXPECT_EQ(dynamic_cast<const CTmAppException&>(caught).GetSubject(), "c:\\cmd.ini");
    }
}

}  // namespace
