/*
 * Checks the dialog template in memory, byte for byte, and the window that Windows makes from it.
 * CTmDlgTemplate takes a size in Init, then items, and gives out a block only after Build; the
 * tests read that block back with ReadDialogTemplate and compare it with lists of expected items.
 * The wizard's button row is tested the same way for its place and its texts, which depend on the
 * thread's language and the number of panels. The last test puts tags and buttons together and
 * hands the block to the dialog manager.
 */
#include <gtest/gtest.h>

#include "tests/wizard/TemplateReader.h"
#include "wizard/DlgRes.h"
#include "wizard/DlgTemplate.h"
#include "wizard/TagML.h"
#include "wizard/TagPT.h"
#include "wizard/TagSL.h"

namespace {

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kFrench = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);
constexpr LANGID kSpanish = MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN);

// Switches the language the string tables answer in, for one scope.
class CThreadLanguage {
public:
    // Saves the old locale in the initializer, before the body replaces it. The destructor
    // restores it even when a failed ASSERT leaves the test early, so one language cannot leak
    // into the next case.
    explicit CThreadLanguage(LANGID language) : m_saved(GetThreadLocale()) {
        SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
    }
    ~CThreadLanguage() { SetThreadLocale(m_saved); }
    // A copy would restore the saved locale a second time, at a moment nobody expects.
    CThreadLanguage(const CThreadLanguage&) = delete;
    CThreadLanguage& operator=(const CThreadLanguage&) = delete;

private:
    LCID m_saved;
};

// A modeless dialog destroyed with the test.
class CDialogWindow {
public:
    // Get returns null when the dialog manager rejects the template, so a test has to check it
    // before it looks for controls.
    explicit CDialogWindow(const DLGTEMPLATE* dlgTemplate)
        : m_window(CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dlgTemplate, nullptr, Proc, 0)) {}
    ~CDialogWindow() {
        if (m_window) DestroyWindow(m_window);
    }
    CDialogWindow(const CDialogWindow&) = delete;
    CDialogWindow& operator=(const CDialogWindow&) = delete;

    HWND Get() const { return m_window; }

private:
    // FALSE leaves each message to the dialog manager's default handling, so the controls stay
    // exactly as the template describes them.
    static INT_PTR CALLBACK Proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
    HWND m_window;
};

int CountChildren(HWND window) {
    int count = 0;
    // GW_CHILD gives the first direct child and GW_HWNDNEXT its next sibling, so controls nested
    // deeper would not be counted.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
}

// Back, Next, User Info, Recipient, Done or OK, Cancel.
using ButtonTexts = std::vector<std::wstring>;

const ButtonTexts kEnglishSeveral = {L"<- &Back", L"&Next ->", L"&User Info...", L"&Recipient...", L"&Done", L"Cancel"};

std::vector<ExpectedItem> ExpectedButtons(int width, int height, const ButtonTexts& texts) {
    const DWORD shown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // The last button starts at x0 + 213 and is 35 wide, so the row ends at x0 + 248, which is
    // width - 8.
    const int x0 = width - 256;
    const int y = height - 19;
    // The buttons 5 and 6 have no WS_VISIBLE: they are part of every template but start hidden.
    // Only the IDOK button is the default one.
    return {
        {3, x0, y, 35, 14, shown, L"BUTTON", texts[0]},
        {4, x0 + 37, y, 35, 14, shown, L"BUTTON", texts[1]},
        {5, x0 + 78, y, 45, 14, WS_CHILD | WS_TABSTOP, L"BUTTON", texts[2]},
        {6, x0 + 125, y, 45, 14, WS_CHILD | WS_TABSTOP, L"BUTTON", texts[3]},
        {IDOK, x0 + 176, y, 35, 14, shown | BS_DEFPUSHBUTTON, L"BUTTON", texts[4]},
        {IDCANCEL, x0 + 213, y, 35, 14, shown, L"BUTTON", texts[5]},
    };
}

TEST(DlgTemplate, BuildsTheHeaderStringsAndAlignedItems) {
    CTmDlgTemplate builder;
    EXPECT_EQ(builder.Init(200, 100), 1);
    // The items cover a negative coordinate, one above 255, an empty text and texts whose lengths
    // ask for different padding.
    const std::vector<ExpectedItem> items = {
        {100, 10, 20, 30, 40, WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, L"EDIT", L"abc"},
        {101, -5, 0, 1, 2, WS_CHILD | WS_GROUP, L"STATIC", L""},
        {102, 300, 7, 45, 14, WS_CHILD | WS_VISIBLE, L"BUTTON", L"Odd"},
    };
    for (const auto& item : items) {
        // The builder adds WS_CHILD itself.
        EXPECT_EQ(builder.AddItem(item.x, item.y, item.cx, item.cy, item.id, item.style & ~WS_CHILD, item.windowClass,
                                  item.text),
                  1);
    }
    // Adding items gives out no block yet; only Build does.
    EXPECT_EQ(builder.GetTemplate(), nullptr);
    ASSERT_EQ(builder.Build(), 1);
    ASSERT_NE(builder.GetTemplate(), nullptr);

    const ReadTemplate read = ReadDialogTemplate(builder.GetTemplate());
    ASSERT_FALSE(read.overrun);
    EXPECT_EQ(read.header.style, 0x90C800C4u);
    EXPECT_EQ(read.header.dwExtendedStyle, 0u);
    EXPECT_EQ(read.header.cdit, 3);
    EXPECT_EQ(read.header.x, 0);
    EXPECT_EQ(read.header.y, 0);
    // The dialog is 6 units wider than the width given to Init, while the height is taken over as
    // it is.
    EXPECT_EQ(read.header.cx, 206);
    EXPECT_EQ(read.header.cy, 100);
    EXPECT_EQ(read.menu, L"");
    EXPECT_EQ(read.windowClass, L"");
    EXPECT_EQ(read.title, L"Penwell");
    EXPECT_EQ(read.pointSize, 8);
    EXPECT_EQ(read.fontFace, L"MS Sans Serif");

    ASSERT_EQ(read.items.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) ExpectItem(read.items[i], items[i]);

    // 18 + 2 + 2 + 16 + 2 + 28 header bytes; items of 38, 36 and 42 bytes,
    // the first two padded to 40 and 36, the last one not.
    const size_t offsets[] = {68, 108, 144};
    // Each item has to start on a multiple of four: 68 + 40 = 108 and 108 + 36 = 144. The last one
    // ends at 144 + 42 = 186, with no padding behind it.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(read.items[i].offset, offsets[i]);
    EXPECT_EQ(read.end, 186u);
    // The block comes from the process heap, so HeapSize can tell its size. Equality with the end
    // of the last item means that no byte is missing and none is left over.
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, builder.GetTemplate()), 186u);
}

TEST(DlgTemplate, WithoutItemsTheBlockIsTheHeader) {
    CTmDlgTemplate builder;
    builder.Init(184, 71);
    ASSERT_EQ(builder.Build(), 1);
    const ReadTemplate read = ReadDialogTemplate(builder.GetTemplate());
    EXPECT_FALSE(read.overrun);
    EXPECT_EQ(read.header.cdit, 0);
    EXPECT_EQ(read.header.cx, 190);
    // The same 68 header bytes as in the test above, which is also where the first item would
    // start.
    EXPECT_EQ(read.end, 68u);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, builder.GetTemplate()), 68u);
}

TEST(WizardButtons, RowEndsEightUnitsBeforeTheWidth) {
    const CThreadLanguage language(kEnglish);
    // Back starts at width - 256: 300 gives 44, 262 gives 6 and 500 gives 244.
    const struct {
        int width;
        int height;
        int backX;
    } cases[] = {{300, 100, 44}, {262, 71, 6}, {500, 240, 244}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        CTmDlgTemplate builder;
        builder.Init(c.width, c.height);
        CDlgRes::AddButtons(builder, c.width, c.height, 3);
        ASSERT_EQ(builder.Build(), 1);
        const ReadTemplate read = ReadDialogTemplate(builder.GetTemplate());
        ASSERT_FALSE(read.overrun);
        EXPECT_EQ(read.header.cdit, 6);
        const auto expected = ExpectedButtons(c.width, c.height, kEnglishSeveral);
        ASSERT_EQ(read.items.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) ExpectItem(read.items[i], expected[i]);
        EXPECT_EQ(read.items.front().block.x, c.backX);
        EXPECT_EQ(read.items.back().block.x + read.items.back().block.cx, c.width - 8);
        EXPECT_EQ(read.end, HeapSize(GetProcessHeap(), 0, builder.GetTemplate()));
    }
}

TEST(WizardButtons, TextsFollowTheLanguageAndThePanelCount) {
    // With one panel the fifth button reads OK in each language; 2, 3 and 12 panels all get the
    // word for finishing several.
    const struct {
        LANGID language;
        int panels;
        ButtonTexts texts;
    } cases[] = {
        {kEnglish, 3, kEnglishSeveral},
        {kEnglish, 1, {L"<- &Back", L"&Next ->", L"&User Info...", L"&Recipient...", L"OK", L"Cancel"}},
        {kFrench, 2,
         {L"<- &Pr\u00e9c\u00e9dent", L"&Suivant ->", L"&Info/Util...", L"&Destinataire...", L"&Terminer",
          L"Annuler"}},
        {kFrench, 1,
         {L"<- &Pr\u00e9c\u00e9dent", L"&Suivant ->", L"&Info/Util...", L"&Destinataire...", L"OK", L"Annuler"}},
        {kSpanish, 12,
         {L"<-A&nterior ", L"&Siguiente->", L"&Inf. del usuario...", L"&Recipiente...", L"&Listo", L"Cancelar"}},
        {kSpanish, 1,
         {L"<-A&nterior ", L"&Siguiente->", L"&Inf. del usuario...", L"&Recipiente...", L"OK", L"Cancelar"}},
    };
    const LCID before = GetThreadLocale();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " with " + std::to_string(c.panels) + " panels");
        // Has to be set before AddButtons, which picks the texts. It ends with the round, so the
        // next round saves the original locale again, as the check after the loop confirms.
        const CThreadLanguage language(c.language);
        CTmDlgTemplate builder;
        builder.Init(300, 100);
        CDlgRes::AddButtons(builder, 300, 100, c.panels);
        ASSERT_EQ(builder.Build(), 1);
        const ReadTemplate read = ReadDialogTemplate(builder.GetTemplate());
        // Fatal on a wrong count, because the loop below indexes six items.
        ASSERT_EQ(read.items.size(), 6u);
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(read.items[i].text, c.texts[i]);
    }
    EXPECT_EQ(GetThreadLocale(), before);
}

TEST(DlgTemplate, TheDialogManagerCreatesEveryControlWhereItsUnitsSay) {
    const CThreadLanguage language(kEnglish);
    // Control ids come from one counter shared by all tags, so its value is read before the three
    // tags are made. Each tag then takes two: the prompt gets first and first + 1, the line + 2
    // and + 3, the multi-line field + 4 and + 5.
    const int first = CTag::NextControlId();
    CTagPT prompt("PT,Terms & conditions,1");
    CTagSL line("SL,Amount,1");
    CTagML lines("ML,Notes,1");
    // The arguments are the x of the label, the x of the field and the top of the row. The tops
    // follow from the heights: 30 + 26 = 56 for the line after the prompt, and 56 + 18 = 74 for
    // the next.
    prompt.SetPosition(80, 126, 30);
    line.SetPosition(80, 126, 56);
    lines.SetPosition(80, 126, 74);

    CTmDlgTemplate builder;
    builder.Init(300, 140);
    EXPECT_EQ(prompt.CreateControls(builder), 1);
    EXPECT_EQ(line.CreateControls(builder), 1);
    EXPECT_EQ(lines.CreateControls(builder), 1);
    CDlgRes::AddButtons(builder, 300, 140, 3);
    ASSERT_EQ(builder.Build(), 1);

    const CDialogWindow dialog(builder.GetTemplate());
    ASSERT_NE(dialog.Get(), nullptr);
    WCHAR title[64] = {};
    GetWindowTextW(dialog.Get(), title, 64);
    EXPECT_EQ(std::wstring(title), L"Penwell");

    const DWORD multiLine = WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOVSCROLL | ES_MULTILINE;
    std::vector<ExpectedItem> expected = {
        {first, 80, 33, 180, 16, WS_CHILD | WS_GROUP, L"STATIC", L"Terms && conditions"},
        {first + 1, 80, 46, 186, 2, WS_CHILD | WS_GROUP | SS_BLACKRECT, L"STATIC", L""},
        {first + 2, 80, 59, 46, 8, WS_CHILD | WS_GROUP, L"STATIC", L"Amount"},
        {first + 3, 126, 56, 120, 13, WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, L"EDIT", L""},
        {first + 4, 80, 77, 46, 8, WS_CHILD | WS_GROUP, L"STATIC", L"Notes"},
        {first + 5, 126, 74, 120, 39, WS_CHILD | multiLine, L"EDIT", L""},
    };
    const auto buttons = ExpectedButtons(300, 140, kEnglishSeveral);
    expected.insert(expected.end(), buttons.begin(), buttons.end());

    // The count catches controls that nobody expected; the loop then checks the expected ones by
    // id.
    EXPECT_EQ(CountChildren(dialog.Get()), static_cast<int>(expected.size()));
    for (const auto& item : expected) ExpectControl(dialog.Get(), item);
}

}  // namespace
