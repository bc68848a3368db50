// imagegrab as its clients reach it: through COM by id and by name, one
// process for every object, and without its imaging control.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "framework/ComPtr.h"
#include "scan/resource.h"
#include "tests/scan/ScanTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/UiRobot.h"

namespace {

using ScanServer = ScanServerTest;

// The object is driven by raw dispatch ids first, and the loop at the end then ties the names to
// the same ids, so clients that bind by number and clients that bind by name reach the same
// members.
TEST_F(ScanServer, ByIdTheMembersAreIdsOneToThree) {
    CLSID clsid{};
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"Imagegrab.ScanDlg", &clsid));
    CComPtr<IDispatch> dispatch;
    // CLSCTX_LOCAL_SERVER accepts only a separate executable, so an in-process registration would
    // fail here.
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, dispatch.OutVoid()));
    // The pointer is moved into scan, so dispatch must not be used below this line.
    COleDispatchDriver scan(std::move(dispatch));
    // Both properties start empty and are plain variables.
    EXPECT_FALSE(scan.GetProperty(kPermanentFile).ToBool());
    EXPECT_EQ("", PropertyText(scan, kBmpFileName));
    scan.SetProperty(kPermanentFile, CVariant::FromBool(true));
    EXPECT_TRUE(scan.GetProperty(kPermanentFile).ToBool());
    scan.SetProperty(kBmpFileName, CVariant(std::string("C:\\some\\name.bmp")));
    EXPECT_EQ("C:\\some\\name.bmp", PropertyText(scan, kBmpFileName));
    // Setting one changes nothing else.
    EXPECT_TRUE(scan.GetProperty(kPermanentFile).ToBool());
    // The flag goes back to false with a name stored, which checks the independence of the two
    // properties in the other direction too.
    scan.SetProperty(kPermanentFile, CVariant::FromBool(false));
    EXPECT_FALSE(scan.GetProperty(kPermanentFile).ToBool());
    EXPECT_EQ("C:\\some\\name.bmp", PropertyText(scan, kBmpFileName));

    // DoModal appears in two spellings because scripts are case-insensitive: both must resolve to
    // 3.
    for (const auto& [name, id] : {std::pair<const wchar_t*, DISPID>{L"PermanentFile", 1}, {L"BmpFileName", 2},
                                   {L"DoModal", 3}, {L"domodal", 3}}) {
        // Zero is none of the expected ids, so a lookup that leaves found unset fails the
        // comparison.
        DISPID found = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        EXPECT_EQ(S_OK, scan.GetDispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &found));
        EXPECT_EQ(id, found);
    }
}

// Here the client is a separate script process that writes what it sees to a file, while the test
// plays the user in the server's dialog.
TEST_F(ScanServer, ByNameAScriptSetsAndReadsThePropertiesAndCancels) {
    // The control is declared first so that it is destroyed last, after the script process object.
    // Without a control the server opens with an error message, which nothing here would answer.
    CImagingControl control("Kind=testcard");
    ASSERT_TRUE(control.Ok());
    CTempFile script("scan.vbs");
    const std::string output = script.Folder() + "\\out.txt";
    // DoModal blocks the script until the dialog closes, so the "modal" and "name" lines are
    // written only after the Cancel below.
    WriteFileText(script.Path(),
                  "Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                  "Set out = fso.CreateTextFile(\"" + output + "\", True)\r\n"
                  "Set scan = CreateObject(\"Imagegrab.ScanDlg\")\r\n"
                  "out.WriteLine \"permanent \" & scan.PermanentFile\r\n"
                  "scan.PermanentFile = True\r\n"
                  "scan.BmpFileName = \"C:\\kept.bmp\"\r\n"
                  "out.WriteLine \"permanent \" & scan.PermanentFile\r\n"
                  "out.WriteLine \"modal \" & scan.DoModal(0)\r\n"
                  "out.WriteLine \"name \" & scan.BmpFileName\r\n"
                  "out.Close\r\n");
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    // The script's DoModal shows the dialog in the server: Cancel it.
    CChildProcess cscript(std::string(system) + "\\cscript.exe", "//nologo \"" + script.Path() + "\"");
    ASSERT_TRUE(cscript.Started());
    // The script itself causes the server to start, so the process has to be awaited before its
    // dialog can be looked for.
    const DWORD server = WaitForProcess(kImagegrab.exe, 30000);
    ASSERT_NE(0u, server);
    const HWND dialog = WaitForScanDialog(server, 30000);
    ASSERT_NE(nullptr, dialog);
    ui::Press(dialog, IDCANCEL);
    // The file is read only after the script has ended, when out.Close has run.
    EXPECT_EQ(0, cscript.Wait(30000));
    // The 2 is IDCANCEL, and the last line shows that cancelling keeps the name set before.
    EXPECT_EQ("permanent False\r\npermanent True\r\nmodal 2\r\nname C:\\kept.bmp\r\n", ReadFileText(output));
}

// The inner block matters: second is released at its closing brace, and only then can the wait for
// the process to end succeed.
TEST_F(ScanServer, OneProcessServesTwoObjectsAndEndsWhenTheLastGoes) {
    {
        COleDispatchDriver first = NewScanObject();
        COleDispatchDriver second = NewScanObject();
        EXPECT_EQ(1u, ProcessIdsOfProgram(kImagegrab.exe).size());
        // Each object has its own variables.
        first.SetProperty(kBmpFileName, CVariant(std::string("one")));
        second.SetProperty(kBmpFileName, CVariant(std::string("two")));
        EXPECT_EQ("one", PropertyText(first, kBmpFileName));
        EXPECT_EQ("two", PropertyText(second, kBmpFileName));
        first.ReleaseDispatch();
        // The second object still holds the program.
        Sleep(1000);
        EXPECT_EQ(1u, ProcessIdsOfProgram(kImagegrab.exe).size());
        EXPECT_EQ("two", PropertyText(second, kBmpFileName));
    }
    EXPECT_TRUE(WaitUntilNoProcess(kImagegrab.exe, 15000));
}

TEST_F(ScanServer, WithoutTheControlTheDialogSaysSoAndScanFails) {
    // The key has to be gone before NewScanObject starts a server that would look for the control.
    CImagingControlAbsent absent;
    COleDispatchDriver scan = NewScanObject();
    std::string atStart, onScan, onSelect;
    bool selectShowedNothing = false;
    // The steps run on a second thread and fill these locals by reference. They are read only
    // after DoModalWhile has joined that thread.
    const long result = DoModalWhile(scan, nullptr, [&](DWORD server) {
        // The start-up message is answered first because WaitForScanDialog takes the dialog only
        // once it is enabled.
        atStart = AnswerMessageBox(server);
        const HWND dialog = WaitForScanDialog(server);
        if (!dialog) return;
        // Select TWAIN Source does nothing without a control.
        ui::Press(dialog, IDC_SELECT_SOURCE);
        selectShowedNothing = NoOtherDialogFor(server, 1500);
        ui::Press(dialog, IDOK);
        onScan = AnswerMessageBox(server);
        ui::Press(dialog, IDCANCEL);
    });
    // IDCANCEL is the result because the failed scan left the dialog open, and the last press is
    // what closed it.
    EXPECT_EQ(2, result);
    EXPECT_EQ(kControlFailed, atStart);
    EXPECT_TRUE(selectShowedNothing);
    EXPECT_EQ(kDeviceNotReady, onScan);
    EXPECT_EQ("", PropertyText(scan, kBmpFileName));
}

TEST_F(ScanServer, SelectTwainSourceAsksTheControlForItsChooserOwnedByTheDialog) {
    CImagingControl control("Kind=testcard");
    ASSERT_TRUE(control.Ok());
    COleDispatchDriver scan = NewScanObject();
    HWND dialog = nullptr, chooserOwner = nullptr;
    EXPECT_EQ(2, DoModalWhile(scan, nullptr, [&](DWORD server) {
                  dialog = WaitForScanDialog(server);
                  if (!dialog) return;
                  ui::Press(dialog, IDC_SELECT_SOURCE);
                  // Any dialog of the server whose caption is not the scan dialog's counts as the
                  // chooser.
                  const HWND chooser =
                      ui::WaitForDialog(server, [](HWND d) { return ui::WindowText(d) != kScanCaption; }, 20000);
                  if (!chooser) return;
                  chooserOwner = GetWindow(chooser, GW_OWNER);
                  ui::Press(chooser, IDCANCEL);
                  // The dialog is cancelled only after the chooser has gone, so the two presses
                  // cannot overlap.
                  ui::WaitUntilGone(chooser, 10000);
                  ui::Press(dialog, IDCANCEL);
              }));
    // Without this check two null handles would compare equal below and hide a dialog that never
    // came.
    EXPECT_NE(nullptr, dialog);
    EXPECT_EQ(dialog, chooserOwner);
    const std::vector<std::string> calls = control.Calls();
    ASSERT_EQ(1u, calls.size()) << ::testing::PrintToString(calls);
    // Searching backwards from position 0 makes this a prefix test, and the space after 170 keeps
    // a longer number from matching.
    EXPECT_EQ(0u, calls[0].rfind("call 170 ", 0)) << calls[0];
}

}  // namespace
