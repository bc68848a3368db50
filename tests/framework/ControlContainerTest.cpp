/*
 * Hosts a real ActiveX control through CWnd and checks its whole life, from creation to release.
 * The control writes a journal of the calls it receives, so each test compares two views: what
 * Windows and CWnd report, and what the control says happened to it. The fixture brings up OLE,
 * the registered copy and a parent window before a test, and takes the window and OLE down after
 * it. Controls are locals of the tests, so they end before OLE does.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "framework/OleException.h"
#include "framework/Wnd.h"
#include "tests/support/ImagingControlCopy.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

// A class nobody registers.
constexpr CLSID kUnregistered = {0x5E1D0C3A, 0x7F21, 0x4B8E, {0x9A, 0x61, 0x2C, 0x44, 0x0B, 0x91, 0xD3, 0x17}};

// The journal names members by these numbers, so changing one also means changing the literals
// such as "put 20 -1" and "call 169 " in the tests.
constexpr DISPID kShowSourceDialog = 20;
constexpr DISPID kAcquire = 169;

// The class of the window a control gets without a parent.
constexpr char kContainerClass[] = "PenwellControlContainer";

// A text shorter than the start compares unequal, so short journal lines need no length check.
bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// The hexadecimal number after a word of a journal line ("parent 1a2b").
HWND HandleAfter(const std::string& line, const std::string& word) {
    // Only the first occurrence counts, and a missing word gives null. In "parent 1a2b" the word
    // is at 0, so reading starts at 0 + 6 + 1 = 7 and gives 0x1a2b; strtoul stops at the first
    // character that is no hex digit.
    const size_t at = line.find(word + " ");
    if (at == std::string::npos) return nullptr;
    return reinterpret_cast<HWND>(std::strtoul(line.c_str() + at + word.size() + 1, nullptr, 16));
}

// Where a window lies in its parent's client area.
RECT PlaceInParent(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    // The RECT is passed as two points, left/top and right/bottom, which is why the count is 2.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A copy of the stand-in in a folder of its own, registered from there,
// with its settings file and journal beside it; a visible window to host
// it in.
class ControlContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(m_copy.Ok()) << BinPath("imagectl.dll");
        m_parent.Reset(CreateWindowExA(0, "STATIC", "Container", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200, nullptr,
                                       nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_parent);
    }

    // The order matters: the window goes first, then COM may unload the control's library, and OLE
    // closes last because the unloading needs it. The copy, a member, is destroyed only after
    // this.
    void TearDown() override {
        m_parent.Reset();
        CoFreeUnusedLibraries();
        OleUninitialize();
    }

    // Takes effect for a control that is already running: the acquisition test changes the kind
    // between two calls on the same object.
    void SetSource(const std::string& kind) { m_copy.SetSource("Kind=" + kind); }
    std::vector<std::string> Journal() const { return m_copy.Journal(); }
    // Matches by prefix over the whole journal, so it tells that something happened, not when or
    // how often.
    bool JournalHas(const std::string& start) const {
        for (const auto& line : Journal())
            if (StartsWith(line, start)) return true;
        return false;
    }
    // The journal's last lines are the ones a control's end writes.
    void ExpectJournalEndsWithTheControlsEnd() const {
        const auto journal = Journal();
        // Guards the step back of four from the end, which would leave a shorter vector. A failure
        // here returns from this helper only; the calling test goes on.
        ASSERT_GE(journal.size(), 4u);
        const std::vector<std::string> tail(journal.end() - 4, journal.end());
        EXPECT_EQ(tail[0], "InPlaceDeactivate");
        EXPECT_EQ(tail[1], "Close 1");  // OLECLOSE_NOSAVE
        EXPECT_EQ(tail[2], "SetClientSite null");
        EXPECT_EQ(tail[3], "destroy");
    }
    HWND Parent() const { return m_parent.Get(); }

    CImagingControlCopy m_copy{"Kind=testcard"};
    CWindowHandle m_parent;
};

// Style 0 means no WS_VISIBLE: the control must still be activated and own a window, yet not show
// it.
TEST_F(ControlContainerTest, AHiddenControlGetsItsWindowIdAndNameInTheParentAndStaysHidden) {
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kImagingControlClsid, "LeadOCX", 0, {1, 1, 10, 10}, Parent(), static_cast<UINT>(-1)));
    EXPECT_TRUE(control.HasControl());
    const HWND window = control.GetSafeHwnd();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), Parent());
    // The id goes in as an unsigned value and has to read back as -1.
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_ID), -1);
    char name[32] = {};
    GetWindowTextA(window, name, sizeof name);
    EXPECT_STREQ(name, "LeadOCX");
    EXPECT_FALSE(IsWindowVisible(window));

    // Created, started empty, given our site, activated in place in the
    // parent: the window the journal names is the one held.
    const auto journal = Journal();
    // Gives the index of the first line with this start, or -1 when there is none.
    const auto indexOf = [&journal](const std::string& start) {
        for (size_t i = 0; i < journal.size(); ++i)
            if (StartsWith(journal[i], start)) return static_cast<int>(i);
        return -1;
    };
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], "create");
    const int initNew = indexOf("InitNew"), site = indexOf("SetClientSite site");
    const int activation = indexOf("DoVerb -5");  // OLEIVERB_INPLACEACTIVATE
    const int windowLine = indexOf("window ");
    // "create" holds index 0, so greater than 0 means both present and later than the creation; a
    // missing line's -1 fails too. The order of InitNew and SetClientSite between themselves is
    // left open, but both must come before the activation.
    EXPECT_GT(initNew, 0);
    EXPECT_GT(site, 0);
    EXPECT_GT(activation, initNew);
    EXPECT_GT(activation, site);
    // Fatal, unlike the checks before it, because the index is used as a subscript next. Even with
    // no activation line (-1) it lets only indexes from 0 on through.
    ASSERT_GT(windowLine, activation);
    EXPECT_EQ(HandleAfter(journal[windowLine], "window"), window) << journal[windowLine];
    EXPECT_EQ(HandleAfter(journal[windowLine], "parent"), Parent()) << journal[windowLine];
}

TEST_F(ControlContainerTest, AVisibleControlShowsAtItsRectangleUnderItsId) {
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kImagingControlClsid, "Lead", WS_VISIBLE, {1, 1, 100, 100}, Parent(), 1000));
    const HWND window = control.GetSafeHwnd();
    EXPECT_EQ(GetDlgItem(Parent(), 1000), window);
    EXPECT_TRUE(IsWindowVisible(window));
    const RECT place = PlaceInParent(window);
    EXPECT_EQ(place.left, 1);
    EXPECT_EQ(place.top, 1);
    // The rectangle holds edges, not a size: {1, 1, 100, 100} makes a window 99 wide and 99 high
    // whose right edge is at 100.
    EXPECT_EQ(place.right, 100);
    EXPECT_EQ(place.bottom, 100);
    char name[32] = {};
    GetWindowTextA(window, name, sizeof name);
    EXPECT_STREQ(name, "Lead");
}

TEST_F(ControlContainerTest, PropertiesAreReadAndWrittenByDispatchId) {
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kImagingControlClsid, "LeadOCX", 0, {1, 1, 10, 10}, Parent(), 1));
    EXPECT_FALSE(control.GetProperty(kShowSourceDialog).ToBool());
    control.SetProperty(kShowSourceDialog, CVariant::FromBool(true));
    EXPECT_TRUE(control.GetProperty(kShowSourceDialog).ToBool());
    // An Automation true is -1, not 1, and the journal shows the raw value. The earlier read of
    // false left a line of its own, which the prefix search passes over.
    EXPECT_TRUE(JournalHas("put 20 -1"));
    EXPECT_TRUE(JournalHas("get 20 -> -1"));
}

TEST_F(ControlContainerTest, MethodsAreCalledByDispatchIdWithTheirArguments) {
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kImagingControlClsid, "LeadOCX", 0, {1, 1, 10, 10}, Parent(), 1));
    // The handle travels as a 32-bit long, which is enough because window handles have only 32
    // significant bits.
    const CVariant owner(static_cast<long>(HandleToLong(Parent())));
    EXPECT_EQ(control.InvokeHelper(kAcquire, DISPATCH_METHOD, {owner}).ToLong(), 0) << "the test card is acquired";
    SetSource("none");
    EXPECT_NE(control.InvokeHelper(kAcquire, DISPATCH_METHOD, {owner}).ToLong(), 0) << "no source";

    int calls = 0;
    for (const auto& line : Journal()) {
        if (!StartsWith(line, "call 169 ")) continue;
        ++calls;
        EXPECT_EQ(HandleAfter(line, "169"), Parent()) << line;
    }
    // Without the count, a journal with no call lines would pass the loop unchecked. The call that
    // failed for want of a source must be there as well.
    EXPECT_EQ(calls, 2);
}

TEST_F(ControlContainerTest, AnUnregisteredClassGivesFalseAndLeavesNothing) {
    CWnd control;
    EXPECT_FALSE(control.CreateControl(kUnregistered, "LeadOCX", WS_VISIBLE, {1, 1, 10, 10}, Parent(), 1));
    EXPECT_FALSE(control.HasControl());
    EXPECT_EQ(control.GetSafeHwnd(), nullptr);
    // No half-made child window may stay in the parent after the failure.
    EXPECT_EQ(GetWindow(Parent(), GW_CHILD), nullptr);
    EXPECT_THROW(control.GetProperty(kShowSourceDialog), COleException);
    control.DestroyControl();  // holds nothing: does nothing
}

TEST_F(ControlContainerTest, WithoutAParentTheControlLivesInAHiddenContainerMadeForItAndGoneWithIt) {
    // Declared outside the inner block so that the handles can still be tested after the CWnd's
    // destructor has ended the control.
    HWND window = nullptr;
    HWND container = nullptr;
    {
        CWnd control;
        ASSERT_TRUE(control.CreateControl(kImagingControlClsid, nullptr, 0, {0, 0, 0, 0}, nullptr, 0x8001));
        window = control.GetSafeHwnd();
        ASSERT_TRUE(IsWindow(window));
        container = GetParent(window);
        ASSERT_NE(container, nullptr);
        EXPECT_NE(container, GetDesktopWindow());
        EXPECT_EQ(ui::ClassName(container), kContainerClass);
        // GA_PARENT gives the real parent, which for a top-level window is the desktop; GetParent
        // would give an owner or null instead.
        EXPECT_EQ(GetAncestor(container, GA_PARENT), GetDesktopWindow()) << "a top-level window of its own";
        EXPECT_EQ(GetWindowThreadProcessId(container, nullptr), GetCurrentThreadId());
        EXPECT_FALSE(IsWindowVisible(container));
        EXPECT_FALSE(IsWindowVisible(window));
        // 0x8001 has the top bit of a 16-bit number set, so this also shows that the id is not
        // sign-extended into a negative one.
        EXPECT_EQ(GetWindowLongPtrA(window, GWLP_ID), 0x8001);
        EXPECT_EQ(GetWindow(Parent(), GW_CHILD), nullptr) << "nothing in the test's own window";

        // The site answers with the container: the control was activated in it.
        bool activatedInContainer = false;
        // Each "window " line overwrites the result, so the last one decides.
        for (const auto& line : Journal())
            if (StartsWith(line, "window ")) activatedInContainer = HandleAfter(line, "parent") == container;
        EXPECT_TRUE(activatedInContainer);
        EXPECT_FALSE(control.GetProperty(kShowSourceDialog).ToBool());
        control.SetProperty(kShowSourceDialog, CVariant::FromBool(true));
        EXPECT_TRUE(control.GetProperty(kShowSourceDialog).ToBool());
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(container));
    ExpectJournalEndsWithTheControlsEnd();
    // GetClassInfoExA needs the structure's size set beforehand. It finds a class for as long as
    // the class is registered, so false means it was unregistered.
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), kContainerClass, &windowClass))
        << "the class goes with its last window";
}

// Ending one control must take only its own container along. The window class is shared by both,
// so it has to outlast the first container and serve again for the third control.
TEST_F(ControlContainerTest, TwoControlsWithoutAParentGetAContainerEach) {
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.CreateControl(kImagingControlClsid, nullptr, 0, {0, 0, 0, 0}, nullptr, 1));
    ASSERT_TRUE(second.CreateControl(kImagingControlClsid, nullptr, 0, {0, 0, 0, 0}, nullptr, 2));
    const HWND firstContainer = GetParent(first.GetSafeHwnd());
    const HWND secondContainer = GetParent(second.GetSafeHwnd());
    EXPECT_NE(firstContainer, secondContainer);
    first.DestroyControl();
    EXPECT_FALSE(IsWindow(firstContainer));
    ASSERT_TRUE(IsWindow(secondContainer)) << "the other control keeps its own";
    EXPECT_EQ(GetParent(second.GetSafeHwnd()), secondContainer);
    EXPECT_FALSE(second.GetProperty(kShowSourceDialog).ToBool());

    // The class is still there for a new one while a container lives.
    ASSERT_TRUE(first.CreateControl(kImagingControlClsid, nullptr, 0, {0, 0, 0, 0}, nullptr, 3));
    EXPECT_EQ(ui::ClassName(GetParent(first.GetSafeHwnd())), kContainerClass);
}

TEST_F(ControlContainerTest, OnAWindowAlreadyHeldNothingIsCreated) {
    // For a child window the menu parameter carries the control id, here 5, by which
    // SubclassDlgItem finds it below.
    const CWindowHandle item(
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, Parent(), reinterpret_cast<HMENU>(5), nullptr, nullptr));
    CWnd holder;
    ASSERT_TRUE(holder.SubclassDlgItem(5, Parent()));
    EXPECT_FALSE(holder.CreateControl(kImagingControlClsid, "LeadOCX", 0, {1, 1, 10, 10}, Parent(), 1));
    EXPECT_FALSE(holder.HasControl());
    // The refused call must leave the holder attached to the window it had.
    EXPECT_EQ(holder.GetSafeHwnd(), item.Get());

    // The refusal comes before the COM object is made, not after making and dropping one.
    EXPECT_FALSE(JournalHas("create"));
}

TEST_F(ControlContainerTest, DestroyControlDeactivatesClosesTakesTheSiteBackAndReleases) {
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kImagingControlClsid, "Lead", WS_VISIBLE, {1, 1, 100, 100}, Parent(), 1000));
    const HWND window = control.GetSafeHwnd();
    control.DestroyControl();
    EXPECT_FALSE(control.HasControl());
    EXPECT_EQ(control.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    ExpectJournalEndsWithTheControlsEnd();
    // With no control held, a call throws rather than returning an empty value.
    EXPECT_THROW(control.InvokeHelper(kAcquire, DISPATCH_METHOD, {CVariant(0L)}), COleException);

    // The same object hosts a new control afterwards.
    ASSERT_TRUE(control.CreateControl(kImagingControlClsid, "Lead", 0, {1, 1, 100, 100}, Parent(), 1001));
    EXPECT_EQ(GetDlgItem(Parent(), 1001), control.GetSafeHwnd());
    int creations = 0;
    // Compares the whole line and adds 1 for each match. The two creations show that the second
    // control is a new object, not the closed one activated again.
    for (const auto& line : Journal()) creations += line == "create";
    EXPECT_EQ(creations, 2);
    EXPECT_FALSE(control.GetProperty(kShowSourceDialog).ToBool());
}

// No DestroyControl here: leaving the block must by itself run the same closing sequence in the
// same order.
TEST_F(ControlContainerTest, TheWindowObjectsDestructionEndsTheControl) {
    HWND window = nullptr;
    {
        CWnd control;
        ASSERT_TRUE(control.CreateControl(kImagingControlClsid, "LeadOCX", 0, {1, 1, 10, 10}, Parent(), 1));
        window = control.GetSafeHwnd();
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetWindow(Parent(), GW_CHILD), nullptr);
    ExpectJournalEndsWithTheControlsEnd();
}

}  // namespace
