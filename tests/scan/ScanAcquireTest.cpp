// Scan in the dialog: the calls it makes on the control in their order,
// the bitmaps it saves, and what the user sees when acquiring or saving
// fails.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <string>
#include "framework/Handle.h"
#include "outside/imagectl/TestCard.h"
#include "scan/resource.h"
#include "tests/scan/ScanTestSupport.h"
#include "tests/support/UiRobot.h"

namespace {

// Lower-case hex with no 0x and no padding, the form WindowOf reads back. HandleToLong keeps the
// low 32 bits, so the text has at most 8 digits and fits the buffer.
std::string Hex(HWND window) {
    char text[16] = {};
    wsprintfA(text, "%x", static_cast<unsigned>(HandleToLong(window)));
    return text;
}

// The window a journal line names after its prefix, such as "call 169 ".
HWND WindowOf(const std::string& line, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // plain prefix test.
    if (line.rfind(prefix, 0) != 0) return nullptr;
    // strtoul stops at the first character that is not a hex digit: "call 169 1002a 20=-1 -> 0"
    // gives 0x1002a, and the rest of the line is ignored.
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(std::strtoul(line.c_str() + prefix.size(), nullptr, 16)));
}

// The result a journal line ends with, after "-> ".
int ResultOf(const std::string& line) {
    const size_t arrow = line.rfind("-> ");
    // The +3 steps over the "-> " itself. A line without a result, such as "put 20 -1", gives
    // -12345 and so cannot be mistaken for a call that returned 0.
    return arrow == std::string::npos ? -12345 : std::atoi(line.c_str() + arrow + 3);
}

// Where the independent reader expects the bitmaps, when it runs this test.
std::string SaveFolder() {
    // The variable holds a path of the host system, which Wine shows under drive Z:, so "/tmp/out"
    // becomes "Z:/tmp/out". When it is unset the result is empty and the caller uses its own
    // temporary folder.
    const char* folder = std::getenv("IMAGEGRAB_SAVE_DIR");
    return folder ? std::string("Z:") + folder : std::string();
}

// The control is a member, so it is in place before a test body starts a server with
// NewScanObject, and it outlives the objects local to that body.
class ScanAcquire : public ScanServerTest {
protected:
    // Scans with this colour format into this name; the dialog's handle.
    long Scan(COleDispatchDriver& scan, const std::string& name, int format, HWND* dialogSeen = nullptr) {
        // DoModal does not return while the dialog is up, so the user's steps are passed as a
        // function that runs meanwhile. The result is the dialog's: 1 after a saved scan, 2 after
        // Cancel.
        return DoModalWhile(scan, nullptr, [&](DWORD server) {
            const HWND dialog = WaitForScanDialog(server);
            if (!dialog) return;
            // Kept before OK is pressed, because afterwards the window is gone and its handle
            // serves only for comparing with the journal.
            if (dialogSeen) *dialogSeen = dialog;
            ui::TypeInto(dialog, IDC_BMP_FILE_NAME, name);
            ui::PickComboItem(dialog, IDC_COLOR_FORMAT, format);
            ui::Press(dialog, IDOK);
        });
    }

    CImagingControl m_control{"Kind=testcard"};
};

TEST_F(ScanAcquire, CallsTheControlInItsOrderAndSavesWhereTheUserSaid) {
    ASSERT_TRUE(m_control.Ok());
    COleDispatchDriver scan = NewScanObject();
    CTempFile target("card.bmp");
    HWND dialog = nullptr;
    EXPECT_EQ(1, Scan(scan, target.Path(), 0, &dialog));
    EXPECT_EQ(target.Path(), PropertyText(scan, kBmpFileName));
    EXPECT_TRUE(FileExists(target.Path()));
    const std::vector<std::string> calls = m_control.Calls();
    // Stops the test here on a wrong count, since the lines below index up to calls[4].
    ASSERT_EQ(5u, calls.size()) << ::testing::PrintToString(calls);
    EXPECT_EQ("get 20 -> 0", calls[0]);
    EXPECT_EQ("put 20 -1", calls[1]);
    EXPECT_EQ(dialog, WindowOf(calls[2], "call 169 ")) << calls[2] << " dialog " << Hex(dialog);
    // The journal line carries the value property 20 had during the call, so this shows that the
    // -1 was in force while acquiring, not just set at some time.
    EXPECT_NE(std::string::npos, calls[2].find(" 20=-1 -> 0")) << calls[2];
    // The value read at the start, 0, is put back before the save, so a save that fails cannot
    // leave the setting changed.
    EXPECT_EQ("put 20 0", calls[3]);
    EXPECT_EQ("call 178 " + target.Path() + " 6 8 1 0 -> 0", calls[4]);
}

TEST_F(ScanAcquire, SavesTheTestCardWithTheChosenDepth) {
    ASSERT_TRUE(m_control.Ok());
    const struct {
        int format;
        int bits;
        const char* name;
    } cases[] = {{0, 8, "card8.bmp"}, {1, 24, "card24.bmp"}};
    // Wanted for its folder, which takes the bitmaps when no save folder is given. It stands
    // outside the loop so that it lasts for both cases.
    CTempFile folder("unused");
    const std::string out = SaveFolder().empty() ? folder.Folder() : SaveFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = out + "\\" + c.name;
        // A bitmap left in the save folder by an earlier run would otherwise pass for this one if
        // nothing were saved.
        DeleteFileA(path.c_str());
        COleDispatchDriver scan = NewScanObject();
        EXPECT_EQ(1, Scan(scan, path, c.format));
        BitmapFile bitmap;
        std::string error;
        ASSERT_TRUE(ReadBitmapFile(path, bitmap, error)) << error;
        EXPECT_EQ(c.bits, bitmap.bitsPerPixel);
        // The control's default card: odd width, so rows are padded.
        EXPECT_EQ(101, bitmap.width);
        EXPECT_EQ(61, bitmap.height);
        int wrong = 0;
        // Bitmap rows are filled up to a multiple of 4 bytes: 101 pixels take 101 bytes in 104 at
        // 8 bits, and 303 in 304 at 24 bits. Comparing all pixels would show a row offset that
        // left out the filling.
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                // The count goes up only on a mismatch, and the first five are reported one by
                // one. With 7 wrong pixels there are five messages, and the check after the loops
                // shows 7.
                if (bitmap.At(x, y) != TestCardPixel(x, y, bitmap.width, bitmap.height) && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(0, wrong);
    }
}

TEST_F(ScanAcquire, NoImageSaysTheDeviceWasNotReadyRestoresTheSettingAndStays) {
    ASSERT_TRUE(m_control.Ok());
    for (const char* kind : {"Kind=none", "Kind=failing"}) {
        SCOPED_TRACE(kind);
        m_control.SetSource(kind);
        // Drops the lines of the previous kind, so that the count of four below is for this pass
        // alone.
        m_control.ClearJournal();
        COleDispatchDriver scan = NewScanObject();
        scan.SetProperty(kBmpFileName, CVariant(std::string("C:\\before.bmp")));
        std::string message;
        bool stillOpen = false;
        const long result = DoModalWhile(scan, nullptr, [&](DWORD server) {
            const HWND dialog = WaitForScanDialog(server);
            if (!dialog) return;
            ui::Press(dialog, IDOK);
            // The message box has to be answered first, because the dialog behind it takes no
            // input while it is up.
            message = AnswerMessageBox(server);
            // The same handle shows that the dialog stayed open, rather than being closed and
            // opened anew.
            stillOpen = WaitForScanDialog(server, 5000) == dialog;
            ui::Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(2, result);
        EXPECT_EQ(kDeviceNotReady, message);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ("C:\\before.bmp", PropertyText(scan, kBmpFileName));
        const std::vector<std::string> calls = m_control.Calls();
        ASSERT_EQ(4u, calls.size()) << ::testing::PrintToString(calls);
        EXPECT_EQ("get 20 -> 0", calls[0]);
        EXPECT_EQ("put 20 -1", calls[1]);
        EXPECT_EQ(0u, calls[2].rfind("call 169 ", 0)) << calls[2];
        EXPECT_NE(0, ResultOf(calls[2])) << calls[2];
        // Restored, and nothing saved.
        EXPECT_EQ("put 20 0", calls[3]);
        // The server lives as long as the client holds its object, so the release comes before the
        // wait. The next pass then starts a new process.
        scan.ReleaseDispatch();
        WaitUntilNoProcess(kImagegrab.exe, 15000);
    }
}

TEST_F(ScanAcquire, SourceWindowCancelledSaysTheDeviceWasNotReady) {
    ASSERT_TRUE(m_control.Ok());
    m_control.SetSource("Kind=window");
    COleDispatchDriver scan = NewScanObject();
    std::string sourceCaption, message;
    const long result = DoModalWhile(scan, nullptr, [&](DWORD server) {
        const HWND dialog = WaitForScanDialog(server);
        if (!dialog) return;
        ui::Press(dialog, IDOK);
        const HWND source =
            ui::WaitForDialog(server, [](HWND d) { return ui::WindowText(d) == "Scanner"; }, 20000);
        if (!source) return;
        sourceCaption = ui::WindowText(source);
        // The windows are closed from the inside out: the source's own window, then the message
        // that follows from it, then the scan dialog.
        ui::Press(source, IDCANCEL);
        message = AnswerMessageBox(server);
        ui::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(2, result);
    EXPECT_EQ("Scanner", sourceCaption);
    EXPECT_EQ(kDeviceNotReady, message);
}

TEST_F(ScanAcquire, FailedSaveNamesTheFileAndStays) {
    ASSERT_TRUE(m_control.Ok());
    // A folder that does not exist, and a file held open without write
    // sharing (as root, Wine writes read-only files anyway).
    const struct {
        const char* name;
        const char* file;
        bool holdOpen;
    } cases[] = {{"missing folder", "missing\\card.bmp", false}, {"file in use", "card.bmp", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempFile folder("unused");
        const std::string target = folder.Folder() + "\\" + c.file;
        // The file must exist before it is held, because OPEN_EXISTING does not create one.
        if (c.holdOpen) WriteFileText(target, "in use");
        // Sharing for reading alone makes another open for writing fail while the handle lasts. It
        // is declared after the folder, so it is destroyed before the folder is.
        const CFileHandle held(c.holdOpen ? CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                        OPEN_EXISTING, 0, nullptr)
                                          : INVALID_HANDLE_VALUE);
        COleDispatchDriver scan = NewScanObject();
        std::string message;
        bool stillOpen = false;
        const long result = DoModalWhile(scan, nullptr, [&](DWORD server) {
            const HWND dialog = WaitForScanDialog(server);
            if (!dialog) return;
            ui::TypeInto(dialog, IDC_BMP_FILE_NAME, target);
            ui::Press(dialog, IDOK);
            message = AnswerMessageBox(server);
            stillOpen = WaitForScanDialog(server, 5000) == dialog;
            ui::Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(2, result);
        EXPECT_NE(std::string::npos, message.find(target)) << message;
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ("", PropertyText(scan, kBmpFileName));
        // The journal is not cleared between the two cases, so just its last line is examined. The
        // save comes after the setting is restored, which makes it the last call.
        const std::vector<std::string> calls = m_control.Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(0u, calls.back().rfind("call 178 " + target, 0)) << calls.back();
        EXPECT_NE(0, ResultOf(calls.back())) << calls.back();
        scan.ReleaseDispatch();
        WaitUntilNoProcess(kImagegrab.exe, 15000);
    }
}

TEST_F(ScanAcquire, ARelativeNameIsSavedInTheTemporaryFolder) {
    ASSERT_TRUE(m_control.Ok());
    COleDispatchDriver scan = NewScanObject();
    // The process id keeps test programs running at the same time from using one another's file.
    const std::string name = "imagegrab-relative-" + std::to_string(GetCurrentProcessId()) + ".bmp";
    // The folder's text already ends in a backslash, so the name is appended directly.
    const std::string expected = TemporaryFolder() + name;
    DeleteFileA(expected.c_str());
    EXPECT_EQ(1, Scan(scan, name, 1));
    // The client reads back the full path, not the bare name that was typed.
    EXPECT_EQ(expected, PropertyText(scan, kBmpFileName));
    EXPECT_TRUE(FileExists(expected));
    DeleteFileA(expected.c_str());
}

}  // namespace
