/*
 * Drives the wizard as a user would and checks what it leaves behind. A test writes a list of tags
 * into a profile file, then passes RunWizard a script that types, presses buttons and inspects the
 * window. The script has to end by finishing or cancelling the wizard; RunWizard then returns 1
 * for a finished run and 0 for a cancelled one. After that the test reads the answers from the
 * file and looks at the message boxes that came up during the run. Some tests also compare the
 * window itself, pixel by pixel or control by control.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <sstream>
#include <vector>
#include "framework/Handle.h"
#include "outside/userinfo/UserInfoIds.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"
#include "tests/wizard/WizardRun.h"

namespace {

class WizardDialogTest : public WizardRunTest {};

TEST_F(WizardDialogTest, OnePanelHasNoBackOrNextAndAnOkButton) {
    WriteTags({"SL,Subject,5"});
    const int result = RunWizard([](Wizard& w) {
        EXPECT_EQ(w.Caption(), "Penwell");
        // The button ids used throughout are 3 for Back, 4 for Next, 5 for User Info and 6 for
        // Recipient.
        EXPECT_FALSE(w.Visible(3));
        EXPECT_FALSE(w.Visible(4));
        EXPECT_FALSE(w.Visible(5));
        EXPECT_FALSE(w.Visible(6));
        EXPECT_EQ(w.Text(IDOK), "OK");
        EXPECT_EQ(w.Text(IDCANCEL), "Cancel");
        w.Type("Subject", "Quarterly report");
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Fill("SL,Subject,5"), "Quarterly report");
}

TEST_F(WizardDialogTest, ThreePanelsCountInTheCaptionAndGuardTheEnds) {
    // The panels follow the numbers in the tags and not the order in the file. Ref is on 2, Name
    // as a recipient field on 4, Total and Notes on 7, so these four tags make three panels, shown
    // as 1 to 3.
    WriteTags({"SL,Total,7", "SL,Ref,2", "Name", "ML,Notes,7"});
    const int result = RunWizard([](Wizard& w) {
        EXPECT_EQ(w.Caption(), "Penwell - Panel 1 of 3");
        EXPECT_FALSE(w.Enabled(3));
        EXPECT_TRUE(w.Enabled(4));
        EXPECT_EQ(w.Text(IDOK), "&Done");
        EXPECT_TRUE(w.Visible(6)) << "a recipient field brings the Recipient button";
        EXPECT_FALSE(w.Visible(5));
        w.Type("Ref", "R-17");
        EXPECT_TRUE(w.Visible(w.EditFor("Ref")));
        EXPECT_FALSE(w.Visible(w.EditFor("Total")));
        w.Next();
        EXPECT_EQ(w.Caption(), "Penwell - Panel 2 of 3");
        EXPECT_TRUE(w.Enabled(3));
        EXPECT_TRUE(w.Visible(w.EditFor("Name")));
        EXPECT_FALSE(w.Visible(w.EditFor("Ref")));
        w.Type("Name", "Ada Lovelace");
        w.Next();
        EXPECT_EQ(w.Caption(), "Penwell - Panel 3 of 3");
        EXPECT_FALSE(w.Enabled(4));
        w.Next();  // nothing beyond the last
        EXPECT_EQ(w.Caption(), "Penwell - Panel 3 of 3");
        w.Type("Total", "1,200.00");
        w.Type("Notes", "Dear Sir,\r\n\r\nThanks");
        w.Back();
        EXPECT_EQ(w.Caption(), "Penwell - Panel 2 of 3");
        // Done is pressed on the middle panel, yet the answers of the first and last panels must
        // be saved as well.
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Fill("SL,Ref,2"), "R-17");
    EXPECT_EQ(Fill("Name"), "Ada Lovelace");
    EXPECT_EQ(Fill("SL,Total,7"), "1,200.00");
    EXPECT_EQ(Fill("ML,Notes,7"), "ML1");
    // The letter becomes five lines: "Dear", "Sir,", two "\\n" entries for the line breaks, and
    // "Thanks".
    EXPECT_EQ(IniValue(file.Path(), "ML1", "Num"), "5");
    EXPECT_EQ(IniValue(file.Path(), "ML1", "2"), "Sir,");
    EXPECT_EQ(IniValue(file.Path(), "ML1", "3"), "\\n");
    EXPECT_EQ(IniValue(file.Path(), "ML1", "5"), "Thanks");
}

TEST_F(WizardDialogTest, TypingAfterNextGoesIntoTheFirstFieldOfTheShownPanel) {
    WriteTags({"SL,First,1", "PT,Heading,2", "SL,Second,2"});
    const int result = RunWizard([](Wizard& w) {
        EXPECT_EQ(w.Focus(), w.Control(w.EditFor("First")));
        w.TypeAtFocus("one");
        w.Next();
        EXPECT_EQ(w.Focus(), w.Control(w.EditFor("Second"))) << "the prompt leads, the field takes the focus";
        w.TypeAtFocus("two");
        w.Back();
        EXPECT_EQ(w.Focus(), w.Control(w.EditFor("First")));
        // The caret has to stand behind the text typed before, giving "one!". If going back
        // selected the text, this key would replace it.
        w.TypeAtFocus("!");
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Fill("SL,First,1"), "one!");
    EXPECT_EQ(Fill("SL,Second,2"), "two");
}

TEST_F(WizardDialogTest, APanelWithoutAFieldLeavesTheFocusOnAShownControl) {
    WriteTags({"SL,First,1", "PT,Only a heading,2", "SL,Third,3"});
    const int result = RunWizard([](Wizard& w) {
        w.Next();
        // The field that had the focus is hidden now. The focus must move to a visible, enabled
        // child of the dialog, or the keyboard would no longer reach the wizard.
        const HWND focus = w.Focus();
        EXPECT_NE(focus, nullptr);
        EXPECT_EQ(GetParent(focus), w.Window());
        EXPECT_TRUE(IsWindowVisible(focus));
        EXPECT_TRUE(IsWindowEnabled(focus));
        w.Next();
        EXPECT_EQ(w.Focus(), w.Control(w.EditFor("Third")));
        w.TypeAtFocus("three");
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Fill("SL,First,1"), "");
    EXPECT_EQ(Fill("SL,Third,3"), "three");
}

TEST_F(WizardDialogTest, EveryWayOfCancellingSavesNothing) {
    const struct {
        const char* how;
        std::function<void(Wizard&)> cancel;
    } ways[] = {
        {"Cancel", [](Wizard& w) { w.Press(IDCANCEL); }},
        {"Escape",
         [](Wizard& w) {
             const HWND edit = GetDlgItem(w.Window(), w.EditFor("Subject"));
             // The key goes to the edit box through the message queue, so the dialog's own
             // keyboard handling has to turn it into a cancel. The key-up carries a repeat count
             // of one with the two top bits set, as a real release does.
             PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
             PostMessageA(edit, WM_KEYUP, VK_ESCAPE, 0xC0000001);
         }},
        {"close box", [](Wizard& w) { PostMessageA(w.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The Borders section is one that Done clears. With it in the file, the comparison of the
        // whole text shows that cancelling skips the clearing as well as the answers.
        WriteTags({"SL,Subject,5", "Name"}, "[Borders]\r\nBorder=1\r\n");
        const std::string before = ReadFileText(file.Path());
        const int result = RunWizard([&](Wizard& w) {
            w.Type("Subject", "typed, then dropped");
            way.cancel(w);
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadFileText(file.Path()), before);
    }
}

TEST_F(WizardDialogTest, DoneClearsStaleSectionsAndCreatesAnEmptyUserRecord) {
    WriteTags({"SL,Subject,5"},
              "[Borders]\r\nBorder=1\r\n[Calendar]\r\nNYear=1999\r\n[Calculator]\r\nPath=x\r\n[Tag List]\r\n1=a\r\n"
              "[Other]\r\nKeep=yes\r\n");
    EXPECT_EQ(RunWizard([](Wizard& w) { w.Press(IDOK); }), 1);
    for (const char* section : {"Borders", "Calendar", "Calculator", "Tag List"}) {
        char keys[64] = {};
        // The call returns 0 for a section that is missing as well as for one without keys, so
        // either passes.
        EXPECT_EQ(GetPrivateProfileSectionA(section, keys, sizeof keys, file.c_str()), 0u) << section;
    }
    EXPECT_EQ(IniValue(file.Path(), "Other", "Keep"), "yes");
    EXPECT_EQ(Fill("SL,Subject,5"), "");  // an empty answer is written too
    const std::string text = ReadFileText(file.Path());
    const size_t record = text.find("[MyRecord]");
    ASSERT_NE(record, std::string::npos) << text;
    size_t at = record;
    for (const char* key : {"Name", "Title", "Company", "Address1", "Address2", "Address3", "Country", "Phone", "Fax",
                            "Email", "Signature", "GraphicLogo", "LetterLogo", "Closing"}) {
        // Each search starts behind the key found before it, so this checks the order as well as
        // the presence. The leading line end keeps a key from matching in the middle of a line.
        const size_t next = text.find(std::string("\n") + key + "=", at);
        ASSERT_NE(next, std::string::npos) << key << " missing or out of order";
        EXPECT_EQ(IniValue(file.Path(), "MyRecord", key, "<none>"), "") << key;
        at = next + 1;
    }
}

TEST_F(WizardDialogTest, AUserRecordWithKeysIsLeftAlone) {
    WriteTags({"SL,Subject,5"}, "[MyRecord]\r\nPhone=555 0100\r\n");
    EXPECT_EQ(RunWizard([](Wizard& w) { w.Press(IDOK); }), 1);
    EXPECT_EQ(IniValue(file.Path(), "MyRecord", "Phone"), "555 0100");
    // One existing key is enough to leave the record alone: the missing ones, such as Name, are
    // not added.
    EXPECT_EQ(IniValue(file.Path(), "MyRecord", "Name", "<none>"), "<none>");
}

TEST_F(WizardDialogTest, EditingTheRecipientPanelClearsTheLastRecipient) {
    const std::string da40 = UserSettingsPath();
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edited" : "untouched");
        // Both files are written anew in each round, because the edited round removes the Last
        // Recipient section. Last Numbers has to survive in both.
        WriteFileText(da40, "[Last Recipient]\r\nFormer=Someone\r\n[Last Numbers]\r\nInvoice#=7\r\n");
        WriteTags({"Name", "SL,Subject,5"});
        EXPECT_EQ(RunWizard([&](Wizard& w) {
                      if (edit) w.Type("Name", "Grace Hopper");
                      w.Press(IDOK);
                  }),
                  1);
        EXPECT_EQ(IniValue(da40, "Last Recipient", "Former", "<gone>"), edit ? "<gone>" : "Someone");
        EXPECT_EQ(IniValue(da40, "Last Numbers", "Invoice#"), "7");
    }
}

TEST_F(WizardDialogTest, AUserTagWithoutUserDataAsksForItOnce) {
    WriteTags({"SL,Subject,5", "My:Phone"});
    const int result = RunWizard([](Wizard& w) {
        EXPECT_TRUE(w.Visible(5)) << "a user tag brings the User Info button";
        EXPECT_FALSE(w.Visible(6));
        w.AnswerBox(2000);  // the reminder, unless the robot met it first
        // The whole window is repainted after the box was answered; the count of boxes below shows
        // that this brought no second reminder.
        InvalidateRect(w.Window(), nullptr, TRUE);
        UpdateWindow(w.Window());
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Penwell");
    EXPECT_EQ(boxes[0].ItemText(ui::kMessageBoxTextId),
              "This template requires user information. You can select a default user by pushing the \"User "
              "Info...\" button.");
}

TEST_F(WizardDialogTest, AUserTagWithUserDataDoesNotAsk) {
    // A Company alone counts as user data, even though the record has no Name and no Phone.
    WriteTags({"SL,Subject,5", "My:Phone"}, "[MyRecord]\r\nCompany=Tallmark\r\n");
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  // Waits for a box that must not come, so this takes its full time when the test
                  // passes.
                  EXPECT_FALSE(w.AnswerBox(1000));
                  w.Press(IDOK);
              }),
              1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WizardDialogTest, UserInfoWithoutTheLibrarySaysSoAndStaysOpen) {
    // The record holds a name, which keeps the reminder away. The single box counted below is
    // therefore the one the button brings.
    WriteTags({"SL,Subject,5", "My:Phone"}, "[MyRecord]\r\nName=Ada\r\n");
    const int result = RunWizard([](Wizard& w) {
        w.Press(5);
        EXPECT_TRUE(w.AnswerBox());
        EXPECT_TRUE(IsWindowVisible(w.Window()));
        w.Type("Subject", "still here");
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "fillwizard.DLL");
    EXPECT_EQ(boxes[0].ItemText(ui::kMessageBoxTextId), "Error calling VoViVo32.DLL");
    EXPECT_EQ(Fill("SL,Subject,5"), "still here");
}

// The wizard keeps the user-information library loaded for the life of the
// process and never frees it, and a DLL a process holds cannot be deleted
// under Wine. To take the installation away the test drops the wizard's
// reference on its behalf: that reference is not the test's, so no owner of
// the test's can hold it, and the explicit FreeLibrary is the point.
void DropTheWizardsUserInfoReference() {
    // GetModuleHandleA adds no reference of its own, so the single FreeLibrary gives up the one
    // the wizard holds. If the library was never loaded, nothing happens.
    if (const HMODULE library = GetModuleHandleA("VoViVo32.DLL")) FreeLibrary(library);
}

// The user-information library laid where the wizard looks for it.
class InstalledUserInfo {
public:
    // Writes an installation description and lets the setup program act on it. A constructor can't
    // use a fatal assertion, so the outcome is kept in installed for the test to assert.
    InstalledUserInfo() {
        WriteFileText(description.Path(), "[Product]\r\nInstallDir=" + description.Folder() +
                                              "\\Penwell\r\n[Files]\r\nVoViVo32.DLL=userinfo\r\n");
        installed = RunProgram(BinPath("pwsetup.exe"), "install \"" + description.Path() + "\"") == 0;
    }
    ~InstalledUserInfo() {
        // The library has to go first, or the removal below couldn't delete its file. The
        // description is a member and so still exists when the setup program reads it to remove
        // the files.
        DropTheWizardsUserInfoReference();
        char common[MAX_PATH] = {};
        DWORD size = sizeof common - 1;
        RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir",
                     RRF_RT_REG_SZ, nullptr, common, &size);
        DeleteFileA((std::string(common) + "\\Tallmark Shared\\User Info\\users.ini").c_str());
        RunProgram(BinPath("pwsetup.exe"), "remove \"" + description.Path() + "\"");
    }
    bool installed;

private:
    // Constructed before the constructor's body runs, so it precedes the installation, and
    // destroyed last, after the removal and after the description file is gone.
    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, "Software\\Tallmark Software"};
    CTempFile description{"install.ini"};
};

TEST_F(WizardDialogTest, UserInfoLetsTheUserPickTheRecordTheWizardThenUses) {
    // A named local, so that the installation lasts until the test ends. It also drops the library
    // then, which is why the check that it is still loaded can stand at the end of the body.
    const InstalledUserInfo userInfo;
    ASSERT_TRUE(userInfo.installed);
    WriteTags({"SL,Subject,5", "My:Phone"}, "[MyRecord]\r\nName=Former\r\n");
    const int result = RunWizard([](Wizard& w) {
        w.Press(5);
        const HWND picker = ui::WaitForDialog(
            GetCurrentProcessId(), [](HWND dialog) { return ui::WindowText(dialog) == "User Information"; }, 10000);
        // A fatal assertion inside the lambda leaves only the lambda, not the test.
        ASSERT_NE(picker, nullptr);
        // The wizard owns the picker, which keeps the picker in front of it.
        EXPECT_EQ(GetWindow(picker, GW_OWNER), w.Window());
        ui::PressAndWait(picker, IDC_NEW_USER);
        ui::TypeInto(picker, IDC_NAME, "Ada Lovelace");
        ui::TypeInto(picker, IDC_PHONE, "555 0199");
        ui::Press(picker, IDOK);
        // Waits up to 250 times 20 ms, five seconds, for the picker to close. Pressing the
        // wizard's own button while the picker is still open could come before the chosen record
        // is taken over.
        for (int i = 0; i < 250 && IsWindow(picker); ++i) Sleep(20);
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(boxes.empty());
    // The record picked replaces the former one, which was there from the start.
    EXPECT_EQ(IniValue(file.Path(), "MyRecord", "Name"), "Ada Lovelace");
    EXPECT_EQ(IniValue(file.Path(), "MyRecord", "Phone"), "555 0199");
    EXPECT_NE(GetModuleHandleA("VoViVo32.DLL"), nullptr) << "the library stays loaded";
}

TEST_F(WizardDialogTest, RecipientWithoutTheAddressLibraryShowsTheLibraryMessage) {
    WriteTags({"Name"});
    const int result = RunWizard([](Wizard& w) {
        w.Press(6);
        EXPECT_TRUE(w.AnswerBox());
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "fillwizard.DLL");
    const std::string text = boxes[0].ItemText(ui::kMessageBoxTextId);
    // Only parts of the message are compared, since it holds a full path and a description of the
    // error supplied by the system. Searching backwards from position 0 matches at the start
    // alone, so this tests how the text begins. Error 126 is the system's code for a module that
    // can't be found.
    EXPECT_EQ(text.rfind("Library file ", 0), 0u) << text;
    EXPECT_NE(text.find("\\Tallmark Shared\\contactdesk.DLL is missing or damaged"), std::string::npos) << text;
    EXPECT_NE(text.find("\nSystem error 126 - "), std::string::npos) << text;
}

TEST_F(WizardDialogTest, FrenchLabelsAndButtonsUnderEveryFrenchLocale) {
    for (const WORD sublanguage : {SUBLANG_FRENCH, SUBLANG_FRENCH_CANADIAN, SUBLANG_FRENCH_BELGIAN}) {
        SCOPED_TRACE(sublanguage);
        SetThreadLocale(MAKELCID(MAKELANGID(LANG_FRENCH, sublanguage), SORT_DEFAULT));
        // Name and Email are recipient fields on panel 4, the other three are on panel 5, hence
        // the single Next between the two groups of checks. "Email" is a known name and gets
        // translated, while "E-Mail" is not.
        WriteTags({"Name", "Email", "SL,Company,5", "SL,E-Mail,5", "SL,Rock & Roll,5"});
        const int result = RunWizard([](Wizard& w) {
            EXPECT_NE(ui::FindItem(w.Window(), "Nom"), -1);
            EXPECT_NE(ui::FindItem(w.Window(), "Courrier \xe9lectronique"), -1);
            // A hexadecimal escape takes in all hexadecimal digits that follow it. The letters c,
            // d and e after an accented one are therefore written as escapes too; a plain "c"
            // behind "\xe9" would be read as part of the number.
            EXPECT_EQ(w.Text(3), "<- &Pr\xe9\x63\xe9\x64\x65nt");
            EXPECT_EQ(w.Text(4), "&Suivant ->");
            EXPECT_EQ(w.Text(IDOK), "&Terminer");
            EXPECT_EQ(w.Text(IDCANCEL), "Annuler");
            w.Next();
            EXPECT_NE(ui::FindItem(w.Window(), "Soci\xe9t\xe9"), -1);
            EXPECT_NE(ui::FindItem(w.Window(), "E-Mail"), -1);  // not a known name: shown as it is
            // The item's raw text is compared, so the ampersand appears doubled even though the
            // label shows a single one.
            EXPECT_NE(ui::FindItem(w.Window(), "Rock && Roll"), -1);
            w.Press(IDCANCEL);
        });
        EXPECT_EQ(result, 0);
    }
}

TEST_F(WizardDialogTest, SpanishLabelsAndButtonsUnderEverySpanishLocale) {
    // Traditional and modern sorting are separate sublanguages for Spanish, so both are listed
    // beside the regional ones.
    for (const WORD sublanguage : {SUBLANG_SPANISH_MODERN, SUBLANG_SPANISH, SUBLANG_SPANISH_MEXICAN,
                                   SUBLANG_SPANISH_ARGENTINA, SUBLANG_SPANISH_US}) {
        SCOPED_TRACE(sublanguage);
        SetThreadLocale(MAKELCID(MAKELANGID(LANG_SPANISH, sublanguage), SORT_DEFAULT));
        WriteTags({"Name", "SL,Company,5"});
        const int result = RunWizard([](Wizard& w) {
            EXPECT_NE(ui::FindItem(w.Window(), "Nombre"), -1);
            EXPECT_EQ(w.Text(3), "<-A&nterior ");
            EXPECT_EQ(w.Text(4), "&Siguiente->");
            EXPECT_EQ(w.Text(IDOK), "&Listo");
            EXPECT_EQ(w.Text(IDCANCEL), "Cancelar");
            w.Next();
            EXPECT_NE(ui::FindItem(w.Window(), "Compa\xf1ia"), -1);
            w.Press(IDCANCEL);
        });
        EXPECT_EQ(result, 0);
    }
}

// The side picture as fillwizard.dll holds it: an 8-bit bitmap file.
struct SidePicture {
    int width = 0, height = 0;
    std::vector<RGBQUAD> colors;
    std::vector<BYTE> rows;  // bottom-up, padded to 4 bytes

    // Takes y from the top, although the rows are stored from the bottom. At a width of 223 a row
    // occupies 224 bytes, and at a height of 481 the top row is the stored row 480. The caller has
    // to keep x and y inside the picture.
    BYTE Index(int x, int y) const { return rows[(height - 1 - y) * ((width + 3) & ~3) + x]; }
    COLORREF Color(BYTE index) const {
        return RGB(colors[index].rgbRed, colors[index].rgbGreen, colors[index].rgbBlue);
    }
};

// Returns an empty picture of width 0 when the resource can't be found, which the caller's
// assertion on the size then catches.
SidePicture ReadSidePicture() {
    SidePicture picture;
    // Loaded as data, so none of the library's code runs. The resource lies in the mapped file and
    // is gone when this object releases it, which is why colours and rows are copied into vectors.
    const CModule library(LoadLibraryExA(BinPath("fillwizard.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    const HRSRC found = FindResourceA(library.Get(), MAKEINTRESOURCEA(144), "DIB");
    const BYTE* file = found ? static_cast<const BYTE*>(LockResource(LoadResource(library.Get(), found))) : nullptr;
    if (!file) return picture;
    BITMAPINFOHEADER header;
    // The info header follows the 14 bytes of the file header and isn't aligned for its fields, so
    // it is copied out and not read through a pointer.
    std::memcpy(&header, file + sizeof(BITMAPFILEHEADER), sizeof header);
    DWORD pixels;
    std::memcpy(&pixels, file + offsetof(BITMAPFILEHEADER, bfOffBits), sizeof pixels);
    picture.width = header.biWidth;
    picture.height = header.biHeight;
    const BYTE* table = file + sizeof(BITMAPFILEHEADER) + header.biSize;
    // A colour count of 0 in the header stands for the full 256 entries of an 8-bit bitmap.
    picture.colors.assign(reinterpret_cast<const RGBQUAD*>(table),
                          reinterpret_cast<const RGBQUAD*>(table) + (header.biClrUsed ? header.biClrUsed : 256));
    picture.rows.assign(file + pixels, file + pixels + ((picture.width + 3) & ~3) * picture.height);
    return picture;
}

// Gathers the rectangles of the visible children in client coordinates, the same ones the
// screenshot uses. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectChildRect(HWND child, LPARAM param) {
    if (IsWindowVisible(child)) {
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
        reinterpret_cast<std::vector<RECT>*>(param)->push_back(rect);
    }
    return TRUE;
}

TEST_F(WizardDialogTest, TheSidePictureShowsItsArtworkOnTheButtonFace) {
    const SidePicture picture = ReadSidePicture();
    ASSERT_EQ(picture.width, 223);
    ASSERT_EQ(picture.height, 481);
    WriteTags({"SL,Subject,5"});
    Screenshot shot;
    std::vector<RECT> controls;
    EXPECT_EQ(RunWizard([&](Wizard& w) {
                  // RDW_UPDATENOW paints before the call returns, so the screenshot can't catch a
                  // half-drawn window. Picture and rectangles are both taken before Cancel, while
                  // the window still exists.
                  RedrawWindow(w.Window(), nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                  shot = ShootClient(w.Window());
                  EnumChildWindows(w.Window(), CollectChildRect, reinterpret_cast<LPARAM>(&controls));
                  w.Press(IDCANCEL);
              }),
              0);
    ASSERT_GT(shot.width, picture.width);
    ASSERT_LT(shot.height, picture.height) << "the picture is cut to the dialog's height";

    // The transparent index (the top-left pixel's) shows the picture's colour
    // nearest to the button face; every other pixel its own colour.
    struct {
        WORD version = 0x300, count = 256;
        PALETTEENTRY entries[256];
    } table;
    for (int i = 0; i < 256; ++i) {
        // Entries beyond the picture's colours are filled with black, and the count is then
        // lowered to the real number, so this filler can't be chosen as the nearest colour.
        const RGBQUAD c = i < static_cast<int>(picture.colors.size()) ? picture.colors[i] : RGBQUAD{};
        table.entries[i] = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
    }
    table.count = static_cast<WORD>(picture.colors.size());
    // LOGPALETTE declares a single entry and expects the rest right behind it; the local struct
    // has the same layout with room for 256.
    const CGdiObject palette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(&table)));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const auto nearest = GetNearestPaletteIndex(static_cast<HPALETTE>(palette.Get()), face);
    const COLORREF background = picture.Color(static_cast<BYTE>(nearest));
    const BYTE transparent = picture.Index(0, 0);

    auto underAControl = [&](int x, int y) {
        const POINT point{x, y};
        return std::any_of(controls.begin(), controls.end(), [&](const RECT& r) { return PtInRect(&r, point); });
    };
    int compared = 0, wrong = 0, artwork = 0;
    std::ostringstream firstWrong;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            // A control covers the picture there, so its pixels say nothing about the artwork.
            if (underAControl(x, y)) continue;
            COLORREF expected = face;  // the dialog's own face right of the picture
            if (x < picture.width) {
                const BYTE index = picture.Index(x, y);
                expected = index == transparent ? background : picture.Color(index);
                artwork += index != transparent;
            }
            ++compared;
            if (shot.At(x, y) == expected) continue;
            // Only the first mismatch is recorded in detail; the rest are counted.
            if (wrong++ == 0)
                firstWrong << x << "," << y << std::hex << ": 0x" << shot.At(x, y) << " instead of 0x" << expected;
        }
    }
    // Guards against an empty success: if the controls covered nearly everything, there would be
    // no wrong pixels to find.
    EXPECT_GT(compared, shot.width * shot.height / 2);
    EXPECT_GT(artwork, 1000) << "the compared part should hold artwork";
    EXPECT_EQ(wrong, 0) << "of " << compared << " pixels; the first at " << firstWrong.str();
}

// The width of the widest label in dialog units, measured as the layout
// measures it: in the system font on the display.
int LabelColumnWidth(std::initializer_list<const char*> labels) {
    const CCreatedDC dc(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
    // Declared after the device context and so destroyed before it, while the context still
    // exists.
    const CSelection font = AfxSelect(dc.Get(), GetStockObject(SYSTEM_FONT));
    int widest = 6;
    for (const char* label : labels) {
        SIZE size{};
        GetTextExtentPoint32A(dc.Get(), label, lstrlenA(label), &size);
        // Four horizontal dialog units make one base unit: a label 56 pixels wide at a base unit
        // of 8 is 56 * 4 / 8 = 28 units. Labels narrower than the starting value of 6 don't shrink
        // the column.
        widest = std::max(widest, static_cast<int>(size.cx * 4 / LOWORD(GetDialogBaseUnits())));
    }
    return widest;
}

TEST_F(WizardDialogTest, ControlsSitWhereTheLayoutPutsThem) {
    WriteTags({"PT,Your letter,5", "SL,Subject,5", "ML,Body,5"});
    const int labels = LabelColumnWidth({"Subject", "Body"});
    EXPECT_EQ(RunWizard([&](Wizard& w) {
                  const HWND dialog = w.Window();
                  // Gives a control's rectangle in client pixels of the dialog. It reads the
                  // window afresh on each call, so it must be used while the dialog is open.
                  auto rectOf = [&](int id) {
                      RECT rect;
                      GetWindowRect(GetDlgItem(dialog, id), &rect);
                      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
                      return rect;
                  };
                  const int subject = w.EditFor("Subject"), body = w.EditFor("Body");
                  const RECT s = rectOf(subject), b = rectOf(body);
                  // Width and row distance are converted in one call: a box is 13 units high, and
                  // 5 units separate it from the next row.
                  RECT units{0, 0, 120, 13 + 5};
                  MapDialogRect(dialog, &units);
                  EXPECT_EQ(s.left, b.left);                       // one control column
                  EXPECT_EQ(s.right - s.left, units.right);        // 120 units wide
                  EXPECT_EQ(b.top - s.top, units.bottom);          // the next row, 5 units below
                  EXPECT_GT(rectOf(subject - 1).right, 0);         // the label, left of its box
                  EXPECT_LT(rectOf(subject - 1).left, s.left);
                  const int promptId = ui::FindItem(dialog, "Your letter");
                  RECT prompt = rectOf(promptId);
                  EXPECT_LT(prompt.top, s.top);                    // the prompt leads the panel

                  // Where each control is, in dialog units, and how far the
                  // centring in the working width moved it right. The
                  // wizard is 80 + 6 + the labels + 180 (the prompt) wide;
                  // the working width is 80 less.
                  const int controlX = 80 + 6 + labels, width = controlX + 180 - 80;
                  // With labels 40 units wide, controlX is 126 and width 226, so the prompt moves
                  // (226 - 180) / 2 = 23 units. The fields move (226 + 80 - 120 - 126) / 2 = 30,
                  // and since controlX cancels out, that is 30 for labels of whatever width.
                  const int promptShift = (width - 180) / 2, fieldShift = (width + 80 - 120 - controlX) / 2;
                  EXPECT_EQ(fieldShift, 30);
                  // A row's label stands 3 units below its box: 59 beside 56, 77 beside 74. The
                  // rule under the prompt grows with the label column; with labels 40 wide it is
                  // 140 + 126 - 80 = 186.
                  const struct {
                      const char* what;
                      int id, x, y, cx, cy, shift;
                  } places[] = {
                      {"prompt", promptId, 80, 33, 180, 16, promptShift},
                      {"prompt's rule", promptId + 1, 80, 46, 140 + controlX - 80, 2, promptShift},
                      {"Subject's label", subject - 1, 80, 59, controlX - 80, 8, fieldShift},
                      {"Subject's box", subject, controlX, 56, 120, 13, fieldShift},
                      {"Body's label", body - 1, 80, 77, controlX - 80, 8, fieldShift},
                      {"Body's box", body, controlX, 74, 120, 39, fieldShift},
                  };
                  for (const auto& place : places) {
                      // The dialog manager converts the place and the size each on its own.
                      RECT expected{place.x, place.y, place.cx, place.cy};
                      MapDialogRect(dialog, &expected);
                      // After the conversion right and bottom still hold a width and a height, so
                      // the corner is added to make a true rectangle.
                      expected.right += expected.left;
                      expected.bottom += expected.top;
                      // The shift is converted separately and added in pixels. Converting place
                      // and shift as one sum could round differently and miss by a pixel.
                      RECT shift{0, 0, place.shift, 0};
                      MapDialogRect(dialog, &shift);
                      OffsetRect(&expected, shift.right, 0);
                      const RECT actual = rectOf(place.id);
                      EXPECT_TRUE(EqualRect(&actual, &expected))
                          << place.what << ": at " << actual.left << "," << actual.top << " to " << actual.right
                          << "," << actual.bottom << ", expected " << expected.left << "," << expected.top << " to "
                          << expected.right << "," << expected.bottom;
                  }

                  // Without an owner the wizard is centred in the work area.
                  RECT area, window;
                  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
                  GetWindowRect(dialog, &window);
                  // In a work area from 0 to 1920, a window 800 wide starts at (1920 - 800) / 2 =
                  // 560. The area's own corner is added because a taskbar at the left or top moves
                  // it away from 0.
                  EXPECT_EQ(window.left, area.left + (area.right - area.left - (window.right - window.left)) / 2);
                  EXPECT_EQ(window.top, area.top + (area.bottom - area.top - (window.bottom - window.top)) / 2);
                  w.Press(IDCANCEL);
              }),
              0);
}

}  // namespace
