/*
 * Drives address calls through the MAPI book, with card files behind the profiles and a CUiRobot
 * answering the dialogs. The fixture prepares one default profile, while the logon tests build a
 * CAddressCall for their own states. The robot is started before the library call; afterwards the
 * tests compare the return value, the dialogs or messages seen, and the record or INI file. Where
 * a call has to give 0, the record or file holds known content beforehand, so that a change would
 * show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include "tests/address/contactdesk/Contactdesk.h"
#include "tests/address/contactdesk/RecordFile.h"
#include "tests/support/UiRobot.h"

namespace {

// Ann's card fills the whole record and has three street lines; Bob's has a name and an email
// only. Semicolons part the components of ADR, and the \n inside the street is a vCard escape for
// a line break, not the end of the card's line.
const std::vector<std::string> kCards = {
    "FN:Ann Lee\r\nTITLE:Buyer\r\nORG:Lee & Co\r\n"
    "ADR;TYPE=WORK:;;1 Main St\\nSuite 5\\nBack door;Lyon;Rhone;69001;France\r\n"
    "TEL;TYPE=WORK,VOICE:555-1\r\nTEL;TYPE=WORK,FAX:555-2\r\nEMAIL:ann@lee.example\r\n",
    "FN:Bob Bare\r\nEMAIL:bob@bare.example\r\n",
};

// The ten fields expected for Ann, in the order of kRecordKeys. The first two street lines get a
// field each and "Back door" has none; city, region and postal code share one field as "Lyon,
// Rhone 69001".
const std::vector<std::string> kAnn = {"Ann Lee", "Buyer",  "Lee & Co", "1 Main St",        "Suite 5",
                                       "Lyon, Rhone 69001", "France", "555-1", "555-2", "ann@lee.example"};

// The default logon lets the user confirm the default profile first.
const std::vector<std::string> kDefaultBookDialogs = {kProfileChoiceCaption, kMapiAddressCaption};

// The thread's locale for one block, put back afterwards.
class CThreadLocale {
public:
    // SetThreadLocale affects the calling thread only, so the object has to live on the thread
    // that calls the library.
    explicit CThreadLocale(LANGID language) : m_saved(GetThreadLocale()) {
        SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
    }
    ~CThreadLocale() { SetThreadLocale(m_saved); }

private:
    LCID m_saved;
};

// A default profile on the two cards, the MAPI book remembered.
class ContactdeskMapiAddress : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(call.mapi.Ok());
        // Profile, default and remembered book are all in place before Library() loads the DLL for
        // the first time.
        call.mapi.AddProfile("Office", book.Path());
        call.mapi.SetDefaultProfile("Office");
        StoreBook("Windows");
        ASSERT_TRUE(call.Library().Ok());
    }
    const CContactdesk& Library() { return call.Library(); }
    HWND Caller() const { return call.caller.Get(); }

    // Declared before call, so the card file is made first and outlasts the library that reads it.
    CVCardFile book{kCards};
    CAddressCall call;
};

TEST_F(ContactdeskMapiAddress, TheChosenCardAtTheRecordsOffsets) {
    CAddressUser user("Ann Lee");
    CUiRobot robot(user.Answer());
    TmAddressRecord record = RecordOf({}, 'x');
    ASSERT_EQ(Library().GetAddress(Caller(), &record), 1);
    EXPECT_EQ(FieldsOf(record), kAnn);
    EXPECT_EQ(Captions(robot), kDefaultBookDialogs);
    // CAddressUser keeps lists of address dialogs only, so the two dialogs seen give one list.
    ASSERT_EQ(user.Listed().size(), 1u);
    EXPECT_EQ(user.Listed()[0], (std::vector<std::string>{"Ann Lee", "Bob Bare"}));
    EXPECT_EQ(StoredBook(), "Windows");
}

TEST_F(ContactdeskMapiAddress, ACardLackingTitleCompanyAndFaxGivesEmptyFields) {
    CAddressUser user("Bob Bare");
    CUiRobot robot(user.Answer());
    TmAddressRecord record = RecordOf({}, 'x');
    ASSERT_EQ(Library().GetAddress(Caller(), &record), 1);
    // Name comes first and email last; the eight fields between must come back empty, not with
    // what the record held before.
    EXPECT_EQ(FieldsOf(record), (std::vector<std::string>{"Bob Bare", "", "", "", "", "", "", "", "", "bob@bare.example"}));
}

TEST_F(ContactdeskMapiAddress, CancelKeepsAPrefilledRecordAndShowsNothingMore) {
    CAddressUser user;
    CUiRobot robot(user.Answer());
    const TmAddressRecord before = RecordOf(kAnn, 'x');
    TmAddressRecord record = before;
    EXPECT_EQ(Library().GetAddress(Caller(), &record), 0);
    // Compares the whole structure, so a change behind a field's terminator would show as well.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    EXPECT_EQ(Captions(robot), kDefaultBookDialogs);
}

TEST_F(ContactdeskMapiAddress, UnresolvedAndEmptyChoicesGiveZeroQuietly) {
    const struct {
        const char* name;
        const char* typed;
    } cases[] = {{"a typed name matching no card", "Nobody Known"}, {"nothing chosen", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string typed = c.typed;
        // CAddressUser would cancel when the name is not listed. This robot presses OK in every
        // dialog instead, so the library itself has to deal with the useless choice. A message box
        // would be closed the same way and then show up in Captions().
        CUiRobot robot([typed](HWND dialog, const SeenDialog& seen) {
            if (seen.caption == kMapiAddressCaption && !typed.empty()) ui::TypeInto(dialog, 1002, typed);
            ui::Press(dialog, IDOK);
        });
        TmAddressRecord record = RecordOf(kAnn, 'x');
        EXPECT_EQ(Library().GetAddress(Caller(), &record), 0);
        EXPECT_EQ(Captions(robot), kDefaultBookDialogs);
        EXPECT_EQ(FieldsOf(record), kAnn);
    }
}

TEST_F(ContactdeskMapiAddress, CmdAddressWritesTheTenKeysRawInOrder) {
    CTempFile file("da40.ini");
    WriteFileText(file.Path(), "[Fill]\r\nSalutation=O\\27Brien\r\n[Last Recipient]\r\nSalutation=Dear\r\n");
    CAddressUser user("Ann Lee");
    CUiRobot robot(user.Answer());
    ASSERT_EQ(Library().CmdAddress(Caller(), file.c_str(), "Last Recipient"), 1);
    const auto lines = SectionLines(file.Path(), "Last Recipient");
    // The Salutation already there stays first and the ten keys follow it, which makes 11 lines
    // and puts field i on line i + 1.
    ASSERT_EQ(lines.size(), 11u) << ReadFileText(file.Path());
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>("Salutation", "Dear")));
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(lines[i + 1].first, kRecordKeys[i]);
        EXPECT_EQ(lines[i + 1].second, kAnn[i]) << kRecordKeys[i];
    }
    // The neighbouring section keeps its backslash and digits as they were: the write neither
    // decodes nor drops them.
    EXPECT_EQ(IniValue(file.Path(), "Fill", "Salutation"), "O\\27Brien");
}

TEST_F(ContactdeskMapiAddress, CmdAddressCancelledLeavesTheFileUntouched) {
    CTempFile file("da40.ini");
    WriteFileText(file.Path(), "[Last Recipient]\r\nName=Old\r\n");
    CAddressUser user;
    CUiRobot robot(user.Answer());
    EXPECT_EQ(Library().CmdAddress(Caller(), file.c_str(), "Last Recipient"), 0);
    EXPECT_EQ(ReadFileText(file.Path()), "[Last Recipient]\r\nName=Old\r\n");
    // Cancelling is not an error, so the user is told nothing.
    EXPECT_TRUE(MessageTexts(robot).empty());
}

TEST_F(ContactdeskMapiAddress, CmdAddressFailedWriteShowsTheMessageOnce) {
    CTempFile file("da40.ini");
    WriteFileText(file.Path(), "[Last Recipient]\r\nName=Old\r\n");
    // As root, Wine writes read-only files anyway: a handle that shares
    // reading only makes the write fail.
    const CFileHandle lock(
        CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    CAddressUser user("Ann Lee");
    CUiRobot robot(user.Answer());
    EXPECT_EQ(Library().CmdAddress(Caller(), file.c_str(), "Last Recipient"), 0);
    // Comparing with a list of one text also proves that there was only one message box.
    EXPECT_EQ(MessageTexts(robot),
              std::vector<std::string>{"Can't write to " + file.Path() +
                                       ". Please confirm file is not write-protected and disk is not full."});
    EXPECT_EQ(ReadFileText(file.Path()), "[Last Recipient]\r\nName=Old\r\n");
}

// A name with line breaks adds no line, let alone a section, to the file.
TEST_F(ContactdeskMapiAddress, CmdAddressWritesLineBreaksAsBlanks) {
    CVCardFile injected({"FN:Ann\\n[Fill]\\nInjected=yes\r\n"});
    // Uses the profile name that SetUp() made the default, so the default logon now leads to this
    // card file.
    call.mapi.AddProfile("Office", injected.Path());
    CTempFile file("da40.ini");
    CUiRobot robot([](HWND dialog, const SeenDialog& seen) {
        // The file holds a single card, so index 0 picks it without having to know how the dialog
        // shows a name with line breaks.
        if (seen.caption == kMapiAddressCaption) ui::PickListItem(dialog, 1001, 0);
        ui::Press(dialog, IDOK);
    });
    ASSERT_EQ(Library().CmdAddress(Caller(), file.c_str(), "Last Recipient"), 1);
    // Each of the two line breaks turns into one blank, which keeps "[Fill]" and "Injected=yes"
    // inside the value of Name.
    EXPECT_EQ(IniValue(file.Path(), "Last Recipient", "Name"), "Ann [Fill] Injected=yes");
    EXPECT_TRUE(SectionLines(file.Path(), "Fill").empty()) << ReadFileText(file.Path());
    EXPECT_EQ(SectionLines(file.Path(), "Last Recipient").size(), 10u);
}

// The card is read again when it is opened: one gone meanwhile is reported.
TEST_F(ContactdeskMapiAddress, ACardGoneBeforeItIsOpenedIsReported) {
    const std::string path = book.Path();
    CUiRobot robot([path](HWND dialog, const SeenDialog& seen) {
        if (seen.caption == kMapiAddressCaption) {
            // The order matters: Ann is picked while the dialog still lists her, then the file is
            // replaced by one with Bob alone, and only then is OK pressed. The library is left
            // with a chosen entry that the file no longer has.
            ui::PickListItem(dialog, 1001, ui::FindListItem(dialog, 1001, "Ann Lee"));
            WriteFileText(path, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob Bare\r\nEND:VCARD\r\n");
        }
        ui::Press(dialog, IDOK);
    });
    TmAddressRecord record = RecordOf(kAnn, 'x');
    EXPECT_EQ(Library().GetAddress(Caller(), &record), 0);
    EXPECT_EQ(MessageTexts(robot), std::vector<std::string>{"MAPI error 'Unknown Entry ID' returned from OpenEntry"});
    EXPECT_EQ(FieldsOf(record), kAnn);
}

TEST(ContactdeskMapiLogon, StatesOfTheDefaultLogon) {
    CVCardFile cards{kCards};
    CTempFile notVCard("notes.vcf");
    WriteFileText(notVCard.Path(), "just some notes\r\n");
    // Only a path, with no file made for it, so that the logon finds the profile but opening its
    // address book fails.
    const std::string missing = notVCard.Folder() + "\\missing.vcf";
    enum Setup { kOneDefault, kNoDefaultTwoProfiles, kNoProfiles, kNoMapi, kMissingFile, kNotVCard };
    // For each state, the dialogs and message texts the robot must have seen, in order; a message
    // box stands as "" among the captions. Rows that leave out the last member get false there, so
    // the preselected profile is accepted.
    const struct {
        const char* name;
        Setup setup;
        LANGID language;
        std::vector<std::string> captions;
        std::vector<std::string> messages;
        bool cancelProfileChoice;
    } cases[] = {
        {"default profile", kOneDefault, LANG_ENGLISH, kDefaultBookDialogs, {}},
        {"profile choice cancelled", kNoDefaultTwoProfiles, LANG_ENGLISH, {kProfileChoiceCaption}, {}, true},
        {"default's profile choice cancelled", kOneDefault, LANG_ENGLISH, {kProfileChoiceCaption}, {}, true},
        {"no profile to log on to", kNoProfiles, LANG_ENGLISH, {""}, {"MAPI error 'Logon' returned from MAPILogonEx"}},
        {"no profile, French", kNoProfiles, LANG_FRENCH, {""},
         {"MAPI erreur 'Logon' envoy\xe9" "e par MAPILogonEx"}},
        {"no profile, Spanish", kNoProfiles, LANG_SPANISH, {""}, {"MAPI error 'Logon' devuelto de MAPILogonEx"}},
        {"MAPI not installed", kNoMapi, LANG_ENGLISH, {""}, {"MAPI error 0x80040605 returned from MAPIInitialize"}},
        {"the profile's file is missing", kMissingFile, LANG_ENGLISH, {kProfileChoiceCaption, ""},
         {"MAPI error 'Object Not Found' returned from OpenAddressBook"}},
        {"the profile's file is no vCard", kNotVCard, LANG_ENGLISH, {kProfileChoiceCaption, ""},
         {"MAPI error 0x8004011b returned from OpenAddressBook"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that neither profiles nor a loaded library carry over from
        // the one before.
        CAddressCall call;
        ASSERT_TRUE(call.mapi.Ok());
        StoreBook("Windows");
        switch (c.setup) {
        case kOneDefault:
            call.mapi.AddProfile("Office", cards.Path());
            call.mapi.SetDefaultProfile("Office");
            break;
        case kNoDefaultTwoProfiles:
            call.mapi.AddProfile("Office", cards.Path());
            call.mapi.AddProfile("Home", cards.Path());
            break;
        case kNoProfiles:
            break;
        case kNoMapi:
            call.mapi.RemoveProfiles();
            break;
        case kMissingFile:
            call.mapi.AddProfile("Office", missing);
            call.mapi.SetDefaultProfile("Office");
            break;
        case kNotVCard:
            call.mapi.AddProfile("Office", notVCard.Path());
            call.mapi.SetDefaultProfile("Office");
            break;
        }
        const CContactdesk& library = call.Library();
        ASSERT_TRUE(library.Ok());
        // Set after the library is loaded, so the language of the message has to follow the locale
        // in force during the call and not the one at load time.
        const CThreadLocale locale(MAKELANGID(c.language, SUBLANG_DEFAULT));
        // With no name to pick, the user cancels the address dialog. That way even the state where
        // the logon succeeds gives 0 and leaves the record alone, and one set of checks fits all
        // cases.
        CAddressUser user("", !c.cancelProfileChoice);
        CUiRobot robot(user.Answer());
        TmAddressRecord record = RecordOf(kAnn, 'x');
        EXPECT_EQ(library.GetAddress(call.caller.Get(), &record), 0);
        EXPECT_EQ(MessageTexts(robot), c.messages);
        std::vector<std::string> captions = Captions(robot);
        // A message box is captioned with the library's name.
        for (std::string& caption : captions) {
            if (caption == "contactdesk") caption.clear();
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(FieldsOf(record), kAnn);
    }
}

// A profile chosen in MAPI's own dialog leads to the address dialog.
TEST(ContactdeskMapiLogon, AProfileChosenInTheDialog) {
    CVCardFile cards{kCards};
    CAddressCall call;
    ASSERT_TRUE(call.mapi.Ok());
    StoreBook("Windows");
    call.mapi.AddProfile("Office", cards.Path());
    const CContactdesk& library = call.Library();
    ASSERT_TRUE(library.Ok());
    CAddressUser user("Ann Lee");
    const CUiRobot::Answer answer = user.Answer();
    // Only the profile choice is handled here: no default profile is set, and CAddressUser would
    // press OK without picking one. The other dialogs are passed on to the user's own answer.
    CUiRobot robot([answer](HWND dialog, const SeenDialog& seen) {
        if (seen.caption == kProfileChoiceCaption) {
            ui::PickListItem(dialog, 1001, ui::FindListItem(dialog, 1001, "Office"));
            ui::Press(dialog, IDOK);
            return;
        }
        answer(dialog, seen);
    });
    TmAddressRecord record = RecordOf({}, 'x');
    ASSERT_EQ(library.GetAddress(call.caller.Get(), &record), 1);
    EXPECT_EQ(Captions(robot), kDefaultBookDialogs);
    EXPECT_EQ(FieldsOf(record)[0], "Ann Lee");
}

}  // namespace
