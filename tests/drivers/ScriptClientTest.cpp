// A script client nobody here wrote calls the drivers by name.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "tests/drivers/DriverTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"

namespace {

// The array starts zeroed, so a call that leaves it untouched gives an empty string.
std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

TEST(ScriptClient, CallsBothDriversByName) {
    // Registration comes before the script runs, because CreateObject looks the ProgIDs up in the
    // registry.
    CRegisteredDriver sheetlink(kSheetlink);
    CRegisteredDriver doclink(kDoclink);
    ASSERT_TRUE(sheetlink.Ok());
    ASSERT_TRUE(doclink.Ok());
    // The script's two hwnd lines are compared with the handles of these windows, so both must
    // outlive the script run.
    CHostWindow excel("XLMAIN");
    CHostWindow word("OpusApp");

    CTempFile script("drivers.vbs");
    const std::string output = script.Folder() + "\\out.txt";
    // Literals, a variable, and calls with and without parentheses.
    WriteFileText(script.Path(),
                  "Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                  "Set out = fso.CreateTextFile(\"" + output + "\", True)\r\n"
                  "Set excel = CreateObject(\"TmDriver.Excel\")\r\n"
                  "n = 42\r\n"
                  "out.WriteLine \"excel caps \" & excel.GetDriverCaps(7) & \" \" & excel.getdrivercaps(n)\r\n"
                  "out.WriteLine \"excel hwnd \" & excel.GetApplicationHwnd()\r\n"
                  "Set word = CreateObject(\"TMDRIVER.WORD6\")\r\n"
                  "out.WriteLine \"word caps \" & word.GetDriverCaps(0)\r\n"
                  "out.WriteLine \"word hwnd \" & word.GetApplicationHwnd\r\n"
                  "out.Close\r\n");
    // The path is quoted because the temp folder may contain spaces. The results go through
    // out.txt, so the exit code only tells whether the script ran through.
    EXPECT_EQ(0, RunProgram(SystemFolder() + "\\cscript.exe", "//nologo \"" + script.Path() + "\"", 60000));

    // VBScript passes a literal by value and the variable n by reference, so both argument forms
    // are tried.
    EXPECT_EQ("excel caps 1 1\r\n"
              "excel hwnd " + std::to_string(HandleToLong(excel.Get())) + "\r\n"
              "word caps 1\r\n"
              "word hwnd " + std::to_string(HandleToLong(word.Get())) + "\r\n",
              ReadFileText(output));
    // The script's objects are gone once cscript ends, so both servers must exit by themselves.
    EXPECT_TRUE(WaitUntilNoProcess(kSheetlink.exe, 10000));
    EXPECT_TRUE(WaitUntilNoProcess(kDoclink.exe, 10000));
}

}  // namespace
