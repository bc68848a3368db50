// The address-book control stand-in created by its class from a registered
// copy and driven through IDispatch as its caller drives it; the robot
// answers its pick dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <mutex>
#include <string>
#include <vector>
#include "framework/Bstr.h"
#include "framework/ComPtr.h"
#include "framework/Handle.h"
#include "framework/OleInit.h"
#include "framework/Text.h"
#include "framework/Variant.h"
#include "framework/Wnd.h"
#include "tests/support/AddressControlCopy.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

// The tests call members by these numbers directly; MembersAnswerByName checks that the names lead
// to the same ones.
constexpr DISPID kSorted = 2;
constexpr DISPID kLastNameFirst = 8;
constexpr DISPID kKeepSelection = 9;
constexpr DISPID kGetField = 27;
constexpr DISPID kPickEntry = 31;
// Ids of the controls in the pick dialog, by which the robot finds the list and the line that
// spells out the options.
constexpr int kEntryList = 1001;
constexpr int kOptionsText = 1002;

// Each record has its own trap. Ann's street runs over two lines inside quotes. Bob's company has
// a comma and doubled quotes, and his record stops after Country, so Phone, Fax, Email and Notes
// are lacking. The last record has two empty names and is listed as a single space.
const char kBook[] =
    "First Name,Last Name,Title,Company,Street,City,State,Postal Code,Country,Phone,Fax,Email,Notes\r\n"
    "Ann,Lee,Buyer,Lee & Co,\"1 Main St\r\nSuite 2\",Troy,NY,12180,USA,555-0100,555-0101,ann@example.com,x\r\n"
    "Bob,Roe,,\"Roe, \"\"Sons\"\"\",9 Elm Rd,Rome,,,Italy\r\n"
    ",\r\n";

// A call's result: the status, the value and an automation error's text.
struct Call {
    // Starts as a failure, so a call that was never made cannot pass for a success.
    HRESULT hr = E_FAIL;
    CVariant value;
    std::string description;
};

// Makes one late-bound call and gathers all its results. Arguments are passed in reading order and
// turned round here; nothing is asserted, so callers can also test for failures.
Call Invoke(IDispatch* control, DISPID id, WORD flags, std::vector<CVariant> args = {}) {
    Call call;
    std::vector<VARIANT> reversed;
    // DISPPARAMS takes the last argument first. These are plain copies of the VARIANT structures,
    // so args still owns any strings in them and has to outlive the call; reversed must not clear
    // them.
    for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(*it->Get());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // A property put has to mark its new value as the argument named DISPID_PROPERTYPUT; other
    // calls pass no named arguments.
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    EXCEPINFO error = {};
    UINT argError = 0;
    call.hr = control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, call.value.Get(), &error, &argError);
    // The error's strings belong to the caller, so the text is copied out before they are freed.
    // SysFreeString accepts null, which is what they are after a call without an error.
    if (error.bstrDescription) call.description = AfxFromBstr(error.bstrDescription);
    SysFreeString(error.bstrDescription);
    SysFreeString(error.bstrSource);
    SysFreeString(error.bstrHelpFile);
    return call;
}

void Put(IDispatch* control, DISPID id, bool value) {
    EXPECT_EQ(S_OK, Invoke(control, id, DISPATCH_PROPERTYPUT, {CVariant::FromBool(value)}).hr) << "put " << id;
}

bool GetBool(IDispatch* control, DISPID id) {
    const Call call = Invoke(control, id, DISPATCH_PROPERTYGET);
    EXPECT_EQ(S_OK, call.hr) << "get " << id;
    EXPECT_EQ(VT_BOOL, call.value.Type()) << "get " << id;
    // VARIANT_TRUE is -1, so a control that answered 1 would count as false here. The type is
    // tested first because boolVal means nothing in another kind of value.
    return call.value.Type() == VT_BOOL && call.value.Get()->boolVal == VARIANT_TRUE;
}

std::string Field(IDispatch* control, long number) {
    const Call call = Invoke(control, kGetField, DISPATCH_METHOD, {CVariant(number)});
    EXPECT_EQ(S_OK, call.hr) << "field " << number;
    EXPECT_EQ(VT_BSTR, call.value.Type()) << "field " << number;
    // The substitute text differs from an empty field, so a value of the wrong type cannot satisfy
    // a test that expects "".
    return call.value.Type() == VT_BSTR ? AfxFromBstr(call.value.Get()->bstrVal) : std::string("<not text>");
}

// What the robot saw of the pick dialog and did there.
struct PickSeen {
    // Filled from the robot after the call and empty if no dialog came up. The other members are
    // set by the answer and keep their initial values when it never runs.
    std::vector<SeenDialog> dialogs;
    std::vector<std::string> entries;
    std::string options;
    HWND owner = nullptr;
};

// Calls 31 while the robot picks the entry shown as `text` and presses OK,
// or presses Cancel when text is empty (or not listed).
Call Pick(IDispatch* control, const std::string& text, PickSeen& seen) {
    std::mutex mutex;
    Call call;
    {
        // The robot lives in an inner block: it has to be ready before the call, which waits on
        // the dialog, and gone before Pick returns, so that no answer can still write to seen.
        const CUiRobot robot([&](HWND dialog, const SeenDialog&) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                seen.entries = ui::ListItems(dialog, kEntryList);
                seen.options = ui::WindowText(GetDlgItem(dialog, kOptionsText));
                seen.owner = GetWindow(dialog, GW_OWNER);
            }
            // No text and a text not in the list both end at -1 and so at Cancel. A wrong name
            // then shows up as a false result instead of a dialog that stays open for good.
            const int index = text.empty() ? -1 : ui::FindListItem(dialog, kEntryList, text);
            if (index >= 0) ui::PickListItem(dialog, kEntryList, index);
            ui::Press(dialog, index >= 0 ? IDOK : IDCANCEL);
        });
        call = Invoke(control, kPickEntry, DISPATCH_METHOD);
        // Taken while the robot is still alive, since it is destroyed at the end of this block.
        seen.dialogs = robot.Seen();
    }
    return call;
}

// These two are not opposites: an empty value, as after a failed call, is neither true nor false.
bool IsTrue(const Call& call) { return call.value.Type() == VT_BOOL && call.value.Get()->boolVal == VARIANT_TRUE; }
bool IsFalse(const Call& call) { return call.value.Type() == VT_BOOL && call.value.Get()->boolVal == VARIANT_FALSE; }

class AddressControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
        ASSERT_TRUE(m_copy.Ok()) << BinPath("addressctl.dll");
        // Sets only the path. Each test writes the book itself, or leaves it out on purpose.
        m_copy.SetBookFile(m_book.Path());
    }
    // Runs after the test's own pointers are released, so COM can unload the control's library
    // before m_copy and m_ole are destroyed.
    void TearDown() override { CoFreeUnusedLibraries(); }

    CComPtr<IDispatch> Create() {
        CComPtr<IDispatch> control;
        // A failure is recorded but does not stop the test, as ASSERT cannot be used in a function
        // that returns a value. The pointer is then null, which callers have to check before using
        // it.
        EXPECT_EQ(S_OK, CoCreateInstance(kAddressControlClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                         control.OutVoid()));
        return control;
    }
    std::vector<std::string> Journal() const { return m_copy.Journal(); }

    // Declared first and so destroyed last: COM stays initialized while the other members are set
    // up and taken down.
    COleInit m_ole;
    CAddressControlCopy m_copy;
    CTempFile m_book{"book.csv"};
};

TEST_F(AddressControlTest, CreatingItShowsNothingAndOpensNothing) {
    // The book is written only after the control is made: 31 reads it then.
    const CComPtr<IDispatch> control = Create();
    ASSERT_TRUE(control);
    // Gives a window that should not come time to appear; an immediate look could miss it.
    Sleep(300);
    EXPECT_TRUE(ui::Dialogs(GetCurrentProcessId()).empty());
    EXPECT_EQ(std::vector<std::string>{"create"}, Journal());
    WriteFileText(m_book.Path(), kBook);
    Put(control.Get(), kKeepSelection, true);
    PickSeen seen;
    EXPECT_TRUE(IsTrue(Pick(control.Get(), "Bob Roe", seen)));
    EXPECT_EQ("Rome", Field(control.Get(), 40));
}

struct FieldCase {
    long number;
    const char* text;
};

// Pairs of field number and Ann's value. The second group has to give empty text, not an error,
// even for negative and very large numbers; 27 and 31 are in it because they are member ids but no
// fields. FieldsAreEmptyBeforeAPick uses only the numbers.
const FieldCase kAnnsFields[] = {
    {6, "Ann"},       {17, "Lee"},     {23, "Buyer"}, {22, "Lee & Co"},  {42, "1 Main St\r\nSuite 2"},
    {40, "Troy"},     {41, "NY"},      {43, "12180"}, {39, "USA"},       {26, "555-0100"},
    {36, "555-0101"}, {53, "ann@example.com"},
    // Numbers the book has no column for.
    {0, ""}, {1, ""}, {5, ""}, {7, ""}, {27, ""}, {31, ""}, {54, ""}, {-1, ""}, {100000, ""},
};

// The caller's sequence: 8, 2 false, 9 true, 31; then 9 true and 27 per field.
TEST_F(AddressControlTest, APickedEntryGivesEveryField) {
    WriteFileText(m_book.Path(), kBook);
    const CComPtr<IDispatch> control = Create();
    ASSERT_TRUE(control);
    // The order of these puts matters, as the journal is compared with it at the end.
    Put(control.Get(), kLastNameFirst, false);
    Put(control.Get(), kSorted, false);
    Put(control.Get(), kKeepSelection, true);
    PickSeen seen;
    const Call picked = Pick(control.Get(), "Ann Lee", seen);
    ASSERT_EQ(S_OK, picked.hr) << picked.description;
    EXPECT_TRUE(IsTrue(picked)) << "VT " << picked.value.Type();
    Put(control.Get(), kKeepSelection, true);
    for (const FieldCase& c : kAnnsFields) EXPECT_EQ(c.text, Field(control.Get(), c.number)) << "field " << c.number;

    ASSERT_EQ(1u, seen.dialogs.size());
    EXPECT_EQ("Address Book", seen.dialogs[0].caption);
    EXPECT_EQ("#32770", seen.dialogs[0].className);
    // With sorting off the list follows the file. The final " " is the record of two empty names
    // with the space that joins them.
    EXPECT_EQ((std::vector<std::string>{"Ann Lee", "Bob Roe", " "}), seen.entries) << "file order, First Last";
    EXPECT_EQ("Sorted (2): no; last name first (8): no; keep selection (9): yes", seen.options);
    EXPECT_EQ(nullptr, seen.owner) << "a control not in place has no window to own the dialog";

    const std::vector<std::string> journal = Journal();
    // The journal writes booleans as their automation values, -1 for true and 0 for false. Only
    // the start is listed, up to the first field read, which is 6 because kAnnsFields begins with
    // it.
    const std::vector<std::string> start = {"create", "put 8 0", "put 2 0", "put 9 -1", "call 31 -> -1", "put 9 -1",
                                            "call 27 6"};
    // Has to stop the test when the journal is too short, or the range on the next line would run
    // past its end.
    ASSERT_GE(journal.size(), start.size());
    EXPECT_EQ(start, std::vector<std::string>(journal.begin(), journal.begin() + start.size()));
}

TEST_F(AddressControlTest, AQuotedValueKeepsItsCommaAndQuotes) {
    WriteFileText(m_book.Path(), kBook);
    const CComPtr<IDispatch> control = Create();
    Put(control.Get(), kKeepSelection, true);
    PickSeen seen;
    ASSERT_TRUE(IsTrue(Pick(control.Get(), "Bob Roe", seen)));
    // In the file this is "Roe, ""Sons""": the outer quotes go, each doubled quote becomes one,
    // and the comma does not split the field.
    EXPECT_EQ("Roe, \"Sons\"", Field(control.Get(), 22));
    EXPECT_EQ("9 Elm Rd", Field(control.Get(), 42));
    EXPECT_EQ("", Field(control.Get(), 41)) << "an empty value";
    EXPECT_EQ("", Field(control.Get(), 53)) << "a field the record lacks";
}

TEST_F(AddressControlTest, FieldsAreEmptyBeforeAPick) {
    WriteFileText(m_book.Path(), kBook);
    const CComPtr<IDispatch> control = Create();
    Put(control.Get(), kKeepSelection, true);
    // Even the numbers that have a column give empty text and S_OK, so reading too early is not an
    // error.
    for (const FieldCase& c : kAnnsFields) EXPECT_EQ("", Field(control.Get(), c.number)) << "field " << c.number;
}

TEST_F(AddressControlTest, CancellingGivesFalseAndDropsTheEarlierChoice) {
    WriteFileText(m_book.Path(), kBook);
    const CComPtr<IDispatch> control = Create();
    Put(control.Get(), kKeepSelection, true);
    PickSeen first;
    ASSERT_TRUE(IsTrue(Pick(control.Get(), "Ann Lee", first)));
    PickSeen seen;
    // Empty text makes the robot press Cancel. The call itself still succeeds, and only its value
    // tells the caller that nothing was chosen.
    const Call cancelled = Pick(control.Get(), "", seen);
    EXPECT_EQ(S_OK, cancelled.hr);
    EXPECT_TRUE(IsFalse(cancelled)) << "VT " << cancelled.value.Type();
    EXPECT_EQ(1u, seen.dialogs.size());
    EXPECT_EQ("", Field(control.Get(), 6));
    EXPECT_EQ("", Field(control.Get(), 42));
}

TEST_F(AddressControlTest, OkWithoutASelectionChoosesNothing) {
    WriteFileText(m_book.Path(), "First Name,Last Name\r\n");
    const CComPtr<IDispatch> control = Create();
    bool stillShown = false;
    // Filled beforehand, so an empty list afterwards proves that the robot did read it.
    std::vector<std::string> entries{"not read"};
    Call call;
    {
        const CUiRobot robot([&](HWND dialog, const SeenDialog&) {
            entries = ui::ListItems(dialog, kEntryList);
            // Waits until OK has been handled; otherwise the next line might look at the dialog
            // before it had a chance to close.
            ui::PressAndWait(dialog, IDOK);
            stillShown = IsWindowVisible(dialog) != FALSE;
            // The dialog is still open at this point and the call would not return without this.
            ui::Press(dialog, IDCANCEL);
        });
        call = Invoke(control.Get(), kPickEntry, DISPATCH_METHOD);
    }
    EXPECT_TRUE(entries.empty()) << "a book of a header only";
    EXPECT_TRUE(stillShown) << "OK with nothing selected";
    EXPECT_TRUE(IsFalse(call));
}

TEST_F(AddressControlTest, WithoutKeepSelectionTheFieldsAreEmpty) {
    WriteFileText(m_book.Path(), kBook);
    const CComPtr<IDispatch> control = Create();
    Put(control.Get(), kKeepSelection, false);
    PickSeen seen;
    ASSERT_TRUE(IsTrue(Pick(control.Get(), "Ann Lee", seen)));
    EXPECT_EQ("Sorted (2): no; last name first (8): no; keep selection (9): no", seen.options);
    EXPECT_EQ("", Field(control.Get(), 6));
    // The same pick becomes readable once the property is on, with no second dialog. The property
    // thus governs what GetField gives out, while the choice itself is held either way.
    Put(control.Get(), kKeepSelection, true);
    EXPECT_EQ("Ann", Field(control.Get(), 6));
}

TEST_F(AddressControlTest, SortedAndLastNameFirstShapeTheListAndShow) {
    WriteFileText(m_book.Path(), "First Name,Last Name,City\r\nZoe,Young,Oslo\r\nann,lee,Troy\r\nBob,Adams,Rome\r\n");
    const CComPtr<IDispatch> control = Create();
    Put(control.Get(), kSorted, true);
    Put(control.Get(), kLastNameFirst, true);
    Put(control.Get(), kKeepSelection, true);
    PickSeen seen;
    ASSERT_TRUE(IsTrue(Pick(control.Get(), "lee, ann", seen)));
    // Sorting ignores case: by character codes the small l of "lee, ann" would come after "Young,
    // Zoe". The names also keep their spelling from the file.
    EXPECT_EQ((std::vector<std::string>{"Adams, Bob", "lee, ann", "Young, Zoe"}), seen.entries);
    EXPECT_EQ("Sorted (2): yes; last name first (8): yes; keep selection (9): yes", seen.options);
    EXPECT_EQ("Troy", Field(control.Get(), 40)) << "the entry picked, not the one at its place in the file";
}

TEST_F(AddressControlTest, PropertiesReadBackFalseAtFirst) {
    const CComPtr<IDispatch> control = Create();
    // Properties set in earlier rounds stay true, so a later one reading false also shows that
    // they do not share a value.
    for (DISPID id : {kSorted, kLastNameFirst, kKeepSelection}) {
        EXPECT_FALSE(GetBool(control.Get(), id)) << id;
        Put(control.Get(), id, true);
        EXPECT_TRUE(GetBool(control.Get(), id)) << id;
    }
}

TEST_F(AddressControlTest, MembersAnswerByName) {
    const CComPtr<IDispatch> control = Create();
    const struct {
        const wchar_t* name;
        DISPID id;
    } members[] = {{L"Sorted", 2}, {L"LastNameFirst", 8}, {L"KeepSelection", 9}, {L"GetField", 27}, {L"PickEntry", 31}};
    for (const auto& member : members) {
        // GetIDsOfNames takes its names as non-const pointers, hence the cast.
        LPOLESTR name = const_cast<LPOLESTR>(member.name);
        // Starts as no valid id, so a call that leaves it alone cannot match.
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(S_OK, control->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)) << AfxNarrow(member.name);
        EXPECT_EQ(member.id, id) << AfxNarrow(member.name);
    }
}

TEST_F(AddressControlTest, AFieldWithoutANumberIsAnAutomationError) {
    const CComPtr<IDispatch> control = Create();
    const Call none = Invoke(control.Get(), kGetField, DISPATCH_METHOD);
    EXPECT_EQ(DISP_E_EXCEPTION, none.hr);
    // A string that cannot be turned into a number has to fail in the same way as no argument at
    // all.
    const Call word = Invoke(control.Get(), kGetField, DISPATCH_METHOD, {CVariant(std::string("six"))});
    EXPECT_EQ(DISP_E_EXCEPTION, word.hr);
    EXPECT_EQ("", Field(control.Get(), 6)) << "the control still answers";
}

struct UnreadableCase {
    const char* name;
    const char* settings;  // addressctl.ini; null: [Book] File= the test's book
    const char* book;      // the book's text; null: no file
    bool held;             // the book held open without read sharing
    const char* says;
};

const UnreadableCase kUnreadable[] = {
    {"no book named", "[Book]\r\n", nullptr, false, "names none"},
    {"no settings file", "", nullptr, false, "names none"},
    {"missing file", nullptr, nullptr, false, "cannot be read"},
    {"file held unshared", nullptr, "First Name\r\nAnn\r\n", true, "cannot be read"},
    {"quoted field never closed", nullptr, "First Name,Street\r\nAnn,\"1 Main St\r\n", false, "line 2"},
};

TEST_F(AddressControlTest, AnUnreadableFileRaisesAnAutomationError) {
    for (const UnreadableCase& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        const std::string ini = m_copy.Folder() + "\\addressctl.ini";
        // Clears what the previous case left. A file that is not there makes the delete fail,
        // which does no harm.
        DeleteFileA(ini.c_str());
        DeleteFileA(m_book.c_str());
        // Text with at least one character becomes the settings file, null makes the copy name the
        // test's book, and otherwise the file stays deleted.
        if (c.settings && *c.settings) WriteFileText(ini, c.settings);
        if (!c.settings) m_copy.SetBookFile(m_book.Path());
        if (c.book) WriteFileText(m_book.Path(), c.book);
        // Sharing mode 0 keeps others from opening the book while this handle lives. It is opened
        // after the book is written and closes at the end of the round, so the next one can delete
        // the file.
        const CFileHandle held(c.held ? CreateFileA(m_book.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                      : INVALID_HANDLE_VALUE);
        const CComPtr<IDispatch> control = Create();
        ASSERT_TRUE(control);
        Put(control.Get(), kKeepSelection, true);
        PickSeen seen;
        // "Ann " is how a record with only a first name is listed. If the held book were read
        // after all, the robot would find and pick it, and the call would not fail.
        const Call call = Pick(control.Get(), "Ann ", seen);
        EXPECT_EQ(DISP_E_EXCEPTION, call.hr);
        EXPECT_NE(std::string::npos, call.description.find(c.says)) << call.description;
        if (c.settings == nullptr) {
            EXPECT_NE(std::string::npos, call.description.find(m_book.Path())) << call.description;
        }
        EXPECT_TRUE(seen.dialogs.empty()) << "no dialog for a book not read";
        EXPECT_EQ("", Field(control.Get(), 6));
    }
}

// In place in a child of a window, the dialog is owned by the top-level one.
TEST_F(AddressControlTest, InPlaceTheDialogIsOwnedByTheTopLevelWindow) {
    WriteFileText(m_book.Path(), kBook);
    const CWindowHandle frame(CreateWindowExA(0, "STATIC", "Address host", WS_POPUP | WS_VISIBLE, 30, 30, 300, 200,
                                              nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(frame);
    // The control sits in this child, not in the frame itself, so the test can tell the direct
    // parent from the top-level window.
    const CWindowHandle pane(CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, frame.Get(),
                                             nullptr, nullptr, nullptr));
    ASSERT_TRUE(pane);
    CWnd host;
    const RECT place = {0, 0, 100, 50};
    ASSERT_TRUE(host.CreateControl(kAddressControlClsid, nullptr, WS_VISIBLE, place, pane.Get(), 0x8001));
    EXPECT_TRUE(ui::Dialogs(GetCurrentProcessId()).empty());
    CComPtr<IDispatch> control;
    ASSERT_EQ(S_OK, host.GetControlUnknown()->QueryInterface(IID_IDispatch, control.OutVoid()));
    Put(control.Get(), kKeepSelection, true);
    PickSeen seen;
    EXPECT_TRUE(IsTrue(Pick(control.Get(), "Ann Lee", seen)));
    EXPECT_EQ(frame.Get(), seen.owner);
    EXPECT_EQ("Lee", Field(control.Get(), 17));
    // The test's own reference goes first, so that it does not keep the control alive while its
    // host is taken down.
    control.Reset();
    host.DestroyControl();
}

// As its caller creates it: no parent, no style, an empty rectangle. Nothing
// shows until 31, whose dialog the hidden container owns.
TEST_F(AddressControlTest, WithoutAParentNothingShowsBeforeTheDialog) {
    WriteFileText(m_book.Path(), kBook);
    CWnd host;
    const RECT empty = {0, 0, 0, 0};
    ASSERT_TRUE(host.CreateControl(kAddressControlClsid, nullptr, 0, empty, nullptr, 0x8001));
    EXPECT_FALSE(IsWindowVisible(host.GetSafeHwnd()));
    // Without a parent the control still lives in a window. Its topmost ancestor is noted here to
    // be compared with the dialog's owner.
    const HWND container = GetAncestor(host.GetSafeHwnd(), GA_ROOT);
    EXPECT_FALSE(IsWindowVisible(container));
    EXPECT_TRUE(ui::Dialogs(GetCurrentProcessId()).empty());
    CComPtr<IDispatch> control;
    ASSERT_EQ(S_OK, host.GetControlUnknown()->QueryInterface(IID_IDispatch, control.OutVoid()));
    Put(control.Get(), kKeepSelection, true);
    PickSeen seen;
    EXPECT_TRUE(IsTrue(Pick(control.Get(), "Ann Lee", seen)));
    EXPECT_EQ(1u, seen.dialogs.size());
    EXPECT_EQ(container, seen.owner);
    EXPECT_EQ("1 Main St\r\nSuite 2", Field(control.Get(), 42));
    control.Reset();
    host.DestroyControl();
}

}  // namespace
