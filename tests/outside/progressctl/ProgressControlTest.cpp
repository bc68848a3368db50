// The progress-bar control stand-in, hosted in a test window through the
// framework's control container as the news window hosts it: its members
// by id and by name, the common-controls bar it drives, and its journal.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "framework/Bstr.h"
#include "framework/Handle.h"
#include "framework/Exception.h"
#include "framework/OleInit.h"
#include "framework/Text.h"
#include "framework/Variant.h"
#include "framework/Wnd.h"
#include "tests/support/ControlCopy.h"
#include "tests/support/TestFiles.h"

namespace {

const CLSID kProgressClsid = {0x0713E8D2, 0x850A, 0x101B, {0xAF, 0xC0, 0x42, 0x10, 0x10, 0x2A, 0x8D, 0xA7}};
// The same class id as kProgressClsid, written as a registry key; the two must be changed
// together.
const char kProgressKey[] = "CLSID\\{0713E8D2-850A-101B-AFC0-4210102A8DA7}";
// DISPID_VALUE is 0, which makes Value the default member. The ids are what the container passes
// to the control, while the by-name test checks that names lead to the same numbers.
constexpr DISPID kValue = DISPID_VALUE, kMin = 1, kMax = 2, kVisible = 3, kLeft = 4, kTop = 5, kWidth = 6, kHeight = 7;
constexpr UINT kControlId = 0x8001;
// Left, top, right and bottom, so the bar starts 200 wide and 20 high; the placement test counts
// on those sizes.
const RECT kPlace = {10, 20, 210, 40};

CVariant Double(double value) { return CVariant::FromDouble(value); }

// A journal line split: its tick count, member and value.
struct JournalLine {
    // The value stays text, so the tests compare exactly what was written, such as "-1" for a true
    // Visible.
    unsigned long tick = 0;
    std::string member;
    std::string value;
};

// Each test gets a fresh control in a fresh parent window, with COM started first. The helpers
// look at the control from two sides: Single, Long and Bool ask it through its properties, while
// BarPlace, Position and Range ask the window itself. A test that compares both shows that a put
// was not just remembered but reached the bar.
class ProgressControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
        ASSERT_TRUE(m_copy.Ok()) << BinPath("progressctl.dll");
        // The parent has to be visible: IsWindowVisible reports false for a child whose parent is
        // hidden, and the tests of the bar's visibility would fail.
        m_parent.Reset(CreateWindowExA(0, "STATIC", "Progress host", WS_POPUP | WS_VISIBLE, 40, 40, 400, 200, nullptr,
                                       nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_parent);
        // Taken before the control is made, so no tick count in the journal can be lower.
        m_started = GetTickCount();
        ASSERT_TRUE(m_control.CreateControl(kProgressClsid, "Progress", WS_VISIBLE, kPlace, m_parent.Get(), kControlId));
    }
    // Runs even if an ASSERT in SetUp failed, so it may meet a control that was never made. The
    // control goes first, and COM is then asked to unload libraries no longer in use while the
    // members m_copy and m_ole still exist.
    void TearDown() override {
        m_control.DestroyControl();
        CoFreeUnusedLibraries();
    }

    HWND Bar() const { return m_control.GetSafeHwnd(); }
    float Single(DISPID id) {
        const CVariant value = m_control.GetProperty(id);
        EXPECT_EQ(value.Type(), VT_R4) << id;
        // NAN equals nothing, not even itself, so after a wrong type the caller's comparison fails
        // too instead of matching by chance.
        return value.Type() == VT_R4 ? value.Get()->fltVal : NAN;
    }
    long Long(DISPID id) {
        const CVariant value = m_control.GetProperty(id);
        EXPECT_EQ(value.Type(), VT_I4) << id;
        // A placement that no test expects, for the same reason as the NAN above.
        return value.Type() == VT_I4 ? value.Get()->lVal : -99999;
    }
    bool Bool(DISPID id) {
        const CVariant value = m_control.GetProperty(id);
        EXPECT_EQ(value.Type(), VT_BOOL) << id;
        // VARIANT_TRUE is -1, so a control that answered with 1 would count as false here.
        return value.Type() == VT_BOOL && value.Get()->boolVal == VARIANT_TRUE;
    }
    // The bar's window's place in the parent's client coordinates.
    RECT BarPlace() const {
        RECT place = {};
        GetWindowRect(Bar(), &place);
        // Passing no source window means screen coordinates. The RECT is handed over as two
        // points, its top left and bottom right corners, hence the 2.
        MapWindowPoints(nullptr, m_parent.Get(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
    int Position() const { return static_cast<int>(SendMessageA(Bar(), PBM_GETPOS, 0, 0)); }
    PBRANGE Range() const {
        PBRANGE range = {};
        // The message fills the struct with both limits; its return value, which is just one of
        // them, is not used.
        SendMessageA(Bar(), PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        return range;
    }
    // Reads the whole journal again at each call and splits it into lines. For "1234 Value 2500.5"
    // the blanks are at 4 and 10, giving tick 1234, member "Value" and value "2500.5". Further
    // blanks stay in the value.
    std::vector<JournalLine> Journal() const {
        std::vector<JournalLine> lines;
        const std::string text = ReadFileText(m_copy.Folder() + "\\progressctl.log");
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            // A last line without a line end is still taken up to the end of the text.
            const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? text.size() : end + 2;
            // If there is no blank at all, blank + 1 wraps round to 0 and the second search finds
            // nothing either; the check below catches both cases.
            const size_t blank = line.find(' '), second = line.find(' ', blank + 1);
            if (blank == std::string::npos || second == std::string::npos) {
                // Records a failure but goes on, so that the good lines still reach the test.
                ADD_FAILURE() << "a journal line not \"tick member value\": " << line;
                continue;
            }
            lines.push_back({std::strtoul(line.c_str(), nullptr, 10), line.substr(blank + 1, second - blank - 1),
                             line.substr(second + 1)});
        }
        return lines;
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // control goes before its parent window, then the copy of the DLL, and COM last of all.
    COleInit m_ole;
    CControlCopy m_copy{"progressctl.dll", kProgressKey};
    CWindowHandle m_parent;
    CWnd m_control;
    DWORD m_started = 0;
};

TEST_F(ProgressControlTest, ItsWindowIsACommonControlsProgressBarAtThePlaceGiven) {
    ASSERT_TRUE(m_control.HasControl());
    char className[64] = {};
    GetClassNameA(Bar(), className, sizeof className);
    EXPECT_STREQ(className, PROGRESS_CLASSA);
    EXPECT_EQ(GetParent(Bar()), m_parent.Get());
    EXPECT_EQ(GetDlgCtrlID(Bar()), static_cast<int>(kControlId));
    EXPECT_TRUE(IsWindowVisible(Bar()));
    const RECT place = BarPlace();
    EXPECT_EQ(place.left, kPlace.left);
    EXPECT_EQ(place.top, kPlace.top);
    EXPECT_EQ(place.right, kPlace.right);
    EXPECT_EQ(place.bottom, kPlace.bottom);
}

TEST_F(ProgressControlTest, ItStartsAtZeroOfZeroToAHundredAndVisible) {
    EXPECT_EQ(Single(kValue), 0.0f);
    EXPECT_EQ(Single(kMin), 0.0f);
    EXPECT_EQ(Single(kMax), 100.0f);
    EXPECT_TRUE(Bool(kVisible));
    EXPECT_EQ(Range().iLow, 0);
    EXPECT_EQ(Range().iHigh, 100);
    EXPECT_EQ(Position(), 0);
    EXPECT_TRUE(Journal().empty()) << "only puts are journalled";
}

TEST_F(ProgressControlTest, PutsReachTheBar) {
    // The range is widened before the value is put, since 2500 lies outside the starting range of
    // 0 to 100.
    m_control.SetProperty(kMin, CVariant(10L));
    m_control.SetProperty(kMax, CVariant(10000L));
    m_control.SetProperty(kValue, CVariant(2500L));
    EXPECT_EQ(Single(kMin), 10.0f);
    EXPECT_EQ(Single(kMax), 10000.0f);
    EXPECT_EQ(Single(kValue), 2500.0f);
    EXPECT_EQ(Range().iLow, 10);
    EXPECT_EQ(Range().iHigh, 10000);
    EXPECT_EQ(Position(), 2500);
}

TEST_F(ProgressControlTest, AnyNumberIsTakenAndTheBarGetsItsWholePart) {
    // What is put, the number the property must give back, and the position the bar must show. The
    // property keeps the fraction while the bar gets a whole number, cut and not rounded: 99.999
    // shows as 99. A true Boolean counts as -1, which is kept although the bar can't show it.
    const struct {
        CVariant put;
        float kept;
        int shown;
    } cases[] = {
        {Double(33.75), 33.75f, 33},        {CVariant(std::string("61.5")), 61.5f, 61},
        {CVariant(short{7}), 7.0f, 7},      {Double(99.999), 99.999f, 99},
        {CVariant::FromBool(true), -1.0f, 0},  // below the minimum: the bar holds it at 0
    };
    for (const auto& c : cases) {
        m_control.SetProperty(kValue, c.put);
        EXPECT_EQ(Single(kValue), c.kept) << c.kept;
        EXPECT_EQ(Position(), c.shown) << c.kept;
    }
    m_control.SetProperty(kMax, Double(250.9));
    // The limits are cut in the same way: 250.9 becomes 250, not 251.
    EXPECT_EQ(Range().iHigh, 250);
}

TEST_F(ProgressControlTest, AValueThatIsNoNumberIsRefusedAndChangesNothing) {
    m_control.SetProperty(kValue, CVariant(40L));
    // An automation error reaches the caller.
    EXPECT_THROW(m_control.SetProperty(kValue, CVariant(std::string("forty"))), CException);
    EXPECT_EQ(Single(kValue), 40.0f);
    EXPECT_EQ(Position(), 40);
    // The one line is the put of 40; the refused put must leave no trace in the journal.
    EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(ProgressControlTest, VisibleShowsAndHidesTheBar) {
    m_control.SetProperty(kVisible, CVariant::FromBool(false));
    EXPECT_FALSE(Bool(kVisible));
    EXPECT_FALSE(IsWindowVisible(Bar()));
    m_control.SetProperty(kVisible, CVariant::FromBool(true));
    EXPECT_TRUE(Bool(kVisible));
    EXPECT_TRUE(IsWindowVisible(Bar()));
}

TEST_F(ProgressControlTest, ThePlacementIsReadAndMovedInTheParentsPixels) {
    EXPECT_EQ(Long(kLeft), 10);
    EXPECT_EQ(Long(kTop), 20);
    EXPECT_EQ(Long(kWidth), 200);
    EXPECT_EQ(Long(kHeight), 20);
    // A put of Left moves both edges: 30 plus the width of 200 puts the right edge at 230.
    m_control.SetProperty(kLeft, CVariant(30L));  // keeps its size
    RECT place = BarPlace();
    EXPECT_EQ(place.left, 30);
    EXPECT_EQ(place.right, 230);
    m_control.SetProperty(kTop, CVariant(5L));
    m_control.SetProperty(kWidth, CVariant(150L));
    m_control.SetProperty(kHeight, CVariant(12L));
    place = BarPlace();
    EXPECT_EQ(place.left, 30);
    EXPECT_EQ(place.top, 5);
    // Left 30 plus width 150 is 180, and below, top 5 plus height 12 is 17.
    EXPECT_EQ(place.right, 180);
    EXPECT_EQ(place.bottom, 17);
    EXPECT_EQ(Long(kLeft), 30);
    EXPECT_EQ(Long(kTop), 5);
    EXPECT_EQ(Long(kWidth), 150);
    EXPECT_EQ(Long(kHeight), 12);
}

TEST_F(ProgressControlTest, MembersAreFoundByNameWhateverTheCase) {
    IDispatch* dispatch = nullptr;
    // QueryInterface adds a reference, which the Release at the end gives back. The checks between
    // are EXPECTs, so a failing one does not skip the Release.
    ASSERT_EQ(S_OK, m_control.GetControlUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)));
    const struct {
        const wchar_t* name;
        DISPID id;
    } members[] = {{L"Value", kValue}, {L"Min", kMin},  {L"Max", kMax},     {L"Visible", kVisible},
                   {L"Left", kLeft},   {L"Top", kTop},  {L"Width", kWidth}, {L"Height", kHeight},
                   {L"VALUE", kValue}, {L"visible", kVisible}};
    for (const auto& m : members) {
        // GetIDsOfNames takes names that are not const, hence the cast.
        LPOLESTR name = const_cast<LPOLESTR>(m.name);
        // Starts as an id that no row expects, so a call that succeeds without setting it is
        // caught.
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)) << AfxNarrow(m.name);
        EXPECT_EQ(id, m.id) << AfxNarrow(m.name);
    }
    LPOLESTR unknown = const_cast<LPOLESTR>(L"Step");
    DISPID id = 0;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, dispatch->GetIDsOfNames(IID_NULL, &unknown, 1, LOCALE_USER_DEFAULT, &id));
    dispatch->Release();
}

TEST_F(ProgressControlTest, EachPutIsJournalledWithItsTickCount) {
    // Nine puts, one for each member and a second for Visible. Their order differs from that of
    // the ids, so the journal must follow the calls.
    m_control.SetProperty(kMax, CVariant(10000L));
    m_control.SetProperty(kValue, Double(2500.5));
    Single(kValue);  // gets are not journalled
    m_control.SetProperty(kVisible, CVariant::FromBool(false));
    m_control.SetProperty(kVisible, CVariant::FromBool(true));
    m_control.SetProperty(kLeft, CVariant(12L));
    m_control.SetProperty(kTop, CVariant(3L));
    m_control.SetProperty(kWidth, CVariant(99L));
    m_control.SetProperty(kHeight, CVariant(14L));
    m_control.SetProperty(kMin, CVariant(1L));
    // Taken after the last put and before the journal is read, as the upper limit for each tick
    // count.
    const DWORD finished = GetTickCount();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Max", "10000"}, {"Value", "2500.5"}, {"Visible", "0"}, {"Visible", "-1"}, {"Left", "12"},
        {"Top", "3"},     {"Width", "99"},     {"Height", "14"}, {"Min", "1"}};
    const std::vector<JournalLine> lines = Journal();
    ASSERT_EQ(lines.size(), expected.size());
    // Each line may carry the same tick as the one before but not an earlier one; GetTickCount
    // moves in steps of several milliseconds, so quick puts often share a value.
    unsigned long previous = m_started;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].member, expected[i].first) << i;
        EXPECT_EQ(lines[i].value, expected[i].second) << i;
        EXPECT_GE(lines[i].tick, previous) << i;
        EXPECT_LE(lines[i].tick, finished) << i;
        previous = lines[i].tick;
    }
}

}  // namespace
