/*
 * Runs the server's modal dialog on the calling thread while a second thread plays its user, and
 * reads back what the run left behind. DoModalWhile is the centre: it finds the server process,
 * starts the steps, blocks in CallDoModal and joins the thread afterwards. The steps locate
 * windows by process id, because the dialogs belong to the server and not to the test. The
 * destructors wait for the server to end before the things it uses are taken away. The bitmap and
 * folder helpers stand apart and only read files.
 */
#include "tests/scan/ScanTestSupport.h"

#include <atomic>
#include <thread>
#include "framework/Handle.h"
#include "tests/support/Process.h"
#include "tests/support/UiRobot.h"

const DriverInfo kImagegrab = {"Imagegrab.ScanDlg",
                               "imagegrab.exe",
                               "{B3981B21-AC22-11D0-AFA5-0040953309C8}",
                               "Imagegrab.Document",
                               "{A014FE60-AB78-11D0-AFA5-0040953309C8}",
                               "Untitled - Imagegrab",
                               "Imagegrab"};

namespace {

// How long the user's leftovers may take to close by themselves before
// they are dismissed.
constexpr DWORD kSettleMs = 15000;

// Dismisses whatever dialogs the process still shows: message boxes with
// OK, others with Cancel.
void DismissAll(DWORD processId) {
    // This handles the dialogs present now; one that opens in reply to a press is met on the
    // caller's next round.
    for (HWND dialog : ui::Dialogs(processId)) ui::Press(dialog, ui::IsMessageBox(dialog) ? IDOK : IDCANCEL);
}

}  // namespace

// This body runs before the base destructor, so the copy still exists while the server shuts down.
CImagingControl::~CImagingControl() { WaitUntilNoProcess(kImagegrab.exe, 15000); }

std::vector<std::string> CImagingControl::Calls() const {
    std::vector<std::string> calls;
    for (const std::string& line : Journal()) {
        // Lines keep their journal order, and those with other beginnings are dropped.
        if (line.rfind("get 20", 0) == 0 || line.rfind("put 20", 0) == 0 || line.rfind("call ", 0) == 0)
            calls.push_back(line);
    }
    return calls;
}

CImagingControlAbsent::CImagingControlAbsent() : m_key(HKEY_CLASSES_ROOT, kImagingControlKey) {
    // The snapshot was taken in the initializer list; deleting first would have recorded a missing
    // key.
    DeleteRegistryTree(HKEY_CLASSES_ROOT, kImagingControlKey);
}

ScanServerTest::ScanServerTest() : m_registered(kImagegrab) {}

// Objects local to the test are already released here, while m_registered and m_ole, being
// members, are destroyed only after this wait.
ScanServerTest::~ScanServerTest() {
    // The class keys go back only once no server uses them.
    WaitUntilNoProcess(kImagegrab.exe, 15000);
}

COleDispatchDriver ScanServerTest::NewScanObject() {
    COleDispatchDriver scan;
    scan.CreateDispatch(kImagegrab.progId);
    return scan;
}

DWORD ScanServerTest::ServerProcess() const { return WaitForProcess(kImagegrab.exe, 10000); }

// The COM call stays on the thread where the fixture initialised OLE, and only window work moves
// to the other one. The scan object must exist already, since its process is looked up first.
long ScanServerTest::DoModalWhile(COleDispatchDriver& scan, HWND parent,
                                  const std::function<void(DWORD server)>& steps) {
    const DWORD server = ServerProcess();
    std::atomic<bool> done{false};
    std::thread user([&] {
        steps(server);
        // After the steps, DoModal gets 15 seconds to return by itself. The unsigned tick
        // difference stays right even when the counter wraps.
        const DWORD start = GetTickCount();
        while (!done && GetTickCount() - start < kSettleMs) Sleep(50);
        // Steps that returned early may leave a dialog open, and DoModal would then block for
        // good, so dialogs are dismissed every half second until it returns.
        while (!done) {
            DismissAll(server);
            Sleep(500);
        }
    });
    long result = -100;
    // An exception must not leave this function while the thread is joinable, since destroying
    // such a std::thread terminates the program. It becomes -101, which no dialog button yields.
    try {
        result = CallDoModal(scan, parent);
    } catch (...) {
        result = -101;
    }
    // This has to precede the join, because the thread loops until it sees the flag.
    done = true;
    user.join();
    return result;
}

HWND WaitForScanDialog(DWORD processId, DWORD timeoutMs) {
    return ui::WaitForDialog(
        processId,
        [](HWND dialog) { return ui::WindowText(dialog) == kScanCaption && IsWindowEnabled(dialog); }, timeoutMs);
}

std::string AnswerMessageBox(DWORD processId, DWORD timeoutMs) {
    const HWND box = ui::WaitForDialog(processId, ui::IsMessageBox, timeoutMs);
    if (!box) return std::string();
    // The text is read before OK is pressed, as the box is destroyed afterwards.
    const std::string text = ui::Describe(box).ItemText(ui::kMessageBoxTextId);
    ui::Press(box, IDOK);
    // Waiting here keeps a following call from finding the same box again.
    ui::WaitUntilGone(box, 5000);
    return text;
}

std::string DialogItemText(HWND dialog, int id) { return ui::WindowText(GetDlgItem(dialog, id)); }

// A true result takes the full time, while another dialog ends the wait early.
bool NoOtherDialogFor(DWORD processId, DWORD ms) {
    return !ui::WaitForDialog(processId, [](HWND dialog) { return ui::WindowText(dialog) != kScanCaption; }, ms);
}

std::string PropertyText(COleDispatchDriver& object, DISPID id) { return object.GetProperty(id).ToString(); }

long CallDoModal(COleDispatchDriver& scan, HWND parent) {
    // Window handles carry only 32 significant bits, so the narrowing to long loses nothing.
    return scan.InvokeHelper(kDoModal, DISPATCH_METHOD, {CVariant(static_cast<long>(HandleToLong(parent)))})
        .ToLong();
}

namespace {

template <class T>
bool ReadAt(const std::string& data, size_t offset, T& value) {
    // For example, the 40-byte info header at offset 14 needs at least 54 bytes of data. On
    // failure value keeps its old content.
    if (offset + sizeof value > data.size()) return false;
    memcpy(&value, data.data() + offset, sizeof value);
    return true;
}

}  // namespace

// The checks go from the headers outward, as later offsets come from fields checked earlier. On
// failure bitmap may already be partly filled, so it counts only when true is returned.
bool ReadBitmapFile(const std::string& path, BitmapFile& bitmap, std::string& error) {
    const std::string data = ReadFileText(path);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    // 0x4D42 is "BM" read as a little-endian word.
    if (!ReadAt(data, 0, file) || file.bfType != 0x4D42) return error = "not a bitmap file", false;
    if (file.bfSize != data.size()) return error = "file size " + std::to_string(file.bfSize) + " in the header", false;
    // A larger biSize is accepted: only the first 40 bytes are read, and the palette is found by
    // the stated size.
    if (!ReadAt(data, sizeof file, info) || info.biSize < sizeof info) return error = "no info header", false;
    if (info.biCompression != BI_RGB || info.biPlanes != 1) return error = "compressed or planar", false;
    if (info.biBitCount != 8 && info.biBitCount != 24) return error = "bits " + std::to_string(info.biBitCount), false;
    // A negative height would mean rows stored top-down.
    if (info.biWidth <= 0 || info.biHeight <= 0) return error = "not bottom-up or empty", false;
    bitmap.width = info.biWidth;
    bitmap.height = info.biHeight;
    bitmap.bitsPerPixel = info.biBitCount;
    std::vector<RGBQUAD> palette;
    if (info.biBitCount == 8) {
        // Zero colours used stands for the full 256 of an 8-bit bitmap.
        bitmap.paletteSize = info.biClrUsed ? static_cast<int>(info.biClrUsed) : 256;
        palette.resize(static_cast<size_t>(bitmap.paletteSize));
        const size_t at = sizeof file + info.biSize;
        if (at + palette.size() * sizeof(RGBQUAD) > data.size()) return error = "palette cut short", false;
        memcpy(palette.data(), data.data() + at, palette.size() * sizeof(RGBQUAD));
    }
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 is 4, so
    // the stride is 16 bytes for 15 of data.
    const size_t stride = ((static_cast<size_t>(bitmap.width) * info.biBitCount + 31) / 32) * 4;
    // The match is exact, so trailing bytes fail as well as missing ones.
    if (file.bfOffBits + stride * bitmap.height != data.size()) return error = "pixel data size", false;
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows are stored bottom-up.
        const auto* row =
            reinterpret_cast<const BYTE*>(data.data() + file.bfOffBits + stride * (bitmap.height - 1 - y));
        for (int x = 0; x < bitmap.width; ++x) {
            COLORREF color;
            if (info.biBitCount == 24) {
                // The file stores blue, green, red.
                color = RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            } else {
                if (row[x] >= palette.size()) return error = "index beyond the palette", false;
                const RGBQUAD& entry = palette[row[x]];
                color = RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
            }
            bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x] = color;
        }
    }
    return true;
}

std::string TemporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(sizeof folder, folder);
    return folder;
}

std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    // The two parts are joined as they are, so folder must end in a backslash, as the result of
    // TemporaryFolder does. Matching subfolders are listed too.
    const CFindHandle find(FindFirstFileA((folder + pattern).c_str(), &entry));
    if (!find) return names;
    do {
        names.push_back(entry.cFileName);
    } while (FindNextFileA(find.Get(), &entry));
    return names;
}
