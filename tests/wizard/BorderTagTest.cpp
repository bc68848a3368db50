/*
 * Runs the wizard on a temporary template and checks what its border panel shows and what it saves
 * in the [Borders] section of the command file. The fixture points the registry at an installation
 * folder and a template folder of its own; a test puts Borders.dat in the first and letter.tmi in
 * the second, both before the run that is to read them. Run then hands the test's script a
 * BorderPanel for the open window. The script works the controls, copies out what it sees and ends
 * with OK or Cancel, after which the test reads the command file and the recorded message boxes.
 */
#include <gtest/gtest.h>

#include "tests/support/RegistrySnapshot.h"
#include "tests/support/Screenshot.h"
#include "tests/wizard/WizardRun.h"

namespace {

const char kCompany[] = "Software\\Tallmark Software";
const char kProduct[] = "Software\\Tallmark Software\\Penwell\\4.0";
const char kPack[] = "Software\\Tallmark Software\\Penwell\\4.0\\TemplatePack\\Legal Pack";

// Four borders whose fonts and start characters tell them apart.
const char kFourBorders[] =
    "[Borders Classic]\r\nNum=4\r\n1=Rope,Font0,40,1000\r\n2=Rope Twist,Font1,41,1002\r\n3=Checks,Font2,42,1010\r\n"
    "4=Chain,Font3,43,1006\r\n";

// The border panel's controls, found by its title: title, list, preview,
// "Alternate Corners", "Border color:", the colour pick.
struct BorderPanel {
    // FindItem gives -1 when no control shows this title. The ids of the other controls are
    // counted from the title's, so they must stay consecutive and in the order listed above.
    explicit BorderPanel(Wizard& wizard) : w(wizard), title(ui::FindItem(wizard.Window(), "&Select a Border:")) {}

    int List() const { return title + 1; }
    int Preview() const { return title + 2; }
    int Alternate() const { return title + 3; }
    int Pick() const { return title + 5; }

    int Selection() const { return static_cast<int>(SendMessageA(w.Control(List()), LB_GETCURSEL, 0, 0)); }
    void Tick() const { ui::ClickAt(w.Window(), Alternate(), POINT{6, 6}); }
    Screenshot Sample() const { return ShootClient(w.Control(Preview())); }

    // The swatch area is the pick's client inset by 4, in 8 x 2 cells.
    RECT Area() const {
        RECT client{};
        GetClientRect(w.Control(Pick()), &client);
        InflateRect(&client, -4, -4);
        return client;
    }
    // Whole pixels only: what is left of the division lies right of the last column and belongs to
    // no cell. An area 100 wide gives cells of 12, which cover 96 and leave 4.
    int CellWidth() const { return (Area().right - Area().left) / 8; }
    int CellHeight() const { return (Area().bottom - Area().top) / 2; }
    POINT CellCentre(int column, int row) const {
        return POINT{Area().left + column * CellWidth() + CellWidth() / 2,
                     Area().top + row * CellHeight() + CellHeight() / 2};
    }
    void Click(POINT point) const { ui::ClickAt(w.Window(), Pick(), point); }

    Wizard& w;
    int title;
};

class BorderTagTest : public WizardRunTest {
protected:
    void SetUp() override {
        WizardRunTest::SetUp();
        // "Pw" serves as the installation folder, where Catalogue writes, and "installed" as the
        // template pack's, where Info writes. Both must exist before a file can be put in them.
        for (const char* dir : {"\\installed", "\\Pw"}) CreateDirectoryA((root.Folder() + dir).c_str(), nullptr);
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kProduct, "InstallDir", root.Folder() + "\\Pw"));
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kPack, "TemplateDir", root.Folder() + "\\installed"));
        WriteFileText(templatePath, "P4,Legal Pack,Letters\r\n" + std::string(400, 'x'));
        WriteTags({});
    }

    void Catalogue(const std::string& text) { WriteFileText(root.Folder() + "\\Pw\\Borders.dat", text); }
    void Info(const std::string& set, const std::string& defaultBorder) {
        // Shares its base name with the template letter.xlt. Border names the set to read from the
        // catalogue, and BorderDefault the border selected at the start.
        WriteFileText(root.Folder() + "\\installed\\letter.tmi",
                      "[General]\r\nBorder=" + set + "\r\nBorderDefault=" + defaultBorder + "\r\n");
    }

    // The wizard on the template while the script answers its border panel.
    int Run(const std::function<void(BorderPanel&)>& script) {
        // Gives 1 when the script ends with OK and 0 with Cancel. The script runs while the window
        // is open, so whatever a test wants from the controls has to be copied out inside it.
        return RunWizard([&](Wizard& wizard) {
            BorderPanel panel(wizard);
            script(panel);
        }, templatePath);
    }

    // [Borders] of the command file, "key=value" lines.
    std::string Borders() const {
        std::vector<char> buffer(4096);
        // The call fills the buffer with "key=value" strings, each ended by a null, and n leaves
        // out the final extra null. Stepping by strlen + 1 goes from "Border=1" nine bytes on to
        // the next string. A missing section gives n = 0 and an empty result.
        const DWORD n = GetPrivateProfileSectionA("Borders", buffer.data(), static_cast<DWORD>(buffer.size()),
                                                  file.c_str());
        std::string text;
        for (const char* line = buffer.data(); line < buffer.data() + n && *line; line += strlen(line) + 1)
            text += std::string(line) + "\n";
        return text;
    }
    std::string Border(const std::string& key) const { return IniValue(file.Path(), "Borders", key, "<none>"); }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes) texts.push_back(box.ItemText(ui::kMessageBoxTextId));
        return texts;
    }

    // Covers both keys that SetUp writes to, since kProduct and kPack lie below kCompany.
    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    CTempFile root{"letter.xlt"};
    // Read from root, so it has to be declared after it: members are initialised in declaration
    // order.
    std::string templatePath = root.Path();
};

TEST_F(BorderTagTest, TheSetsEntriesAreListedAndEachBadOneReported) {
    const struct {
        const char* what;
        std::string catalogue;
        std::vector<std::string> items;
        std::vector<std::string> messages;
    } cases[] = {
        {"Num 3, the second entry with three fields",
         "[Borders Classic]\r\nNum=3\r\n1=Rope,F,65,1002\r\n2=Chain,F,65\r\n3=Ivy,F,66,1008\r\n", {"Rope", "Ivy"},
         {"Error parsing border #2"}},
        {"Num far past the keys", "[Borders Classic]\r\nNum=5000\r\n1=Rope,F,65,1002\r\n2=Chain,F,65,1006\r\n",
         {"Rope", "Chain"}, {"Error parsing border #3"}},
        {"signs, overflow, a bad escape and a name with an escape",
         "[Borders Classic]\r\nNum=4\r\n1=Rope,F,-65,1002\r\n2=Chain,F,65,99999999999\r\n3=Ivy,F,6x,1008\r\n"
         "4=Ribbon \\3D Bow,F,65,1000\r\n",
         {"Ribbon = Bow"}, {"Error parsing border #1", "Error parsing border #2", "Error parsing border #3"}},
        {"no such set", "[Borders Other]\r\nNum=1\r\n1=Rope,F,65,1002\r\n", {}, {}},
        {"a negative Num", "[Borders Classic]\r\nNum=-1\r\n1=Rope,F,65,1002\r\n", {}, {}},
    };
    Info("Classic", "");
    for (const auto& c : cases) {
        Catalogue(c.catalogue);
        // Drops what an earlier case recorded, so that BoxTexts gives the messages of this run
        // alone.
        boxes.clear();
        std::vector<std::string> items;
        EXPECT_EQ(Run([&](BorderPanel& p) {
                      items = ui::ListItems(p.w.Window(), p.List());
                      p.w.Press(IDOK);
                  }),
                  1)
            << c.what;
        EXPECT_EQ(items, c.items) << c.what;
        EXPECT_EQ(BoxTexts(), c.messages) << c.what;
    }
}

TEST_F(BorderTagTest, TheCatalogueIsTheInstallationsAndReadWithEscaping) {
    // The set's name is escaped in the section name; values are unescaped.
    Catalogue("[Borders Fine=Art]\r\nNum=1\r\n1=Wrong,F,65,1000\r\n"
              "[Borders Fine\\3DArt]\r\nNum=1\r\n1=Rope \\3B Knot,Font\\5C1,65,1002\r\n");
    Info("Fine=Art", "");
    std::vector<std::string> items;
    EXPECT_EQ(Run([&](BorderPanel& p) {
                  items = ui::ListItems(p.w.Window(), p.List());
                  p.w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(items, std::vector<std::string>{"Rope ; Knot"});
    EXPECT_EQ(Border("Font"), "Font\\1");
    EXPECT_EQ(Border("BorderType"), "Fine=Art");

    // Without an installation folder there is no catalogue.
    {
        const CRegKey product = AfxRegOpenKey(HKEY_LOCAL_MACHINE, kProduct, KEY_SET_VALUE);
        ASSERT_EQ(RegDeleteValueA(product.Get(), "InstallDir"), ERROR_SUCCESS);
    }
    // A marker, so that an empty list afterwards proves the script ran and read the control.
    items = {"<unread>"};
    EXPECT_EQ(Run([&](BorderPanel& p) {
                  items = ui::ListItems(p.w.Window(), p.List());
                  p.w.Press(IDOK);
              }),
              1);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(Borders(), "");
}

TEST_F(BorderTagTest, TheSelectedItemIsAlwaysTheSavedBorder) {
    // The order of the rules: an equal name wins, A-Z case ignored; else the first name that
    // starts with the text, searched from item 1 to the end and item 0 last; else item 0. So "Ro"
    // picks "Rope Twist" (1) although "Rope" (0) also starts with it.
    const struct {
        const char* defaultBorder;
        int item;
    } cases[] = {
        {"Rope", 0},        // exact, though the prefix search from item 1 stops at "Rope Twist"
        {"ROPE TWIST", 1},  // exact, A-Z case ignored
        {"Ch", 2},          // the prefix search: from item 1 on
        {"Ro", 1},          // ... wrapping to item 0 only after the last
        {"Nothing", 0},     // absent: the first
        {"", 0},            // empty: the first, not the first prefix match
    };
    Catalogue(kFourBorders);
    for (const auto& c : cases) {
        Info("Classic", c.defaultBorder);
        // Neither an index nor LB_ERR (-1), so a selection that was not read cannot pass for a
        // real one.
        int selection = -2;
        EXPECT_EQ(Run([&](BorderPanel& p) {
                      selection = p.Selection();
                      p.w.Press(IDOK);
                  }),
                  1)
            << c.defaultBorder;
        EXPECT_EQ(selection, c.item) << c.defaultBorder;
        // Item i of kFourBorders has font "Font<i>" and start character 40 + i, so both keys tell
        // which entry was saved: item 2 gives Font2 and 42.
        EXPECT_EQ(Border("Font"), "Font" + std::to_string(c.item)) << c.defaultBorder;
        EXPECT_EQ(Border("StartChar"), std::to_string(40 + c.item)) << c.defaultBorder;
    }
    // A border picked from the list is the one saved.
    Info("Classic", "Rope");
    EXPECT_EQ(Run([&](BorderPanel& p) {
                  ui::PickListItem(p.w.Window(), p.List(), 3);
                  p.w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Border("Font"), "Font3");
    EXPECT_EQ(Border("StartChar"), "43");
}

TEST_F(BorderTagTest, TheWholeSectionIsWrittenExactly) {
    Catalogue(kFourBorders);
    Info("Classic", "Checks");
    // A section left over from before has to go entirely: a surviving Stale line would break the
    // exact comparison below, which also fixes the order of the keys.
    WriteTags({}, "[Borders]\r\nStale=1\r\n");
    EXPECT_EQ(Run([&](BorderPanel& p) { p.w.Press(IDOK); }), 1);
    EXPECT_EQ(Borders(),
              "Border=1\nFont=Font2\nStartChar=42\nAlternate=0\nBorderType=Classic\nTextRed=0\nTextGreen=0\n"
              "TextBlue=0\nColorId=1\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BorderTagTest, NoBorderLoadedWritesNoSection) {
    Info("Classic", "Rope");
    const struct {
        const char* what;
        bool catalogue;
        std::string text;
    } cases[] = {
        {"no catalogue", false, ""},
        {"no such set", true, "[Borders Other]\r\nNum=1\r\n1=Rope,F,65,1002\r\n"},
        {"only malformed entries", true, "[Borders Classic]\r\nNum=1\r\n1=Rope,F,65\r\n"},
    };
    for (const auto& c : cases) {
        // Removes the catalogue of the case before, so that a case without one really runs without
        // the file.
        DeleteFileA((root.Folder() + "\\Pw\\Borders.dat").c_str());
        if (c.catalogue) Catalogue(c.text);
        // The old section has to disappear even though there is no border to save in its place.
        WriteTags({}, "[Borders]\r\nBorder=1\r\n");
        std::vector<std::string> items{"<unread>"};
        EXPECT_EQ(Run([&](BorderPanel& p) {
                      // The box and the list have nothing to change.
                      p.Tick();
                      // With an empty list LB_GETCURSEL gives LB_ERR, so this notice reaches the
                      // dialog with no item behind it; it must neither fail nor make up a border.
                      SendMessageA(p.w.Window(), WM_COMMAND, MAKEWPARAM(p.List(), LBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(p.w.Control(p.List())));
                      items = ui::ListItems(p.w.Window(), p.List());
                      p.w.Press(IDOK);
                  }),
                  1)
            << c.what;
        EXPECT_TRUE(items.empty()) << c.what;
        EXPECT_EQ(Borders(), "") << c.what;
    }
}

TEST_F(BorderTagTest, AlternateCornersShowTheNextSampleAndAreSaved) {
    // B's sample is A's alternate; C's id and D's are no resource ids, E's
    // none in the library, F's alternate is past 65535.
    Catalogue("[Borders Classic]\r\nNum=6\r\n1=A,F,65,1000\r\n2=B,F,65,1001\r\n3=C,F,65,70000\r\n4=D,F,65,0\r\n"
              "5=E,F,65,3000\r\n6=F,F,65,65535\r\n");
    Info("Classic", "A");
    Screenshot a, aTicked, aUnticked, b, c, d, e, f, fTicked;
    EXPECT_EQ(Run([&](BorderPanel& p) {
                  EXPECT_TRUE(p.w.Enabled(p.Alternate()));
                  a = p.Sample();
                  p.Tick();
                  aTicked = p.Sample();
                  p.Tick();
                  aUnticked = p.Sample();
                  const struct {
                      int item;
                      Screenshot& shot;
                  } others[] = {{1, b}, {2, c}, {3, d}, {4, e}, {5, f}};
                  // The box is unticked again here, so each shot shows the entry's own sample. E's
                  // id 3000 is in range but has no picture; its shot is the reference for the
                  // other samples that are not available.
                  for (const auto& other : others) {
                      ui::PickListItem(p.w.Window(), p.List(), other.item);
                      other.shot = p.Sample();
                  }
                  // F is still selected: its alternate is 65535 + 1 = 65536, one past the last
                  // resource id.
                  p.Tick();
                  fTicked = p.Sample();
                  // The tick belongs to the panel and not to an entry: made while F was selected,
                  // it still counts when A is saved, hence Alternate=1 below.
                  ui::PickListItem(p.w.Window(), p.List(), 0);
                  p.w.Press(IDOK);
              }),
              1);
    // Guards the comparisons that follow, since two empty shots could be equal without showing
    // anything.
    ASSERT_GT(a.width, 0);
    EXPECT_FALSE(a == aTicked);
    EXPECT_TRUE(aTicked == b) << "ticked, A shows sample 1001";
    EXPECT_TRUE(aUnticked == a);
    EXPECT_FALSE(e == a);
    EXPECT_TRUE(c == e) << "id 70000: \"Sample not available.\" as for a missing resource";
    EXPECT_TRUE(d == e) << "id 0: \"Sample not available.\", not a blank";
    EXPECT_TRUE(fTicked == e) << "id 65536: \"Sample not available.\"";
    EXPECT_EQ(Border("Alternate"), "1");
    EXPECT_EQ(Border("Font"), "F");

    EXPECT_EQ(Run([&](BorderPanel& p) {
                  // The box starts unticked again although the run before saved 1, so two ticks
                  // end at 0.
                  p.Tick();
                  p.Tick();
                  p.w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Border("Alternate"), "0");
}

TEST_F(BorderTagTest, SetSixteenHasNoAlternateCorners) {
    Catalogue("[Borders 16]\r\nNum=3\r\n1=Hearts,Penwell Borders 2,33,2000\r\n2=Ribbon,Penwell Borders 2,45,2002\r\n"
              "3=Holly,Penwell Borders 2,57,2004\r\n");
    Info("16", "Ribbon");
    bool enabled = true;
    EXPECT_EQ(Run([&](BorderPanel& p) {
                  enabled = p.w.Enabled(p.Alternate());
                  p.w.Press(IDOK);
              }),
              1);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(Borders(),
              "Border=1\nFont=Penwell Borders 2\nStartChar=45\nAlternate=0\nBorderType=16\nTextRed=0\nTextGreen=0\n"
              "TextBlue=0\nColorId=1\n");
}

// The id is what is saved as ColorId. It does not follow the position on the panel: the first
// swatch, white, has 8, and black below it has 1.
struct Colour {
    int red, green, blue, id;
};

TEST_F(BorderTagTest, EverySwatchIsPickedByAClick) {
    const struct {
        int column, row;
        Colour colour;
    } swatches[] = {
        {0, 0, {255, 255, 255, 8}}, {1, 0, {0, 0, 255, 2}},    {2, 0, {0, 255, 255, 3}},   {3, 0, {0, 255, 0, 4}},
        {4, 0, {255, 0, 255, 5}},   {5, 0, {255, 0, 0, 6}},    {6, 0, {255, 255, 0, 7}},   {7, 0, {192, 192, 192, 16}},
        {0, 1, {0, 0, 0, 1}},       {1, 1, {0, 0, 128, 9}},    {2, 1, {0, 128, 128, 10}},  {3, 1, {0, 128, 0, 11}},
        {4, 1, {128, 0, 128, 12}},  {5, 1, {128, 0, 0, 13}},   {6, 1, {128, 128, 0, 14}},  {7, 1, {128, 128, 128, 15}},
    };
    Catalogue(kFourBorders);
    Info("Classic", "Rope");
    for (const auto& s : swatches) {
        COLORREF shown = CLR_INVALID;
        EXPECT_EQ(Run([&](BorderPanel& p) {
                      // Away from the black starting swatch first, so each pick changes something.
                      p.Click(p.CellCentre(s.row == 1 && s.column == 0 ? 1 : 0, 1 - s.row));
                      // The click before this one went to the other row: to column 0 for most
                      // swatches, but to column 1, blue, when black itself is tested, because
                      // white and black share column 0 and black is also where the panel starts.
                      const POINT centre = p.CellCentre(s.column, s.row);
                      p.Click(centre);
                      shown = ShootClient(p.w.Control(p.Pick())).At(centre.x, centre.y);
                      p.w.Press(IDOK);
                  }),
                  1);
        const std::string where = std::to_string(s.column) + "," + std::to_string(s.row);
        EXPECT_EQ(shown, RGB(s.colour.red, s.colour.green, s.colour.blue)) << where;
        EXPECT_EQ(Border("TextRed"), std::to_string(s.colour.red)) << where;
        EXPECT_EQ(Border("TextGreen"), std::to_string(s.colour.green)) << where;
        EXPECT_EQ(Border("TextBlue"), std::to_string(s.colour.blue)) << where;
        EXPECT_EQ(Border("ColorId"), std::to_string(s.colour.id)) << where;
    }
}

TEST_F(BorderTagTest, ClicksBetweenCellsPickTheCellTheyFallIn) {
    // Each click is given relative to the swatch area's top-left, in cells
    // and pixels; the colour id left after the clicks is saved.
    const struct {
        const char* what;
        // Functions rather than points, because the positions depend on the size of the colour
        // pick, which is known only once the window is open.
        std::vector<std::function<POINT(const BorderPanel&)>> clicks;
        int colorId;
    } cases[] = {
        {"no click: black", {}, 1},
        {"the first pixel of a cell (its gap) picks it",
         {[](const BorderPanel& p) { return POINT{p.Area().left + 5 * p.CellWidth(), p.Area().top}; }}, 6},
        {"the last pixel of the cell before picks that one",
         {[](const BorderPanel& p) {
             // One pixel left of column 5 and one above row 1 is still column 4, row 0, whose id
             // is 5. With cells 12 wide, x is 59 from the area's left, and 59 / 12 gives 4.
             return POINT{p.Area().left + 5 * p.CellWidth() - 1, p.Area().top + p.CellHeight() - 1};
         }},
         5},
        {"the first pixel of the second row",
         {[](const BorderPanel& p) { return POINT{p.Area().left + 5 * p.CellWidth(), p.Area().top + p.CellHeight()}; }},
         13},
        {"the frame outside the swatches keeps the choice",
         {[](const BorderPanel& p) { return p.CellCentre(5, 0); }, [](const BorderPanel&) { return POINT{1, 1}; },
          [](const BorderPanel& p) { return POINT{p.Area().left - 1, p.Area().top}; },
          [](const BorderPanel& p) { return POINT{p.Area().left, p.Area().bottom}; }},
         6},
        {"right of the last column keeps the choice",
         {[](const BorderPanel& p) { return p.CellCentre(2, 1); },
          [](const BorderPanel& p) { return POINT{p.Area().left + 8 * p.CellWidth(), p.Area().top + 2}; }},
         10},
    };
    Catalogue(kFourBorders);
    Info("Classic", "Rope");
    for (const auto& c : cases) {
        EXPECT_EQ(Run([&](BorderPanel& p) {
                      // The order matters: a click that should change nothing comes after one that
                      // set a colour. In the frame case the first click gives 6 and the three
                      // outside the swatches have to leave it at 6, not return it to the starting
                      // 1.
                      for (const auto& click : c.clicks) p.Click(click(p));
                      p.w.Press(IDOK);
                  }),
                  1)
            << c.what;
        EXPECT_EQ(Border("ColorId"), std::to_string(c.colorId)) << c.what;
    }
}

TEST_F(BorderTagTest, ThePanelShowsTheListPreviewAndSwatches) {
    Catalogue(kFourBorders);
    Info("Classic", "Chain");
    Screenshot pick;
    std::vector<POINT> centres;
    std::string title, alternate, caption;
    EXPECT_EQ(Run([&](BorderPanel& p) {
                  // Moves the choice from black to red, so the shot shows that a chosen swatch,
                  // too, keeps its own colour at the centre.
                  p.Click(p.CellCentre(5, 0));
                  // RDW_UPDATENOW has the windows painted before the call returns, so the shot
                  // below shows a finished panel.
                  RedrawWindow(p.w.Window(), nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                  pick = ShootClient(p.w.Control(p.Pick()));
                  // Row by row, the order of the expected colours: index 9 is column 1 of row 1,
                  // dark blue.
                  for (int row = 0; row < 2; ++row)
                      for (int column = 0; column < 8; ++column) centres.push_back(p.CellCentre(column, row));
                  title = p.w.Text(p.title);
                  alternate = p.w.Text(p.Alternate());
                  caption = p.w.Text(p.Preview());
                  p.w.Press(IDCANCEL);
              }),
              0);
    EXPECT_EQ(title, "&Select a Border:");
    EXPECT_EQ(alternate, "Alternate Corners");
    EXPECT_EQ(caption, "Preview:");
    ASSERT_EQ(centres.size(), 16u);
    const COLORREF expected[] = {
        RGB(255, 255, 255), RGB(0, 0, 255),   RGB(0, 255, 255), RGB(0, 255, 0),   RGB(255, 0, 255), RGB(255, 0, 0),
        RGB(255, 255, 0),   RGB(192, 192, 192), RGB(0, 0, 0),   RGB(0, 0, 128),   RGB(0, 128, 128), RGB(0, 128, 0),
        RGB(128, 0, 128),   RGB(128, 0, 0),   RGB(128, 128, 0), RGB(128, 128, 128),
    };
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pick.At(centres[i].x, centres[i].y), expected[i]) << "swatch " << i;
    // Both points lie in the 4 pixels by which Area is inset, outside the swatches; (1, 1) is also
    // the frame point whose click keeps the choice in the test above.
    EXPECT_EQ(pick.At(0, 0), RGB(128, 128, 128)) << "the grey edge";
    EXPECT_EQ(pick.At(1, 1), RGB(0, 0, 0)) << "the black frame";
}

}  // namespace
