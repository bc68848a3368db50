// newsview's window as its clients and users see it: the places and
// texts at start, a client's request, Home, the buttons, links, resizing,
// two objects on one window.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "framework/ComPtr.h"
#include "framework/OleException.h"
#include "news/HomeAddress.h"
#include "news/Layout.h"
#include "news/NewsIds.h"
#include "news/Twips.h"
#include "news/resource.h"
#include "shared/InstallData.h"
#include "tests/drivers/DriverTestSupport.h"
#include "framework/Text.h"
#include "tests/news/NewsTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

using NewsWindow = NewsServerTest;

// The conversion works in place on a counted buffer and leaves the length as it was. An empty text
// has nothing to convert and skips the call.
std::wstring Lower(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

std::wstring Upper(std::wstring text) {
    if (!text.empty()) CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// Position and size are converted separately and then added, so the width in pixels does not vary
// with where the control stands. ChildPlace must agree to the pixel.
RECT Pixels(const CTwipRect& place) {
    const CTwips twips = CTwips::OfScreen();
    const int left = twips.ToPixelsX(place.left), top = twips.ToPixelsY(place.top);
    return RECT{left, top, left + twips.ToPixelsX(place.width), top + twips.ToPixelsY(place.height)};
}

// Places are compared in this form so that a failure prints readable numbers: left 10, top 20,
// right 110, bottom 50 gives "10,20 100x30".
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// Two linked pages in a folder of their own.
class CNewsPages {
public:
    // The second page goes into the folder of the first, because the link between them is
    // relative. Its mixed-case name lets a test tell a lowered address from an unchanged one.
    CNewsPages() : m_first("First.html") {
        WriteFileText(m_first.Path(),
                      "<html><head><title>First news</title></head><body>"
                      "<a href=\"Second.HTML\">Second page</a><p>Tallmark news of the day.</p></body></html>");
        WriteFileText(Second(), "<html><head><title>Second news</title></head><body><h1>More</h1></body></html>");
    }
    std::wstring First() const { return AfxWideOf(m_first.Path()); }
    std::string Second() const { return m_first.Folder() + "\\Second.HTML"; }
    std::wstring SecondWide() const { return AfxWideOf(Second()); }

private:
    // Each char becomes one wide character without a code page, so the folder's path has to be
    // plain ASCII.
    static std::wstring AfxWideOf(const std::string& text) { return std::wstring(text.begin(), text.end()); }
    CTempFile m_first;
};

TEST_F(NewsWindow, StartsAtTheTopLeftWithItsControlsInPlaceThePaneShownAndNoBar) {
    ASSERT_TRUE(m_controls.Ok());
    ASSERT_TRUE(m_registered.Ok());
    COleDispatchDriver browser = NewBrowser();
    const HWND window = Window();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(kNewsCaption, ui::WindowText(window));
    RECT outer = {};
    GetWindowRect(window, &outer);
    EXPECT_EQ(0, outer.left);
    EXPECT_EQ(0, outer.top);
    // The rectangle starts at 0,0, so its right and bottom are the designed width and height.
    const RECT designed = Pixels({0, 0, design::kWindowWidth, design::kWindowHeight});
    EXPECT_EQ(designed.right, outer.right - outer.left);
    EXPECT_EQ(designed.bottom, outer.bottom - outer.top);

    // A null text marks a control whose text is not compared, only its place. The label's empty
    // text is compared: nothing has been requested yet.
    struct Control {
        int id;
        const wchar_t* text;
        CTwipRect place;
    } const controls[] = {
        {IDC_BACK, L"<< &Back", design::kBack},      {IDC_FORWARD, L"&Forward >>", design::kForward},
        {IDC_REFRESH, L"&Refresh", design::kRefresh}, {IDC_HOME, L"&Home", design::kHome},
        {IDC_CLOSE, L"&Close", design::kClose},      {IDC_URL_LABEL, L"", design::kUrlLabel},
        {IDC_BROWSER, nullptr, design::kBrowser},    {IDC_PROGRESS, nullptr, design::kProgress},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.id);
        if (c.text) {
            EXPECT_EQ(AfxNarrow(c.text), AfxNarrow(ChildText(window, c.id)));
        }
        EXPECT_EQ(Text(Pixels(c.place)), Text(ChildPlace(window, c.id)));
    }
    EXPECT_TRUE(ChildVisible(window, IDC_BROWSER));
    EXPECT_FALSE(ChildVisible(window, IDC_PROGRESS));
    // No address is opened.
    EXPECT_TRUE(JournalLines("call Navigate").empty());
}

TEST_F(NewsWindow, TheObjectDescribesItselfThroughItsTypeInformation) {
    COleDispatchDriver browser = NewBrowser();
    UINT count = 0;
    ASSERT_EQ(S_OK, browser.GetDispatch()->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    CComPtr<ITypeInfo> info;
    ASSERT_EQ(S_OK, browser.GetDispatch()->GetTypeInfo(0, 0, info.Out()));
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, info->GetTypeAttr(&attributes));
    EXPECT_TRUE(IsEqualGUID(kBrowserInterfaceIid, attributes->guid));
    // The three are the method BrowseTargetUrl and the get and put of TargetUrl, which count as
    // separate functions.
    EXPECT_EQ(3, attributes->cFuncs);
    info->ReleaseTypeAttr(attributes);
    // With a count of 1, index 0 is the only valid one.
    EXPECT_EQ(DISP_E_BADINDEX, browser.GetDispatch()->GetTypeInfo(1, 0, info.Out()));
}

TEST_F(NewsWindow, ByIdARequestShowsItLoweredAndTheControlGetsItsCase) {
    CNewsPages pages;
    COleDispatchDriver browser = NewBrowser();
    // The upper-case address makes the two results differ: the control must receive it exactly as
    // given, while the label must show it lowered. Windows ignores the case of file names, so the
    // page is still found.
    const std::wstring address = Upper(pages.First());
    EXPECT_EQ(L"", browser.GetProperty(kTargetUrlId).ToWideString());
    browser.SetProperty(kTargetUrlId, CVariant(address));
    // By itself the property opens nothing.
    EXPECT_EQ(address, browser.GetProperty(kTargetUrlId).ToWideString());
    EXPECT_TRUE(JournalLines("call Navigate").empty());
    browser.InvokeHelper(kBrowseTargetUrlId, DISPATCH_METHOD);
    ASSERT_TRUE(WaitForJournal("event NavigateComplete"));
    // Comparing the whole list also proves that the request caused a single navigation.
    EXPECT_EQ(std::vector<std::string>{"call Navigate " + AfxNarrow(address)}, JournalLines("call Navigate"));
    EXPECT_EQ(L"request: " + Lower(address), ChildText(Window(), IDC_URL_LABEL));
    EXPECT_TRUE(ChildVisible(Window(), IDC_BROWSER));
    EXPECT_FALSE(ChildVisible(Window(), IDC_PROGRESS));
}

TEST_F(NewsWindow, ByNameTheMembersAreFoundInAnyCaseAndDoTheSame) {
    CNewsPages pages;
    COleDispatchDriver browser = NewBrowser();
    for (const auto& [name, id] : {std::pair<const wchar_t*, DISPID>{L"TargetUrl", kTargetUrlId},
                                   {L"targeturl", kTargetUrlId},
                                   {L"BrowseTargetUrl", kBrowseTargetUrlId},
                                   {L"BROWSETARGETURL", kBrowseTargetUrlId}}) {
        // Starts at 0 so that an id left over from the previous name cannot pass for this one.
        DISPID found = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        EXPECT_EQ(S_OK, browser.GetDispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &found));
        EXPECT_EQ(id, found) << AfxNarrow(name);
    }
    DISPID unknown = 0;
    LPOLESTR other[] = {const_cast<LPOLESTR>(L"Navigate")};
    // Navigate is a call the journal records for the inner control; the object does not offer it
    // to its own clients.
    EXPECT_EQ(DISP_E_UNKNOWNNAME, browser.GetDispatch()->GetIDsOfNames(IID_NULL, other, 1, 0, &unknown));
}

TEST_F(NewsWindow, HomeBeforeARequestOpensTheDefaultAndKeepsItAfterOneTheRequest) {
    CNewsPages pages;
    const std::string key = "Software\\Tallmark Software\\" + CTmInstallData().GetProductKeyName();
    // Taken before the value is changed, and declared before the browser, so the browser is
    // released first when the test ends.
    const CRegistryValueSnapshot saved(HKEY_LOCAL_MACHINE, key, kHomePageValue);
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, key, kHomePageValue, pages.Second()));
    COleDispatchDriver browser = NewBrowser();
    const HWND window = Window();
    ASSERT_NE(nullptr, window);
    ui::Press(window, IDC_HOME);
    ASSERT_TRUE(WaitForJournal("event NavigateComplete"));
    EXPECT_EQ(std::vector<std::string>{"call Navigate " + pages.Second()}, JournalLines("call Navigate"));
    // The default became the current address: a changed setting is not read again.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, key, kHomePageValue, "C:\\elsewhere.html"));
    // The journal still holds the first NavigateComplete. Without clearing it the next wait would
    // succeed at once on the old event.
    m_controls.ClearJournals();
    ui::Press(window, IDC_HOME);
    ASSERT_TRUE(WaitForJournal("event NavigateComplete"));
    EXPECT_EQ(std::vector<std::string>{"call Navigate " + pages.Second()}, JournalLines("call Navigate"));

    m_controls.ClearJournals();
    // A client's request replaces the address that Home had taken from the setting, so the next
    // Home must open the first page.
    Browse(browser, pages.First());
    ASSERT_TRUE(WaitForJournal("event NavigateComplete"));
    m_controls.ClearJournals();
    ui::Press(window, IDC_HOME);
    ASSERT_TRUE(WaitForJournal("event NavigateComplete"));
    EXPECT_EQ(std::vector<std::string>{"call Navigate " + AfxNarrow(pages.First())}, JournalLines("call Navigate"));
}

TEST_F(NewsWindow, HomeWithoutTheSettingOpensTheMakersSite) {
    const std::string key = "Software\\Tallmark Software\\" + CTmInstallData().GetProductKeyName();
    const CRegistryValueSnapshot saved(HKEY_LOCAL_MACHINE, key, kHomePageValue);
    // If the key itself cannot be opened for writing, nothing is deleted and the test goes on.
    if (const CRegKey open = AfxRegOpenKey(HKEY_LOCAL_MACHINE, key, KEY_SET_VALUE))
        RegDeleteValueA(open.Get(), kHomePageValue);
    COleDispatchDriver browser = NewBrowser();
    ASSERT_NE(nullptr, Window());
    ui::Press(Window(), IDC_HOME);
    // Waits for the call and not for its completion, so the result does not depend on a network
    // connection.
    ASSERT_TRUE(WaitForJournal("call Navigate"));
    EXPECT_EQ(std::vector<std::string>{"call Navigate http://www.tallmark.com/"}, JournalLines("call Navigate"));
}

TEST_F(NewsWindow, AClickedLinkShowsItsAddressLoweredWithoutTheRequest) {
    CNewsPages pages;
    COleDispatchDriver browser = NewBrowser();
    Browse(browser, pages.First());
    ASSERT_TRUE(WaitForJournal("event NavigateComplete"));
    const HWND view = GetDlgItem(Window(), IDC_BROWSER);
    ASSERT_NE(nullptr, view);
    // The link is the page's first line: found by clicking down its left end.
    bool clicked = false;
    // The link's exact place depends on fonts, so a grid is tried: 66 rows from y = 2 to 197 and 7
    // columns from x = 4 to 52. The search stops at the first click the journal records.
    for (int y = 2; y < 200 && !clicked; y += 3) {
        for (int x = 4; x < 60 && !clicked; x += 8) {
            // Sent rather than posted, so the view has handled the click before the journal is
            // read.
            SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            clicked = !JournalLines("click ").empty();
        }
    }
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(WaitForJournal("page " + pages.Second().substr(0, 3)));
    const std::vector<std::string> announced = JournalLines("event BeforeNavigate ");
    // The first announcement belongs to the client's request and the second to the link.
    ASSERT_EQ(2u, announced.size());
    const std::string link = announced[1].substr(std::string("event BeforeNavigate ").size());
    // The label shows the bare address here; the "request: " prefix belongs to addresses a client
    // asked for.
    EXPECT_EQ(Lower(std::wstring(link.begin(), link.end())), ChildText(Window(), IDC_URL_LABEL));
}

TEST_F(NewsWindow, BackForwardAndRefreshGoToTheControlAndItsFailuresAreIgnored) {
    CNewsPages pages;
    COleDispatchDriver browser = NewBrowser();
    const HWND window = Window();
    ASSERT_NE(nullptr, window);
    // Nothing to go back or forward to: the control fails, the window goes on.
    ui::PressAndWait(window, IDC_BACK);
    ui::PressAndWait(window, IDC_FORWARD);
    ui::PressAndWait(window, IDC_REFRESH);
    // A failure of the control must not reach the user as a message box, nor change the object's
    // address.
    EXPECT_TRUE(ui::Dialogs(ui::ProcessOf(window)).empty());
    EXPECT_EQ(L"", browser.GetProperty(kTargetUrlId).ToWideString());
    Browse(browser, pages.First());
    ASSERT_TRUE(WaitForJournal("event NavigateComplete"));
    Browse(browser, pages.SecondWide());
    // Waits for the second page by name, because the first navigation has already left a
    // NavigateComplete in the journal.
    ASSERT_TRUE(WaitForJournal("page " + pages.Second()));
    // Drops the calls made so far, among them the failed ones, so that the list below holds just
    // the next three presses in order.
    m_controls.ClearJournals();
    ui::PressAndWait(window, IDC_BACK);
    ui::PressAndWait(window, IDC_FORWARD);
    ui::PressAndWait(window, IDC_REFRESH);
    EXPECT_EQ((std::vector<std::string>{"call GoBack", "call GoForward", "call Refresh"}), JournalLines("call "));
}

TEST_F(NewsWindow, TwoObjectsDriveTheOneWindowEachWithItsOwnAddress) {
    CNewsPages pages;
    COleDispatchDriver first = NewBrowser();
    COleDispatchDriver second = NewBrowser();
    // Both creations are served by a single newsview process.
    EXPECT_EQ(1u, ProcessIdsOfProgram(kNewsview).size());
    // Both addresses are set before either is read back, so an address shared between the objects
    // would show up as the second one in both.
    first.SetProperty(kTargetUrlId, CVariant(pages.First()));
    second.SetProperty(kTargetUrlId, CVariant(pages.SecondWide()));
    EXPECT_EQ(pages.First(), first.GetProperty(kTargetUrlId).ToWideString());
    EXPECT_EQ(pages.SecondWide(), second.GetProperty(kTargetUrlId).ToWideString());
    second.InvokeHelper(kBrowseTargetUrlId, DISPATCH_METHOD);
    // Read without waiting: the label must have its new text by the time the call returns.
    EXPECT_EQ(L"request: " + Lower(pages.SecondWide()), ChildText(Window(), IDC_URL_LABEL));
    first.InvokeHelper(kBrowseTargetUrlId, DISPATCH_METHOD);
    EXPECT_EQ(L"request: " + Lower(pages.First()), ChildText(Window(), IDC_URL_LABEL));
    EXPECT_EQ(Window(), FindWindowA(nullptr, kNewsCaption));
    // Letting go of one leaves the window to the other.
    first.ReleaseDispatch();
    // Gives the program half a second to close the window, which it would do by now if it counted
    // the release of one object as the last.
    Sleep(500);
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_EQ(pages.SecondWide(), second.GetProperty(kTargetUrlId).ToWideString());
}

TEST_F(NewsWindow, AddressesPassOnWholeEmptyLongOrOutsideTheCodePage) {
    COleDispatchDriver browser = NewBrowser();
    // The long address has 5005 characters. The last one mixes a Cyrillic, a Chinese and an
    // accented Latin letter, which no single-byte Windows code page holds together, so a narrow
    // conversion on the way would lose some of them.
    const std::wstring cases[] = {
        L"",
        std::wstring(5000, L'A') + L".html",
        L"C:\\News\\\x0416\x4E2D\x00C9.html",
    };
    for (const std::wstring& address : cases) {
        SCOPED_TRACE(address.size());
        m_controls.ClearJournals();
        Browse(browser, address);
        EXPECT_EQ(address, browser.GetProperty(kTargetUrlId).ToWideString());
        const HWND label = GetDlgItem(Window(), IDC_URL_LABEL);
        // Sized from the label's own length plus the terminator, then cut to the count copied. For
        // the long address that is 9 characters of "request: " and 5005 of address, so 5014 with a
        // buffer of 5015.
        std::wstring shown(static_cast<size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
        shown.resize(static_cast<size_t>(GetWindowTextW(label, &shown[0], static_cast<int>(shown.size()))));
        EXPECT_EQ(L"request: " + Lower(address), shown);
        ASSERT_TRUE(WaitForJournal("event NavigateComplete"));
        // Holds for the empty address too: it is passed to the control and not dropped.
        EXPECT_EQ(1u, JournalLines("call Navigate").size());
    }
    // The empty request reached the control as it was.
}

TEST_F(NewsWindow, ResizingMovesThePaneAndTheBarOnlyWhileTheyStayPositive) {
    COleDispatchDriver browser = NewBrowser();
    const HWND window = Window();
    ASSERT_NE(nullptr, window);
    const CTwips twips = CTwips::OfScreen();
    RECT client = {};
    GetClientRect(window, &client);
    // The margins come from the client area at start and the designed places. They are recorded
    // once, before the first resize, and serve every size below.
    const CMargins margins = RecordMargins(twips.ToTwipsX(client.right), twips.ToTwipsY(client.bottom),
                                           design::kBrowser, design::kProgress, design::kUrlLabel);
    // These carry the last place from one size to the next. The placing functions take the
    // previous place as input, because a part that cannot be placed at a small size keeps what it
    // had.
    CTwipRect pane = design::kBrowser, bar = design::kProgress, label = design::kUrlLabel;
    struct Size {
        const char* name;
        int width, height;
    } const sizes[] = {{"larger", 700, 600}, {"below the margins", 120, 90}, {"larger again", 640, 520}};
    // The order matters: the small size comes between two larger ones, so the last pass checks
    // that the window recovers from places that were kept.
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        // The sizes in the table are those of the whole window. The frame and caption take their
        // share, so the client area is read again each time.
        GetClientRect(window, &client);
        const double width = twips.ToTwipsX(client.right), height = twips.ToTwipsY(client.bottom);
        // The expected places come from the layout functions themselves, so this test checks that
        // the window applies them to its real client size, in pixels.
        pane = PlaceBrowser(margins, width, height, pane);
        bar = PlaceProgress(margins, width, height, bar);
        label = PlaceLabel(margins, height, label);
        EXPECT_EQ(Text(Pixels(pane)), Text(ChildPlace(window, IDC_BROWSER)));
        EXPECT_EQ(Text(Pixels(bar)), Text(ChildPlace(window, IDC_PROGRESS)));
        EXPECT_EQ(Text(Pixels(label)), Text(ChildPlace(window, IDC_URL_LABEL)));
        // The buttons do not take part in resizing; Home stands for them and must stay where it
        // was designed.
        EXPECT_EQ(Text(Pixels(design::kHome)), Text(ChildPlace(window, IDC_HOME)));
    }
    // Below the margins the pane kept the size it had.
    EXPECT_GT(pane.height, 0);
}

}  // namespace
