/*
 * Checks how the loaded MAPI32.DLL is initialised, how a logon picks its profile and what the
 * resulting session can open. Most tests add profiles through the fixture, call MAPIInitialize,
 * log on and then try the session. The choice of profile is a table: each row sets up the registry
 * afresh, logs on with a robot ready to answer the profile dialog, and compares the dialog, the
 * logon result and the result of opening the book. A missing or bad vCard file shows only in that
 * last step, never in the logon.
 */
#include "tests/outside/mapi/MapiFixture.h"

#include "tests/support/UiRobot.h"

namespace {

const char kChooseProfile[] = "Choose Profile";

// How the robot answers the profile-choice dialog.
enum class Choice { kNone, kOk, kCancel, kPickNoFile };

// Some fields count only in certain rows: preselected when dialogShown is true, and openBook when
// logon is a success. The S_OK in openBook of a failing row is never compared.
struct LogonCase {
    const char* what;
    const char* defaultProfile;  // null: no default named
    const char* profile;         // the name given to MAPILogonEx
    ULONG flags;
    Choice choice;
    bool dialogShown;
    // An empty text means the dialog opened with nothing selected; null is for rows without a
    // dialog.
    const char* preselected;     // in the dialog
    HRESULT logon;
    HRESULT openBook;            // of the profile logged on to
};

// Profiles: "Work" (a vCard file), "NoFile" (its file missing), "Corrupt"
// (not a vCard file).
const LogonCase kLogons[] = {
    {"default logon: the choice, default preselected, OK", "Work", nullptr, kDefaultLogon, Choice::kOk, true, "Work",
     S_OK, S_OK},
    {"default logon: another profile picked", "Work", nullptr, kDefaultLogon, Choice::kPickNoFile, true, "Work", S_OK,
     MAPI_E_NOT_FOUND},
    {"default logon cancelled", "Work", nullptr, kDefaultLogon, Choice::kCancel, true, "Work", MAPI_E_USER_CANCEL, S_OK},
    {"default logon without a default: nothing preselected", nullptr, nullptr, kDefaultLogon, Choice::kPickNoFile, true,
     "", S_OK, MAPI_E_NOT_FOUND},
    {"a default naming no profile: nothing preselected", "Gone", nullptr, kDefaultLogon, Choice::kCancel, true, "",
     MAPI_E_USER_CANCEL, S_OK},
    {"choice needed without MAPI_LOGON_UI", "Work", nullptr, kDefaultLogon & ~MAPI_LOGON_UI, Choice::kNone, false,
     nullptr, MAPI_E_LOGON_FAILED, S_OK},
    {"MAPI_USE_DEFAULT alone: the default, no dialog", "Corrupt", nullptr, kQuietLogon | MAPI_USE_DEFAULT,
     Choice::kNone, false, nullptr, S_OK, MAPI_E_CORRUPT_DATA},
    {"MAPI_USE_DEFAULT, default gone, no UI", "Gone", nullptr, kQuietLogon | MAPI_USE_DEFAULT, Choice::kNone, false,
     nullptr, MAPI_E_LOGON_FAILED, S_OK},
    {"MAPI_USE_DEFAULT, default gone, UI: the choice", "Gone", nullptr, kNamedLogon | MAPI_USE_DEFAULT,
     Choice::kPickNoFile, true, "", S_OK, MAPI_E_NOT_FOUND},
    {"no name, no default flag: the choice", "Work", nullptr, kNamedLogon, Choice::kOk, true, "Work", S_OK, S_OK},
    {"named, dialogs allowed", "Work", "Corrupt", kNamedLogon, Choice::kNone, false, nullptr, S_OK,
     MAPI_E_CORRUPT_DATA},
    {"named, case ignored", nullptr, "nOfIlE", kQuietLogon, Choice::kNone, false, nullptr, S_OK, MAPI_E_NOT_FOUND},
    {"named quietly", nullptr, "Work", kQuietLogon, Choice::kNone, false, nullptr, S_OK, S_OK},
    {"an unknown name, quietly", "Work", "Corel 8 Settings", kQuietLogon, Choice::kNone, false, nullptr,
     MAPI_E_LOGON_FAILED, S_OK},
    {"an unknown name with dialogs allowed: no dialog either", "Work", "Corel 8 Settings", kNamedLogon, Choice::kNone,
     false, nullptr, MAPI_E_LOGON_FAILED, S_OK},
    {"a name and MAPI_USE_DEFAULT: the name", "Work", "Corrupt", kDefaultLogon, Choice::kNone, false, nullptr, S_OK,
     MAPI_E_CORRUPT_DATA},
};

}  // namespace

// Programs may bind to either the ordinal or the name, so both must lead to the same address.
TEST_F(MapiDll, ExportsByOrdinalAndName) {
    const HMODULE module = m_module.Get();
    EXPECT_EQ(reinterpret_cast<void*>(m_logonEx), reinterpret_cast<void*>(GetProcAddress(module, "MAPILogonEx")));
    EXPECT_EQ(reinterpret_cast<void*>(m_freeBuffer), reinterpret_cast<void*>(GetProcAddress(module, "MAPIFreeBuffer")));
    EXPECT_EQ(reinterpret_cast<void*>(m_initialize), reinterpret_cast<void*>(GetProcAddress(module, "MAPIInitialize")));
    EXPECT_EQ(reinterpret_cast<void*>(m_uninitialize),
              reinterpret_cast<void*>(GetProcAddress(module, "MAPIUninitialize")));
    EXPECT_EQ(reinterpret_cast<void*>(m_freePadrlist), reinterpret_cast<void*>(GetProcAddress(module, "FreePadrlist")));
}

TEST_F(MapiDll, WithoutTheProfilesKeyMapiIsNotInitialised) {
    // Removes the key itself, which is a different state from a key without profiles: with an
    // empty key MAPIInitialize succeeds.
    m_standIn.RemoveProfiles();
    EXPECT_EQ(m_initialize(nullptr), MAPI_E_NOT_INITIALIZED);
    CComPtr<IMAPISession> session;
    EXPECT_EQ(Logon("Work", kQuietLogon, session), MAPI_E_NOT_INITIALIZED);
    EXPECT_FALSE(session);
}

// Follows the count of initialisations: two calls make 2, one MAPIUninitialize leaves 1 and logon
// still works, the next leaves 0 and logon is refused.
TEST_F(MapiDll, InitialisationIsCounted) {
    AddBookProfile("Work", kTestBook);
    CComPtr<IMAPISession> session;
    EXPECT_EQ(Logon("Work", kQuietLogon, session), MAPI_E_NOT_INITIALIZED);
    // A version newer than the header's must be refused, and the refused call must not count, as
    // the logon after it shows.
    MAPIINIT_0 future = {MAPI_INIT_VERSION + 1, 0};
    EXPECT_EQ(m_initialize(&future), MAPI_E_VERSION);
    EXPECT_EQ(Logon("Work", kQuietLogon, session), MAPI_E_NOT_INITIALIZED);

    MAPIINIT_0 init = {MAPI_INIT_VERSION, 0};
    ASSERT_EQ(m_initialize(&init), S_OK);
    ASSERT_EQ(m_initialize(nullptr), S_OK);
    m_uninitialize();
    EXPECT_EQ(Logon("Work", kQuietLogon, session), S_OK);
    // The session is released before the count reaches 0, so it isn't what makes the next logon
    // fail.
    session.Reset();
    m_uninitialize();
    EXPECT_EQ(Logon("Work", kQuietLogon, session), MAPI_E_NOT_INITIALIZED);
    // If this took the count below 0, the MAPIInitialize after it would only bring it back to 0
    // and the last logon would fail.
    m_uninitialize();  // one too many does nothing
    ASSERT_EQ(m_initialize(nullptr), S_OK);
    EXPECT_EQ(Logon("Work", kQuietLogon, session), S_OK);
}

TEST_F(MapiDll, LogonStates) {
    for (const LogonCase& row : kLogons) {
        SCOPED_TRACE(row.what);
        // Profiles and the default's name would otherwise stay from the row before; a row with no
        // default relies on none being left. Adding profiles brings the key back, so initialising
        // succeeds again.
        m_standIn.RemoveProfiles();
        AddBookProfile("Work", kTestBook);
        // A CSV text under a .vcf name: the content, not the extension, decides that the book is
        // corrupt.
        AddBookProfile("Corrupt", "Name,Phone\r\nAnn,1\r\n");
        m_standIn.AddProfile("NoFile", m_folder.Folder() + "\\missing.vcf");
        if (row.defaultProfile) m_standIn.SetDefaultProfile(row.defaultProfile);
        ASSERT_EQ(m_initialize(nullptr), S_OK);

        // Told apart from the empty text the robot stores when nothing is selected, so a dialog
        // that was never read can't pass for one without a selection.
        std::string preselected = "(not read)";
        std::vector<std::string> listed;
        CComPtr<IMAPISession> session;
        HRESULT logon = E_FAIL;
        std::vector<SeenDialog> seen;
        {
            // Set up for every row, including those that expect no dialog: one that appears anyway
            // is answered with OK instead of blocking the test, and is then counted in seen.
            CUiRobot robot([&](HWND dialog, const SeenDialog&) {
                listed = ui::ListItems(dialog, 1001);
                const HWND list = GetDlgItem(dialog, 1001);
                // LB_GETCURSEL gives LB_ERR, which is -1, when no item is selected; the range test
                // turns that into an empty text.
                const int selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
                preselected = selected >= 0 && selected < static_cast<int>(listed.size()) ? listed[selected] : "";
                if (row.choice == Choice::kCancel) {
                    ui::Press(dialog, IDCANCEL);
                    return;
                }
                // For kOk nothing is picked, so OK confirms whatever the dialog had preselected.
                if (row.choice == Choice::kPickNoFile) ui::PickListItem(dialog, 1001, ui::FindListItem(dialog, 1001, "NoFile"));
                ui::Press(dialog, IDOK);
            });
            logon = Logon(row.profile, row.flags, session);
            // Taken before the robot goes out of scope at the end of this block.
            seen = robot.Seen();
        }
        EXPECT_EQ(logon, row.logon);
        ASSERT_EQ(seen.size(), row.dialogShown ? 1u : 0u);
        if (row.dialogShown) {
            EXPECT_EQ(seen[0].caption, kChooseProfile);
            // Listed by name, not in the order they were added above, which was Work, Corrupt,
            // NoFile.
            EXPECT_EQ(listed, (std::vector<std::string>{"Corrupt", "NoFile", "Work"}));
            EXPECT_EQ(preselected, row.preselected);
        }
        if (SUCCEEDED(row.logon)) {
            ASSERT_TRUE(session);
            CComPtr<IAddrBook> book;
            // The logon only settles which profile is used; its file is judged here. A quiet
            // default logon to Corrupt thus gives S_OK first and MAPI_E_CORRUPT_DATA now.
            EXPECT_EQ(session->OpenAddressBook(0, nullptr, 0, book.Out()), row.openBook);
            // A book must be handed out exactly when the call succeeds.
            EXPECT_EQ(static_cast<bool>(book), row.openBook == S_OK);
            EXPECT_EQ(session->Logoff(0, MAPI_LOGOFF_UI, 0), S_OK);
        } else {
            EXPECT_FALSE(session);
        }
        // Released before uninitialising, which takes the count back to 0 so that the next row
        // starts from the same state.
        session.Reset();
        m_uninitialize();
    }
}

// The profiles key exists but is empty, so there is nothing to offer. An empty name counts as no
// name, like null. Had a dialog come up, the robot would have cancelled it and the result would be
// MAPI_E_USER_CANCEL instead.
TEST_F(MapiDll, NoProfileToChooseFailsWithoutADialog) {
    ASSERT_EQ(m_initialize(nullptr), S_OK);
    CUiRobot robot(CUiRobot::PressCancel);
    CComPtr<IMAPISession> session;
    EXPECT_EQ(Logon(nullptr, kDefaultLogon, session), MAPI_E_LOGON_FAILED);
    EXPECT_EQ(Logon("", kDefaultLogon, session), MAPI_E_LOGON_FAILED);
    EXPECT_TRUE(robot.Seen().empty());
}

TEST_F(MapiDll, LogonRejectsBadArguments) {
    AddBookProfile("Work", kTestBook);
    ASSERT_EQ(m_initialize(nullptr), S_OK);
    // Called directly, because the Logon helper always passes a place for the session.
    EXPECT_EQ(m_logonEx(0, const_cast<LPSTR>("Work"), nullptr, kQuietLogon, nullptr), MAPI_E_INVALID_PARAMETER);
    CComPtr<IMAPISession> session;
    // Names are taken as ANSI text only, so the flag announcing wide characters is refused before
    // the name is looked at.
    EXPECT_EQ(Logon("Work", kQuietLogon | MAPI_UNICODE, session), MAPI_E_BAD_CHARWIDTH);
}

TEST_F(MapiDll, ASharedSessionServesALogonWithoutNewSession) {
    AddBookProfile("Work", kTestBook);
    ASSERT_EQ(m_initialize(nullptr), S_OK);
    CComPtr<IMAPISession> shared, again, fresh;
    // MAPI_ALLOW_OTHERS offers this session to later logons that don't ask for a new one.
    ASSERT_EQ(Logon("Work", MAPI_EXTENDED | MAPI_ALLOW_OTHERS, shared), S_OK);
    EXPECT_EQ(Logon(nullptr, MAPI_EXTENDED, again), S_OK);
    // The same object, not a second session on the same profile.
    EXPECT_EQ(again.Get(), shared.Get());
    // kQuietLogon contains the flag for a new session, so the shared one is passed over although
    // the profile is the same.
    EXPECT_EQ(Logon("Work", kQuietLogon, fresh), S_OK);
    EXPECT_NE(fresh.Get(), shared.Get());
    // Logging off ends the sharing even though shared still holds a reference. The next logon
    // names no profile and allows no dialog, so with nothing to join it fails.
    EXPECT_EQ(shared->Logoff(0, 0, 0), S_OK);
    again.Reset();
    EXPECT_EQ(Logon(nullptr, MAPI_EXTENDED, again), MAPI_E_LOGON_FAILED);
}

TEST_F(MapiDll, SessionOpensOnlyTheAddressBook) {
    CComPtr<IMAPISession> session;
    CComPtr<IAddrBook> book;
    OpenTestBook(session, book);
    CComPtr<IMAPITable> table;
    EXPECT_EQ(session->GetMsgStoresTable(0, table.Out()), MAPI_E_NO_SUPPORT);
    ULONG type = 0;
    CComPtr<IUnknown> entry;
    EXPECT_EQ(session->OpenEntry(0, nullptr, nullptr, 0, &type, entry.Out()), MAPI_E_NO_SUPPORT);
    CComPtr<IAddrBook> other;
    // Asking for another interface than the address book's is refused while the session is still
    // open, so the code differs from the one after Logoff.
    EXPECT_EQ(session->OpenAddressBook(0, &IID_IMAPITable, 0, other.Out()), MAPI_E_INTERFACE_NOT_SUPPORTED);
    EXPECT_EQ(session->OpenAddressBook(0, nullptr, 0, nullptr), MAPI_E_INVALID_PARAMETER);

    EXPECT_EQ(session->Logoff(0, MAPI_LOGOFF_UI, 0), S_OK);
    // The session object outlives Logoff through its reference, but it must hand out nothing more.
    EXPECT_EQ(session->OpenAddressBook(0, nullptr, 0, other.Out()), MAPI_E_END_OF_SESSION);
    EXPECT_FALSE(other);
    // The book opened before goes on working.
    EXPECT_EQ(book->ResolveName(0, 0, nullptr, nullptr), MAPI_E_NO_SUPPORT);
}

TEST_F(MapiDll, OpenAddressBookReportsTheFile) {
    AddBookProfile("Work", kTestBook);
    // The literal is split after \x7F because the E that follows is a hexadecimal digit and would
    // be read as part of the escape. The length of 8 keeps the NULs.
    AddBookProfile("Binary", std::string("\x7F" "ELF\0\0\0\x01", 8));
    // A file of no bytes is a book without cards, not a corrupt one.
    AddBookProfile("Empty", "");
    m_standIn.AddProfile("NoFile", m_folder.Folder() + "\\missing.vcf");
    // Makes a profile key that has some value but none naming a file; it ends like a profile whose
    // file is missing.
    SetRegistryText(HKEY_CURRENT_USER, std::string(kMapiProfilesKey) + "\\NoValue", "Other", "x");
    // Here the path exists but is a folder, which can't be opened as a file and so gives
    // MAPI_E_NO_ACCESS rather than MAPI_E_NOT_FOUND.
    m_standIn.AddProfile("Folder", m_folder.Folder());
    ASSERT_EQ(m_initialize(nullptr), S_OK);
    const struct {
        const char* profile;
        HRESULT result;
    } kBooks[] = {
        {"Work", S_OK},
        {"Empty", S_OK},
        {"Binary", MAPI_E_CORRUPT_DATA},
        {"NoFile", MAPI_E_NOT_FOUND},
        {"NoValue", MAPI_E_NOT_FOUND},
        {"Folder", MAPI_E_NO_ACCESS},
    };
    for (const auto& row : kBooks) {
        SCOPED_TRACE(row.profile);
        CComPtr<IMAPISession> session;
        // Must succeed for every row, even those with an unusable file; only OpenAddressBook
        // reports the file's state.
        ASSERT_EQ(Logon(row.profile, kQuietLogon, session), S_OK);
        CComPtr<IAddrBook> book;
        EXPECT_EQ(session->OpenAddressBook(0, nullptr, 0, book.Out()), row.result);
        EXPECT_EQ(static_cast<bool>(book), row.result == S_OK);
    }
}
