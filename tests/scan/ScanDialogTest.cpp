// The scan dialog as the user sees it, driven through DoModal by the robot:
// its controls, the proposed name, Cancel and the empty name.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlwapi.h>
#include <string>
#include "scan/resource.h"
#include "tests/scan/ScanTestSupport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/UiRobot.h"

namespace {

// The dialog as a picture beside the test program, to look at.
void SaveScreenshot(HWND window, const std::string& name) {
    const Screenshot shot = ShootClient(window);
    // The picture is an aid for people, so failing to take one does not fail the test.
    if (shot.width == 0) return;
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string path(program);
    // Keeps everything up to and including the last backslash: "C:\t\tests.exe" gives "C:\t\".
    // Without a backslash, npos + 1 wraps to 0 and the name stays relative.
    path = path.substr(0, path.find_last_of('\\') + 1) + name;
    WriteFileText(path, BitmapFile(shot));
}

class ScanDialog : public ScanServerTest {
protected:
    // Present even for the tests that cancel, so that the dialog opens in the same surroundings as
    // in a real scan and the journal can show that nothing was called.
    CImagingControl m_control{"Kind=testcard"};
};

TEST_F(ScanDialog, ShowsItsControlsAndProposesAFullBitmapNameThatDoesNotExist) {
    ASSERT_TRUE(m_control.Ok());
    COleDispatchDriver scan = NewScanObject();
    scan.SetProperty(kBmpFileName, CVariant(std::string("C:\\kept.bmp")));
    // Counted before the dialog opens, because other programs may have files of this pattern there
    // already. The comparison is with this number and not with zero.
    const size_t tmpBefore = FilesMatching(TemporaryFolder(), "scn*.tmp").size();
    std::string caption, proposed;
    std::vector<std::string> formats;
    // Neither a valid index nor CB_ERR, which is -1, so a dialog that did not appear cannot look
    // like a selection of the first item.
    LRESULT selected = -2;
    bool buttons = false;
    // The robot just collects values while the dialog is up, and the checks follow once it has
    // closed. A failed check therefore cannot leave the server waiting in a modal dialog.
    const long result = DoModalWhile(scan, nullptr, [&](DWORD server) {
        const HWND dialog = WaitForScanDialog(server);
        if (!dialog) return;
        caption = ui::WindowText(dialog);
        formats = ui::ComboItems(dialog, IDC_COLOR_FORMAT);
        selected = SendMessageA(GetDlgItem(dialog, IDC_COLOR_FORMAT), CB_GETCURSEL, 0, 0);
        proposed = DialogItemText(dialog, IDC_BMP_FILE_NAME);
        // The captions are compared as stored, with the ampersands that mark their access keys, so
        // a lost or moved key is noticed too.
        buttons = DialogItemText(dialog, IDC_BROWSE) == "&Browse..." &&
                  DialogItemText(dialog, IDC_SELECT_SOURCE) == "Select &TWAIN Source..." &&
                  DialogItemText(dialog, IDOK) == "&Scan" && DialogItemText(dialog, IDCANCEL) == "Cancel";
        SaveScreenshot(dialog, "imagegrab-scan-dialog.bmp");
        ui::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(2, result);
    EXPECT_EQ(kScanCaption, caption);
    EXPECT_EQ((std::vector<std::string>{"256 Colors (8-bit)", "16.6 Million Colors (24-bit)"}), formats);
    EXPECT_EQ(0, selected);
    EXPECT_TRUE(buttons);
    // A full name in the temporary folder, "scn...bmp", of no file; the
    // platform's unique ".tmp" is not left behind.
    EXPECT_FALSE(PathIsRelativeA(proposed.c_str())) << proposed;
    // A match at position 0 means that the name starts with the temporary folder followed by
    // "scn".
    EXPECT_EQ(0u, proposed.rfind(TemporaryFolder() + "scn", 0)) << proposed;
    EXPECT_EQ(".bmp", proposed.substr(proposed.size() - 4)) << proposed;
    EXPECT_FALSE(FileExists(proposed)) << proposed;
    EXPECT_EQ(tmpBefore, FilesMatching(TemporaryFolder(), "scn*.tmp").size());
    // Cancel keeps what the client set.
    EXPECT_EQ("C:\\kept.bmp", PropertyText(scan, kBmpFileName));
}

// The server inherits the environment of the client that starts it.
class CTemporaryFolderOfNewServers {
public:
    // Both old values are read in the initializer list, before the body overwrites them. Both
    // variables are changed because Windows looks at TMP first and then at TEMP.
    explicit CTemporaryFolderOfNewServers(const std::string& folder) : m_tmp(Get("TMP")), m_temp(Get("TEMP")) {
        SetEnvironmentVariableA("TMP", folder.c_str());
        SetEnvironmentVariableA("TEMP", folder.c_str());
    }
    ~CTemporaryFolderOfNewServers() {
        SetEnvironmentVariableA("TMP", m_tmp.c_str());
        SetEnvironmentVariableA("TEMP", m_temp.c_str());
    }

private:
    static std::string Get(const char* name) {
        // Zeroed, so that a variable that is not set is read as an empty string.
        char value[MAX_PATH] = {};
        GetEnvironmentVariableA(name, value, MAX_PATH);
        return value;
    }
    std::string m_tmp;
    std::string m_temp;
};

TEST_F(ScanDialog, NoNameIsProposedWhenTheTemporaryFolderTakesNoFiles) {
    ASSERT_TRUE(m_control.Ok());
    CTempFile folder("unused");
    // Declared outside the inner block, so that the object is still there after this process has
    // its own variables back.
    COleDispatchDriver scan;
    {
        // The subfolder is not created, so a temporary file cannot be made in it.
        CTemporaryFolderOfNewServers missing(folder.Folder() + "\\missing\\");
        // The object must be created while the guard is alive, because the server copies the
        // environment at its start. Restoring the variables afterwards does not reach it.
        scan = NewScanObject();
    }
    // Tells a field that was read and found empty from one that was not read at all.
    std::string proposed = "unread";
    EXPECT_EQ(2, DoModalWhile(scan, nullptr, [&](DWORD server) {
                  const HWND dialog = WaitForScanDialog(server);
                  if (!dialog) return;
                  proposed = DialogItemText(dialog, IDC_BMP_FILE_NAME);
                  ui::Press(dialog, IDCANCEL);
              }));
    EXPECT_EQ("", proposed);
}

TEST_F(ScanDialog, EmptyNameAsksForOneAndStays) {
    ASSERT_TRUE(m_control.Ok());
    COleDispatchDriver scan = NewScanObject();
    std::string message;
    bool stillOpen = false;
    const long result = DoModalWhile(scan, nullptr, [&](DWORD server) {
        const HWND dialog = WaitForScanDialog(server);
        if (!dialog) return;
        // The dialog opens with a proposed name, which has to be cleared to get to the empty case.
        ui::TypeInto(dialog, IDC_BMP_FILE_NAME, "");
        ui::Press(dialog, IDOK);
        message = AnswerMessageBox(server);
        stillOpen = WaitForScanDialog(server, 5000) == dialog;
        ui::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(2, result);
    EXPECT_EQ("Please enter a file name for the bitmap that you will be acquiring.", message);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ("", PropertyText(scan, kBmpFileName));
    // Nothing was asked of the control.
    EXPECT_TRUE(m_control.Calls().empty());
}

TEST_F(ScanDialog, EachDialogProposesANewNameWhileTheLastFileExists) {
    ASSERT_TRUE(m_control.Ok());
    COleDispatchDriver scan = NewScanObject();
    std::string first, second;
    EXPECT_EQ(1, DoModalWhile(scan, nullptr, [&](DWORD server) {
                  const HWND dialog = WaitForScanDialog(server);
                  if (!dialog) return;
                  first = DialogItemText(dialog, IDC_BMP_FILE_NAME);
                  // Nothing is typed, so the scan is saved under the proposed name. That file
                  // makes the name taken for the second dialog.
                  ui::Press(dialog, IDOK);
              }));
    // The checks that follow, and the second dialog, mean something only if a first name was
    // proposed.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, PropertyText(scan, kBmpFileName));
    EXPECT_TRUE(FileExists(first));
    // The same object opens its second dialog, so a name remembered from the first would show up
    // here.
    EXPECT_EQ(2, DoModalWhile(scan, nullptr, [&](DWORD server) {
                  const HWND dialog = WaitForScanDialog(server);
                  if (!dialog) return;
                  second = DialogItemText(dialog, IDC_BMP_FILE_NAME);
                  ui::Press(dialog, IDCANCEL);
              }));
    EXPECT_NE(first, second);
    EXPECT_FALSE(second.empty());
    EXPECT_FALSE(FileExists(second));
    // The last successful dialog's name stays.
    EXPECT_EQ(first, PropertyText(scan, kBmpFileName));
    // The file lies in the shared temporary folder under a name the server chose, so no guard of
    // this test removes it.
    DeleteFileA(first.c_str());
}

TEST_F(ScanDialog, DialogIsOwnedByTheCallersWindow) {
    ASSERT_TRUE(m_control.Ok());
    COleDispatchDriver scan = NewScanObject();
    // A plain window of the test process. The dialog belongs to the server's process, so the
    // handle has to work as an owner across the two.
    const HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    HWND seenOwner = nullptr;
    EXPECT_EQ(2, DoModalWhile(scan, owner, [&](DWORD server) {
                  const HWND dialog = WaitForScanDialog(server);
                  if (!dialog) return;
                  // GW_OWNER gives the owner and not a parent, and it has to be asked while the
                  // dialog still exists.
                  seenOwner = GetWindow(dialog, GW_OWNER);
                  ui::Press(dialog, IDCANCEL);
              }));
    EXPECT_EQ(owner, seenOwner);
    // Destroyed after DoModal has returned, because Windows destroys the windows an owner has
    // along with it.
    DestroyWindow(owner);
}

TEST_F(ScanDialog, BrowseShowsTheChosenFileInTheNameField) {
    ASSERT_TRUE(m_control.Ok());
    COleDispatchDriver scan = NewScanObject();
    // Declared after the scan object and therefore destroyed before it. Leaving the release to the
    // destructors would end the server too late, hence the explicit release below.
    CTempFile chosen("picked.bmp");
    bool fileDialog = false;
    std::vector<std::string> types;
    std::string shown;
    EXPECT_EQ(2, DoModalWhile(scan, nullptr, [&](DWORD server) {
                  const HWND dialog = WaitForScanDialog(server);
                  if (!dialog) return;
                  ui::Press(dialog, IDC_BROWSE);
                  // The system gives the open dialog its caption, so it is found by exclusion: a
                  // dialog of the server with any caption other than the scan dialog's.
                  const HWND open = ui::WaitForDialog(
                      server, [](HWND d) { return ui::WindowText(d) != kScanCaption; }, 20000);
                  if (!open) return;
                  // The old-style open dialog: its name field is edt1 (0x480),
                  // its file types combo cmb1 (0x470).
                  fileDialog = GetDlgItem(open, 0x480) && GetDlgItem(open, 0x470);
                  types = ui::ComboItems(open, 0x470);
                  ui::TypeInto(open, 0x480, chosen.Path());
                  ui::Press(open, IDOK);
                  // The chosen path reaches the name field after the open dialog has closed, so
                  // reading earlier could still give the proposed name.
                  ui::WaitUntilGone(open, 10000);
                  shown = DialogItemText(dialog, IDC_BMP_FILE_NAME);
                  ui::Press(dialog, IDCANCEL);
              }));
    // The open dialog moved the server's current folder into the chosen
    // file's folder: the server ends before that folder goes.
    scan.ReleaseDispatch();
    EXPECT_TRUE(WaitUntilNoProcess(kImagegrab.exe, 15000));
    EXPECT_TRUE(fileDialog);
    EXPECT_EQ((std::vector<std::string>{"Windows Bitmap Files (*.bmp)", "All Files (*.*)"}), types);
    // The picked path replaces the proposal in full, folder included, even though the scan dialog
    // is then cancelled.
    EXPECT_EQ(chosen.Path(), shown);
}

}  // namespace
