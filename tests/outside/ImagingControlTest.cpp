// The imaging control stand-in created directly by its class: its members
// by dispatch id and by name, each source, bitmaps saved at 8 and 24 bits
// and read back, the failures of a save, the source windows answered by
// the robot, its journal and its registration.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <thread>
#include "framework/Bstr.h"
#include "framework/OleException.h"
#include "framework/Wnd.h"
#include "outside/imagectl/TestCard.h"
#include "tests/outside/ImagingFixture.h"
#include "tests/support/UiRobot.h"

namespace imaging {
namespace {

// Drives the imaging control through IDispatch and checks its results, the files it saves and its
// journal. A typical test writes the source settings, creates the control, acquires a picture and
// saves it, then reads the bitmap back and compares it with the pixels TestCardPixel computes.
// Acquire must come before Save, and both return 0 on success. Acquisitions that open a dialog
// block the test's thread, so a DialogAnswer on a second thread has to be waiting beforehand.
// Journal lines show the arguments and results the control itself saw.
constexpr int kCardWidth = 101;
// The card's size when the settings give no Width and Height. The odd width makes padding matter
// at both depths: 101 bytes become 104 at 8 bits, 303 become 304 at 24.
constexpr int kCardHeight = 61;

// Writes a handle the way the journal does, in lower case without prefix or leading zeros: 0x1A2C
// becomes "1a2c", and a null handle "0".
std::string Hex(UINT_PTR value) {
    char text[20];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(value));
    return text;
}

// The expected colours are computed for the given size, so a card of another size is not just a
// cut-out of this one's test. A failed size check leaves only this helper; the calling test goes
// on.
void ExpectTestCard(const Pixels& pixels, int width, int height) {
    ASSERT_EQ(pixels.width, width);
    ASSERT_EQ(pixels.height, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels.At(x, y) != TestCardPixel(x, y, width, height) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << pixels.At(x, y) << " instead of "
                              << TestCardPixel(x, y, width, height);
    EXPECT_EQ(wrong, 0);
}

// The headers a saved bitmap of this size and depth must have.
void ExpectHeaders(const SavedBitmap& bmp, int width, int height, int bits) {
    // Rows are padded to a multiple of four bytes: 33 pixels at 24 bits are 99 bytes, and (99 + 3)
    // & ~3 is 100.
    const unsigned long stride = (static_cast<unsigned long>(width) * bits / 8 + 3) & ~3ul;
    // Each palette entry takes four bytes, and all 256 are expected even when the picture uses
    // fewer colours; at 24 bits there is no palette.
    const unsigned long palette = bits == 8 ? 256 * 4 : 0;
    EXPECT_EQ(bmp.bfSize, bmp.bytes.size());
    // The file header takes 14 bytes and the info header 40, so the pixels start at 1078 with a
    // palette and at 54 without.
    EXPECT_EQ(bmp.bfOffBits, 14 + 40 + palette);
    EXPECT_EQ(bmp.biSize, 40u);
    EXPECT_EQ(bmp.biWidth, width);
    EXPECT_EQ(bmp.biHeight, height) << "positive: rows bottom-up";
    EXPECT_EQ(bmp.biPlanes, 1u);
    EXPECT_EQ(bmp.biBitCount, static_cast<unsigned>(bits));
    EXPECT_EQ(bmp.biCompression, static_cast<unsigned long>(BI_RGB));
    EXPECT_EQ(bmp.biSizeImage, stride * height);
    // Nothing may follow the pixels: the 101 x 61 card at 8 bits is 1078 + 104 * 61 = 7422 bytes.
    EXPECT_EQ(bmp.bytes.size(), 14 + 40 + palette + stride * height);
}

std::set<COLORREF> CardColours(int width, int height) {
    std::set<COLORREF> colours;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) colours.insert(TestCardPixel(x, y, width, height));
    return colours;
}

// The names of a folder's files.
std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA found = {};
    const CFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &found));
    // A folder that cannot be searched gives an empty set, the same as one without files.
    if (!find) return names;
    do {
        // Skipping directories also drops the "." and ".." entries.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(found.cFileName);
    } while (FindNextFileA(find.Get(), &found));
    return names;
}

// A robot on another thread answering the first dialog of this process
// with this caption; it records the dialog's owner and what it showed.
class DialogAnswer {
public:
    // The thread starts waiting at once, so the object must be made before the call that opens the
    // dialog. It takes over its own copies of the caption and the answer; anything the answer
    // captures by reference must outlive the thread.
    DialogAnswer(std::string caption, std::function<void(HWND)> answer)
        : m_thread([this, caption = std::move(caption), answer = std::move(answer)] {
              m_dialog = ui::WaitForDialog(
                  GetCurrentProcessId(), [&](HWND dialog) { return ui::WindowText(dialog) == caption; }, 10000);
              // After ten seconds without a match the thread gives up and the handle stays null,
              // which the tests check after Join.
              if (!m_dialog) return;
              // Owner and contents are taken before the answer, since answering closes the dialog.
              m_owner = GetWindow(m_dialog, GW_OWNER);
              m_seen = ui::Describe(m_dialog);
              answer(m_dialog);
          }) {}
    // Destroying a thread that can still be joined would end the program, so a test that returns
    // early is covered here.
    ~DialogAnswer() { Join(); }
    // The thread writes the members without a lock, so they may be read only after this returns. A
    // second call does nothing, which lets the destructor follow an explicit Join.
    void Join() {
        if (m_thread.joinable()) m_thread.join();
    }
    HWND Dialog() const { return m_dialog; }
    HWND Owner() const { return m_owner; }
    const SeenDialog& Seen() const { return m_seen; }

private:
    HWND m_dialog = nullptr;
    HWND m_owner = nullptr;
    SeenDialog m_seen;
    // Declared last, so that the members the thread writes are initialised before it starts.
    std::thread m_thread;
};

TEST_F(ImagingControlTest, MembersAnswerByIdAndByNameAndTheLastReleaseEndsTheObject) {
    SetSource("Kind=testcard\r\n");
    {
        COleDispatchDriver control = Create();
        ASSERT_TRUE(control);
        struct Name {
            const wchar_t* name;
            DISPID id;
        };
        // The last entry, in lower case, must give the same id as "Acquire": names are matched
        // without regard to case.
        for (const Name& member : {Name{L"ShowSourceDialog", kShowSourceDialog}, Name{L"Acquire", kAcquire},
                                   Name{L"SelectSource", kSelectSource}, Name{L"Save", kSave},
                                   Name{L"acquire", kAcquire}}) {
            LPOLESTR names[] = {const_cast<LPOLESTR>(member.name)};
            DISPID id = 0;
            EXPECT_EQ(control.GetDispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
            EXPECT_EQ(id, member.id);
        }
        LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"Scan")};
        DISPID id = 0;
        EXPECT_EQ(control.GetDispatch()->GetIDsOfNames(IID_NULL, unknown, 1, LOCALE_USER_DEFAULT, &id),
                  DISP_E_UNKNOWNNAME);

        // Property 20: FALSE at first, a boolean both ways.
        const CVariant initial = control.GetProperty(kShowSourceDialog);
        EXPECT_EQ(initial.Type(), VT_BOOL);
        EXPECT_FALSE(initial.ToBool());
        control.SetProperty(kShowSourceDialog, CVariant::FromBool(true));
        EXPECT_TRUE(control.GetProperty(kShowSourceDialog).ToBool());

        // A method by name, as a script calls it.
        LPOLESTR acquire[] = {const_cast<LPOLESTR>(L"Acquire")};
        ASSERT_EQ(control.GetDispatch()->GetIDsOfNames(IID_NULL, acquire, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        // The owner passed is 0, no window, which is why the journal line checked below reads
        // "call 169 0". The result comes back as a 16-bit integer.
        const CVariant result = control.InvokeHelper(id, DISPATCH_METHOD, {CVariant(0L)});
        EXPECT_EQ(result.Type(), VT_I2);
        EXPECT_EQ(result.ToLong(), 0);
        // A missing argument is an automation error, not a crash.
        EXPECT_THROW(control.InvokeHelper(kSave, DISPATCH_METHOD, {CVariant(std::string("x.bmp"))}), CException);
    }
    // Read after the block above has released the control, so that the final "destroy" is already
    // there.
    const auto journal = Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "create");
    EXPECT_EQ(journal.back(), "destroy");
    EXPECT_TRUE(JournalHas("get 20 -> 0"));
    // True is -1 in an automation boolean, and the journal shows it as that number.
    EXPECT_TRUE(JournalHas("put 20 -1"));
    EXPECT_TRUE(JournalHas("get 20 -> -1"));
    // The 20= part records the value of property 20 at the time of the call.
    EXPECT_TRUE(JournalHas("call 169 0 20=-1 -> 0"));
}

TEST_F(ImagingControlTest, EverySourceAnswersAcquisition) {
    // One control serves all the sources, so each new setting must take effect at the next
    // acquisition without creating the control again.
    COleDispatchDriver control = Create();
    SetSource("");
    EXPECT_NE(Acquire(control), 0) << "no settings: no source";
    SetSource("Kind=none\r\n");
    EXPECT_NE(Acquire(control), 0);
    SetSource("Kind=failing\r\n");
    EXPECT_NE(Acquire(control), 0);
    SetSource("Kind=file\r\nFile=" + Folder() + "\\missing.bmp\r\n");
    EXPECT_NE(Acquire(control), 0);
    SetSource("Kind=testcard\r\n");
    EXPECT_EQ(Acquire(control), 0);
    // The window source with property 20 false yields the card without a window.
    SetSource("Kind=window\r\n");
    EXPECT_EQ(Acquire(control), 0);
    // No dialog may be left open in this process after the call.
    EXPECT_TRUE(ui::Dialogs(GetCurrentProcessId()).empty());

    const std::string owner = Hex(reinterpret_cast<UINT_PTR>(Owner()));
    const auto journal = Journal();
    std::vector<std::string> calls;
    for (const auto& line : journal)
        if (StartsWith(line, "call 169 ")) calls.push_back(line);
    // One line for each Acquire above, failed ones included; index 4 is the test card, the fifth
    // call.
    ASSERT_EQ(calls.size(), 6u);
    for (const auto& line : calls) EXPECT_TRUE(StartsWith(line, "call 169 " + owner + " 20=0 -> ")) << line;
    EXPECT_EQ(calls[4], "call 169 " + owner + " 20=0 -> 0");
}

TEST_F(ImagingControlTest, TheTestCardSavedAt8BitsHasItsColoursExactlyInA256EntryPalette) {
    SetSource("Kind=testcard\r\n");
    COleDispatchDriver control = Create();
    ASSERT_EQ(Acquire(control), 0);
    const std::string path = Folder() + "\\card8.bmp";
    ASSERT_EQ(Save(control, path, 6, 8), 0);
    SavedBitmap bmp;
    ASSERT_TRUE(ReadSavedBitmap(path, bmp));
    ExpectHeaders(bmp, kCardWidth, kCardHeight, 8);
    ASSERT_EQ(bmp.palette.size(), 256u);
    const std::set<COLORREF> colours = CardColours(kCardWidth, kCardHeight);
    // Keeps the range taken from the palette below within its 256 entries.
    ASSERT_LE(colours.size(), 16u);
    // Order does not matter, but the used colours must fill the first entries without repeats: a
    // duplicate or a foreign colour there would make the two sets differ.
    EXPECT_EQ(std::set<COLORREF>(bmp.palette.begin(), bmp.palette.begin() + colours.size()), colours);
    ExpectTestCard(bmp.pixels, kCardWidth, kCardHeight);
    EXPECT_TRUE(JournalHas("call 178 " + path + " 6 8 1 0 -> 0"));
}

TEST_F(ImagingControlTest, TheTestCardSavedAt24BitsHoldsItsPixels) {
    // A width of 33 gives 99 bytes a row, so the padding to 100 is tested as well.
    SetSource("Kind=testcard\r\nWidth=33\r\nHeight=9\r\n");
    COleDispatchDriver control = Create();
    ASSERT_EQ(Acquire(control), 0);
    const std::string path = Folder() + "\\card24.bmp";
    ASSERT_EQ(Save(control, path, 6, 24), 0);
    SavedBitmap bmp;
    ASSERT_TRUE(ReadSavedBitmap(path, bmp));
    ExpectHeaders(bmp, 33, 9, 24);
    ExpectTestCard(bmp.pixels, 33, 9);
    // Only the target is left in the folder: no temporary file.
    EXPECT_EQ(FilesIn(Folder()), (std::set<std::string>{"card24.bmp", "imagectl.dll", "imagectl.ini", "imagectl.log"}));
}

TEST_F(ImagingControlTest, APictureFileIsReadAndSavedAgain) {
    SetSource("Kind=testcard\r\n");
    COleDispatchDriver control = Create();
    ASSERT_EQ(Acquire(control), 0);
    const std::string first = Folder() + "\\first.bmp";
    ASSERT_EQ(Save(control, first, 6, 8), 0);

    // The saved 8-bit file as the source of a new control, saved at 24 bits.
    SetSource("Kind=file\r\nFile=" + first + "\r\n");
    // A second control has no picture of its own yet, so what it saves must have come from the
    // file. The card survives the way through 8 bits unchanged because its few colours all fit the
    // palette.
    COleDispatchDriver other = Create();
    ASSERT_EQ(Acquire(other), 0);
    const std::string second = Folder() + "\\second.bmp";
    ASSERT_EQ(Save(other, second, 6, 24), 0);
    SavedBitmap bmp;
    ASSERT_TRUE(ReadSavedBitmap(second, bmp));
    ExpectTestCard(bmp.pixels, kCardWidth, kCardHeight);
}

TEST_F(ImagingControlTest, AMoreColourfulPictureIsSavedAt8BitsOnTheColourCube) {
    // 24-bit source file with 400 distinct colours, written by this test.
    const int width = 20, height = 20;
    // Twenty pixels take 60 bytes, already a multiple of four, so the whole file is 54 + 60 * 20 =
    // 1254 bytes.
    const size_t stride = (width * 3 + 3) & ~3;
    std::string file(54 + stride * height, '\0');
    // Bitmap headers store numbers lowest byte first: 54 is written as 54, 0, 0, 0.
    auto put32 = [&](size_t at, unsigned long v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    // The offsets are those of the bitmap headers: 2 file size, 10 start of the pixels, 14 header
    // size, 18 width, 22 height, 26 planes and 28 bits per pixel. Fields not set stay zero, which
    // for the compression means BI_RGB.
    put32(2, static_cast<unsigned long>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stored bottom-up, so y = 0 goes last, at 54 + 19 * 60 = 1194.
            const size_t at = 54 + (height - 1 - y) * stride + x * 3;
            // Blue depends on x alone and green on y alone, so no two of the 400 pixels share a
            // colour, more than 256 palette entries can hold.
            file[at] = static_cast<char>(x * 12);       // blue
            file[at + 1] = static_cast<char>(y * 12);   // green
            file[at + 2] = static_cast<char>(200);      // red
        }
    const std::string source = Folder() + "\\colourful.bmp";
    WriteFileText(source, file);
    SetSource("Kind=file\r\nFile=" + source + "\r\n");
    COleDispatchDriver control = Create();
    ASSERT_EQ(Acquire(control), 0);
    const std::string path = Folder() + "\\cube.bmp";
    ASSERT_EQ(Save(control, path, 6, 8), 0);
    SavedBitmap bmp;
    ASSERT_TRUE(ReadSavedBitmap(path, bmp));
    ExpectHeaders(bmp, width, height, 8);
    // Every channel of the cube is a multiple of 51, nearest to the source's.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = bmp.pixels.At(x, y);
            // 200 lies between 153 and 204, and 204 is nearer.
            EXPECT_EQ(GetRValue(c), 204) << x << "," << y;
            EXPECT_EQ(GetGValue(c) % 51, 0);
            // Multiples of 51 are 51 apart, so the nearest is at most 25 away: for y = 15 the
            // source has 180, which goes to 204, 24 off, and not to 153, 27 off.
            EXPECT_LE(std::abs(GetGValue(c) - y * 12), 25);
            EXPECT_LE(std::abs(GetBValue(c) - x * 12), 25);
        }
}

TEST_F(ImagingControlTest, AFailedSaveWritesNothing) {
    COleDispatchDriver control = Create();
    const std::string path = Folder() + "\\out.bmp";
    // Acquisition has not run yet, so a valid format and depth are not enough.
    EXPECT_NE(Save(control, path, 6, 8), 0) << "nothing acquired";
    EXPECT_FALSE(FileExists(path));

    SetSource("Kind=testcard\r\n");
    ASSERT_EQ(Acquire(control), 0);
    // The picture is there from now on, so each failure below comes from its own argument: format
    // 5 instead of 6, or a depth other than 8 and 24.
    EXPECT_NE(Save(control, path, 5, 8), 0) << "another format";
    EXPECT_NE(Save(control, path, 6, 16), 0) << "another depth";
    EXPECT_NE(Save(control, path, 6, 1), 0);
    EXPECT_FALSE(FileExists(path));
    EXPECT_NE(Save(control, Folder() + "\\no such folder\\out.bmp", 6, 24), 0) << "unwritable folder";
    EXPECT_NE(Save(control, "", 6, 24), 0);
    EXPECT_NE(Save(control, Folder(), 6, 24), 0) << "a folder is no file";

    // A target held open without write sharing cannot be replaced: it keeps
    // its contents and no temporary file is left.
    WriteFileText(path, "old contents");
    {
        // The block limits how long the file is held; the handle must be closed before the save
        // that is to succeed.
        const CFileHandle held(
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_NE(Save(control, path, 6, 24), 0);
    }
    EXPECT_EQ(ReadFileText(path), "old contents");
    EXPECT_EQ(FilesIn(Folder()), (std::set<std::string>{"out.bmp", "imagectl.dll", "imagectl.ini", "imagectl.log"}));

    // Free again, the target is replaced whole.
    EXPECT_EQ(Save(control, path, 6, 24), 0);
    SavedBitmap bmp;
    ASSERT_TRUE(ReadSavedBitmap(path, bmp));
    ExpectTestCard(bmp.pixels, kCardWidth, kCardHeight);

    // Each cause has its own result: 1 without a picture, 2 for the format and 3 for the depth.
    EXPECT_TRUE(JournalHas("call 178 " + path + " 6 8 1 0 -> 1"));
    EXPECT_TRUE(JournalHas("call 178 " + path + " 5 8 1 0 -> 2"));
    EXPECT_TRUE(JournalHas("call 178 " + path + " 6 16 1 0 -> 3"));
    EXPECT_TRUE(JournalHas("call 178 " + path + " 6 24 1 0 -> 0"));
}

TEST_F(ImagingControlTest, TheWindowSourceShowsItsDialogOwnedByTheGivenWindow) {
    SetSource("Kind=window\r\n");
    COleDispatchDriver control = Create();
    // With property 20 true the window source asks through its dialog; while false it yields the
    // card directly.
    control.SetProperty(kShowSourceDialog, CVariant::FromBool(true));
    {
        // Made before Acquire, which does not return until the dialog is answered.
        DialogAnswer robot("Scanner", [](HWND dialog) { ui::Press(dialog, IDOK); });
        EXPECT_EQ(Acquire(control), 0);
        robot.Join();
        ASSERT_TRUE(robot.Dialog());
        EXPECT_EQ(robot.Owner(), Owner());
        // "#32770" is the window class Windows gives its dialogs.
        EXPECT_EQ(robot.Seen().className, "#32770");
    }
    {
        DialogAnswer robot("Scanner", [](HWND dialog) { ui::Press(dialog, IDCANCEL); });
        EXPECT_NE(Acquire(control), 0) << "cancelled";
        robot.Join();
        ASSERT_TRUE(robot.Dialog());
    }
    // The card of the first acquisition is still there to save.
    const std::string path = Folder() + "\\scanned.bmp";
    // A cancelled acquisition must leave the earlier picture in place, so saving still succeeds.
    EXPECT_EQ(Save(control, path, 6, 24), 0);
    const std::string owner = Hex(reinterpret_cast<UINT_PTR>(Owner()));
    EXPECT_TRUE(JournalHas("call 169 " + owner + " 20=-1 -> 0"));
    // Result 2 is the cancelled dialog, told apart from the 0 of the first acquisition.
    EXPECT_TRUE(JournalHas("call 169 " + owner + " 20=-1 -> 2"));
}

TEST_F(ImagingControlTest, TheSourceChooserWritesTheChosenKindOnOkOnly) {
    SetSource("Kind=testcard\r\n");
    COleDispatchDriver control = Create();
    // Window handles fit in 32 bits, so the owner travels as a long.
    const CVariant owner(static_cast<long>(HandleToLong(Owner())));
    {
        DialogAnswer robot("Select Source", [](HWND dialog) {
            // The entry is looked up by its text, so the order of the list is free. OK is pressed
            // even when it is not found, so that SelectSource returns and the check of Kind can
            // report the failure.
            const int index = ui::FindListItem(dialog, 1001, "failing");
            if (index >= 0) ui::PickListItem(dialog, 1001, index);
            ui::Press(dialog, IDOK);
        });
        EXPECT_EQ(control.InvokeHelper(kSelectSource, DISPATCH_METHOD, {owner}).ToLong(), 0);
        robot.Join();
        ASSERT_TRUE(robot.Dialog());
        EXPECT_EQ(robot.Owner(), Owner());
    }
    EXPECT_EQ(IniValue(Folder() + "\\imagectl.ini", "Source", "Kind"), "failing");
    // The choice just written is what the next acquisition uses, and this source fails.
    EXPECT_NE(Acquire(control), 0);
    {
        // Declared before the robot, whose thread fills it through a reference, and read only
        // after Join.
        std::vector<std::string> items;
        DialogAnswer robot("Select Source", [&](HWND dialog) {
            items = ui::ListItems(dialog, 1001);
            // An entry is picked before Cancel, so that the check of Kind below covers a selection
            // made and then dropped.
            ui::PickListItem(dialog, 1001, 0);
            ui::Press(dialog, IDCANCEL);
        });
        EXPECT_NE(control.InvokeHelper(kSelectSource, DISPATCH_METHOD, {owner}).ToLong(), 0);
        robot.Join();
        EXPECT_EQ(std::set<std::string>(items.begin(), items.end()),
                  (std::set<std::string>{"none", "file", "testcard", "window", "failing"}));
    }
    EXPECT_EQ(IniValue(Folder() + "\\imagectl.ini", "Source", "Kind"), "failing");
    const std::string handle = Hex(reinterpret_cast<UINT_PTR>(Owner()));
    // The chooser returns 0 for OK and 1 for Cancel.
    EXPECT_TRUE(JournalHas("call 170 " + handle + " -> 0"));
    EXPECT_TRUE(JournalHas("call 170 " + handle + " -> 1"));
}

TEST_F(ImagingControlTest, RegistrationWritesTheClassAndUnregistrationRemovesIt) {
    const std::string key = kImagingControlKey;
    const CRegKey server = AfxRegOpenKey(HKEY_CLASSES_ROOT, key + "\\InprocServer32", KEY_READ);
    ASSERT_TRUE(server);
    char value[MAX_PATH] = {};
    ASSERT_TRUE(AfxRegQueryString(server.Get(), "", value, sizeof value));
    // Windows file names ignore case, so the registered path may differ from the copy's in case
    // alone.
    EXPECT_EQ(lstrcmpiA(value, m_copy.Path().c_str()), 0) << value;
    ASSERT_TRUE(AfxRegQueryString(server.Get(), "ThreadingModel", value, sizeof value));
    EXPECT_STREQ(value, "Apartment");
    EXPECT_TRUE(AfxRegOpenKey(HKEY_CLASSES_ROOT, key + "\\Control", KEY_READ));

    {
        // The entry point is called directly in the library, which stays loaded for the length of
        // this block.
        const CModule module = AfxLoadModule(m_copy.Path());
        const auto unregister = AfxGetProc<HRESULT(WINAPI*)()>(module.Get(), "DllUnregisterServer");
        ASSERT_TRUE(unregister);
        EXPECT_EQ(unregister(), S_OK);
        EXPECT_EQ(unregister(), S_OK) << "nothing left to remove is no failure";
    }
    EXPECT_FALSE(AfxRegOpenKey(HKEY_CLASSES_ROOT, key, KEY_READ));
    CComPtr<IDispatch> dispatch;
    // With its key gone, COM can no longer find the class, so creation must fail with this very
    // error.
    EXPECT_EQ(CoCreateInstance(kImagingControlClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, dispatch.OutVoid()),
              REGDB_E_CLASSNOTREG);
}

TEST_F(ImagingControlTest, TheControlOffersTheInterfacesAContainerUses) {
    COleDispatchDriver control = Create();
    IDispatch* dispatch = control.GetDispatch();
    // Each interface is reached from IDispatch, as a container would ask for them, and released at
    // the end of its round.
    for (const IID* iid : {&IID_IOleObject, &IID_IOleInPlaceObject, &IID_IOleWindow, &IID_IPersistStreamInit,
                           &IID_IOleControl, &IID_IUnknown}) {
        CComPtr<IUnknown> other;
        EXPECT_EQ(dispatch->QueryInterface(*iid, other.OutVoid()), S_OK);
    }
    CComPtr<IUnknown> none;
    // The class factory interface belongs to the class object that creates controls, so the
    // control itself must refuse it.
    EXPECT_EQ(dispatch->QueryInterface(IID_IClassFactory, none.OutVoid()), E_NOINTERFACE);
    auto persist = CComPtr<IDispatch>::CopyOf(dispatch).As<IPersistStreamInit>(IID_IPersistStreamInit);
    ASSERT_TRUE(persist);
    CLSID clsid = {};
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, kImagingControlClsid));
    EXPECT_EQ(persist->InitNew(), S_OK);
    auto object = persist.As<IOleObject>(IID_IOleObject);
    ASSERT_TRUE(object);
    HWND window = reinterpret_cast<HWND>(1);
    auto inPlace = object.As<IOleInPlaceObject>(IID_IOleInPlaceObject);
    EXPECT_EQ(inPlace->GetWindow(&window), E_FAIL) << "no window before activation";
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_TRUE(JournalHas("InitNew"));
    // 1 is the value of OLECLOSE_NOSAVE, passed to Close above.
    EXPECT_TRUE(JournalHas("Close 1"));
}

// The colour the control's window shows at a point of its client area.
COLORREF ShownAt(HWND window, int x, int y) {
    // Painting is forced to finish first; otherwise the pixel could still show what was there
    // before the latest change.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CWindowDC dc = AfxGetDC(window);
    return GetPixel(dc.Get(), x, y);
}

TEST_F(ImagingControlTest, ActivatedInPlaceItsWindowShowsGreyThenTheAcquiredPicture) {
    SetSource("Kind=testcard\r\n");
    CWnd control;
    // The card's own size, so that it is painted one to one.
    ASSERT_TRUE(control.CreateControl(kImagingControlClsid, "Lead", WS_VISIBLE, {0, 0, kCardWidth, kCardHeight}, Owner(), 1000));
    const HWND window = control.GetSafeHwnd();
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(ShownAt(window, 50, 30), RGB(128, 128, 128)) << "grey while nothing is acquired";
    const CVariant owner(static_cast<long>(HandleToLong(Owner())));
    ASSERT_EQ(control.InvokeHelper(kAcquire, DISPATCH_METHOD, {owner}).ToLong(), 0);
    // At one to one a point in the window is the same point of the card. The points lie at or near
    // three corners, with one inside, so a shifted, mirrored or stretched picture is likely to
    // show.
    for (const POINT& p : {POINT{0, 0}, POINT{1, 1}, POINT{99, 1}, POINT{1, 59}, POINT{60, 20}})
        EXPECT_EQ(ShownAt(window, p.x, p.y), TestCardPixel(p.x, p.y, kCardWidth, kCardHeight)) << p.x << "," << p.y;
    // Destroyed here and not at the end of the test, so that the closing lines are in the journal
    // before it is read.
    control.DestroyControl();

    // The journal tells the control's life in order.
    const std::string hex = Hex(reinterpret_cast<UINT_PTR>(window)) + " parent " + Hex(reinterpret_cast<UINT_PTR>(Owner()));
    // Verb -5 is OLEIVERB_INPLACEACTIVATE. The whole list is compared, so an extra, missing or
    // misplaced step fails the test.
    const std::vector<std::string> expected = {"create", "SetClientSite site", "InitNew", "DoVerb -5", "window " + hex,
                                               "call 169 " + Hex(reinterpret_cast<UINT_PTR>(Owner())) + " 20=0 -> 0",
                                               "InPlaceDeactivate", "Close 1", "SetClientSite null", "destroy"};
    std::vector<std::string> seen;
    // Property reads and writes are left out, so that only the steps of the control's life and its
    // calls are compared.
    for (const auto& line : Journal())
        if (!StartsWith(line, "get ") && !StartsWith(line, "put ")) seen.push_back(line);
    EXPECT_EQ(seen, expected);
}

// Where the independent reader (ImageMagick, on the Linux side) expects the
// saved test card, when it runs this test.
std::string CheckFolder() {
    const char* folder = std::getenv("IMAGECTL_CHECK_DIR");
    // A path such as /tmp/check becomes Z:/tmp/check. When the variable is not set the result is
    // empty, which the test below takes as no folder given.
    return folder ? std::string("Z:") + folder : std::string();
}

TEST_F(ImagingControlTest, SavesTheTestCardForAnIndependentReader) {
    // Without the variable the files go to the test's own folder, so the test runs either way.
    const std::string folder = CheckFolder().empty() ? Folder() : CheckFolder();
    SetSource("Kind=testcard\r\n");
    COleDispatchDriver control = Create();
    ASSERT_EQ(Acquire(control), 0);
    // Only the results of the two saves are checked here; the names are fixed so that the reader
    // can find both files.
    EXPECT_EQ(Save(control, folder + "\\card8.bmp", 6, 8), 0);
    EXPECT_EQ(Save(control, folder + "\\card24.bmp", 6, 24), 0);
}

}  // namespace
}  // namespace imaging
