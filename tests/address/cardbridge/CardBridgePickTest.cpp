// GetAddress and CanCreate with the address-book control stand-in
// registered: the robot picks an entry in the control's dialog, or
// cancels; the control's journal shows the calls it got.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "tests/address/cardbridge/CardBridgeLibrary.h"
#include "tests/support/AddressControlCopy.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

constexpr int kEntryList = 1001;
constexpr int kOptionsText = 1002;
constexpr int kControlId = 0x8001;

// Both are longer than their record fields: the name is expected back as 511 characters and the
// street as 1023.
const std::string kLongFirstName(600, 'n');
const std::string kLongStreet(1100, 's');

// Each entry's row in file order; a quoted street holds its line breaks.
const std::string kBook =
    "First Name,Last Name,Title,Company,Street,City,State,Postal Code,Country,Phone,Fax,Email\r\n"
    "Ann,Lee,Director,Lee & Co,\"1 Main St\r\nSuite 5\",Springfield,IL,62701,USA,555-0100,555-0101,ann@lee.example\r\n"
    ",,,,,,,,,,,\r\n"
    "Bob,Ray,,,\"10 High St\r\n\r\nFloor 2\r\nBack door\",Leeds,,LS1 4AP,UK,0113 000,,bob@ray.example\r\n"
    "Cy,,,,,,Ontario,,Canada,,,\r\n" +
    kLongFirstName + ",Z,,,\"" + kLongStreet + "\",,,,,,,\r\n";

// The record's fields in its order: Name, Title, Company, Address1-3,
// Country, Phone, Fax, Email.
using Fields = std::array<std::string, 10>;

// The order here must match the expected values in kPicks, because the test compares the two
// arrays by index and reports only the field number.
Fields FieldsOf(const TmAddressRecord& record) {
    return {record.Name,     record.Title,   record.Company, record.Address1, record.Address2,
            record.Address3, record.Country, record.Phone,   record.Fax,      record.Email};
}

// A null listText skips the check of the list entry, as for the long name, where only the record
// is compared.
struct PickCase {
    const char* what;
    int index;  // in the dialog's list, which keeps the file's order
    const char* listText;
    Fields expected;
};

// The name is first name, blank, last name, even when one is missing: "Cy" with no last name gives
// "Cy ", and two empty names give " ". Bob's street has the lines "10 High St", an empty one,
// "Floor 2" and "Back door"; the empty one is skipped, so "Floor 2" becomes Address2 and "Back
// door" is lost. Without a state his city and postal code are joined by a blank alone, "Leeds LS1
// 4AP".
const PickCase kPicks[] = {
    {"every field, a street of two lines", 0, "Ann Lee",
     {"Ann Lee", "Director", "Lee & Co", "1 Main St", "Suite 5", "Springfield, IL 62701", "USA", "555-0100",
      "555-0101", "ann@lee.example"}},
    {"empty names give one blank", 1, " ", {" ", "", "", "", "", "", "", "", "", ""}},
    {"an empty line skipped, the third line dropped, no state", 2, "Bob Ray",
     {"Bob Ray", "", "", "10 High St", "Floor 2", "Leeds LS1 4AP", "UK", "0113 000", "", "bob@ray.example"}},
    {"no last name, a state alone", 3, "Cy ", {"Cy ", "", "", "", "", "Ontario", "Canada", "", "", ""}},
    {"long fields cut to their size less one", 4, nullptr,
     {std::string(511, 'n'), "", "", std::string(1023, 's'), "", "", "", "", "", ""}},
};

// The calls of the sequence, up to the dialog.
const std::vector<std::string> kBeforeTheDialog = {"put 8 0", "put 2 0", "put 9 -1"};

// What the control's dialog showed, and what its owner was.
struct PickDialogSeen {
    int dialogs = 0;
    int messageBoxes = 0;
    std::string options;
    std::vector<std::string> entries;
    std::string ownerClass;
    // The visibility flags start as true and the rectangle as 1 by 1, the opposite of what the
    // test expects, so a dialog that was never inspected cannot pass as a hidden control.
    bool ownerVisible = true;
    // The control's window in its owner, under its id.
    bool controlFound = false;
    bool controlVisible = true;
    RECT controlRect = {0, 0, 1, 1};  // not empty until read
};

class CardBridgePickTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can call the function
    // pointers without checking them again. The book is written before the control is pointed at
    // it.
    void SetUp() override {
        ASSERT_TRUE(m_library.canCreate && m_library.getAddress) << "cardbridge.dll and its exports";
        ASSERT_TRUE(m_control.Ok()) << BinPath("addressctl.dll");
        WriteFileText(BookPath(), kBook);
        m_control.SetBookFile(BookPath());
    }

    std::string BookPath() const { return m_control.Folder() + "\\book.csv"; }
    std::string JournalPath() const { return m_control.Folder() + "\\addressctl.log"; }

    // The robot answers the control's dialog with pick(dialog); a message
    // box is counted and closed.
    int GetAddress(TmAddressRecord& record, const std::function<void(HWND)>& pick, PickDialogSeen& seen,
                   HWND parent = nullptr) {
        // The journal is removed first, so that Calls() and Journal() describe this one call even
        // when a test loops over several cases.
        DeleteFileA(JournalPath().c_str());
        CUiRobot robot([&seen, &pick](HWND dialog, const SeenDialog& what) {
            if (what.IsMessageBox()) {
                ++seen.messageBoxes;
                CUiRobot::PressOk(dialog, what);
                return;
            }
            ++seen.dialogs;
            // A dialog with another caption is cancelled so that the export can return. It still
            // counts in dialogs, while the other members keep their starting values and fail the
            // checks.
            if (what.caption != "Address Book") {
                CUiRobot::PressCancel(dialog, what);
                return;
            }
            seen.options = what.ItemText(kOptionsText);
            seen.entries = ui::ListItems(dialog, kEntryList);
            // The dialog's owner is the container window, and the control's own window is looked
            // up in it by id.
            const HWND owner = GetWindow(dialog, GW_OWNER);
            seen.ownerClass = ui::ClassName(owner);
            seen.ownerVisible = IsWindowVisible(owner) != FALSE;
            const HWND control = GetDlgItem(owner, kControlId);
            // IsWindowVisible also gives FALSE for a null window, so a missing control would look
            // hidden; controlFound tells the two apart. GetWindowRect fails on null and leaves the
            // rectangle not empty.
            seen.controlFound = control != nullptr;
            seen.controlVisible = IsWindowVisible(control) != FALSE;
            GetWindowRect(control, &seen.controlRect);
            // The pick comes last because it presses a button that ends the dialog; its list,
            // owner and control have to be read before that.
            pick(dialog);
        });
        // The robot is still in scope during this call, so it can answer while the export waits in
        // its modal dialog.
        return m_library.getAddress(parent, &record);
    }

    // Splits the text at CR LF. "create\r\nput 8 0\r\n" gives two lines and no empty third one,
    // since start then equals the size; a last line without a line break is kept whole.
    std::vector<std::string> Journal() const {
        std::vector<std::string> lines;
        const std::string text = ReadFileText(JournalPath());
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find("\r\n", start);
            lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 2;
        }
        return lines;
    }

    // The automation calls the control got, in order.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        // Only lines that begin with "put " or "call " pass, so lifetime lines such as "create" or
        // "destroy" stay out of the compared sequence.
        for (const std::string& line : Journal())
            if (line.compare(0, 4, "put ") == 0 || line.compare(0, 5, "call ") == 0) calls.push_back(line);
        return calls;
    }

    // Created, activated, and at the end deactivated, closed, let go of
    // and destroyed: all before the export returned.
    void ExpectTheControlCameAndWent() const {
        // Five lines are the least that hold "create" and the four closing steps, and the check
        // also keeps journal.end() - 4 within the vector. A failed ASSERT leaves only this helper;
        // the calling test goes on.
        const auto journal = Journal();
        ASSERT_GE(journal.size(), 5u);
        EXPECT_EQ(journal.front(), "create");
        const std::vector<std::string> tail(journal.end() - 4, journal.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"InPlaceDeactivate", "Close 1", "SetClientSite null", "destroy"}));
        EXPECT_TRUE(HiddenContainersLeft().empty());
        // The class is looked up under the library's own module handle, as a window class belongs
        // to the module that registered it. It must be gone although the library is still loaded.
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        EXPECT_FALSE(GetClassInfoExA(m_library.module.Get(), kHiddenContainerClass, &windowClass))
            << "no class of the library left behind";
    }

    // Declared first and so destroyed last: the library stays loaded for the whole test, which the
    // class lookup by module handle relies on.
    CCardBridgeLibrary m_library;
    CAddressControlCopy m_control;
};

// The entry has to be selected before OK is pressed, as the press ends the dialog.
void PickAndOk(HWND dialog, int index) {
    ui::PickListItem(dialog, kEntryList, index);
    ui::Press(dialog, IDOK);
}

TEST_F(CardBridgePickTest, ThePickedEntryFillsTheRecordAfterTheCallsOfTheSequence) {
    // The calls before the dialog are shared with the cancel and error tests. After OK, call 31 is
    // logged with -1, member 9 is put once more, and twelve reads follow. They feed ten record
    // fields: two names become one, and street, city, state and postal code become three address
    // lines.
    std::vector<std::string> expectedCalls = kBeforeTheDialog;
    expectedCalls.insert(expectedCalls.end(), {"call 31 -> -1", "put 9 -1"});
    for (long field : {6, 17, 23, 22, 42, 40, 41, 43, 39, 26, 36, 53})
        expectedCalls.push_back("call 27 " + std::to_string(field));

    for (const PickCase& pick : kPicks) {
        SCOPED_TRACE(pick.what);
        // The record starts as all 'x', so an expected empty field passes only if the export wrote
        // a terminator into it.
        TmAddressRecord record = FilledRecord('x');
        PickDialogSeen seen;
        const int result = GetAddress(record, [&pick](HWND dialog) { PickAndOk(dialog, pick.index); }, seen);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(seen.dialogs, 1);
        EXPECT_EQ(seen.messageBoxes, 0);
        EXPECT_EQ(seen.options, "Sorted (2): no; last name first (8): no; keep selection (9): yes");
        // An ASSERT, because the next check indexes this list with pick.index.
        ASSERT_EQ(seen.entries.size(), 5u) << "in the file's order";
        if (pick.listText) {
            EXPECT_EQ(seen.entries[static_cast<size_t>(pick.index)], pick.listText);
        }
        EXPECT_EQ(seen.ownerClass, kHiddenContainerClass);
        EXPECT_FALSE(seen.ownerVisible);
        EXPECT_TRUE(seen.controlFound);
        EXPECT_FALSE(seen.controlVisible);
        // The control has a window, but one of no size, besides being hidden.
        EXPECT_TRUE(IsRectEmpty(&seen.controlRect));

        const Fields actual = FieldsOf(record);
        for (size_t f = 0; f < actual.size(); ++f) EXPECT_EQ(actual[f], pick.expected[f]) << "field " << f;
        EXPECT_EQ(Calls(), expectedCalls);
        ExpectTheControlCameAndWent();
    }
}

// Cancelling must leave the whole record alone, including the bytes behind a terminator, which is
// why it is compared with memcmp and not field by field.
TEST_F(CardBridgePickTest, CancellingTheDialogReturnsZeroAndKeepsTheRecord) {
    TmAddressRecord record = FilledRecord('k');
    std::strcpy(record.Name, "Kept Name");
    const TmAddressRecord before = record;
    PickDialogSeen seen;
    const int result = GetAddress(record, [](HWND dialog) {
        // An entry is selected before Cancel, so an export that copied the selection regardless of
        // the button would change the record.
        ui::PickListItem(dialog, kEntryList, 0);
        ui::Press(dialog, IDCANCEL);
    }, seen);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seen.dialogs, 1);
    EXPECT_EQ(seen.messageBoxes, 0);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    std::vector<std::string> expectedCalls = kBeforeTheDialog;
    // Call 31 gives 0 on cancel, and the sequence stops there: no second put of member 9 and no
    // field reads.
    expectedCalls.push_back("call 31 -> 0");
    EXPECT_EQ(Calls(), expectedCalls);
    ExpectTheControlCameAndWent();
}

TEST_F(CardBridgePickTest, TheCallersWindowIsNotTheControlsParent) {
    // A visible window is passed as parent. If the control were hosted in it, the dialog's owner
    // class would differ, or the window would have a child after the call.
    const CWindowHandle caller(CreateWindowExA(0, "STATIC", "Caller", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                               nullptr, nullptr, nullptr));
    ASSERT_TRUE(caller);
    TmAddressRecord record = FilledRecord('p');
    PickDialogSeen seen;
    EXPECT_EQ(GetAddress(record, [](HWND dialog) { PickAndOk(dialog, 0); }, seen, caller.Get()), 1);
    EXPECT_STREQ(record.Name, "Ann Lee");
    EXPECT_EQ(seen.ownerClass, kHiddenContainerClass);
    EXPECT_EQ(GetWindow(caller.Get(), GW_CHILD), nullptr);
    ExpectTheControlCameAndWent();
}

// A book the control cannot read: its automation error reaches the
// export's guard, which shows it once; nothing is read, nothing written.
struct ErrorCase {
    const char* what;
    const char* file;
    const char* contents;  // null: no such file
    bool lockFile;
};

// The three cases fail at different points: the file is not there, it cannot be opened, or it
// opens but its quoted field runs to the end of the file.
const ErrorCase kErrors[] = {
    {"a missing book file", "missing.csv", nullptr, false},
    {"a book file held open by another", "held.csv", "First Name,Last Name\r\nAnn,Lee\r\n", true},
    {"a quoted field never closed", "open.csv", "First Name,Street\r\nAnn,\"1 Main St\r\n", false},
};

TEST_F(CardBridgePickTest, AControlErrorIsReportedByTheGuardWithTheStopIconAndGivesZero) {
    // LoadIconA returns the shared system icon, so its handle can be compared directly with the
    // one the message box shows.
    const HICON stop = LoadIconA(nullptr, IDI_HAND);
    for (const ErrorCase& error : kErrors) {
        SCOPED_TRACE(error.what);
        const std::string path = m_control.Folder() + "\\" + error.file;
        if (error.contents) WriteFileText(path, error.contents);
        m_control.SetBookFile(path);
        // No sharing at all: the control's open fails even for reading.
        const CFileHandle held(error.lockFile ? CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                            FILE_ATTRIBUTE_NORMAL, nullptr)
                                              : INVALID_HANDLE_VALUE);
        // Checks both directions: the lock was really obtained where the case wants one, and
        // INVALID_HANDLE_VALUE counts as no handle elsewhere. The handle stays open until the end
        // of this pass, so over the export's call.
        ASSERT_EQ(static_cast<bool>(held), error.lockFile);

        TmAddressRecord record = FilledRecord('e');
        const TmAddressRecord before = record;
        std::vector<SeenDialog> seen;
        std::vector<HICON> icons;
        DeleteFileA(JournalPath().c_str());
        // Starts at -1 so that the 0 checked below can only come from the export.
        int result = -1;
        {
            CUiRobot robot([&icons](HWND box, const SeenDialog& what) {
                // A dialog that is not a message box is cancelled without adding an icon, and the
                // checks on the number and kind of dialogs then fail.
                if (!what.IsMessageBox()) return CUiRobot::PressCancel(box, what);
                icons.push_back(ui::MessageBoxIcon(box));
                CUiRobot::PressOk(box, what);
            });
            result = m_library.getAddress(nullptr, &record);
            // Taken inside the block, while the robot still exists; the checks below use the copy.
            seen = robot.Seen();
        }
        EXPECT_EQ(result, 0);
        ASSERT_EQ(seen.size(), 1u) << "one message, no dialog of the control";
        EXPECT_TRUE(seen[0].IsMessageBox());
        EXPECT_EQ(seen[0].caption, "cardbridge");
        // The path in the text shows that the message describes this very file and is no general
        // failure text.
        EXPECT_NE(seen[0].ItemText(ui::kMessageBoxTextId).find(path), std::string::npos)
            << seen[0].ItemText(ui::kMessageBoxTextId);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0], stop);
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);

        const auto calls = Calls();
        // One call more than the shared beginning: the failed one. The size is asserted first
        // because the next lines use calls.end() - 1 and calls.back().
        ASSERT_EQ(calls.size(), kBeforeTheDialog.size() + 1) << "nothing after the failed call";
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.end() - 1), kBeforeTheDialog);
        // The 17 characters compared are "call 31 -> error " with its last blank; the code that
        // follows may differ from case to case.
        EXPECT_EQ(calls.back().compare(0, 17, "call 31 -> error "), 0) << calls.back();
        ExpectTheControlCameAndWent();
    }
}

TEST_F(CardBridgePickTest, CanCreateMakesTheControlHiddenAndEndsItBeforeReturning) {
    DeleteFileA(JournalPath().c_str());
    CUiRobot robot;
    // CanCreate answers by really creating and activating the control, so the journal has the same
    // beginning and end as after GetAddress, with no put or call between.
    EXPECT_EQ(m_library.canCreate(), 1);
    EXPECT_TRUE(robot.Seen().empty());
    EXPECT_TRUE(Calls().empty()) << "no member is called";
    bool activated = false;
    // The line may stand anywhere in the journal, so the check does not depend on the other lines
    // around the activation.
    for (const std::string& line : Journal()) activated = activated || line == "DoVerb -5";
    EXPECT_TRUE(activated) << "activated in place in its hidden container";
    ExpectTheControlCameAndWent();
}

}  // namespace
