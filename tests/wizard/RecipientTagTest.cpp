#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "tests/support/MapiStandIn.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"
#include "tests/wizard/WizardRun.h"

namespace {

constexpr int kRecipient = 6;
// The MAPI stand-in's address dialog.
constexpr int kCardList = 1001;

std::string LastRecipient(const std::string& key) { return IniValue(UserSettingsPath(), "Last Recipient", key, "<none>"); }

// The section's keys, in file order.
std::vector<std::string> LastRecipientKeys() {
    // With a null key name the call returns the key names themselves, each ended by a zero, with
    // one more zero after the last.
    char names[4096] = {};
    const DWORD n = GetPrivateProfileStringA("Last Recipient", nullptr, "", names, sizeof names, UserSettingsPath().c_str());
    std::vector<std::string> keys;
    // Steps over each name and its zero: for Name and Company first 5 bytes, then 8. An empty or
    // missing section gives no keys.
    for (const char* name = names; name < names + n && *name; name += lstrlenA(name) + 1) keys.push_back(name);
    return keys;
}

class RecipientTagTest : public WizardRunTest {};

TEST_F(RecipientTagTest, FieldsStartWithTheLastRecipientAndDoneWritesThemBack) {
    // In this file a backslash and two hex digits stand for one character: \27 is an apostrophe,
    // \2C a comma.
    WriteFileText(UserSettingsPath(), "[Last Recipient]\r\nName=Siobhan O\\27Brien\r\nCompany=Kestrel Mills\r\n"
                                      "Salutation=Dear Ms O\\27Brien\\2C\r\n[Last Numbers]\r\nInvoice#=7\r\n");
    WriteTags({"Name", "Company", "Salutation", "Department"});
    const int result = RunWizard([](Wizard& w) {
        EXPECT_TRUE(w.Visible(kRecipient));
        EXPECT_EQ(w.Text(w.EditFor("Name")), "Siobhan O'Brien");
        EXPECT_EQ(w.Text(w.EditFor("Company")), "Kestrel Mills");
        EXPECT_EQ(w.Text(w.EditFor("Salutation")), "Dear Ms O'Brien,");
        EXPECT_EQ(w.Text(w.EditFor("Department")), "") << "a field the section lacks starts empty";
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    // The command file takes the answers as they stand.
    EXPECT_EQ(Fill("Name"), "Siobhan O'Brien");
    EXPECT_EQ(Fill("Company"), "Kestrel Mills");
    EXPECT_EQ(Fill("Salutation"), "Dear Ms O'Brien,");
    EXPECT_EQ(Fill("Department"), "");
    // da40.ini escaped; untouched fields leave the section's other keys.
    EXPECT_EQ(LastRecipient("Name"), "Siobhan O\\27Brien");
    // The comma was read from \2C but is written back plain, so text may change in the file while
    // its decoded value stays the same.
    EXPECT_EQ(LastRecipient("Salutation"), "Dear Ms O\\27Brien,");
    // A field left empty is still written, as a key without a value.
    EXPECT_EQ(LastRecipient("Department"), "");
    EXPECT_EQ(IniValue(UserSettingsPath(), "Last Numbers", "Invoice#"), "7");
}

// Done replaces the section and does not merge into it: Title and Fax, which this template lacks,
// must disappear.
TEST_F(RecipientTagTest, AnEditedRecipientPanelLeavesExactlyThisTemplatesFields) {
    WriteFileText(UserSettingsPath(), "[Last Recipient]\r\nName=Former\r\nTitle=Dr\r\nFax=01 23\r\n");
    WriteTags({"Name", "Salutation", "SL,Subject,5"});
    const int result = RunWizard([](Wizard& w) {
        // Quotes and a semicolon have a meaning in ini files, so they must be escaped there yet
        // reach the command file unchanged.
        w.Type("Salutation", "Dear \"Kit\"; hello");
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Fill("Salutation"), "Dear \"Kit\"; hello");
    EXPECT_EQ(Fill("Name"), "Former");
    // The Subject field belongs to the template too but is no recipient field, so it must not
    // appear here.
    EXPECT_EQ(LastRecipientKeys(), (std::vector<std::string>{"Name", "Salutation"}));
    EXPECT_EQ(LastRecipient("Name"), "Former");
    EXPECT_EQ(LastRecipient("Salutation"), "Dear \\22Kit\\22\\3B hello");
}

TEST_F(RecipientTagTest, ASecondRunStartsWithTheFirstRunsFinalValues) {
    WriteFileText(UserSettingsPath(), "");
    WriteTags({"Name", "Company"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  EXPECT_EQ(w.Text(w.EditFor("Name")), "");
                  w.Type("Name", "Grace Hopper");
                  // An equals sign and brackets could be taken for ini syntax; the second run
                  // shows that they survive being stored and read.
                  w.Type("Company", "Eckert = Mauchly [Computers]");
                  w.Press(IDOK);
              }),
              1);
    // Another template, sharing one field.
    WriteTags({"Company", "Title"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  EXPECT_EQ(w.Text(w.EditFor("Company")), "Eckert = Mauchly [Computers]");
                  EXPECT_EQ(w.Text(w.EditFor("Title")), "");
                  w.Type("Title", "Rear Admiral");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Fill("Company"), "Eckert = Mauchly [Computers]");
    EXPECT_EQ(Fill("Title"), "Rear Admiral");
    // Name, stored by the first run, is gone because the second template does not ask for it.
    EXPECT_EQ(LastRecipientKeys(), (std::vector<std::string>{"Company", "Title"}));
}

TEST_F(RecipientTagTest, CancelKeepsTheLastRecipient) {
    const std::string before = "[Last Recipient]\r\nName=Former\r\n";
    WriteFileText(UserSettingsPath(), before);
    WriteTags({"Name", "Company"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  w.Type("Name", "Someone Else");
                  w.Press(IDCANCEL);
              }),
              0);
    EXPECT_EQ(Fill("Name"), "<none>");
    // Compares the whole file, so even a rewrite with equal values but other formatting would
    // fail.
    EXPECT_EQ(ReadFileText(UserSettingsPath()), before);
}

// A vCard book for the MAPI stand-in, its cards in this order.
const char kBook[] =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "FN:Siobhan O'Brien\r\n"
    "N:O'Brien;Siobhan;;;\r\n"
    "TITLE:Head of Purchasing\\\\Accounts\r\n"
    "ORG:Kestrel Mills\r\n"
    "ADR;TYPE=WORK:;;12 Weir Road\\nUnit 4;Dunmore;County Galway;H54 X2E2;Ireland\r\n"
    "TEL;TYPE=WORK,VOICE:+353 93 555 0101\r\n"
    "TEL;TYPE=WORK,FAX:+353 93 555 0102\r\n"
    "EMAIL:siobhan@kestrel.example\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "FN:Tomas Berg\r\n"
    "N:Berg;Tomas;;;\r\n"
    "ADR;TYPE=HOME:;;Storgatan 5;Lund;;222 21;Sweden\r\n"
    "TEL:+46 46 555 120\r\n"
    "END:VCARD\r\n";

// What the first card fills: the keys the library writes, in its order. A
// backslash before two hex digits tells a raw value from a decoded one.
const std::vector<std::pair<std::string, std::string>> kSiobhan = {
    {"Name", "Siobhan O'Brien"},          {"Title", "Head of Purchasing\\Accounts"},
    {"Company", "Kestrel Mills"},         {"Address1", "12 Weir Road"},
    {"Address2", "Unit 4"},               {"Address3", "Dunmore, County Galway H54 X2E2"},
    {"Country", "Ireland"},               {"Phone", "+353 93 555 0101"},
    {"Fax", "+353 93 555 0102"},          {"Email", "siobhan@kestrel.example"},
};

// If the value cannot be found, the zeroed buffer gives an empty string. The size passed is one
// less than the buffer, which leaves its last byte zero.
std::string CommonFilesDir() {
    char value[MAX_PATH] = {};
    DWORD size = sizeof value - 1;
    RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir", RRF_RT_REG_SZ,
                 nullptr, value, &size);
    return value;
}

// The address-book library where the wizard looks for it, over the MAPI
// stand-in with one default profile on the book above. The wizard loads the
// library (and with it MAPI32.DLL) for one Recipient command only, so both
// files can be taken away afterwards.
class InstalledAddressBook {
public:
    InstalledAddressBook() {
        WriteFileText(book.Path(), kBook);
        mapi.AddProfile("Recipient Test", book.Path());
        mapi.SetDefaultProfile("Recipient Test");
        // True only when this object made the folder; CreateDirectoryA fails for one that exists,
        // and the destructor then leaves it in place.
        createdFolder = CreateDirectoryA(sharedFolder.c_str(), nullptr) != FALSE;
        copied = CopyFileA(BinPath("contactdesk.DLL").c_str(), library.c_str(), FALSE) != FALSE;
    }
    // The file goes first because RemoveDirectoryA removes only an empty folder. The wizard must
    // have unloaded the library by now, as Windows does not delete a DLL that is in use.
    ~InstalledAddressBook() {
        DeleteFileA(library.c_str());
        if (createdFolder) RemoveDirectoryA(sharedFolder.c_str());
    }
    bool Ok() const { return mapi.Ok() && copied; }

private:
    // The library remembers the book it showed.
    CRegistrySnapshot remembered{HKEY_CURRENT_USER, "Software\\Tallmark Software"};
    CMapiStandIn mapi;
    CTempFile book{"contacts.vcf"};
    // Must stay ahead of library, whose initialiser uses it.
    const std::string sharedFolder = CommonFilesDir() + "\\Tallmark Shared";
    const std::string library = sharedFolder + "\\contactdesk.DLL";
    bool createdFolder = false;
    bool copied = false;
};

// The MAPI dialog the Recipient button brings, after the profile choice
// when the stand-in asks for one; null when none came.
HWND WaitForAddressDialog() {
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps around, so the limit is 15
    // seconds in either case.
    while (GetTickCount() - start < 15000) {
        for (HWND dialog : ui::Dialogs(GetCurrentProcessId())) {
            if (ui::WindowText(dialog) == "Choose Profile") {
                // Accepts the profile already selected, then waits for the window to go so that
                // the next round does not press it again.
                ui::Press(dialog, IDOK);
                ui::WaitUntilGone(dialog, 5000);
            } else if (GetDlgItem(dialog, kCardList) && !ui::IsMessageBox(dialog)) {
                // The address dialog is known by its card list, not by its title, which the caller
                // checks separately.
                return dialog;
            }
        }
        Sleep(20);
    }
    return nullptr;
}

// Presses Recipient and picks the card (or cancels, with an empty name);
// returns once the wizard has taken the choice.
void ChooseRecipient(Wizard& w, const std::string& card) {
    // Press has to return while the modal dialog is still open, because the search for that dialog
    // only starts afterwards.
    w.Press(kRecipient);
    const HWND dialog = WaitForAddressDialog();
    // A fatal failure ends this function alone; the caller's function goes on with its next step.
    ASSERT_NE(dialog, nullptr) << "no address dialog";
    EXPECT_EQ(ui::WindowText(dialog), "Current Address Books");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), w.Window());
    if (card.empty()) {
        ui::Press(dialog, IDCANCEL);
    } else {
        const int index = ui::FindListItem(dialog, kCardList, card);
        ASSERT_NE(index, -1) << card;
        ui::PickListItem(dialog, kCardList, index);
        ui::Press(dialog, IDOK);
    }
    // Once the dialog is destroyed its modal loop is over: the wizard answers
    // a message again when the command has ended.
    for (const DWORD start = GetTickCount(); IsWindow(dialog); Sleep(20))
        ASSERT_LT(GetTickCount() - start, 10000u) << "the address dialog stayed";
    SendMessageTimeoutA(w.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, nullptr);
    // A choice ends with the emptied Salutation.
    if (!card.empty()) {
        EXPECT_EQ(LastRecipient("Salutation"), "");
    }
}

class RecipientChoiceTest : public RecipientTagTest {
protected:
    // The book member is built with the fixture, so the library is already in place when the base
    // class sets up. It is removed only after the test has finished.
    void SetUp() override {
        RecipientTagTest::SetUp();
        ASSERT_TRUE(book.Ok()) << "the MAPI stand-in or contactdesk.DLL could not be laid";
    }
    InstalledAddressBook book;
};

TEST_F(RecipientChoiceTest, ChoosingFillsTheFieldsAndKeepsTheSalutation) {
    WriteFileText(UserSettingsPath(), "[Last Recipient]\r\nName=Former\r\nSalutation=Dear Ms O\\27Brien\\2C\r\n"
                                      "Department=Buying \\3D Sales\r\n");
    WriteTags({"Name", "Title", "Company", "Address1", "Address2", "Address3", "Country", "Phone", "Fax", "Email",
               "Salutation", "Department", "Reference"});
    const int result = RunWizard([](Wizard& w) {
        // Never stored in the section, so the reload that follows a choice is expected to wipe it.
        w.Type("Reference", "typed before");
        ChooseRecipient(w, "Siobhan O'Brien");
        // The title contains \Ac, which also reads as an escape; finding it intact shows that the
        // library's raw values are not decoded.
        for (const auto& field : kSiobhan) {
            // The field's label differs from its key, so the name is translated for the lookup
            // only.
            const std::string label = field.first == "Email" ? "E-Mail" : field.first;
            EXPECT_EQ(w.Text(w.EditFor(label)), field.second) << field.first;
        }
        EXPECT_EQ(w.Text(w.EditFor("Salutation")), "Dear Ms O'Brien,") << "reloaded before it is emptied";
        EXPECT_EQ(w.Text(w.EditFor("Department")), "Buying = Sales") << "what the section held for it";
        EXPECT_EQ(w.Text(w.EditFor("Reference")), "") << "the section held nothing for it";
        // The library wrote its keys raw at once; the Salutation waits for Done.
        EXPECT_EQ(LastRecipient("Name"), "Siobhan O'Brien");
        EXPECT_EQ(LastRecipient("Address3"), "Dunmore, County Galway H54 X2E2");
        // Empty in the file while the field still shows the old text; Done then writes the field's
        // text back, as checked after the run.
        EXPECT_EQ(LastRecipient("Salutation"), "");
        w.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(boxes.empty());
    for (const auto& field : kSiobhan) EXPECT_EQ(Fill(field.first), field.second) << field.first;
    EXPECT_EQ(Fill("Salutation"), "Dear Ms O'Brien,");
    EXPECT_EQ(Fill("Department"), "Buying = Sales");
    EXPECT_EQ(Fill("Reference"), "");
    // Raw a moment ago, the apostrophe is now escaped, because Done rewrote the section from the
    // fields.
    EXPECT_EQ(LastRecipient("Name"), "Siobhan O\\27Brien");
    EXPECT_EQ(LastRecipient("Salutation"), "Dear Ms O\\27Brien,");
    // A backslash is stored doubled, which keeps \Ac from being read as an escape next time.
    EXPECT_EQ(LastRecipient("Title"), "Head of Purchasing\\\\Accounts");
    // The ten keys the library fills plus Salutation, Department and Reference.
    EXPECT_EQ(LastRecipientKeys().size(), 13u);
}

TEST_F(RecipientChoiceTest, ACardWithoutTitleCompanyOrFaxEmptiesThoseFields) {
    // Seeds values the chosen card has no entry for; if the library skipped absent properties, the
    // old recipient's title, company and fax would stay.
    WriteFileText(UserSettingsPath(), "[Last Recipient]\r\nTitle=Dr\r\nCompany=Former Ltd\r\nFax=01 23\r\n");
    WriteTags({"Name", "Title", "Company", "Address1", "Address2", "Address3", "Fax"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  ChooseRecipient(w, "Tomas Berg");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Fill("Name"), "Tomas Berg");
    EXPECT_EQ(Fill("Title"), "");
    EXPECT_EQ(Fill("Company"), "");
    EXPECT_EQ(Fill("Address1"), "Storgatan 5");
    EXPECT_EQ(Fill("Address2"), "");
    // The card has no region, so the comma goes too; the first card, which has one, gives
    // "Dunmore, County Galway H54 X2E2".
    EXPECT_EQ(Fill("Address3"), "Lund 222 21");
    EXPECT_EQ(Fill("Fax"), "");
}

TEST_F(RecipientChoiceTest, CancellingTheAddressBookChangesNothing) {
    const std::string before = "[Last Recipient]\r\nName=Former\r\n";
    WriteFileText(UserSettingsPath(), before);
    WriteTags({"Name", "Company"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  w.Type("Company", "typed");
                  ChooseRecipient(w, "");
                  EXPECT_EQ(w.Text(w.EditFor("Name")), "Former");
                  // Shows that a cancelled choice does not reload the fields, since the section
                  // holds no Company and a reload would empty it.
                  EXPECT_EQ(w.Text(w.EditFor("Company")), "typed");
                  EXPECT_EQ(ReadFileText(UserSettingsPath()), "[Last Recipient]\r\nName=Former\r\n");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Fill("Name"), "Former");
    EXPECT_EQ(Fill("Company"), "typed");
}

// The Recipient button shows on every panel; the chosen values reach the
// fields of the recipient panel while another panel is shown.
TEST_F(RecipientChoiceTest, ChoosingOnAnotherPanelStillFillsTheRecipientPanel) {
    WriteFileText(UserSettingsPath(), "");
    WriteTags({"Name", "Company", "SL,Subject,5"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  w.Next();
                  ASSERT_TRUE(w.Visible(w.EditFor("Subject")));
                  ChooseRecipient(w, "Siobhan O'Brien");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Fill("Name"), "Siobhan O'Brien");
    EXPECT_EQ(Fill("Company"), "Kestrel Mills");
    // The choice wrote all the library's keys; Done cuts the section back to the two this template
    // has.
    EXPECT_EQ(LastRecipientKeys(), (std::vector<std::string>{"Name", "Company"}));
}

TEST_F(RecipientChoiceTest, TheNextRunStartsWithTheChosenRecipient) {
    WriteFileText(UserSettingsPath(), "");
    WriteTags({"Name", "Address1"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  ChooseRecipient(w, "Siobhan O'Brien");
                  w.Press(IDOK);
              }),
              1);
    // Adds a Salutation, which the first run's Done did not store because its template lacked the
    // field, so it must start empty.
    WriteTags({"Name", "Address1", "Salutation"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  // The apostrophe was escaped by the first run's Done, so this also checks that
                  // it is decoded again.
                  EXPECT_EQ(w.Text(w.EditFor("Name")), "Siobhan O'Brien");
                  EXPECT_EQ(w.Text(w.EditFor("Address1")), "12 Weir Road");
                  EXPECT_EQ(w.Text(w.EditFor("Salutation")), "");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Fill("Name"), "Siobhan O'Brien");
}

// Choosing writes the section at once, so it stays changed when the run is
// then cancelled.
TEST_F(RecipientChoiceTest, ACancelledRunKeepsWhatTheChoiceWrote) {
    WriteFileText(UserSettingsPath(), "[Last Recipient]\r\nName=Former\r\n");
    WriteTags({"Name"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  ChooseRecipient(w, "Tomas Berg");
                  w.Press(IDCANCEL);
              }),
              0);
    EXPECT_EQ(LastRecipient("Name"), "Tomas Berg");
    // The section had no Salutation to begin with: the choice itself creates the empty key, and
    // Cancel does not take it back.
    EXPECT_EQ(LastRecipient("Salutation"), "");
    EXPECT_EQ(Fill("Name"), "<none>");
}

}  // namespace
