/*
 * Drives the address book of the loaded MAPI32.DLL the way a calling program does: show the
 * address dialog, take the list it returns, open the chosen entry and read its properties. The
 * MapiAddress fixture logs on, opens the book and makes an owner window; its Address method
 * answers the modal dialog through a robot and leaves the returned list in m_list, from which
 * OpenChosen takes the entry id. A test that calls Address again must first free m_list and set it
 * to null. The last test needs no book and checks only the allocation functions the lists and
 * values rest on.
 */
#include "tests/outside/mapi/MapiFixture.h"

#include <cstring>
#include "tests/support/UiRobot.h"

namespace {

const char kCaption[] = "Current Address Books";

// The eleven texts the address books' caller reads, in its order.
const ULONG kElevenTags[] = {
    PR_DISPLAY_NAME,          PR_TITLE,          PR_COMPANY_NAME, PR_STREET_ADDRESS,
    PR_LOCALITY,              PR_STATE_OR_PROVINCE, PR_POSTAL_CODE, PR_COUNTRY,
    PR_PRIMARY_TELEPHONE_NUMBER, PR_PRIMARY_FAX_NUMBER, PR_EMAIL_ADDRESS,
};

// SPropTagArray itself declares a single tag at its end; this macro makes a structure with the
// same leading layout and room for eleven, which is why the cast in ElevenTags works.
SizedSPropTagArray(11, kElevenTagArray);

// Refills one shared array and returns a pointer to it, so the caller must not free it. GetProps
// answers in the order of the tags, so index 1 is the title and index 8 the telephone number
// wherever values are read below.
LPSPropTagArray ElevenTags() {
    kElevenTagArray.cValues = 11;
    memcpy(kElevenTagArray.aulPropTag, kElevenTags, sizeof kElevenTags);
    return reinterpret_cast<LPSPropTagArray>(&kElevenTagArray);
}

// What the address dialog showed when the robot answered it.
struct Shown {
    HWND dialog = nullptr;
    HWND owner = nullptr;
    std::vector<std::string> names;
    bool hasTypeBox = false;
};

// Compares the whole tag, type included, so a value of the same property id returned as PT_ERROR
// isn't found. The pointer leads into the entry's own array and is good only until the list is
// freed.
const SPropValue* FindValue(const ADRENTRY& entry, ULONG tag) {
    for (ULONG i = 0; i < entry.cValues; ++i) {
        if (entry.rgPropVals[i].ulPropTag == tag) return &entry.rgPropVals[i];
    }
    return nullptr;
}

// An owner window for the dialog, in the test's thread.
CWindowHandle MakeOwner() {
    return CWindowHandle(CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                         nullptr, nullptr, nullptr));
}

// Adds an open book and an owner window to the loaded DLL. Address fills m_list, shown and m_seen;
// OpenChosen then works on the first entry of m_list and needs that entry to exist.
class MapiAddress : public MapiDll {
protected:
    void SetUp() override {
        MapiDll::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the code would go on to call function pointers that may still be null.
        if (HasFatalFailure()) return;
        OpenTestBook(m_session, m_book);
        m_owner = MakeOwner();
        ASSERT_TRUE(m_owner);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the DLL that owns the list's memory
        // is still loaded here.
        if (m_list) m_freePadrlist(m_list);
    }

    // IAddrBook::Address as the caller makes it, the robot acting on the dialog.
    HRESULT Address(const std::function<void(HWND)>& act, Shown& shown) {
        ADRPARM parameters = {};
        // DIALOG_MODAL keeps the call from returning until the dialog is answered, so the results
        // can be read right after it. ADDRESS_ONE asks for a single recipient.
        parameters.ulFlags = DIALOG_MODAL | ADDRESS_ONE;
        // ADRPARM declares its texts as writable LPSTR, hence the casts on constants.
        parameters.lpszCaption = const_cast<LPSTR>(kCaption);
        parameters.lpszNewEntryTitle = const_cast<LPSTR>("");
        parameters.lpszDestWellsTitle = const_cast<LPSTR>("");
        ULONG_PTR window = reinterpret_cast<ULONG_PTR>(m_owner.Get());
        // The robot has to exist before Address is called, as that call blocks until somebody
        // closes the dialog. Everything is read from the dialog before act runs, because act
        // presses a button that ends it. Control 1001 is the list of names and 1002 the box for
        // typing one.
        CUiRobot robot([&](HWND dialog, const SeenDialog&) {
            shown.dialog = dialog;
            shown.owner = GetWindow(dialog, GW_OWNER);
            shown.names = ui::ListItems(dialog, 1001);
            shown.hasTypeBox = GetDlgItem(dialog, 1002) != nullptr;
            act(dialog);
        });
        const HRESULT result = m_book->Address(&window, &parameters, &m_list);
        // Copied into the fixture because the robot ends with this method, while the tests look at
        // the dialogs afterwards.
        m_seen = robot.Seen();
        return result;
    }

    // Opens the entry the list's first entry names.
    HRESULT OpenChosen(CComPtr<IMailUser>& user) {
        // An entry made from a typed name that matched no card carries no entry id, so there is
        // nothing to open.
        const SPropValue* id = FindValue(m_list->aEntries[0], PR_ENTRYID);
        if (!id) return E_FAIL;
        ULONG type = 0;
        CComPtr<IUnknown> entry;
        const HRESULT result = m_book->OpenEntry(id->Value.bin.cb, reinterpret_cast<LPENTRYID>(id->Value.bin.lpb),
                                                 nullptr, 0, &type, entry.Out());
        if (SUCCEEDED(result)) {
            EXPECT_EQ(type, static_cast<ULONG>(MAPI_MAILUSER));
            // Assigned only on success, so after a failed open the caller's pointer is as it was.
            // Tests that expect null reset it first.
            user = entry.As<IMailUser>(IID_IMailUser);
        }
        return result;
    }

    // The name is captured by value, since the returned function is called later from the robot.
    static std::function<void(HWND)> Pick(const std::string& name) {
        return [name](HWND dialog) {
            ui::PickListItem(dialog, 1001, ui::FindListItem(dialog, 1001, name));
            ui::Press(dialog, IDOK);
        };
    }
    // Also captures by value: the table of answers keeps these functions long after the string
    // each was made from is gone.
    static std::function<void(HWND)> Type(const std::string& text) {
        return [text](HWND dialog) {
            ui::TypeInto(dialog, 1002, text);
            ui::Press(dialog, IDOK);
        };
    }

    // Members of the derived class are destroyed before those of MapiDll, so these interfaces are
    // released while m_module still holds the DLL that implements them.
    CComPtr<IMAPISession> m_session;
    CComPtr<IAddrBook> m_book;
    CWindowHandle m_owner;
    // Allocated by the DLL and to be freed only by its own FreePadrlist. Set it to null after
    // freeing, or TearDown frees it a second time.
    LPADRLIST m_list = nullptr;
    std::vector<SeenDialog> m_seen;
};

}  // namespace

TEST_F(MapiAddress, DialogIsModalToTheCallersWindowWithItsCaption) {
    Shown shown;
    ASSERT_EQ(Address(Pick("Bob Brown"), shown), S_OK);
    // Exactly one dialog: a message box or second prompt would be counted here too.
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].caption, kCaption);
    EXPECT_EQ(shown.owner, m_owner.Get());
    EXPECT_EQ(shown.names, (std::vector<std::string>{"Ann Archer", "Bob Brown", "Cy Clark"}));
    EXPECT_TRUE(shown.hasTypeBox);
    EXPECT_TRUE(ui::WaitUntilGone(shown.dialog, 2000));
    // A modal dialog disables its owner while it is open; the owner must be usable again once the
    // call has returned.
    EXPECT_TRUE(IsWindowEnabled(m_owner.Get()));

    ASSERT_TRUE(m_list);
    ASSERT_EQ(m_list->cEntries, 1u);
    const ADRENTRY& entry = m_list->aEntries[0];
    const SPropValue* name = FindValue(entry, PR_DISPLAY_NAME);
    ASSERT_TRUE(name);
    EXPECT_STREQ(name->Value.lpszA, "Bob Brown");
    EXPECT_TRUE(FindValue(entry, PR_ENTRYID));
}

// Each row's texts stand in the order of kElevenTags and are what the cards in kTestBook should
// turn into. Three conversions are hidden in the first row: the escaped \n in the street becomes
// CR LF, only the first part of the company field is kept (Sales is dropped), and the voice and
// fax numbers go to different properties.
TEST_F(MapiAddress, ChosenEntryGivesItsTextsAndErrorsForWhatTheCardLacks) {
    const struct {
        const char* card;
        const char* texts[11];  // null: the card lacks it
    } kEntries[] = {
        {"Ann Archer",
         {"Ann Archer", "Buyer", "Acme Ltd", "1 Main Street\r\nFloor 2", "Springfield", "IL", "62701", "USA", "555-0100",
          "555-0101", "ann@acme.test"}},
        {"Bob Brown", {"Bob Brown", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "555-0200", nullptr, nullptr}},
        {"Cy Clark",
         {"Cy Clark", nullptr, "Clark & Sons", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    for (const auto& row : kEntries) {
        SCOPED_TRACE(row.card);
        // Address writes a new pointer to m_list, so the list of the previous row has to be freed
        // first.
        if (m_list) m_freePadrlist(m_list);
        m_list = nullptr;
        Shown shown;
        ASSERT_EQ(Address(Pick(row.card), shown), S_OK);
        ASSERT_TRUE(m_list && m_list->cEntries == 1);
        CComPtr<IMailUser> user;
        ASSERT_EQ(OpenChosen(user), S_OK);
        ASSERT_TRUE(user);

        ULONG count = 0;
        LPSPropValue values = nullptr;
        const HRESULT result = user->GetProps(ElevenTags(), 0, &count, &values);
        const bool lacksSome = std::any_of(std::begin(row.texts), std::end(row.texts), [](const char* t) { return !t; });
        // MAPI_W_ERRORS_RETURNED is a success code: count and values are filled as with S_OK, and
        // the missing properties are marked in their own slots.
        EXPECT_EQ(result, lacksSome ? MAPI_W_ERRORS_RETURNED : S_OK);
        ASSERT_EQ(count, 11u);
        ASSERT_TRUE(values);
        for (int i = 0; i < 11; ++i) {
            SCOPED_TRACE(i);
            if (row.texts[i]) {
                EXPECT_EQ(values[i].ulPropTag, kElevenTags[i]);
                EXPECT_STREQ(values[i].Value.lpszA, row.texts[i]);
            } else {
                // A missing property keeps its slot and its id, only the type changes. The title's
                // tag 0x3A17001E comes back as 0x3A17000A, with the reason in Value.err, so
                // indexes stay in step with the tags asked for.
                EXPECT_EQ(values[i].ulPropTag, PROP_TAG(PT_ERROR, PROP_ID(kElevenTags[i])));
                EXPECT_EQ(values[i].Value.err, MAPI_E_NOT_FOUND);
            }
        }
        // The texts belong to the same buffer as the array, so this one call frees them all.
        EXPECT_EQ(m_freeBuffer(values), 0u);
    }
}

// Covers how the typed box and the picked item combine. Typed text wins over a pick: item 0 is
// picked, but the name typed after it is returned. Clearing the box leaves the pick in force, so
// item 2 is returned. Blanks around a typed name and its case are ignored when it is matched to a
// card, and the card's own spelling comes back.
TEST_F(MapiAddress, TypedNamesAndNothingChosen) {
    const struct {
        const char* what;
        std::function<void(HWND)> act;
        ULONG entries;
        const char* name;
        bool resolved;
    } kAnswers[] = {
        {"a typed name matching no card", Type("Zed Unknown"), 1, "Zed Unknown", false},
        {"a typed name of a card, case aside", Type("  cy clark "), 1, "Cy Clark", true},
        {"a pick, then another name typed", [](HWND d) {
             ui::PickListItem(d, 1001, 0);
             ui::TypeInto(d, 1002, "Bob Brown");
             ui::Press(d, IDOK);
         },
         1, "Bob Brown", true},
        {"nothing chosen", [](HWND d) { ui::Press(d, IDOK); }, 0, nullptr, false},
        {"a pick, its name cleared", [](HWND d) {
             ui::PickListItem(d, 1001, 2);
             ui::TypeInto(d, 1002, "");
             ui::Press(d, IDOK);
         },
         1, "Cy Clark", true},
    };
    for (const auto& row : kAnswers) {
        SCOPED_TRACE(row.what);
        if (m_list) m_freePadrlist(m_list);
        m_list = nullptr;
        Shown shown;
        ASSERT_EQ(Address(row.act, shown), S_OK);
        // OK with nothing chosen still gives a list, one with no entries; only Cancel leaves the
        // pointer null.
        ASSERT_TRUE(m_list);
        ASSERT_EQ(m_list->cEntries, row.entries);
        if (!row.entries) continue;
        const ADRENTRY& entry = m_list->aEntries[0];
        const SPropValue* name = FindValue(entry, PR_DISPLAY_NAME);
        ASSERT_TRUE(name);
        EXPECT_STREQ(name->Value.lpszA, row.name);
        EXPECT_EQ(FindValue(entry, PR_ENTRYID) != nullptr, row.resolved);
        // A resolved entry holds its display name and entry id, an unresolved one just the name as
        // typed.
        EXPECT_EQ(entry.cValues, row.resolved ? 2u : 1u);
    }
}

TEST_F(MapiAddress, CancelGivesUserCancelAndNoList) {
    Shown shown;
    // Cancel must be told apart from an empty choice, which is S_OK, so callers test for this code
    // before touching the list.
    EXPECT_EQ(Address([](HWND d) { ui::Press(d, IDCANCEL); }, shown), MAPI_E_USER_CANCEL);
    EXPECT_EQ(m_seen.size(), 1u);
    EXPECT_FALSE(m_list);
}

// One entry id, taken before the file is changed, is opened against four later states of the file.
// The id must therefore find its card by something other than its position, and the answer must
// come from the file as it is now, not from what was read at logon.
TEST_F(MapiAddress, OpenEntryRereadsTheFile) {
    Shown shown;
    ASSERT_EQ(Address(Pick("Bob Brown"), shown), S_OK);
    // The path AddBookProfile gave the Work profile in OpenTestBook.
    const std::string path = m_folder.Folder() + "\\Work.vcf";

    // Another card before it, its phone changed: still found, read afresh.
    WriteFileText(path, "BEGIN:VCARD\r\nFN:New Person\r\nEND:VCARD\r\n"
                        "BEGIN:VCARD\r\nFN:Bob Brown\r\nTITLE:Manager\r\nTEL:555-0299\r\nEND:VCARD\r\n");
    CComPtr<IMailUser> user;
    ASSERT_EQ(OpenChosen(user), S_OK);
    ULONG count = 0;
    LPSPropValue values = nullptr;
    ASSERT_EQ(user->GetProps(ElevenTags(), 0, &count, &values), MAPI_W_ERRORS_RETURNED);
    // Indexes 1 and 8 are the title and the telephone number in kElevenTags. The card had no title
    // when it was chosen.
    EXPECT_STREQ(values[1].Value.lpszA, "Manager");
    EXPECT_STREQ(values[8].Value.lpszA, "555-0299");
    m_freeBuffer(values);
    // Emptied here so that the last check shows that none of the failed opens below handed out an
    // object.
    user.Reset();

    // Three failures told apart: the file is readable but has no such card, the file is gone, and
    // the file is there but holds no cards.
    WriteFileText(path, "BEGIN:VCARD\r\nFN:Ann Archer\r\nEND:VCARD\r\n");
    EXPECT_EQ(OpenChosen(user), MAPI_E_UNKNOWN_ENTRYID);
    DeleteFileA(path.c_str());
    EXPECT_EQ(OpenChosen(user), MAPI_E_NOT_FOUND);
    WriteFileText(path, "not a card book");
    EXPECT_EQ(OpenChosen(user), MAPI_E_CORRUPT_DATA);
    EXPECT_FALSE(user);
}

TEST_F(MapiAddress, OpenEntryRefusesWhatItCannotOpen) {
    ULONG type = 0;
    CComPtr<IUnknown> entry;
    // Long enough to look like an entry id, but not one the book has given out; it must be refused
    // by its content, not only by its size.
    BYTE junk[24] = {0, 0, 0, 0, 1, 2, 3};
    EXPECT_EQ(m_book->OpenEntry(sizeof junk, reinterpret_cast<LPENTRYID>(junk), nullptr, 0, &type, entry.Out()),
              MAPI_E_UNKNOWN_ENTRYID);
    // In MAPI an empty id asks for the root container of the address book, which this book doesn't
    // offer.
    EXPECT_EQ(m_book->OpenEntry(0, nullptr, nullptr, 0, &type, entry.Out()), MAPI_E_NO_SUPPORT);
    EXPECT_FALSE(entry);

    Shown shown;
    ASSERT_EQ(Address(Pick("Ann Archer"), shown), S_OK);
    const SPropValue* id = FindValue(m_list->aEntries[0], PR_ENTRYID);
    ASSERT_TRUE(id);
    // Uses an id known to be good, so each refusal below comes from the interface or the flags
    // alone.
    const auto open = [&](LPCIID iid, ULONG flags) {
        return m_book->OpenEntry(id->Value.bin.cb, reinterpret_cast<LPENTRYID>(id->Value.bin.lpb), iid, flags, &type,
                                 entry.Out());
    };
    EXPECT_EQ(open(&IID_IMAPITable, 0), MAPI_E_INTERFACE_NOT_SUPPORTED);
    // MAPI_MODIFY alone demands write access and is refused. Together with MAPI_BEST_ACCESS it
    // only asks for the most that can be had, so the same open succeeds.
    EXPECT_EQ(open(nullptr, MAPI_MODIFY), MAPI_E_NO_ACCESS);
    EXPECT_EQ(open(&IID_IMailUser, MAPI_MODIFY | MAPI_BEST_ACCESS), S_OK);
    EXPECT_EQ(m_book->OpenEntry(id->Value.bin.cb, reinterpret_cast<LPENTRYID>(id->Value.bin.lpb), nullptr, 0, nullptr,
                                entry.Out()),
              MAPI_E_INVALID_PARAMETER);
}

// With no tag list the object chooses the properties, and those the card lacks are left out
// instead of being marked as errors. This card has a name and a company, which with the entry id
// and object type makes 4 and a plain S_OK.
TEST_F(MapiAddress, GetPropsWithoutATagListGivesWhatTheCardHas) {
    Shown shown;
    ASSERT_EQ(Address(Pick("Cy Clark"), shown), S_OK);
    CComPtr<IMailUser> user;
    ASSERT_EQ(OpenChosen(user), S_OK);
    ULONG count = 0;
    LPSPropValue values = nullptr;
    ASSERT_EQ(user->GetProps(nullptr, 0, &count, &values), S_OK);
    ASSERT_EQ(count, 4u);
    EXPECT_EQ(values[0].ulPropTag, static_cast<ULONG>(PR_ENTRYID));
    EXPECT_EQ(values[1].ulPropTag, static_cast<ULONG>(PR_OBJECT_TYPE));
    EXPECT_EQ(values[1].Value.l, MAPI_MAILUSER);
    EXPECT_STREQ(values[2].Value.lpszA, "Cy Clark");
    EXPECT_STREQ(values[3].Value.lpszA, "Clark & Sons");
    m_freeBuffer(values);

    // PT_UNSPECIFIED asks by property id and leaves the type to the object, so slot 0 must come
    // back with the full PR_COMPANY_NAME tag. The card has no title, so slot 1 is an error.
    SizedSPropTagArray(2, asked) = {2, {PROP_TAG(PT_UNSPECIFIED, PROP_ID(PR_COMPANY_NAME)), PROP_TAG(PT_LONG, PROP_ID(PR_TITLE))}};
    EXPECT_EQ(user->GetProps(reinterpret_cast<LPSPropTagArray>(&asked), 0, &count, &values), MAPI_W_ERRORS_RETURNED);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(values[0].ulPropTag, static_cast<ULONG>(PR_COMPANY_NAME));
    EXPECT_EQ(values[1].ulPropTag, static_cast<ULONG>(PROP_TAG(PT_ERROR, PROP_ID(PR_TITLE))));
    m_freeBuffer(values);
    EXPECT_EQ(user->GetProps(ElevenTags(), MAPI_UNICODE, &count, &values), MAPI_E_BAD_CHARWIDTH);
    EXPECT_EQ(user->GetProps(ElevenTags(), 0, nullptr, &values), MAPI_E_INVALID_PARAMETER);
    EXPECT_EQ(user->SetProps(0, nullptr, nullptr), MAPI_E_NO_SUPPORT);
    // A mail user must not claim to be an address book when asked for that interface.
    CComPtr<IAddrBook> notABook = user.As<IAddrBook>(IID_IAddrBook);
    EXPECT_FALSE(notABook);
}

TEST_F(MapiAddress, OtherBookMethodsAreNotSupported) {
    ULONG count = 0;
    LPSPropValue values = nullptr;
    EXPECT_EQ(m_book->GetProps(ElevenTags(), 0, &count, &values), MAPI_E_NO_SUPPORT);
    ULONG size = 0;
    LPENTRYID id = nullptr;
    EXPECT_EQ(m_book->GetPAB(&size, &id), MAPI_E_NO_SUPPORT);
    ADRPARM sdi = {};
    // DIALOG_SDI asks for a modeless dialog; only the modal form is offered, so the call must
    // return without showing anything.
    sdi.ulFlags = DIALOG_SDI;
    ULONG_PTR window = 0;
    EXPECT_EQ(m_book->Address(&window, &sdi, &m_list), MAPI_E_NO_SUPPORT);
    EXPECT_EQ(m_book->Address(&window, nullptr, &m_list), MAPI_E_INVALID_PARAMETER);
    // IAddrBook derives from IMAPIProp, so the interface has to be given out even though GetProps
    // on the book is refused.
    CComPtr<IMAPIProp> prop = m_book.As<IMAPIProp>(IID_IMAPIProp);
    EXPECT_TRUE(prop);
}

// Runs without MAPIInitialize, so allocation has to work before it. First a buffer with blocks
// linked to it, then a whole address list, each followed by a check of the heap.
TEST_F(MapiDll, BuffersFreeWithEverythingLinkedToThem) {
    LPVOID buffer = nullptr, more = nullptr, evenMore = nullptr;
    ASSERT_EQ(m_allocateBuffer(64, &buffer), S_OK);
    ASSERT_EQ(m_allocateMore(32, buffer, &more), S_OK);
    // More linked to a linked block belongs to the same buffer.
    ASSERT_EQ(m_allocateMore(16, more, &evenMore), S_OK);
    // Every byte asked for is written, so a block made too small would damage the heap and show up
    // in HeapValidate below.
    memset(buffer, 1, 64);
    memset(more, 2, 32);
    memset(evenMore, 3, 16);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(buffer) % 8, 0u);
    // A linked block can't be freed on its own. The refusal must leave the chain whole, since the
    // next line frees the buffer together with both blocks linked to it.
    EXPECT_EQ(m_freeBuffer(more), static_cast<ULONG>(MAPI_E_INVALID_PARAMETER));
    EXPECT_EQ(m_freeBuffer(buffer), 0u);
    EXPECT_EQ(m_freeBuffer(nullptr), 0u);
    EXPECT_EQ(m_allocateMore(8, nullptr, &more), MAPI_E_INVALID_PARAMETER);
    EXPECT_EQ(m_allocateBuffer(8, nullptr), MAPI_E_INVALID_PARAMETER);
    // With a null block pointer HeapValidate checks the entire process heap, not one allocation.
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));

    // An address list in MAPI's layout: the list and each entry's values
    // are buffers of their own.
    LPADRLIST list = nullptr;
    // CbNewADRLIST(2) is the size of the list's head plus two entries; the entries' values are not
    // part of it.
    ASSERT_EQ(m_allocateBuffer(CbNewADRLIST(2), reinterpret_cast<LPVOID*>(&list)), S_OK);
    list->cEntries = 2;
    for (ULONG i = 0; i < 2; ++i) {
        ASSERT_EQ(m_allocateBuffer(sizeof(SPropValue), reinterpret_cast<LPVOID*>(&list->aEntries[i].rgPropVals)), S_OK);
        list->aEntries[i].cValues = 1;
        list->aEntries[i].rgPropVals[0].ulPropTag = PR_DISPLAY_NAME;
        // Linked to the entry's value array, so the name goes when that array is freed. Its 8
        // bytes hold Name and the terminator, 5 in all.
        ASSERT_EQ(m_allocateMore(8, list->aEntries[i].rgPropVals,
                                 reinterpret_cast<LPVOID*>(&list->aEntries[i].rgPropVals[0].Value.lpszA)),
                  S_OK);
        strcpy(list->aEntries[i].rgPropVals[0].Value.lpszA, "Name");
    }
    // Frees each entry's value array and then the list, going by cEntries, which is why that was
    // filled in above.
    m_freePadrlist(list);
    m_freePadrlist(nullptr);
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
}
