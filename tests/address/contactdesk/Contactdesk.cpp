/*
 * Gives the address tests their common ground: it loads the DLL and looks up its exports, reads
 * and sets the remembered book in the registry, writes card files and plays the user in dialogs. A
 * test gets the DLL from CAddressCall::Library() and checks Ok() before it uses an export, since a
 * failed lookup leaves a null function pointer. CAddressUser::Answer() makes the function a
 * CUiRobot runs on a dialog; Listed(), Captions() and MessageTexts() tell afterwards what was
 * shown.
 */
#include "tests/address/contactdesk/Contactdesk.h"

const char kUserKey[] = "Software\\Tallmark Software";
const char kDefaultBookValue[] = "Default Address Book";

CContactdesk::CContactdesk() : m_module(AfxLoadModule(BinPath("contactdesk.DLL"))) {
    m_getBooks = AfxGetProc<decltype(m_getBooks)>(m_module.Get(), "TmGetAvailableBooks");
    m_freeBooks = AfxGetProc<decltype(m_freeBooks)>(m_module.Get(), "TmFreeAvailableBooks");
    m_getAddress = AfxGetProc<decltype(m_getAddress)>(m_module.Get(), "TmGetAddress");
    m_cmdAddress = AfxGetProc<decltype(m_cmdAddress)>(m_module.Get(), "TmCmdAddress");
}

bool CContactdesk::Ok() const { return m_getBooks && m_freeBooks && m_getAddress && m_cmdAddress; }

std::string StoredBook() {
    const CRegKey key = AfxRegOpenKey(HKEY_CURRENT_USER, kUserKey, KEY_QUERY_VALUE);
    char text[600] = {};
    // One byte less than the buffer is offered, so the text stays terminated even when the value
    // was stored without a zero: at most 599 bytes are filled and text[599] remains 0.
    DWORD bytes = sizeof text - 1, type = 0;
    if (!key || RegQueryValueExA(key.Get(), kDefaultBookValue, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes) !=
                    ERROR_SUCCESS)
        return "<none>";
    return text;
}

void StoreBook(const std::string& book) {
    // The marker StoredBook() returns for a missing value is accepted here, so its result can be
    // stored again as it is. The key is opened, not created: without it there is nothing to
    // delete.
    if (book == "<none>") {
        const CRegKey key = AfxRegOpenKey(HKEY_CURRENT_USER, kUserKey, KEY_SET_VALUE);
        if (key) RegDeleteValueA(key.Get(), kDefaultBookValue);
        return;
    }
    SetRegistryText(HKEY_CURRENT_USER, kUserKey, kDefaultBookValue, book);
}

CVCardFile::CVCardFile(const std::vector<std::string>& cards) : m_file("book.vcf") {
    std::string text;
    // Each card must end its own last line with a line break, because END:VCARD is added directly
    // behind it.
    for (const std::string& card : cards) text += "BEGIN:VCARD\r\nVERSION:3.0\r\n" + card + "END:VCARD\r\n";
    WriteFileText(m_file.Path(), text);
}

CCallerWindow::CCallerWindow()
    : m_window(CreateWindowExA(0, "STATIC", "Caller", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr)) {}

const CContactdesk& CAddressCall::Library() {
    // Loaded on the first call only; later calls return the same object.
    if (!library) library = std::make_unique<CContactdesk>();
    return *library;
}

const char kMapiAddressCaption[] = "Current Address Books";
const char kControlCaption[] = "Address Book";
const char kProfileChoiceCaption[] = "Choose Profile";

CAddressUser::CAddressUser(std::string card, bool takeDefaultProfile)
    : m_card(std::move(card)),
      m_takeDefaultProfile(takeDefaultProfile),
      m_mutex(std::make_shared<std::mutex>()),
      m_listed(std::make_shared<std::vector<std::vector<std::string>>>()) {}

CUiRobot::Answer CAddressUser::Answer() {
    const std::string card = m_card;
    const bool takeDefaultProfile = m_takeDefaultProfile;
    const auto mutex = m_mutex;
    const auto listed = m_listed;
    // The captures are copies, and the list and its mutex are shared, so the function does not
    // depend on the CAddressUser staying alive and still adds to what Listed() returns.
    return [card, takeDefaultProfile, mutex, listed](HWND dialog, const SeenDialog& seen) {
        if (seen.IsMessageBox() || (seen.caption == kProfileChoiceCaption && takeDefaultProfile)) {
            ui::Press(dialog, IDOK);
            return;
        }
        if (seen.caption == kMapiAddressCaption || seen.caption == kControlCaption) {
            {
                const std::lock_guard<std::mutex> lock(*mutex);
                listed->push_back(ui::ListItems(dialog, 1001));
            }
            // An empty name skips the search and gives -1, which falls through to Cancel below.
            const int index = card.empty() ? -1 : ui::FindListItem(dialog, 1001, card);
            if (index >= 0) {
                ui::PickListItem(dialog, 1001, index);
                ui::Press(dialog, IDOK);
                return;
            }
        }
        ui::Press(dialog, IDCANCEL);
    };
}

std::vector<std::vector<std::string>> CAddressUser::Listed() const {
    const std::lock_guard<std::mutex> lock(*m_mutex);
    return *m_listed;
}

std::vector<std::string> Captions(const CUiRobot& robot) {
    std::vector<std::string> captions;
    for (const SeenDialog& seen : robot.Seen()) captions.push_back(seen.caption);
    return captions;
}

std::vector<std::string> MessageTexts(const CUiRobot& robot) {
    std::vector<std::string> texts;
    for (const SeenDialog& seen : robot.Seen()) {
        if (seen.IsMessageBox()) texts.push_back(seen.ItemText(ui::kMessageBoxTextId));
    }
    return texts;
}
