// The message of an application exception as a doclink method reports it.
#include <gtest/gtest.h>
#include <string>
#include "drivers/word/DoclinkAppException.h"

namespace {

// Asks Windows for the wording instead of spelling it out, so the comparison holds in whatever
// language the system reports errors. The returned length sets the string's size, so a failed
// lookup gives an empty string, and a line end supplied by the system stays in.
std::string SystemText(DWORD error) {
    char text[260] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    return std::string(text, n);
}

TEST(DoclinkMessage, EachCodeHasItsTextWithTheSubjectAndTheMethod) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "WinExec failed on X"},
        {1, "Failed to get template file name from X"},
        {2, "ShellExecute failed on X"},
        {3, "General failure executing Word"},
        {4, "Conversion of X to short path failed"},
        {5, "Failed to write template file name to X"},
        {6, "Failed to get layout file name from X"},
        {7, "Failed to write layout name to X"},
        {8, "Failed to read Word started status from X"},
        {9, "Failed to write Word started status to X"},
        {10, "CreateDispatch failed on X"},
        {11, "ToolMacro call failed on X"},
        {12, "General failure executing Word"},
    };
    // Error number 0 and no description leave the message at one line, so the table holds the
    // whole text up to the " in " part. Codes 3 and 12 share a text that leaves out the subject
    // "X".
    for (const auto& c : cases) {
        CDoclinkAppException e(CTmAppException(c.code, 0, "X"), "CTmAppDriver::GetTags()");
        EXPECT_EQ(std::string(c.text) + " in CTmAppDriver::GetTags()", e.GetErrorMessage()) << c.code;
    }
}

TEST(DoclinkMessage, WithoutAMethodNameThereIsNoInPart) {
    CDoclinkAppException e(CTmAppException(1, 0, "c:\\cmd.ini"), "");
    EXPECT_EQ("Failed to get template file name from c:\\cmd.ini", e.GetErrorMessage());
}

TEST(DoclinkMessage, AMacroErrorShowsWordsNumberAndDescriptionOnASecondLine) {
    const CTmAppException cause(11, 509, "pwFill", std::string("This command is not available."));
    CDoclinkAppException e(cause, "CTmAppDriver::FillTemplate()");
    EXPECT_EQ(
        "ToolMacro call failed on pwFill in CTmAppDriver::FillTemplate()\nError code: 509 - This command is not "
        "available.",
        e.GetErrorMessage());
    // Without a description the " - " goes too, and the second line stops after the number.
    CDoclinkAppException bare(CTmAppException(11, 509, "pwFill"), "CTmAppDriver::FillTemplate()");
    EXPECT_EQ("ToolMacro call failed on pwFill in CTmAppDriver::FillTemplate()\nError code: 509", bare.GetErrorMessage());
}

TEST(DoclinkMessage, ASystemErrorWinsOverTheErrorNumber) {
    // The fourth argument is a DWORD here, where the macro case passes a std::string. It turns the
    // second line from "Error code:" into "System Error", followed by Windows' own text for that
    // number.
    CTmAppException cause(0, 2, "winword.exe", static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    CDoclinkAppException e(cause, "CTmAppDriver::GetTags()");
    EXPECT_EQ("WinExec failed on winword.exe in CTmAppDriver::GetTags()\nSystem Error 2 - " +
                  SystemText(ERROR_FILE_NOT_FOUND),
              e.GetErrorMessage());
}

TEST(DoclinkMessage, TheCopyKeepsTheCaughtExceptionsFields) {
    const CTmAppException cause(10, 7, "word.basic", std::string("text"));
    CDoclinkAppException e(cause, "CTmAppDriver::EditTemplate()");
    // The derived exception is built from a caught one, so a field lost in the copy would be
    // missing from the report. Distinct values (10, 7, two strings) show up a mix-up between
    // fields.
    EXPECT_EQ(10, e.GetOperation());
    EXPECT_EQ(7, e.GetErrorCode());
    EXPECT_EQ("word.basic", e.GetSubject());
    EXPECT_EQ("text", e.GetOperationText());
    EXPECT_EQ("CTmAppDriver::EditTemplate()", e.GetFunctionName());
}

}  // namespace
