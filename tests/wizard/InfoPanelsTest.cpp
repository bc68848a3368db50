// The panels a template's information file adds: when each is offered,
// where its page goes among the template's own, and what the order
// information, comments and calculator panels show and write.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>
#include "framework/WindowsFolder.h"
#include "shared/PrivProfile.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/Screenshot.h"
#include "tests/wizard/InfoShots.h"
#include "tests/wizard/WizardRun.h"
#include "graphics/PictureStatus.h"
#include "wizard/DlgRes.h"
#include "wizard/DlgTemplate.h"
#include "wizard/TagCA.h"
#include "wizard/TagCalculator.h"
#include "wizard/TagComments.h"
#include "wizard/TagOrderInfo.h"

namespace {

// The snapshot the fixture holds names this key alone, and the other keys the tests set, such as
// the product, the template pack, the clip-art folder and the import filter, all lie beneath it. A
// test that writes to a key elsewhere needs a snapshot of its own.
const char kCompany[] = "Software\\Tallmark Software";
const char kProduct[] = "Software\\Tallmark Software\\Penwell\\4.0";
const char kPack[] = "Software\\Tallmark Software\\Penwell\\4.0\\TemplatePack\\Info Pack";

// Gives every optional panel what it asks for. "Acme Paper" and "Tips" are also the texts by which
// kMarkers recognises two of the pages, so change them in both places. The calculator still
// depends on the driver in the command file.
const char kAllPanels[] =
    "[General]\r\nBorder=Classic\r\nBorderDefault=Rope\r\nCalculator=1\r\n"
    "[Order Info]\r\nCompany=Acme Paper\r\nText=Matching paper from Acme.\r\n"
    "[Comments and Tips]\r\nText=Fill in every field.\r\nTitle=Tips\r\n";

// What marks each kind of page: a text its controls show.
struct Marker {
    const char* name;
    const char* text;
};
// The order of the entries decides the order of names when one page holds several. The border text
// carries its mnemonic ampersand because the lookup compares with the control's text as it is
// stored.
const Marker kMarkers[] = {
    {"order", "Acme Paper"}, {"comments", "Tips"}, {"border", "&Select a Border:"}, {"calculator", "Open calculator"},
    {"own1", "Own1"},        {"own2", "Own2"},     {"own11", "Own11"},             {"own12", "Own12"},
    {"amount", "Amount"},
};

// The names of the markers the shown page holds.
std::string PageOf(Wizard& w) {
    std::string names;
    for (const Marker& marker : kMarkers) {
        // FindItem gives -1 when no control has the text. Finding one is not enough, since a
        // control can exist in the window while its page is hidden, so visibility decides. Names
        // found together are joined with "+": a page holding both a company and Own1 would read
        // "order+own1", which differs from two separate pages.
        const int id = ui::FindItem(w.Window(), marker.text);
        if (id != -1 && w.Visible(id)) names += std::string(names.empty() ? "" : "+") + marker.name;
    }
    return names;
}

// Every page from the first with Next, checking the captions on the way.
std::vector<std::string> WalkPages(Wizard& w) {
    std::vector<std::string> pages{PageOf(w)};
    // Control 4 is the Next button: it has to be both visible and enabled for another step, so a
    // wizard of one page ends the loop at once. The walk stops on the last page and leaves the
    // wizard open, and the caller still has to press OK or Cancel.
    while (w.Visible(4) && w.Enabled(4)) {
        w.Next();
        pages.push_back(PageOf(w));
    }
    // The caption is compared here, on the last page, where number and count agree: three pages
    // give "Penwell - Panel 3 of 3". A single page carries no numbering at all.
    if (pages.size() > 1) {
        const std::string count = std::to_string(pages.size());
        EXPECT_EQ(w.Caption(), "Penwell - Panel " + count + " of " + count);
    } else {
        EXPECT_EQ(w.Caption(), "Penwell");
    }
    return pages;
}

// Separates pages with ", " whereas PageOf joins markers within a page with "+", so an expected
// string shows which panels share a page.
std::string Joined(const std::vector<std::string>& pages) {
    std::string text;
    for (const auto& page : pages) text += (text.empty() ? "" : ", ") + page;
    return text;
}

// A value of da40.ini as the suite reads it, with its escaping.
std::string Remembered(const std::string& key, const std::string& def = "<none>") {
    std::string value;
    CTmPrivProfile(UserSettingsPath(), 1).GetString("Calculator", key, def, value);
    return value;
}

class InfoPanelsTest : public WizardRunTest {
protected:
    void SetUp() override {
        WizardRunTest::SetUp();
        // Parents come before children, because CreateDirectory makes just the last level of a
        // path.
        for (const char* dir : {"\\installed", "\\Pw", "\\Clipart", "\\Clipart\\Template"})
            CreateDirectoryA((root.Folder() + dir).c_str(), nullptr);
        // Writing below HKEY_LOCAL_MACHINE normally takes an elevated process. A fatal failure in
        // SetUp keeps the test body from running, so missing rights show up here and not as wrong
        // pages later.
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kProduct, "InstallDir", root.Folder() + "\\Pw"));
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kPack, "TemplateDir", root.Folder() + "\\installed"));
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, std::string(kCompany) + "\\Clipart Gallery", "ClipartDir",
                                    root.Folder() + "\\Clipart"));
        // The second field, Info Pack, is the last part of kPack, and the TemplateDir value under
        // that key names the folder where Info puts letter.tmi. These names have to stay in step
        // for the information file to be found.
        WriteFileText(templatePath, "P4,Info Pack,Letters\r\n" + std::string(400, 'x'));
        // Borders.dat for the border page, so that it reports nothing.
        WriteFileText(root.Folder() + "\\Pw\\Borders.dat", "[Borders Classic]\r\nNum=1\r\n1=Rope,Font0,40,1000\r\n");
        // A null key name deletes the whole section, so every test starts with no remembered path
        // and no remembered check box.
        WritePrivateProfileStringA("Calculator", nullptr, nullptr, UserSettingsPath().c_str());
    }

    // The file shares the base name "letter" with templatePath but lies in the installed folder. A
    // second call replaces the first, which lets the cases of one test follow each other.
    void Info(const std::string& text) { WriteFileText(root.Folder() + "\\installed\\letter.tmi", text); }
    // The command file's tags and its [Settings] "WpID" (none when null).
    void Tags(const std::vector<std::string>& tags, const char* driver) {
        WriteTags(tags, driver ? std::string("[Settings]\r\nWpID=") + driver + "\r\n" : std::string());
    }
    int Run(const std::function<void(Wizard&)>& script) { return RunWizard(script, templatePath); }
    std::string CommandValue(const std::string& section, const std::string& key) const {
        return IniValue(file.Path(), section, key, "<none>");
    }

    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    CTempFile root;
    // Members are built in the order they are declared, and this initialiser reads root, so it has
    // to stay below it.
    std::string templatePath = root.Folder() + "\\letter.xlt";
    // Taken when the fixture is constructed, before any SetUp runs. That order matters because the
    // calculator tests delete and rewrite calc.exe in the Windows folder.
    CFileSnapshot calculator{AfxWindowsFolder() + "calc.exe"};
};

// The rules the table pins down: the order panel needs a company but no text, the comments panel
// needs text and is not satisfied by a title or graphic, and the border page needs a border set, a
// default border alone being too little. The calculator needs a number other than 0 and a driver
// other than TMDRIVER.EXCEL in whatever case; "yes" counts as 0.
TEST_F(InfoPanelsTest, EachPanelIsOfferedExactlyWhenItsConditionHolds) {
    // The one field of the template sits on page 5, so "amount" is in every expected list. It also
    // shows the order: information pages 1 and 2 come before it, 11 and 12 after it.
    const struct {
        const char* what;
        std::string info;
        const char* driver;
        const char* pages;
    } cases[] = {
        {"all four, word processor", kAllPanels, "TMDRIVER.WORD6", "order, comments, amount, border, calculator"},
        {"all four, spreadsheet", kAllPanels, "TMDRIVER.EXCEL", "order, comments, amount, border"},
        {"company without text", "[Order Info]\r\nCompany=Acme Paper\r\nText=\r\n", nullptr, "order, amount"},
        {"empty company", "[Order Info]\r\nCompany=\r\nText=Paper\r\n", nullptr, "amount"},
        {"title and graphic without text", "[Comments and Tips]\r\nTitle=Tips\r\nGraphic=lamp\r\n", nullptr,
         "amount"},
        {"comments text", "[Comments and Tips]\r\nText=Fill in.\r\nTitle=Tips\r\n", nullptr, "comments, amount"},
        {"border set", "[General]\r\nBorder=Classic\r\n", nullptr, "amount, border"},
        {"empty border set", "[General]\r\nBorder=\r\nBorderDefault=Rope\r\n", nullptr, "amount"},
        {"calculator, word processor", "[General]\r\nCalculator=1\r\n", "TMDRIVER.WORD6", "amount, calculator"},
        {"calculator, spreadsheet in lower case", "[General]\r\nCalculator=1\r\n", "tmdriver.excel", "amount"},
        {"calculator, spreadsheet mixed case", "[General]\r\nCalculator=1\r\n", "TmDriver.Excel", "amount"},
        {"calculator, other driver", "[General]\r\nCalculator=1\r\n", "TMDRIVER.OTHER", "amount, calculator"},
        {"calculator, no driver named", "[General]\r\nCalculator=1\r\n", nullptr, "amount, calculator"},
        {"calculator 7", "[General]\r\nCalculator=7\r\n", "TMDRIVER.WORD6", "amount, calculator"},
        {"calculator 0", "[General]\r\nCalculator=0\r\n", "TMDRIVER.WORD6", "amount"},
        {"calculator not a number", "[General]\r\nCalculator=yes\r\n", "TMDRIVER.WORD6", "amount"},
        {"empty file", "", "TMDRIVER.WORD6", "amount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Info(c.info);
        Tags({"SL,Amount,5"}, c.driver);
        std::vector<std::string> pages;
        Run([&](Wizard& w) {
            pages = WalkPages(w);
            w.Press(IDCANCEL);
        });
        EXPECT_EQ(Joined(pages), c.pages);
    }
}

// Numbers 1, 2, 11 and 12 are each claimed by an information panel and by a field of the template.
// Four of each must give eight pages, with none merged and none lost, and the values typed on the
// template's pages must still be saved.
TEST_F(InfoPanelsTest, InformationPagesAndTheTemplatesOwnPagesOfOneNumberAreAllShown) {
    Info(kAllPanels);
    Tags({"SL,Own12,12", "SL,Own11,11", "SL,Own2,2", "SL,Own1,1"}, "TMDRIVER.WORD6");
    std::vector<std::string> pages;
    const int result = Run([&](Wizard& w) {
        // A field reports its typing only while its page shows.
        for (;;) {
            const std::string page = PageOf(w);
            pages.push_back(page);
            // The marker "own11" becomes the field's name "Own11" by swapping its first letter, so
            // the field receives "typed Own11". Information pages do not begin with "own" and get
            // no typing.
            if (page.compare(0, 3, "own") == 0) w.Type("O" + page.substr(1), "typed O" + page.substr(1));
            // Tested after the page has been recorded and typed into, so that the last page, where
            // Next is disabled, is handled like the others.
            if (!w.Enabled(4)) break;
            w.Next();
        }
        EXPECT_EQ(w.Caption(), "Penwell - Panel 8 of 8");
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Joined(pages), "order, own1, comments, own2, own11, border, own12, calculator");
    const char* const saved[][2] = {
        {"SL,Own1,1", "typed Own1"},
        {"SL,Own2,2", "typed Own2"},
        {"SL,Own11,11", "typed Own11"},
        {"SL,Own12,12", "typed Own12"},
    };
    for (const auto& tag : saved) EXPECT_EQ(Fill(tag[0]), tag[1]) << tag[0];
    // Asks just whether the key was written. Its value depends on whether the machine has a
    // calculator, since calc.exe is not removed in this fixture.
    EXPECT_NE(CommandValue("Calculator", "Path"), "<none>") << "the calculator saved too";
}

TEST_F(InfoPanelsTest, WithoutAnInformationFileOnlyTheTemplatesOwnPagesShow) {
    Tags({"SL,Own1,1", "SL,Own12,12"}, "TMDRIVER.WORD6");
    for (const std::string& path : {templatePath, std::string()}) {
        SCOPED_TRACE(path);
        std::vector<std::string> pages;
        Run([&](Wizard& w) {
            pages = WalkPages(w);
            w.Press(IDCANCEL);
        });
        EXPECT_EQ(Joined(pages), "own1, own12");
    }
}

// The pages as CDlgRes builds them: number and the type of each page's
// first tag.
class InfoPagesTest : public InfoPanelsTest {
protected:
    // Writes each page as number, type and tag count: "10:SLx2" is a page numbered 10 whose first
    // tag is a CTagSL and which holds two tags. typeid on the reference yields the tag's actual
    // class, and the text after "CTag" is kept. Later tags of a page are counted but not named.
    std::string Pages() {
        std::string text;
        for (int i = 0; i < res.GetPanelCount(); ++i) {
            const CPanel& panel = res.GetPanel(i);
            std::string kind = panel.GetTagCount() ? typeid(panel.GetTag(0)).name() : "empty";
            kind = kind.substr(kind.find("CTag") + 4);
            text += (text.empty() ? "" : " ") + std::to_string(panel.GetNumber()) + ":" + kind + "x" +
                    std::to_string(panel.GetTagCount());
        }
        return text;
    }
    CDlgRes res;
};

// Graphics 1, 2 and 3 land on pages 8, 9 and 10, and the calendar on 10 as well, so the third
// graphic and the calendar compete for one number. Each keeps a page to itself, in the order the
// tags are written. Ordinary fields do share: in the last case B joins A on the first page 10
// although the calendar stands between them in the file.
TEST_F(InfoPagesTest, TwoFullPanelTagsOnOneNumberHavePagesOfTheirOwn) {
    const struct {
        const char* what;
        std::vector<std::string> tags;
        const char* pages;
    } cases[] = {
        {"a third graphic and the calendar", {"GR,1,,One", "GR,2,,Two", "GR,3,,Three", "CA,Month"},
         "8:GRx1 9:GRx1 10:GRx1 10:CAx1"},
        {"the calendar first", {"CA,Week", "GR,1,,One", "GR,2,,Two", "GR,3,,Three"}, "8:GRx1 9:GRx1 10:CAx1 10:GRx1"},
        {"fields beside a full panel", {"SL,A,10", "CA,Day", "SL,B,10"}, "10:SLx2 10:CAx1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTags(c.tags);
        const int before = CTag::NextControlId();
        // With an empty template path no information pages are added, so the tag count equals the
        // number of tags written.
        ASSERT_EQ(res.Load(file.Path(), ""), 1);
        EXPECT_EQ(Pages(), c.pages);
        EXPECT_EQ(res.GetTotalTagCount(), static_cast<int>(c.tags.size()));
        const int after = CTag::NextControlId();
        // The object serves all the cases, so it is emptied before the next Load. The counter is
        // compared with its value after loading, because deletion takes back one step per tag
        // however many ids the tag had claimed; four tags must lower it by exactly 4. A tag
        // deleted twice or not at all would change that figure.
        res.Reset();
        // Each tag deleted once steps the counter back by one.
        EXPECT_EQ(CTag::NextControlId(), after - static_cast<int>(c.tags.size())) << before;
    }
}

// None of these pages has an entry in kMarkers, so their names come out empty and the test relies
// on the number of pages. The caption is checked at both ends: "1 of 4" here and "4 of 4" inside
// WalkPages.
TEST_F(InfoPanelsTest, TheWizardCountsBothFullPanelsOfOneNumber) {
    WriteTags({"GR,1,,One", "GR,2,,Two", "GR,3,,Three", "CA,Month"});
    std::vector<std::string> pages;
    const int result = Run([&](Wizard& w) {
        EXPECT_EQ(w.Caption(), "Penwell - Panel 1 of 4");
        pages = WalkPages(w);
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pages.size(), 4u);
    EXPECT_NE(IniValue(file.Path(), "Calendar", "NMonth", "<none>"), "<none>") << "the calendar saved";
}

TEST_F(InfoPagesTest, InformationPagesComeFirstOnOneAndTwoAndLastOnElevenAndTwelve) {
    Info(kAllPanels);
    Tags({"SL,Own12,12", "SL,Own11,11", "SL,Own2,2", "SL,Own1,1", "PT,Heading,1"}, "TMDRIVER.WORD6");
    const CUiRobot robot;  // any message of the border page
    ASSERT_EQ(res.Load(file.Path(), templatePath), 1);
    // PT is the last tag written yet comes first on page 1, ahead of the field Own1, which is why
    // that page reads "1:PTx2". The information page precedes the template's own on 1 and 2 and
    // follows it on 11 and 12.
    EXPECT_EQ(Pages(), "1:OrderInfox1 1:PTx2 2:Commentsx1 2:SLx1 11:SLx1 11:Borderx1 12:SLx1 12:Calculatorx1");
    // Five tags from the command file and four from the information file.
    EXPECT_EQ(res.GetTotalTagCount(), 9);
}

TEST_F(InfoPanelsTest, ASecondCalendarIsReportedAndLeftOut) {
    WriteTags({"CA,Month", "SL,Amount,5", "CA,Week", "CA,Month"});
    std::vector<std::string> pages;
    Run([&](Wizard& w) {
        pages = WalkPages(w);
        w.Press(IDCANCEL);
    });
    EXPECT_EQ(pages.size(), 2u) << "amount and one calendar";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].ItemText(ui::kMessageBoxTextId), "Error parsing command line 3");
    // Loads the same file again without the wizard to see which calendar was kept. This Load
    // reports the repeated tag too, so a robot has to be in place before it to deal with the
    // message box.
    CDlgRes res;
    const CUiRobot robot;
    ASSERT_EQ(res.Load(file.Path(), ""), 1);
    // Fatal on purpose, because the next line indexes panel 1. The field on page 5 sorts ahead of
    // the calendar on page 10, so the calendar is the second panel although its line comes first.
    ASSERT_EQ(res.GetPanelCount(), 2);
    EXPECT_EQ(static_cast<CTagCA&>(res.GetPanel(1).GetTag(0)).GetMode(), "Month");
    EXPECT_EQ(robot.Seen().size(), 1u);
}

// The order-information and comments panels.

// The pixel rectangle of a control in its dialog's client area.
RECT ClientRectOf(HWND dialog, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // A RECT is laid out as two POINTs, so a count of 2 converts both corners. The null source
    // window stands for screen coordinates, which is what GetWindowRect returns.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A static control takes a single "&" as the mark of a mnemonic and draws "&&" as one ampersand.
// The panels therefore hold doubled text, and the lookups search for the doubled form.
TEST_F(InfoPanelsTest, AmpersandsShowAsTheyAreWrittenWithoutMnemonics) {
    Info("[Order Info]\r\nCompany=Smith & Sons\r\nText=Paper & envelopes\r\n"
         "[Comments and Tips]\r\nText=Tips & tricks\r\nTitle=Q&A\r\n");
    Tags({}, nullptr);
    Run([](Wizard& w) {
        const int heading = ui::FindItem(w.Window(), "Smith && Sons");
        ASSERT_NE(heading, -1);
        EXPECT_TRUE(w.Visible(heading));
        // The ids of an information panel run picture, heading, black line, body, so the body is
        // two past the heading. The other tests of these panels use the same step.
        EXPECT_EQ(w.Text(heading + 2), "Paper && envelopes");
        KeepShot(ShootClient(w.Window()), "order-information");
        w.Next();
        const int title = ui::FindItem(w.Window(), "Q&&A");
        ASSERT_NE(title, -1);
        EXPECT_TRUE(w.Visible(title));
        EXPECT_EQ(w.Text(title + 2), "Tips && tricks");
        KeepShot(ShootClient(w.Window()), "comments");
        w.Press(IDCANCEL);
    });
}

TEST_F(InfoPanelsTest, CommentsWithoutATitleAreHeadedInTheWizardsLanguage) {
    Info("[Comments and Tips]\r\nText=Fill in every field.\r\n");
    Tags({}, nullptr);
    const struct {
        LCID locale;
        const char* heading;
    } cases[] = {
        {kEnglish, "Comments and Tips:"},
        {kFrench, "Conseils et astuces:"},
        {kSpanish, "Datos y comentarios:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        // The heading is chosen when the wizard is built, so the locale has to be set before Run.
        SetThreadLocale(c.locale);
        Run([&](Wizard& w) {
            const int heading = ui::FindItem(w.Window(), c.heading);
            ASSERT_NE(heading, -1);
            EXPECT_TRUE(w.Visible(heading));
            EXPECT_EQ(w.Text(heading + 2), "Fill in every field.");
            w.Press(IDCANCEL);
        });
    }
    // The locale belongs to the thread and would carry over into later tests. A failed ASSERT
    // inside the script returns from the lambda alone, so this line is still reached.
    SetThreadLocale(kEnglish);
}

// The order of the two steps shows in the result. Cutting first would leave 150 and 1000
// characters untouched, and doubling would then give 300 and 1100. The expected 255 and 1023 come
// out only when the doubling is done first. The odd 255 also means that the cut may split a pair.
TEST_F(InfoPanelsTest, LongTextsAreCutAfterTheirAmpersandsAreDoubled) {
    // 150 ampersands become 300 characters: 255 of them are shown.
    const std::string company = "&" + std::string(149, '&');
    std::string text;
    for (int i = 0; i < 100; ++i) text += "Ab& cd fg.";  // 1000 characters, 1100 doubled
    Info("[Order Info]\r\nCompany=" + company + "\r\nText=" + text + "\r\n");
    Tags({}, nullptr);
    std::string doubled;
    for (char ch : text) doubled += ch == '&' ? std::string("&&") : std::string(1, ch);
    Run([&](Wizard& w) {
        const int heading = ui::FindItem(w.Window(), std::string(255, '&'));
        ASSERT_NE(heading, -1);
        EXPECT_EQ(w.Text(heading + 2), doubled.substr(0, 1023));
        w.Press(IDCANCEL);
    });
}

// Every text is 20000 characters, far past the lengths shown. The marker texts do not occur here,
// so the pages are counted: order information, comments and the field's own.
TEST_F(InfoPanelsTest, HugeTextsDoNoHarm) {
    const std::string huge(20000, 'h');
    Info("[Order Info]\r\nCompany=" + huge + "\r\nText=" + huge + "\r\n[Comments and Tips]\r\nText=" + huge +
         "\r\nTitle=" + huge + "\r\nGraphic=" + huge + "\r\n");
    Tags({"SL,Amount,5"}, nullptr);
    std::vector<std::string> pages;
    const int result = Run([&](Wizard& w) {
        pages = WalkPages(w);
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pages.size(), 3u);
}

TEST_F(InfoPanelsTest, TheBodyEndsWithThePanelAboveTheButtons) {
    Info("[Order Info]\r\nCompany=Acme Paper\r\nText=Matching paper.\r\n");
    Tags({"SL,Amount,5"}, nullptr);
    Run([](Wizard& w) {
        const int heading = ui::FindItem(w.Window(), "Acme Paper");
        ASSERT_NE(heading, -1);
        // In dialog units: the panel starts at 30 and is 100 high, which puts its lower edge at
        // 130, and the body fills it from 65 down. MapDialogRect turns this into pixels for the
        // wizard's font. The left edge is not the body's, so widths are compared further down
        // instead of positions.
        RECT expected{0, 65, 180, 130};
        MapDialogRect(w.Window(), &expected);
        const RECT body = ClientRectOf(w.Window(), w.Control(heading + 2));
        // The dialog manager rounds the top and the height apart.
        EXPECT_NEAR(body.top, expected.top, 1);
        EXPECT_NEAR(body.bottom, expected.bottom, 1);
        EXPECT_NEAR(body.right - body.left, expected.right - expected.left, 1);
        EXPECT_LT(body.bottom, ClientRectOf(w.Window(), w.Control(IDOK)).top);
        w.Press(IDCANCEL);
    });
}

// A tag's controls in a dialog of their own, as the wizard creates them.
class TagDialog {
public:
    // The order is fixed: the tag adds its controls to the template, Build completes the template,
    // the dialog is created from it, and InitControls can run only once the windows exist. Nothing
    // of the tag is kept here, so the caller has to keep it alive for as long as it uses it with
    // the window.
    explicit TagDialog(CTagCtl& tag) {
        CTmDlgTemplate dialog;
        dialog.Init(300, 200);
        tag.CreateControls(dialog);
        dialog.Build();
        m_window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialog.GetTemplate(), nullptr, Procedure, 0);
        tag.InitControls(m_window);
    }
    ~TagDialog() { DestroyWindow(m_window); }
    // A copy would destroy the same window a second time.
    TagDialog(const TagDialog&) = delete;
    TagDialog& operator=(const TagDialog&) = delete;

    HWND Window() const { return m_window; }

private:
    // FALSE leaves every message to the dialog manager's default handling.
    static INT_PTR CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
    HWND m_window;
};

// Each constructor claims its ids from the shared counter at once, so the order of the two
// declarations matters: the first takes next to next + 3, the second starts at next + 4.
TEST_F(InfoPanelsTest, InformationTagsTakeFourIdsFromThePictureOn) {
    const int next = CTag::NextControlId();
    CTagOrderInfo order("Acme", "Text");
    CTagComments comments("Text", "Title", "lamp");
    EXPECT_EQ(order.GetFirstId(), next);
    EXPECT_EQ(comments.GetFirstId(), next + 4);
    for (CTagInfoPanel* tag : {static_cast<CTagInfoPanel*>(&order), static_cast<CTagInfoPanel*>(&comments)}) {
        EXPECT_EQ(tag->GetControlCount(), 4);
        EXPECT_EQ(tag->GetWidth(), 180);
        EXPECT_EQ(tag->GetHeight(), 100);
        RECT rect{};
        // The return value is the lower edge: top 30 plus height 100 is 130. In the same way left
        // 80 plus width 180 gives the right edge 260.
        EXPECT_EQ(tag->GetControlRect(rect), 130);
        EXPECT_EQ(rect.left, 80);
        EXPECT_EQ(rect.top, 30);
        EXPECT_EQ(rect.right, 260);
        EXPECT_EQ(tag->IsComplete(), 1);
        EXPECT_EQ(tag->IsLeading(), 0);
    }
    EXPECT_EQ(order.GetPanel(), 1);
    EXPECT_EQ(comments.GetPanel(), 2);
    // The picture is first, the heading takes the focus.
    TagDialog dialog(order);
    EXPECT_EQ(ui::ClassName(GetDlgItem(dialog.Window(), next)), "Button");
    EXPECT_EQ(ui::WindowText(GetDlgItem(dialog.Window(), next + 1)), "Acme");
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog.Window(), next + 2), GWL_STYLE) & SS_BLACKRECT);
    EXPECT_EQ(ui::WindowText(GetDlgItem(dialog.Window(), next + 3)), "Text");
    order.ShowControls(dialog.Window(), TRUE);
    EXPECT_TRUE(order.FocusControl(dialog.Window()));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog.Window(), next + 1));
}

TEST_F(InfoPanelsTest, ThePictureIsTheThemesResourceOrFile) {
    // The bitmap cases load through an import filter, which is looked up by file extension under
    // this key. Without it the files would be found but could not be decoded.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, std::string(kCompany) + "\\Graphic Import Filters\\.bmp", "Path",
                                BinPath("rasterimport.flt")));
    Screenshot dots;
    // Sixteen pixels in the next line are this width times this height, so change them together.
    dots.width = dots.height = 4;
    dots.pixels.assign(16, RGB(200, 20, 20));
    const std::string picture = root.Folder() + "\\logo.bmp";
    WriteFileText(picture, BitmapFile(dots));
    WriteFileText(root.Folder() + "\\Clipart\\Template\\present.bmp", BitmapFile(dots));
    // The name on disk has two ampersands because the order panel doubles those in the company
    // before it looks for a picture: "Smith & Sons.bmp" is searched for as "Smith && Sons.bmp".
    WriteFileText(root.Folder() + "\\Clipart\\Template\\Smith && Sons.bmp", BitmapFile(dots));
    const struct {
        const char* what;
        std::string company;
        bool found;  // the file or resource was there
        bool ok;     // and it loaded
    } cases[] = {
        {"resource", "lamp", true, true},
        {"resource, capitalised", "Folia", true, true},
        {"empty theme", "", true, true},
        {"file by path", picture, true, true},
        {"missing file by path", root.Folder() + "\\missing.bmp", false, false},
        {"file under the clip-art folder", "present.bmp", true, true},
        {"missing file under the clip-art folder", "absent.bmp", false, false},
        {"ampersands doubled before the lookup", "Smith & Sons.bmp", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The comments panel uses the graphic's name as it is given, so here the doubled name is
        // passed directly to reach the same file.
        CTagComments comments("Text", "Title", c.company == "Smith & Sons.bmp" ? "Smith && Sons.bmp" : c.company);
        {
            TagDialog dialog(comments);
            // Two questions are asked of one status: whether loading succeeded, and whether the
            // source was found at all. A file that exists but cannot be read would answer them
            // differently.
            EXPECT_EQ(comments.GetPicture().GetStatus() == kPictureOk, c.ok) << comments.GetPicture().GetStatus();
            EXPECT_EQ(comments.GetPicture().GetStatus() != kPictureFileNotFound, c.found)
                << comments.GetPicture().GetStatus();
        }
        if (c.company.empty()) continue;  // an empty company offers no order panel
        CTagOrderInfo order(c.company, "Text");
        TagDialog dialog(order);
        EXPECT_EQ(order.GetPicture().GetStatus() == kPictureOk, c.ok) << order.GetPicture().GetStatus();
        EXPECT_EQ(order.GetPicture().GetStatus() != kPictureFileNotFound, c.found) << order.GetPicture().GetStatus();
    }
}

// The calculator panel.

// The calculator's controls, found by its check box.
struct CalculatorPanel {
    explicit CalculatorPanel(Wizard& wizard) : w(wizard), check(ui::FindItem(wizard.Window(), "Open calculator")) {}

    int Path() const { return check + 1; }
    int Browse() const { return check + 2; }
    bool Checked() const { return SendMessageA(w.Control(check), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // BM_CLICK toggles the box and notifies the dialog as a mouse click does, whereas BM_SETCHECK
    // would change the mark without the notification.
    void Click() const { SendMessageA(w.Control(check), BM_CLICK, 0, 0); }
    std::string Shown() const { return w.Text(Path()); }

    Wizard& w;
    int check;
};

class CalculatorTest : public InfoPanelsTest {
protected:
    void SetUp() override {
        InfoPanelsTest::SetUp();
        Info("[General]\r\nCalculator=1\r\n");
        // With no tags of the template's own the calculator is the sole page, so it shows as soon
        // as the wizard opens.
        Tags({}, "TMDRIVER.WORD6");
        DeleteFileA(windowsCalculator.c_str());
    }
    int RunCalculator(const std::function<void(CalculatorPanel&)>& script) {
        return Run([&](Wizard& w) {
            CalculatorPanel panel(w);
            ASSERT_NE(panel.check, -1);
            script(panel);
        });
    }
    // Writes with the same mode that Remembered reads with, so a value containing "=" or ";"
    // survives the round trip.
    void Remember(const std::string& key, const std::string& value) {
        CTmPrivProfile(UserSettingsPath(), 1).WriteString("Calculator", key, value);
    }

    std::string windowsCalculator = AfxWindowsFolder() + "calc.exe";
    std::string program = root.Folder() + "\\tools\\adder.exe";
};

// Unlike the information panels, this one has its picture last and gives the focus to the check
// box, the fourth control. Its lower edge is 165, from top 5 plus height 160.
TEST_F(CalculatorTest, TheCalculatorTakesSevenIdsWithThePictureLast) {
    const int next = CTag::NextControlId();
    CTagCalculator calculator;
    EXPECT_EQ(calculator.GetFirstId(), next);
    EXPECT_EQ(calculator.GetControlCount(), 7);
    EXPECT_EQ(calculator.GetPictureId(), next + 6);
    EXPECT_EQ(calculator.GetCheckBoxId(), next + 3);
    EXPECT_EQ(calculator.GetPanel(), 12);
    EXPECT_EQ(calculator.GetWidth(), 180);
    EXPECT_EQ(calculator.GetHeight(), 160);
    RECT rect{};
    EXPECT_EQ(calculator.GetControlRect(rect), 165);
    EXPECT_EQ(rect.top, 5);
    EXPECT_EQ(CTag::NextControlId(), next + 7);
    TagDialog dialog(calculator);
    EXPECT_EQ(calculator.GetPicture().GetStatus(), kPictureOk);
    EXPECT_EQ(ui::WindowText(GetDlgItem(dialog.Window(), next)), "Calculator");
    EXPECT_EQ(ui::WindowText(GetDlgItem(dialog.Window(), next + 2)),
              "Penwell can load and display a calculator over your document.");
    EXPECT_EQ(ui::WindowText(GetDlgItem(dialog.Window(), next + 5)), "B&rowse...");
    EXPECT_EQ(ui::ClassName(GetDlgItem(dialog.Window(), next + 4)), "Edit");
    calculator.ShowControls(dialog.Window(), TRUE);
    EXPECT_TRUE(calculator.FocusControl(dialog.Window()));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog.Window(), next + 3));
}

// The two values are saved at different moments. A path found by searching goes to the settings
// while the panel is being set up, but the state of the check box is written on OK. With nothing
// remembered the box starts checked.
TEST_F(CalculatorTest, AFirstRunFindsTheWindowsCalculatorAndRemembersItAtOnce) {
    WriteFileText(windowsCalculator, "MZ");
    const int result = RunCalculator([&](CalculatorPanel& p) {
        EXPECT_EQ(p.Shown(), windowsCalculator);
        EXPECT_TRUE(p.Checked());
        EXPECT_EQ(Remembered("Path"), windowsCalculator);
        EXPECT_EQ(Remembered("OpenCalc"), "<none>");
        KeepShot(ShootClient(p.w.Window()), "calculator");
        p.w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Remembered("Path"), windowsCalculator);
    EXPECT_EQ(Remembered("OpenCalc"), "1");
    EXPECT_EQ(CommandValue("Calculator", "Path"), windowsCalculator);
}

// The search for a path does not depend on the check box: a remembered "0" leaves the box clear,
// yet the path is found and stored. Cancel does not take it back, and the command file gets no
// path.
TEST_F(CalculatorTest, CancelAfterAFoundPathKeepsItRemembered) {
    WriteFileText(windowsCalculator, "MZ");
    Remember("OpenCalc", "0");
    RunCalculator([&](CalculatorPanel& p) {
        EXPECT_FALSE(p.Checked());
        p.w.Press(IDCANCEL);
    });
    EXPECT_EQ(Remembered("Path"), windowsCalculator);
    EXPECT_EQ(Remembered("OpenCalc"), "0");
    EXPECT_EQ(CommandValue("Calculator", "Path"), "<none>");
}

// The settings file is compared as a whole while the wizard is open, so even an empty Path written
// too early would show. On OK the empty path is written, and the key then exists.
TEST_F(CalculatorTest, NothingFoundLeavesDa40UntouchedUntilDone) {
    const std::string before = ReadFileText(UserSettingsPath());
    RunCalculator([&](CalculatorPanel& p) {
        EXPECT_EQ(p.Shown(), "");
        EXPECT_TRUE(p.Checked());
        EXPECT_EQ(ReadFileText(UserSettingsPath()), before);
        p.w.Press(IDOK);
    });
    EXPECT_EQ(Remembered("Path"), "");
    EXPECT_EQ(Remembered("OpenCalc"), "1");
    EXPECT_EQ(CommandValue("Calculator", "Path"), "");
}

// An empty path in the command file means that no calculator is opened, while the settings keep
// the real path beside OpenCalc=0. The second run shows why: checking the box again is enough to
// get the calculator back without searching for it.
TEST_F(CalculatorTest, UncheckingKeepsThePathForTheNextRunButOpensNothing) {
    WriteFileText(windowsCalculator, "MZ");
    RunCalculator([&](CalculatorPanel& p) {
        p.Click();
        EXPECT_FALSE(p.Checked());
        p.w.Press(IDOK);
    });
    EXPECT_EQ(CommandValue("Calculator", "Path"), "");
    EXPECT_EQ(Remembered("Path"), windowsCalculator);
    EXPECT_EQ(Remembered("OpenCalc"), "0");
    RunCalculator([&](CalculatorPanel& p) {
        EXPECT_EQ(p.Shown(), windowsCalculator);
        EXPECT_FALSE(p.Checked());
        p.Click();
        p.w.Press(IDOK);
    });
    EXPECT_EQ(CommandValue("Calculator", "Path"), windowsCalculator);
    EXPECT_EQ(Remembered("OpenCalc"), "1");
}

// On opening, the wizard has already remembered the path it found. The empty value at the end
// therefore shows that it was overwritten, not that it was never set. The check box keeps its own
// state and is still saved as 1.
TEST_F(CalculatorTest, ATypedPathThatNamesNoFileIsDropped) {
    WriteFileText(windowsCalculator, "MZ");
    RunCalculator([&](CalculatorPanel& p) {
        ui::TypeInto(p.w.Window(), p.Path(), root.Folder() + "\\nothing.exe");
        p.w.Press(IDOK);
    });
    EXPECT_EQ(CommandValue("Calculator", "Path"), "");
    EXPECT_EQ(Remembered("Path"), "");
    EXPECT_EQ(Remembered("OpenCalc"), "1");
}

// "=" separates key from value in such a file and ";" can begin a comment, so an unescaped path
// could be cut at either. The file has to exist, or OK would drop the path as it does any that
// names no file.
TEST_F(CalculatorTest, APathWithEqualsAndSemicolonIsKeptWhole) {
    CreateDirectoryA((root.Folder() + "\\a=b;c").c_str(), nullptr);
    const std::string odd = root.Folder() + "\\a=b;c\\x=1;y.exe";
    WriteFileText(odd, "MZ");
    Remember("Path", odd);
    RunCalculator([&](CalculatorPanel& p) {
        EXPECT_EQ(p.Shown(), odd);
        p.w.Press(IDOK);
    });
    EXPECT_EQ(CommandValue("Calculator", "Path"), odd);
    EXPECT_EQ(Remembered("Path"), odd);
}

TEST_F(CalculatorTest, GarbageInDa40DoesNoHarm) {
    // Written as raw bytes, past the escaping that Remember applies, so the reader meets text it
    // would not have produced itself. The path names no file and ends up empty.
    WriteFileText(UserSettingsPath(), "[Calculator]\r\nPath=\x01\x7f[]==;;\\\\?*\r\nOpenCalc=lots\r\n\x01garbage\r\n");
    RunCalculator([&](CalculatorPanel& p) {
        EXPECT_FALSE(p.Checked()) << "a non-number reads as 0";
        p.w.Press(IDOK);
    });
    EXPECT_EQ(CommandValue("Calculator", "Path"), "");
    EXPECT_EQ(Remembered("OpenCalc"), "0");
}

// The file dialog Browse opens, once it shows.
HWND WaitForFileDialog(HWND wizard) {
    return ui::WaitForDialog(
        GetCurrentProcessId(), [wizard](HWND dialog) { return dialog != wizard && GetDlgItem(dialog, 1152); }, 5000);
}

TEST_F(CalculatorTest, BrowsePicksAProgramInADialogOwnedByTheWizard) {
    CreateDirectoryA((root.Folder() + "\\tools").c_str(), nullptr);
    WriteFileText(program, "MZ");
    const int result = RunCalculator([&](CalculatorPanel& p) {
        p.w.Press(p.Browse());
        const HWND browse = WaitForFileDialog(p.w.Window());
        ASSERT_NE(browse, nullptr);
        EXPECT_EQ(GetWindow(browse, GW_OWNER), p.w.Window());
        EXPECT_FALSE(IsWindowEnabled(p.w.Window())) << "the wizard waits for the dialog";
        // Control 1136 offers the file filters. The first of them, for programs, is the one in
        // force when the folder is listed below.
        EXPECT_EQ(ui::ComboItems(browse, 1136), (std::vector<std::string>{"Applications (*.exe)", "All Files (*.*)"}));
        // Into the program's folder: the pattern lists it.
        ui::TypeInto(browse, 1152, root.Folder() + "\\tools");
        // With a folder in the name box OK opens that folder and leaves the dialog up; it closes
        // on the second OK, once a file is named.
        ui::Press(browse, IDOK);
        std::vector<std::string> listed;
        // The list fills some time after the folder changes, so it is polled up to 50 times at 100
        // ms, about five seconds. If it stays empty, the next check ends the script.
        for (int i = 0; i < 50 && listed.empty(); ++i, Sleep(100)) listed = ui::ListItems(browse, 1120);
        ASSERT_EQ(listed.size(), 1u);
        // Compared without regard to case, because the list may show the name in other letters
        // than it was created with.
        EXPECT_EQ(lstrcmpiA(listed[0].c_str(), "adder.exe"), 0) << listed[0];
        ui::TypeInto(browse, 1152, "adder.exe");
        ui::Press(browse, IDOK);
        ASSERT_TRUE(ui::WaitUntilGone(browse, 5000));
        // The path box is filled after the dialog has gone, not before, so its text is polled too.
        // Pressing OK straight away could save the old path.
        for (int i = 0; i < 50 && p.Shown() != program; ++i) Sleep(100);
        EXPECT_EQ(p.Shown(), program);
        p.w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(CommandValue("Calculator", "Path"), program);
    EXPECT_EQ(Remembered("Path"), program);
}

TEST_F(CalculatorTest, BrowseCancelledChangesNothing) {
    WriteFileText(windowsCalculator, "MZ");
    RunCalculator([&](CalculatorPanel& p) {
        p.w.Press(p.Browse());
        const HWND browse = WaitForFileDialog(p.w.Window());
        ASSERT_NE(browse, nullptr);
        ui::Press(browse, IDCANCEL);
        ASSERT_TRUE(ui::WaitUntilGone(browse, 5000));
        // The path found on opening must still be there, and OK must save it as if Browse had
        // never been pressed.
        EXPECT_EQ(p.Shown(), windowsCalculator);
        p.w.Press(IDOK);
    });
    EXPECT_EQ(CommandValue("Calculator", "Path"), windowsCalculator);
}

// The information file from SetUp asks for the calculator in both runs, so the driver is the one
// thing that changes. With the field on page 5 and the calculator on 12, the calculator is the
// last page when it is offered; otherwise the wizard ends on the field.
TEST_F(CalculatorTest, TheDriverDecidesWhetherDynaFormEndsOnTheCalculator) {
    Tags({"SL,Amount,5"}, "TMDRIVER.WORD6");
    std::vector<std::string> pages;
    Run([&](Wizard& w) {
        pages = WalkPages(w);
        w.Press(IDCANCEL);
    });
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), "calculator");
    Tags({"SL,Amount,5"}, "TmDriver.Excel");
    Run([&](Wizard& w) {
        pages = WalkPages(w);
        w.Press(IDCANCEL);
    });
    EXPECT_EQ(Joined(pages), "amount");
}

}  // namespace
