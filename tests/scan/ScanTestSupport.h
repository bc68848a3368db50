#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "framework/OleDispatchDriver.h"
#include "framework/OleInit.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/support/ImagingControlCopy.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

// What the tests know of imagegrab.
extern const DriverInfo kImagegrab;
constexpr char kScanCaption[] = "Tallmark Scan Utility";
constexpr char kDeviceNotReady[] = "TWAIN device was not ready";
constexpr char kControlFailed[] = "Failed To Create Lead OCX";

// Dispatch ids of "Imagegrab.ScanDlg".
constexpr DISPID kPermanentFile = 1;
constexpr DISPID kBmpFileName = 2;
constexpr DISPID kDoModal = 3;

// The imaging control stand-in's copy, for an imagegrab that loads it.
class CImagingControl : public CImagingControlCopy {
public:
    using CImagingControlCopy::CImagingControlCopy;
    // An imagegrab process holds the copy loaded: waits for it to end, since
    // a loaded DLL cannot be deleted.
    ~CImagingControl();

    // Only the property and method calls: "get 20 ...", "put 20 ...", "call ...".
    std::vector<std::string> Calls() const;
};

// The class key of the control removed for the object's lifetime.
class CImagingControlAbsent {
public:
    CImagingControlAbsent();

private:
    CRegistrySnapshot m_key;
};

// A test that talks to imagegrab through COM: OLE here, the server
// registered, and every imagegrab process gone before the keys go back.
class ScanServerTest : public ::testing::Test {
protected:
    ScanServerTest();
    ~ScanServerTest() override;

    // A new "Imagegrab.ScanDlg" object from the ProgID; the server's id.
    COleDispatchDriver NewScanObject();
    DWORD ServerProcess() const;

    // DoModal with this parent while the user's steps run on a second
    // thread; what they leave open is dismissed once they end.
    long DoModalWhile(COleDispatchDriver& scan, HWND parent, const std::function<void(DWORD server)>& steps);

    COleInit m_ole;
    CRegisteredDriver m_registered;
};

// The scan dialog of the process once it is shown and answers input.
HWND WaitForScanDialog(DWORD processId, DWORD timeoutMs = 20000);
// The next message box of the process: its text, after pressing OK; empty
// when none came.
std::string AnswerMessageBox(DWORD processId, DWORD timeoutMs = 20000);
// The text of the dialog's item, read from another process.
std::string DialogItemText(HWND dialog, int id);
// True when no dialog but the scan dialog shows within the time.
bool NoOtherDialogFor(DWORD processId, DWORD ms);

std::string PropertyText(COleDispatchDriver& object, DISPID id);
long CallDoModal(COleDispatchDriver& scan, HWND parent);

// A Windows bitmap file as read back: pixels top-down as COLORREF.
struct BitmapFile {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int paletteSize = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// False, with the reason in error, for anything but an uncompressed 8- or
// 24-bit bitmap whose sizes agree with the file's.
bool ReadBitmapFile(const std::string& path, BitmapFile& bitmap, std::string& error);

// The temporary folder as the platform gives it, with its final "\".
std::string TemporaryFolder();
// The names in a folder matching a pattern such as "scn*.tmp".
std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern);
