/*
 * Tests the picture panel that a GR tag makes in the wizard, from the text of the tag to the path
 * written as its answer. The fixture builds private clip art folders and registry entries, runs
 * the wizard on given tags and lets a script press, pick and type in the panel; values are
 * collected in the script and mostly compared after the wizard has closed. Scan tests add a
 * registered scan server and, for one case, a scan object served by the test itself. The last
 * group needs no window: it checks how tag texts are parsed and that suggested names stay inside
 * the Template folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include "framework/Text.h"
#include "tests/scan/ScanTestSupport.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/Screenshot.h"
#include "tests/wizard/WizardRun.h"
#include "wizard/GraphicNames.h"
#include "wizard/TagGR.h"

namespace {

// The parent of the three keys below, so one snapshot of it covers everything the tests write
// under them.
const char kCompany[] = "Software\\Tallmark Software";
const char kProduct[] = "Software\\Tallmark Software\\Penwell\\4.0";
const char kGallery[] = "Software\\Tallmark Software\\Clipart Gallery";
const char kFilters[] = "Software\\Tallmark Software\\Graphic Import Filters\\.wmf";
const char kWindowsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char kNotFound[] =
    "Graphic file was not found. Make sure the path is correct. If this graphic is located on a CD-ROM, make sure "
    "the correct CD is inserted into the drive.\n\nDo you want to try again?";
// The open dialog's file-name box.
const int kOpenNameEdit = 1152;
const int kGalleryList = 100;

// Waits until the condition holds; false after the timeout.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 10000) {
    // The condition is tried before the clock, so one that already holds costs no sleep. The
    // unsigned subtraction stays right when the tick count wraps around.
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

// GetShortPathNameA returns 0 on failure and the needed size when the buffer is too small. Both
// become a marker text that no answer can equal, so a failed lookup cannot match an empty answer
// by accident.
std::string ShortPath(const std::string& path) {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(buffer) : std::string("<no short path>");
}

// Whether every part of a path after the drive is an 8.3 name.
bool IsEightDotThree(const std::string& path) {
    // Starts at the first backslash, which skips the drive, and takes one part per round.
    // "C:\CLIPAR~1\SEAL.WMF" gives CLIPAR~1 and SEAL.WMF, both fitting. A path without a backslash
    // fails, and so does one ending in a backslash, because its last part is empty.
    size_t start = path.find('\\');
    if (start == std::string::npos) return false;
    while (start < path.size()) {
        size_t end = path.find('\\', start + 1);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start + 1, end - start - 1);
        const size_t dot = part.find('.');
        // Without a dot, dot is npos and substr takes the whole part as the base.
        const std::string base = part.substr(0, dot);
        const std::string extension = dot == std::string::npos ? "" : part.substr(dot + 1);
        if (base.empty() || base.size() > 8 || extension.size() > 3 || part.find(' ') != std::string::npos ||
            extension.find('.') != std::string::npos)
            return false;
        start = end;
    }
    return true;
}

// The picture panel's controls, found by its title: title, list, preview,
// "Filename:", the path, "&File...", "Clip &Art...", "&Scan...".
struct GraphicPanel {
    GraphicPanel(Wizard& wizard, const std::string& titleText)
        : w(wizard), title(ui::FindItem(wizard.Window(), titleText)) {}

    // The eight controls have consecutive ids from the title on, so each is reached by a fixed
    // offset. A control added in the middle of the panel would shift those behind it.
    int List() const { return title + 1; }
    int Preview() const { return title + 2; }
    int Label() const { return title + 3; }
    int Edit() const { return title + 4; }
    int File() const { return title + 5; }
    int Clipart() const { return title + 6; }
    int Scan() const { return title + 7; }

    std::vector<std::string> Items() const { return ui::ListItems(w.Window(), List()); }
    // LB_GETCURSEL gives -1 when nothing is selected, which the tests compare directly.
    int Selection() const { return static_cast<int>(SendMessageA(w.Control(List()), LB_GETCURSEL, 0, 0)); }
    std::string Path() const { return w.Text(Edit()); }
    void Pick(const std::string& item) const {
        const int index = ui::FindListItem(w.Window(), List(), item);
        EXPECT_NE(index, -1) << item;
        ui::PickListItem(w.Window(), List(), index);
    }
    // Waits until the path box shows this text.
    bool WaitForPath(const std::string& path) const {
        return WaitFor([&] { return Path() == path; });
    }

    Wizard& w;
    int title;
};

// The next dialog of this process that the match accepts.
HWND WaitForOwnDialog(const std::function<bool(HWND)>& match, DWORD timeoutMs = 15000) {
    // Looks only at dialogs of this process, where the wizard and the dialogs it opens itself
    // live. The scan dialog belongs to a server process and needs WaitForScanDialog.
    return ui::WaitForDialog(GetCurrentProcessId(), match, timeoutMs);
}

HWND WaitForBox(DWORD timeoutMs = 15000) {
    return WaitForOwnDialog([](HWND dialog) { return ui::IsMessageBox(dialog); }, timeoutMs);
}

// The box's text, after pressing the button.
std::string AnswerBox(HWND box, int button) {
    // A missing box gives a marker text, so the comparison in the test fails with a readable value
    // and no null window is pressed.
    if (!box) return "<no box>";
    // The text is read first, because the press destroys the box. Waiting until it is gone keeps a
    // following WaitForBox from finding the same box again.
    const std::string text = ui::Describe(box).ItemText(ui::kMessageBoxTextId);
    ui::Press(box, button);
    ui::WaitUntilGone(box, 5000);
    return text;
}

class GraphicTagTest : public WizardRunTest {
protected:
    void SetUp() override {
        WizardRunTest::SetUp();
        // Suggested names are looked up in the Template folder below ClipartDir, so the folder has
        // to exist before the pictures are copied in.
        CreateDirectoryA(TemplateFolder().c_str(), nullptr);
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kProduct, "ClipartDir", clipart.Folder()));
        // One picture has a name that already fits 8.3 and one a long name with blanks, so that
        // the shortening of the answer can be seen.
        ASSERT_TRUE(CopyFileA(BinPath("star.wmf").c_str(), TemplateFile("seal.wmf").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(BinPath("sun.wmf").c_str(), TemplateFile("Company Sun Picture.wmf").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(BinPath("house.wmf").c_str(), (own.Folder() + "\\My Own House.wmf").c_str(), FALSE));
        // The metafile import filter, as setup registers it, for the preview.
        const std::string filter = filters.Folder() + "\\metaimport.flt";
        ASSERT_TRUE(CopyFileA(BinPath("metaimport.flt").c_str(), filter.c_str(), FALSE));
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kFilters, "Path", filter));
    }

    std::string TemplateFolder() const { return clipart.Folder() + "\\Template"; }
    std::string TemplateFile(const std::string& name) const { return TemplateFolder() + "\\" + name; }
    std::string OwnPicture() const { return own.Folder() + "\\My Own House.wmf"; }

    // The wizard on these tags while the script answers the panel titled so.
    int Run(const std::vector<std::string>& tags, const std::string& titleText,
            const std::function<void(GraphicPanel&)>& script, const std::string& more = "") {
        // The file must be complete before the wizard starts. The extra text brings further
        // sections, such as [MyRecord].
        WriteTags(tags, more);
        return RunWizard([&](Wizard& wizard) {
            GraphicPanel panel(wizard, titleText);
            // A failed ASSERT leaves only this lambda: the script is skipped, and the test goes on
            // after the run. This is why the tests start their result variables with values that
            // no correct run leaves.
            ASSERT_NE(panel.title, -1) << titleText;
            script(panel);
        });
    }

    // artpicker.dll in the shared folder of a Common Files folder of our own.
    void InstallArtpicker() {
        // The File button looks for its library in Tallmark Shared below CommonFilesDir, so
        // pointing that value at a private folder decides whether the library is found.
        const std::string shared = common.Folder() + "\\Tallmark Shared";
        CreateDirectoryA(shared.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(BinPath("artpicker.dll").c_str(), (shared + "\\artpicker.dll").c_str(), FALSE));
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kWindowsKey, "CommonFilesDir", common.Folder()));
    }

    // The gallery from the bin folder over a folder holding one picture.
    void InstallGallery() {
        // The registry wants the folder of clipview.dll, so the file name is cut off at the last
        // backslash.
        const std::string bin = BinPath("clipview.dll");
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kGallery, "Path", bin.substr(0, bin.rfind('\\'))));
        CreateDirectoryA(galleryFolder.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(BinPath("sun.wmf").c_str(), GalleryPicture().c_str(), FALSE));
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kGallery, "ClipartDir", galleryFolder));
    }
    std::string GalleryPicture() const { return galleryFolder + "\\Gallery Sun.wmf"; }

    // Taken while the fixture is constructed, before SetUp writes its first value, so the
    // snapshots hold the state from before the test.
    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    CRegistryValueSnapshot commonFiles{HKEY_LOCAL_MACHINE, kWindowsKey, "CommonFilesDir"};
    CTempFile clipart{"x"};
    CTempFile own{"x"};
    CTempFile common{"x"};
    CTempFile filters{"x"};
    // Uses own, so it has to stay declared after it: members are initialized in the order of their
    // declaration.
    std::string galleryFolder = own.Folder() + "\\gallery";
};

TEST_F(GraphicTagTest, TheListHoldsTheSuggestionsThenLogoAndNoneAndSelectsTheFirst) {
    std::vector<std::string> items;
    // -2 is neither an index nor the -1 of an empty selection, so a script that never ran cannot
    // pass.
    int selection = -2;
    std::string path;
    EXPECT_EQ(Run({"GR,0,x,Your logo,seal,Company Sun Picture.wmf"}, "Your logo",
                  [&](GraphicPanel& p) {
                      items = p.Items();
                      selection = p.Selection();
                      path = p.Path();
                      p.w.Press(IDOK);
                  }),
              1);
    // The tag names "seal" without an extension and the list shows it as seal.wmf; a name that has
    // its extension is kept.
    EXPECT_EQ(items, (std::vector<std::string>{"seal.wmf", "Company Sun Picture.wmf", "[logo]", "[none]"}));
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(path, TemplateFile("seal.wmf"));
    // The number 0 in the tag is no key of its own. As the first graphic tag it answers under GR1,
    // with the short form of the path shown in the box.
    EXPECT_EQ(Fill("GR1"), ShortPath(TemplateFile("seal.wmf")));
}

TEST_F(GraphicTagTest, TheControlsStandInTheirOrderWithTheirTexts) {
    std::vector<std::string> texts;
    std::vector<RECT> rects;
    std::vector<int> tabOrder;
    bool previewEnabled = true;
    EXPECT_EQ(Run({"GR,1,x,Title && more"}, "Title &&&& more",
                  [&](GraphicPanel& p) {
                      // The ids run from the title to the Scan button, so texts and rects have the
                      // same index as the offsets in GraphicPanel.
                      for (int id = p.title; id <= p.Scan(); ++id) {
                          texts.push_back(p.w.Text(id));
                          RECT rect{};
                          GetWindowRect(p.w.Control(id), &rect);
                          rects.push_back(rect);
                      }
                      previewEnabled = p.w.Enabled(p.Preview());
                      // The keyboard's way from the list through the panel.
                      HWND at = p.w.Control(p.List());
                      // Four steps from the list reach the offsets 4, 7, 6 and 5: path, Scan, Clip
                      // Art, File. This follows the places on screen and not the ids, and the
                      // disabled preview is never reached.
                      for (int i = 0; i < 4; ++i) {
                          at = GetNextDlgTabItem(p.w.Window(), at, FALSE);
                          tabOrder.push_back(GetDlgCtrlID(at) - p.title);
                      }
                      p.w.Press(IDOK);
                  }),
              1);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Title &&&& more");  // the title's "&" doubled
    EXPECT_EQ(texts[2], "Preview:");
    EXPECT_EQ(texts[3], "Filename:");
    EXPECT_EQ(texts[4], "");
    EXPECT_EQ(texts[5], "&File...");
    EXPECT_EQ(texts[6], "Clip &Art...");
    EXPECT_EQ(texts[7], "&Scan...");
    EXPECT_FALSE(previewEnabled);
    // From the left: Scan, Clip Art, File, in one row under the path.
    EXPECT_LT(rects[7].left, rects[6].left);
    EXPECT_LT(rects[6].left, rects[5].left);
    EXPECT_EQ(rects[7].top, rects[5].top);
    EXPECT_GT(rects[7].top, rects[4].top);
    EXPECT_GT(rects[2].left, rects[1].right);  // the preview beside the list
    // The list, the path, then the buttons from the left.
    EXPECT_EQ(tabOrder, (std::vector<int>{4, 7, 6, 5}));
}

TEST_F(GraphicTagTest, WithoutSuggestionsNothingIsSelectedAndTheAnswerIsEmpty) {
    std::vector<std::string> items;
    int selection = -2;
    std::string path = "<unread>";
    // Empty names and names that leave the Template folder are no suggestions.
    EXPECT_EQ(Run({"GR,1,x,Plain,,..\\..\\secret.wmf,C:\\boot.wmf,\\rooted.wmf,a\\..\\..\\b.wmf"}, "Plain",
                  [&](GraphicPanel& p) {
                      items = p.Items();
                      selection = p.Selection();
                      path = p.Path();
                      p.w.Press(IDOK);
                  }),
              1);
    // All five names are refused: an empty one, one that climbs out with "..", one with a drive,
    // one that starts at the root, and "a\..\..\b.wmf", which goes down one level and up two. Only
    // the two fixed entries remain.
    EXPECT_EQ(items, (std::vector<std::string>{"[logo]", "[none]"}));
    EXPECT_EQ(selection, -1);
    EXPECT_EQ(path, "");
    EXPECT_EQ(Fill("GR1"), "");
}

TEST_F(GraphicTagTest, TheLogoIsTheUserRecordsGraphicLogo) {
    std::string path = "<unread>";
    // Both runs share this script, and path is overwritten by the second, so each check has to
    // follow its own run.
    const auto pickLogo = [&](GraphicPanel& p) {
        p.Pick("[logo]");
        path = p.Path();
        p.w.Press(IDOK);
    };
    // The suggestion seal is selected at the start, so a path to the user's own picture can only
    // come from picking the logo.
    EXPECT_EQ(Run({"GR,2,x,Logo,seal"}, "Logo", pickLogo, "[MyRecord]\r\nGraphicLogo=" + OwnPicture() + "\r\n"), 1);
    EXPECT_EQ(path, OwnPicture());
    EXPECT_EQ(Fill("GR2"), ShortPath(OwnPicture()));
    // ShortPath gives a long name back when the drive keeps no short ones, and the comparison
    // above would still hold. This check makes sure that the answer really is an 8.3 path.
    EXPECT_TRUE(IsEightDotThree(Fill("GR2"))) << Fill("GR2");

    // No "GraphicLogo": no picture.
    EXPECT_EQ(Run({"GR,2,x,Logo,seal"}, "Logo", pickLogo, "[MyRecord]\r\nName=Someone\r\n"), 1);
    EXPECT_EQ(path, "");
    EXPECT_EQ(Fill("GR2"), "");
}

TEST_F(GraphicTagTest, NoneWritesAnEmptyValueAndASuggestionItsPathAgain) {
    std::string afterNone = "<unread>", afterSuggestion;
    EXPECT_EQ(Run({"GR,1,x,Choose,seal,Company Sun Picture"}, "Choose",
                  [&](GraphicPanel& p) {
                      // Picking the suggestion first fills the path box, so the empty box
                      // afterwards is the work of [none]. The answer follows the last pick.
                      p.Pick("Company Sun Picture.wmf");
                      afterSuggestion = p.Path();
                      p.Pick("[none]");
                      afterNone = p.Path();
                      p.w.Press(IDOK);
                  }),
              1);
    EXPECT_EQ(afterSuggestion, TemplateFile("Company Sun Picture.wmf"));
    EXPECT_EQ(afterNone, "");
    EXPECT_EQ(Fill("GR1"), "");
}

TEST_F(GraphicTagTest, NumbersGiveTheKeysAndTheAnswersAreShortPaths) {
    // 0, empty, trailing text and out of range: the order among the graphic tags.
    EXPECT_EQ(Run({"GR,0,x,First,seal", "GR,,x,Second,Company Sun Picture.wmf", "GR,7,x,Third,seal",
                   "GR,3x,x,Fourth", "GR,99999999999,x,Fifth,Company Sun Picture.wmf"},
                  "First", [&](GraphicPanel& p) { p.w.Press(IDOK); }),
              1);
    // Only the third tag has a usable number, 7. The others take their place among the graphic
    // tags: First 1, Second 2, Fourth 4 because "3x" is no number, and Fifth 5 because 99999999999
    // does not fit an int. GR3 stays unused, since the third tag has gone to GR7.
    const std::string seal = ShortPath(TemplateFile("seal.wmf"));
    const std::string sun = ShortPath(TemplateFile("Company Sun Picture.wmf"));
    EXPECT_EQ(Fill("GR1"), seal);
    EXPECT_EQ(Fill("GR2"), sun);
    EXPECT_EQ(Fill("GR7"), seal);
    EXPECT_EQ(Fill("GR4"), "");
    EXPECT_EQ(Fill("GR5"), sun);
    EXPECT_EQ(Fill("GR3"), "<none>");
    EXPECT_TRUE(IsEightDotThree(sun)) << sun;
    EXPECT_EQ(Fill("GR,0,x,First,seal"), "<none>");  // never under the tag text
}

TEST_F(GraphicTagTest, ATypedPathIsTheAnswer) {
    EXPECT_EQ(Run({"GR,1,x,Typed,seal"}, "Typed",
                  [&](GraphicPanel& p) {
                      // A typed path need not belong to any entry of the list; what counts at the
                      // end is the text of the box.
                      ui::TypeInto(p.w.Window(), p.Edit(), OwnPicture());
                      p.w.Press(IDOK);
                  }),
              1);
    EXPECT_EQ(Fill("GR1"), ShortPath(OwnPicture()));
}

TEST_F(GraphicTagTest, AShortPathOverItsBufferGivesAnEmptyValue) {
    // Folders of 8.3 names, so the short path is as long as the path itself.
    std::string path = own.Folder();
    // Each round adds 9 characters, until the path has at least 300 and is well past MAX_PATH,
    // which is 260.
    while (path.size() < 300) {
        path += "\\abcdefgh";
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + AfxWide(path)).c_str(), nullptr) ||
                    GetLastError() == ERROR_ALREADY_EXISTS);
    }
    path += "\\pic.wmf";
    {
        // The inner block closes the handle before the wizard runs. The file has to exist, so that
        // the length of its path is what the test measures and not a missing file.
        const CFileHandle picture(CreateFileW((L"\\\\?\\" + AfxWide(path)).c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(picture);
    }
    EXPECT_EQ(Run({"GR,1,x,Long,seal"}, "Long",
                  [&](GraphicPanel& p) {
                      ui::TypeInto(p.w.Window(), p.Edit(), path);
                      p.w.Press(IDOK);
                  }),
              1);
    // The key is there but empty: a path that does not fit is left out as a whole and not cut to a
    // part that names something else.
    EXPECT_EQ(Fill("GR1"), "");
    DeleteFileW((L"\\\\?\\" + AfxWide(path)).c_str());
    // Goes from the deepest folder upwards, because RemoveDirectoryW takes only empty folders. It
    // ends at the fixture's own folder, which is left to its owner.
    for (std::string folder = path.substr(0, path.rfind('\\')); folder.size() > own.Folder().size();
         folder = folder.substr(0, folder.rfind('\\')))
        RemoveDirectoryW((L"\\\\?\\" + AfxWide(folder)).c_str());
}

TEST_F(GraphicTagTest, AMissingFileAsksWhetherToTryAgain) {
    std::string yesText, noText;
    // The second tag gives Next a panel to go to; with only one panel, leaving the path box could
    // not be observed.
    bool stayed = false, left = false;
    EXPECT_EQ(Run({"GR,1,x,One,seal", "GR,2,x,Two"}, "One",
                  [&](GraphicPanel& p) {
                      ui::TypeInto(p.w.Window(), p.Edit(), clipart.Folder() + "\\gone.wmf");
                      // This press has to return while the box is still open, since the next line
                      // waits for the box and answers it.
                      p.w.Press(4);  // Next
                      yesText = AnswerBox(WaitForBox(), IDYES);
                      // After Yes the panel stays, with the path still to be corrected; after No
                      // the same press moves on to the second panel, although the file is still
                      // missing.
                      stayed = WaitFor([&] { return p.w.Visible(p.Edit()); }, 1000);
                      p.w.Press(4);
                      noText = AnswerBox(WaitForBox(), IDNO);
                      left = WaitFor([&] { return !p.w.Visible(p.Edit()); });
                      p.w.Press(IDOK);
                  }),
              1);
    EXPECT_EQ(yesText, kNotFound);
    EXPECT_EQ(noText, kNotFound);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(left);
    EXPECT_EQ(Fill("GR1"), "");  // no short form of a missing file
    EXPECT_EQ(Fill("GR2"), "");
}

TEST_F(GraphicTagTest, AFolderCountsAsMissing) {
    std::string text;
    EXPECT_EQ(Run({"GR,1,x,One,seal", "GR,2,x,Two"}, "One",
                  [&](GraphicPanel& p) {
                      // The folder does exist, so a test for mere existence would let it through;
                      // only a file counts as a picture.
                      ui::TypeInto(p.w.Window(), p.Edit(), TemplateFolder());
                      p.w.Press(4);
                      text = AnswerBox(WaitForBox(), IDNO);
                      p.w.Press(IDOK);
                  }),
              1);
    EXPECT_EQ(text, kNotFound);
}

TEST_F(GraphicTagTest, FileTakesTheOpenDialogsChoiceAndCancelChangesNothing) {
    InstallArtpicker();
    std::string chosen, afterCancel, title;
    int selection = -2;
    bool focusOnPath = false;
    EXPECT_EQ(Run({"GR,1,x,Browse,seal"}, "Browse",
                  [&](GraphicPanel& p) {
                      // The dialog is known by its file-name box and not by its title, which the
                      // test compares afterwards.
                      const auto openDialog = [](HWND d) { return GetDlgItem(d, kOpenNameEdit) != nullptr; };
                      p.w.Press(p.File());
                      HWND dialog = WaitForOwnDialog(openDialog);
                      ASSERT_NE(dialog, nullptr);
                      title = ui::WindowText(dialog);
                      // The wizard must own the dialog, so that the dialog stays above it.
                      EXPECT_EQ(GetWindow(dialog, GW_OWNER), p.w.Window());
                      ui::TypeInto(dialog, kOpenNameEdit, OwnPicture());
                      ui::Press(dialog, IDOK);
                      ui::WaitUntilGone(dialog, 10000);
                      // The path arrives some time after the dialog is gone. A timeout needs no
                      // check here, because chosen is compared after the run.
                      p.WaitForPath(OwnPicture());
                      chosen = p.Path();
                      // The chosen file is no entry of the list, so the earlier selection of
                      // seal.wmf is cleared.
                      selection = p.Selection();
                      focusOnPath = WaitFor([&] { return p.w.Focus() == p.w.Control(p.Edit()); }, 2000);

                      p.w.Press(p.File());
                      dialog = WaitForOwnDialog(openDialog);
                      ASSERT_NE(dialog, nullptr);
                      ui::Press(dialog, IDCANCEL);
                      ui::WaitUntilGone(dialog, 10000);
                      // Cancel should change nothing, so there is no event to wait for; the pause
                      // gives a wrong change time to show.
                      Sleep(300);
                      afterCancel = p.Path();
                      p.w.Press(IDOK);
                  }),
              1);
    EXPECT_EQ(title, "&Select a Graphic File:");
    EXPECT_EQ(chosen, OwnPicture());
    EXPECT_EQ(selection, -1);
    EXPECT_TRUE(focusOnPath);
    EXPECT_EQ(afterCancel, OwnPicture());
    EXPECT_EQ(Fill("GR1"), ShortPath(OwnPicture()));
}

TEST_F(GraphicTagTest, WithoutTheOpenDialogsLibraryFileDoesNothing) {
    // A shared folder without artpicker.dll.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kWindowsKey, "CommonFilesDir", common.Folder()));
    std::string path;
    // Starts as true, so the test fails when the script did not run.
    bool dialogShown = true;
    EXPECT_EQ(Run({"GR,1,x,Browse,seal"}, "Browse",
                  [&](GraphicPanel& p) {
                      ui::PressAndWait(p.w.Window(), p.File());
                      // Any dialog besides the wizard within a second counts, a message box
                      // included: the button has to stay silent.
                      dialogShown = WaitForOwnDialog([&](HWND d) { return d != p.w.Window(); }, 1000) != nullptr;
                      path = p.Path();
                      p.w.Press(IDOK);
                  }),
              1);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(path, TemplateFile("seal.wmf"));
}

TEST_F(GraphicTagTest, ClipArtTakesTheGallerysChoiceAndCancelChangesNothing) {
    InstallGallery();
    std::string chosen, afterCancel;
    HWND owner = nullptr, wizardWindow = nullptr;
    EXPECT_EQ(Run({"GR,1,x,Gallery,seal"}, "Gallery",
                  [&](GraphicPanel& p) {
                      wizardWindow = p.w.Window();
                      // Here the caption identifies the dialog.
                      const auto gallery = [](HWND d) { return ui::WindowText(d) == "Clip Art Gallery"; };
                      p.w.Press(p.Clipart());
                      HWND dialog = WaitForOwnDialog(gallery);
                      ASSERT_NE(dialog, nullptr);
                      owner = GetWindow(dialog, GW_OWNER);
                      const int item = ui::FindListItem(dialog, kGalleryList, "Gallery Sun.wmf");
                      ASSERT_NE(item, -1);
                      // The picture is chosen in the gallery's own list, and OK hands its full
                      // path back to the path box.
                      ui::PickListItem(dialog, kGalleryList, item);
                      ui::Press(dialog, IDOK);
                      ui::WaitUntilGone(dialog, 10000);
                      p.WaitForPath(GalleryPicture());
                      chosen = p.Path();

                      p.w.Press(p.Clipart());
                      dialog = WaitForOwnDialog(gallery);
                      ASSERT_NE(dialog, nullptr);
                      ui::Press(dialog, IDCANCEL);
                      ui::WaitUntilGone(dialog, 10000);
                      Sleep(300);
                      afterCancel = p.Path();
                      p.w.Press(IDOK);
                  }),
              1);
    // Compared after the run, so the wizard's window is kept in a variable; only the handle values
    // matter by then.
    EXPECT_EQ(owner, wizardWindow);
    EXPECT_EQ(chosen, GalleryPicture());
    EXPECT_EQ(afterCancel, GalleryPicture());
    EXPECT_EQ(Fill("GR1"), ShortPath(GalleryPicture()));
}

TEST_F(GraphicTagTest, WithoutTheGallerysFolderClipArtDoesNothing) {
    std::string path;
    bool dialogShown = true;
    // No "Path": nothing is loaded from the drive's root.
    EXPECT_EQ(Run({"GR,1,x,Gallery,seal"}, "Gallery",
                  [&](GraphicPanel& p) {
                      // Pressing has to be finished before the search for a dialog starts, or a
                      // slow one could be missed.
                      ui::PressAndWait(p.w.Window(), p.Clipart());
                      dialogShown = WaitForOwnDialog([&](HWND d) { return d != p.w.Window(); }, 1000) != nullptr;
                      path = p.Path();
                      p.w.Press(IDOK);
                  }),
              1);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(path, TemplateFile("seal.wmf"));
}

TEST_F(GraphicTagTest, ScanDisableMsgTurnsTheScanButtonIntoItsMessage) {
    // 22 characters and 400 more make 422, well over the 259 that the box may show.
    const std::string longText = "Scanning is off here. " + std::string(400, 'x');
    for (const std::string& message : {std::string("Scanning is switched off on this machine."), longText}) {
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kProduct, "ScanDisableMsg", message));
        std::string text, path;
        EXPECT_EQ(Run({"GR,1,x,Scan,seal"}, "Scan",
                      [&](GraphicPanel& p) {
                          p.w.Press(p.Scan());
                          text = AnswerBox(WaitForBox(), IDOK);
                          path = p.Path();
                          p.w.Press(IDOK);
                      }),
                  1);
        // 259 characters are what a buffer of 260 holds beside its terminator. For the short
        // message substr returns the whole text, so one line serves both cases.
        EXPECT_EQ(text, message.substr(0, 259));
        EXPECT_EQ(path, TemplateFile("seal.wmf"));
        EXPECT_EQ(Fill("GR1"), ShortPath(TemplateFile("seal.wmf")));
    }
}

TEST_F(GraphicTagTest, AnUnregisteredScannerIsReportedAndTheWizardGoesOn) {
    // The snapshot must come before the deletion, since it holds the registration that the next
    // line removes.
    const CRegistrySnapshot progId{HKEY_CLASSES_ROOT, "Imagegrab.ScanDlg"};
    DeleteRegistryTree(HKEY_CLASSES_ROOT, "Imagegrab.ScanDlg");
    std::string text = "<none>";
    bool enabled = false;
    std::string path;
    EXPECT_EQ(Run({"GR,1,x,Scan,seal"}, "Scan",
                  [&](GraphicPanel& p) {
                      p.w.Press(p.Scan());
                      text = AnswerBox(WaitForBox(), IDOK);
                      // The wizard is disabled while a scan runs. If an error left it that way,
                      // the user could no longer close it, so the test waits for it to be enabled
                      // again.
                      enabled = WaitFor([&] { return IsWindowEnabled(p.w.Window()) != FALSE; }, 2000);
                      path = p.Path();
                      p.w.Press(IDOK);
                  }),
              1);
    // The wording comes with the error and is not fixed here; the test asks only that a box
    // appeared and said something.
    EXPECT_NE(text, "<no box>");
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(enabled);
    EXPECT_EQ(path, TemplateFile("seal.wmf"));
    EXPECT_EQ(Fill("GR1"), ShortPath(TemplateFile("seal.wmf")));
}

TEST_F(GraphicTagTest, FrenchTextsAndTheEnglishScanTexts) {
    // Set before the run, because the wizard picks its texts while it is being built.
    SetThreadLocale(kFrench);
    std::vector<std::string> texts, items;
    EXPECT_EQ(Run({"GR,1,x,Logo,seal"}, "Logo",
                  [&](GraphicPanel& p) {
                      for (int id = p.title; id <= p.Scan(); ++id) texts.push_back(p.w.Text(id));
                      items = p.Items();
                      p.w.Press(IDOK);
                  }),
              1);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[2], "Aper\xe7u :");
    EXPECT_EQ(texts[3], "Nom du fichier :");
    EXPECT_EQ(texts[5], "&Fichier...");
    EXPECT_EQ(texts[6], "&Images...");
    // The Scan button keeps its English text in the French panel, and so does the [logo] entry,
    // while [none] becomes [aucun].
    EXPECT_EQ(texts[7], "&Scan...");
    EXPECT_EQ(items, (std::vector<std::string>{"seal.wmf", "[logo]", "[aucun]"}));
}

TEST_F(GraphicTagTest, ThePicturePanelShowsThePicture) {
    Screenshot preview, panel;
    EXPECT_EQ(Run({"GR,1,x,Your logo,seal"}, "Your logo",
                  [&](GraphicPanel& p) {
                      // Gives the panel time to draw before the pictures are taken.
                      Sleep(500);
                      preview = ShootClient(p.w.Control(p.Preview()));
                      panel = ShootClient(p.w.Window());
                      p.w.Press(IDOK);
                  }),
              1);
    ASSERT_GT(preview.width, 20);
    ASSERT_GT(preview.height, 20);
    // The picture's colours inside the frame, not one grey area.
    std::vector<COLORREF> colours;
    // Collects each colour once. A frame on a plain area would give only a few, so more than three
    // means that something was drawn inside.
    for (COLORREF c : preview.pixels) {
        if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
    EXPECT_GT(colours.size(), 3u);
    // The star's blue.
    EXPECT_NE(std::find_if(preview.pixels.begin(), preview.pixels.end(),
                           [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 100; }),
              preview.pixels.end());
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string folder(program);
    // Leaves a picture of the whole panel beside the test program, for a look by eye; nothing
    // compares it.
    WriteFileText(folder.substr(0, folder.rfind('\\')) + "\\graphic-panel.bmp", BitmapFile(panel));
}

// Scanning through imagegrab with the imaging control's test card.
class GraphicScanTest : public GraphicTagTest {
protected:
    // The body of a destructor runs before the members are destroyed, so the wait is over before
    // registered and control take back what they set up.
    ~GraphicScanTest() override {
        // The class keys go back only once no server uses them.
        WaitUntilNoProcess(kImagegrab.exe, 15000);
        for (const std::string& path : scanned) DeleteFileA(path.c_str());
    }

    // One scan from the panel: the scan dialog answered with its Scan
    // button; the path it gave, or empty.
    std::string ScanOnce(GraphicPanel& p) {
        // Remembered because a changed path box is the only sign that the scan has arrived. A scan
        // that gave the same path again would run into the timeout.
        const std::string before = p.Path();
        p.w.Press(p.Scan());
        const DWORD server = WaitForProcess(kImagegrab.exe, 20000);
        // No process within the time gives 0, and then no dialog is looked for.
        const HWND dialog = server ? WaitForScanDialog(server) : nullptr;
        if (!dialog) {
            // Say why: a report of the wizard's, if one shows.
            problems.push_back("no scan dialog (server " + std::to_string(server) + "), box: " +
                               AnswerBox(WaitForBox(1000), IDOK));
            return std::string();
        }
        // Both facts are read while the dialog is open: the press on the next line ends it and
        // enables the wizard again.
        owners.push_back(GetWindow(dialog, GW_OWNER));
        wizardDisabled.push_back(!IsWindowEnabled(p.w.Window()));
        ui::Press(dialog, IDOK);
        if (!WaitFor([&] { return p.Path() != before; }, 30000)) return std::string();
        // Kept for the destructor, which deletes the files that the scans left behind.
        scanned.push_back(p.Path());
        return p.Path();
    }

    CRegisteredDriver registered{kImagegrab};
    CImagingControl control{"Kind=testcard"};
    std::vector<std::string> scanned;
    std::vector<HWND> owners;
    std::vector<bool> wizardDisabled;
    // Filled by ScanOnce when no dialog appears, so that a test can print why its scan came back
    // empty.
    std::vector<std::string> problems;
};

TEST_F(GraphicScanTest, ScanningTwiceListsTheScannedImageOnceAndSelectsIt) {
    ASSERT_TRUE(registered.Ok());
    ASSERT_TRUE(control.Ok());
    std::string first, second;
    std::vector<std::string> itemsAfterFirst, itemsAfterSecond;
    int selection = -2;
    bool focusOnPath = false, enabledAfter = false;
    HWND wizard = nullptr;
    EXPECT_EQ(Run({"GR,1,x,Scan,seal"}, "Scan",
                  [&](GraphicPanel& p) {
                      wizard = p.w.Window();
                      // The two scans give two different files, but the list gets its [scanned
                      // image] entry only once, behind the three it started with; hence index 3.
                      first = ScanOnce(p);
                      itemsAfterFirst = p.Items();
                      second = ScanOnce(p);
                      itemsAfterSecond = p.Items();
                      selection = p.Selection();
                      focusOnPath = WaitFor([&] { return p.w.Focus() == p.w.Control(p.Edit()); }, 2000);
                      enabledAfter = IsWindowEnabled(wizard) != FALSE;
                      p.w.Press(IDOK);
                  }),
              1);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(FileExists(first));
    EXPECT_TRUE(FileExists(second));
    const std::vector<std::string> expected = {"seal.wmf", "[logo]", "[none]", "[scanned image]"};
    EXPECT_EQ(itemsAfterFirst, expected);
    EXPECT_EQ(itemsAfterSecond, expected);
    EXPECT_EQ(selection, 3);
    EXPECT_TRUE(focusOnPath);
    EXPECT_EQ(owners, (std::vector<HWND>{wizard, wizard}));
    // One element per scan, pushed by ScanOnce: the wizard was disabled both times while the scan
    // dialog was open.
    EXPECT_EQ(wizardDisabled, (std::vector<bool>{true, true}));
    EXPECT_TRUE(enabledAfter);
    // The entry is shared, so the answer follows the later scan; the first file still exists but
    // is no longer used.
    EXPECT_EQ(Fill("GR1"), ShortPath(second));
}

TEST_F(GraphicScanTest, PickingTheScannedImageAgainGivesTheLastScan) {
    ASSERT_TRUE(registered.Ok());
    ASSERT_TRUE(control.Ok());
    std::string scan, picked;
    EXPECT_EQ(Run({"GR,1,x,Scan,seal"}, "Scan",
                  [&](GraphicPanel& p) {
                      scan = ScanOnce(p);
                      // Replaces the path in the box, so that the scan's path can come back only
                      // through the list entry.
                      p.Pick("seal.wmf");
                      p.Pick("[scanned image]");
                      picked = p.Path();
                      p.w.Press(IDOK);
                  }),
              1);
    ASSERT_FALSE(scan.empty());
    EXPECT_EQ(picked, scan);
}

// A scan object of the test's own, standing for a server that scans once
// and then goes: once gone, every call fails as a dead server's proxy does.
class CFadingScanner final : public IDispatch {
public:
    // The flag is held by reference and shared with the factory and the test, so it has to outlive
    // every scanner.
    CFadingScanner(const std::string& picture, std::atomic<bool>& gone) : m_picture(picture), m_gone(gone) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // A null out pointer is refused, and *out is cleared before the interface is checked, so a
        // caller never sees a stale pointer after E_NOINTERFACE.
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    // The count is atomic because the calls arrive on RPC threads, not on the thread that made the
    // object.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Names cannot be looked up, so this object serves only callers that already use the numeric
    // dispatch ids.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
        // Checked before anything else, so a scanner that worked a moment ago fails with the error
        // of a lost server as soon as the test sets the flag.
        if (m_gone) return HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE);
        if (!result) return E_INVALIDARG;
        VariantInit(result);
        // A scan takes two calls: kDoModal answers 1 at once, without showing a dialog, and
        // kBmpFileName then names the picture.
        if (id == kDoModal) {
            result->vt = VT_I4;
            result->lVal = 1;
            return S_OK;
        }
        if (id == kBmpFileName) {
            result->vt = VT_BSTR;
            // The new string belongs to the caller, who frees it by clearing the VARIANT.
            result->bstrVal = SysAllocString(AfxWide(m_picture).c_str());
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    // Starts at 1 for the creator, so a new object survives until CreateInstance gives up its own
    // reference.
    std::atomic<ULONG> m_references{1};
    std::string m_picture;
    std::atomic<bool>& m_gone;
};

class CFadingScannerFactory final : public IClassFactory {
public:
    CFadingScannerFactory(const std::string& picture, std::atomic<bool>& gone) : m_picture(picture), m_gone(gone) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    // Lives on the test's stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // Fixed counts, because no release may delete an object on the stack; the test has to keep it
    // alive until the class is revoked.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* scanner = new CFadingScanner(m_picture, m_gone);
        // On success the count goes from 1 to 2 and the Release below leaves 1 for the caller. On
        // failure it stays 1, and the same Release deletes the scanner, so both ways need no
        // further cleanup.
        const HRESULT hr = scanner->QueryInterface(iid, out);
        scanner->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    std::string m_picture;
    std::atomic<bool>& m_gone;
};

// Killing imagegrab itself would leave its class registered in this Wine's
// service for the rest of the session, failing every later test that scans;
// the fading scanner takes its place for the first connection.
TEST_F(GraphicScanTest, AServerGoneBetweenScansIsReportedAndTheNextScanConnectsAgain) {
    ASSERT_TRUE(registered.Ok());
    ASSERT_TRUE(control.Ok());
    // Declared before the factory and outside the script, so both live on while the wizard still
    // holds a scanner.
    std::atomic<bool> gone{false};
    CFadingScannerFactory factory(OwnPicture(), gone);
    std::string first, afterError, second, report;
    bool enabled = false;
    EXPECT_EQ(Run({"GR,1,x,Scan,seal"}, "Scan",
                  [&](GraphicPanel& p) {
                      // Served by the RPC threads: this thread waits for boxes meanwhile.
                      ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
                      // Uses the class id of the registered imagegrab. While this registration
                      // stands, the wizard's connection ends at the test's factory and no server
                      // process is started.
                      CLSID clsid{};
                      CLSIDFromString(AfxWide(kImagegrab.clsid).c_str(), &clsid);
                      DWORD cookie = 0;
                      ASSERT_EQ(CoRegisterClassObject(clsid, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
                                S_OK);
                      p.w.Press(p.Scan());
                      // The fading scanner shows no dialog, so ScanOnce cannot be used here; the
                      // path box is the sign that the first scan is done.
                      WaitFor([&] { return p.Path() == OwnPicture(); });
                      first = p.Path();
                      // The flag kills the scanner the wizard still holds, and the revocation
                      // makes a new connection go to the real server. Without the first the next
                      // scan would succeed; without the second the reconnect would get another
                      // dead scanner.
                      gone = true;
                      CoRevokeClassObject(cookie);

                      // This scan meets the dead object and has to end in a report, with the path
                      // unchanged and the wizard enabled.
                      p.w.Press(p.Scan());
                      report = AnswerBox(WaitForBox(30000), IDOK);
                      enabled = WaitFor([&] { return IsWindowEnabled(p.w.Window()) != FALSE; }, 5000);
                      afterError = p.Path();
                      // Now a real scan: it can succeed only if the wizard dropped the dead object
                      // after the error and connected anew.
                      second = ScanOnce(p);
                      p.w.Press(IDOK);
                      // Matches the CoInitializeEx at the start of the script, on the same thread.
                      CoUninitialize();
                  }),
              1);
    EXPECT_EQ(first, OwnPicture());
    EXPECT_EQ(report, "RPC server unavailable.");
    EXPECT_TRUE(enabled);
    EXPECT_EQ(afterError, first);
    ASSERT_FALSE(second.empty()) << testing::PrintToString(problems);
    EXPECT_NE(second, first);
    EXPECT_EQ(Fill("GR1"), ShortPath(second));
}

// Tag texts made of random pieces: what the tag keeps stays inside the
// Template folder and within its sizes.
TEST(GraphicTagTexts, RandomTextsStayInsideTheTemplateFolder) {
    // The fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 random(1515);
    // The pieces are those that matter to a path or a title: dots, separators, drives, ampersands,
    // blanks, commas, numbers out of range, a very long name and a character outside ASCII.
    const std::vector<std::string> pieces = {"..",  ".",   "\\", "/",   ":",   "C:",  "a",    "logo", ".wmf",
                                             "&",   "&&",  ",",  " ",   "...", ". .", "\\\\", "x.bmp", "0",
                                             "12",  "-3",  "GR", "99999999999", std::string(300, 'n'), "\xe9"};
    const std::string folder = "C:\\Clip";
    // Ends in a backslash, so that a neighbour such as C:\Clip\Template2 does not pass as being
    // inside.
    const std::wstring fullTemplate = L"C:\\Clip\\Template\\";
    for (int round = 0; round < 2000; ++round) {
        std::string text = "GR,";
        const int count = static_cast<int>(random() % 16);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        const CTagGR tag(text);
        EXPECT_GE(tag.GetGraphicNumber(), 1) << text;
        EXPECT_LE(tag.GetTitle().size(), 255u) << text;
        // Counts the ampersands at the end of the title. Each & is doubled, so an odd run would
        // mean that the length limit had cut a pair in two.
        size_t run = 0;
        const std::wstring& title = tag.GetTitle();
        while (run < title.size() && title[title.size() - 1 - run] == L'&') ++run;
        EXPECT_EQ(run % 2, 0u) << text;
        for (const std::string& name : tag.GetSuggestedFiles()) {
            EXPECT_FALSE(name.empty()) << text;
            EXPECT_LE(name.size(), 260u) << text;
            const std::string path = TemplatePath(folder, name);
            // Room for 32768 characters, far more than a name of 260 behind the folder needs, so
            // the length limit does not get in the way of the check.
            std::vector<wchar_t> full(32768);
            // Resolves dots and separators as Windows does but needs no existing file, so the
            // comparison is made on the place that would really be opened.
            const DWORD length =
                GetFullPathNameW(AfxWide(path).c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
            ASSERT_GT(length, 0u) << text;
            const std::wstring resolved(full.data());
            EXPECT_EQ(resolved.compare(0, fullTemplate.size(), fullTemplate), 0) << text;
            EXPECT_GT(resolved.size(), fullTemplate.size()) << text;  // not the folder itself
        }
    }
}

TEST(GraphicTagTexts, NumbersAreRangeChecked) {
    EXPECT_EQ(ParseGraphicNumber("7"), 7);
    // 2147483647 is the largest int and still counts; one more gives 0. As 0 also means that no
    // number was given, such a tag takes its number from its place among the graphic tags.
    EXPECT_EQ(ParseGraphicNumber("2147483647"), 2147483647);
    EXPECT_EQ(ParseGraphicNumber("2147483648"), 0);
    EXPECT_EQ(ParseGraphicNumber("3x"), 0);
    // Digits only: a leading blank or a sign makes the whole text no number.
    EXPECT_EQ(ParseGraphicNumber(" 3"), 0);
    EXPECT_EQ(ParseGraphicNumber("-3"), 0);
    EXPECT_EQ(ParseGraphicNumber(""), 0);
    EXPECT_EQ(ParseGraphicNumber("0"), 0);
}

TEST(GraphicTagTexts, ALongTitleIsNeverCutInsideADoubledAmpersand) {
    // 254 letters and "&": doubled, the pair would end at 256.
    const CTagGR tag("GR,1,x," + std::string(254, 'a') + "&b");
    // The limit is 255, so the pair is dropped as a whole and the title ends at 254, one short of
    // the limit.
    EXPECT_EQ(tag.GetTitle(), std::wstring(254, L'a'));
    // With 253 letters the pair ends exactly at 255 and stays, and only the b behind it is lost.
    const CTagGR even("GR,1,x," + std::string(253, 'a') + "&b");
    EXPECT_EQ(even.GetTitle(), std::wstring(253, L'a') + L"&&");
}

TEST(GraphicTagTexts, NamesAreKeptAsTheyComeUntilThePanelIsFilled) {
    const CTagGR tag("GR,1,x,T,seal,,badge.bmp," + std::string(261, 'n') + "," + std::string(260, 'm'));
    // The empty name and the one of 261 characters are gone, while 260 still fits. "seal" has no
    // extension yet; the list in the panel shows it with .wmf.
    EXPECT_EQ(tag.GetSuggestedFiles(), (std::vector<std::string>{"seal", "badge.bmp", std::string(260, 'm')}));
}

TEST(GraphicTagTexts, TheTemplatePathNeedsTheFolder) {
    EXPECT_EQ(TemplatePath("D:\\Clip", "a.wmf"), "D:\\Clip\\Template\\a.wmf");
    // Without a clip art folder the result is empty and not "\Template\a.wmf", which would point
    // at the root of the current drive.
    EXPECT_EQ(TemplatePath("", "a.wmf"), "");
    EXPECT_TRUE(IsTemplateName("sub\\a.wmf"));
    // Two dots at the start of a longer name are part of that name and lead nowhere; only a part
    // that consists of dots does.
    EXPECT_TRUE(IsTemplateName("..a.wmf"));
    EXPECT_FALSE(IsTemplateName("sub\\..\\..\\a.wmf"));
    // Windows drops blanks at the end of a path part, so ".. " would act as ".." and has to be
    // refused like it.
    EXPECT_FALSE(IsTemplateName(".. \\a.wmf"));
    EXPECT_FALSE(IsTemplateName("."));
    EXPECT_FALSE(IsTemplateName(" "));
    EXPECT_FALSE(IsTemplateName("/a.wmf"));
    // A colon behind a file name selects a stream of that file, so it is refused just like the
    // colon of a drive.
    EXPECT_FALSE(IsTemplateName("a.wmf:stream"));
}

}  // namespace
