/*
 * An OLE control that lets the user pick an address book entry and hands out its fields by number.
 * The dispatch map routes client calls to three boolean options, to PickEntry, which reads the
 * book, runs the dialog and stores a copy of the choice, and to GetField, which reads that copy.
 * PickEntry therefore has to succeed before GetField gives any text.
 */
#include "outside/addressctl/AddressControl.h"

#include <utility>
#include "framework/OleException.h"
#include "outside/addressctl/AddressFiles.h"
#include "outside/olecontrol/ControlModule.h"

const CLSID kAddressControlClsid = {0x7AF0E583, 0x499B, 0x11CF, {0x8E, 0x76, 0x00, 0x80, 0x5F, 0xE4, 0x14, 0xE3}};

namespace {

// Automation's true is -1, so the journal shows booleans in that form.
const char* BoolText(bool value) { return value ? "-1" : "0"; }

}  // namespace

CAddressControl::CAddressControl() { ControlModuleJournal("create"); }

const CLSID& CAddressControl::GetControlClsid() const { return kAddressControlClsid; }

// A plain window naming the control: its work is the dialog of 31.
HWND CAddressControl::CreateControlWindow(HWND parent, const RECT& place) {
    // A WS_CHILD window cannot be created without a parent.
    if (!parent) return nullptr;
    return CreateWindowExA(0, "STATIC", "Address Book", WS_CHILD | WS_VISIBLE | SS_CENTER, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent, nullptr, ControlModule(),
                           nullptr);
}

void CAddressControl::Trace(const std::string& what) { ControlModuleJournal(what); }

const CDispatchMap& CAddressControl::GetDispatchMap() const {
    // Built once and shared by all instances. The ids are repeated in the members' journal lines,
    // so change both together.
    static const CDispatchMap map{
        DispProperty(L"Sorted", 2, &CAddressControl::GetSorted, &CAddressControl::PutSorted),
        DispProperty(L"LastNameFirst", 8, &CAddressControl::GetLastNameFirst, &CAddressControl::PutLastNameFirst),
        DispProperty(L"KeepSelection", 9, &CAddressControl::GetKeepSelection, &CAddressControl::PutKeepSelection),
        DispMember(L"GetField", 27, &CAddressControl::GetField),
        DispMember(L"PickEntry", 31, &CAddressControl::PickEntry),
    };
    return map;
}

// ---- automation ----

CVariant CAddressControl::GetOption(int id, bool value) {
    ControlModuleJournal("get " + std::to_string(id) + " -> " + BoolText(value));
    return CVariant::FromBool(value);
}

void CAddressControl::PutOption(int id, bool& option, const CVariant& value) {
    // Stored first, so the journal shows the converted value; if the conversion throws, the old
    // option stays.
    option = value.ToBool();
    ControlModuleJournal("put " + std::to_string(id) + " " + BoolText(option));
}

CVariant CAddressControl::GetSorted() { return GetOption(2, m_options.sorted); }
void CAddressControl::PutSorted(const CVariant& value) { PutOption(2, m_options.sorted, value); }
CVariant CAddressControl::GetLastNameFirst() { return GetOption(8, m_options.lastNameFirst); }
void CAddressControl::PutLastNameFirst(const CVariant& value) { PutOption(8, m_options.lastNameFirst, value); }
CVariant CAddressControl::GetKeepSelection() { return GetOption(9, m_options.keepSelection); }
void CAddressControl::PutKeepSelection(const CVariant& value) { PutOption(9, m_options.keepSelection, value); }

CVariant CAddressControl::PickEntry(const CDispArgs&) {
    // Cleared before anything can fail, so an error or a cancelled dialog leaves no earlier choice
    // behind.
    m_hasChoice = false;
    m_choice = CAddressEntry();
    std::vector<CAddressEntry> entries;
    try {
        const std::string path = ReadBookFileSetting();
        if (path.empty())
            throw COleDispatchException("The address book has no file: addressctl.ini names none ([Book] File=).", 0,
                                        HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
        entries = ReadAddressBook(path);
    } catch (const COleDispatchException& e) {
        // Journaled here, then rethrown unchanged for the client.
        ControlModuleJournal("call 31 -> error " + e.m_strDescription);
        throw;
    }
    const HWND window = GetControlWindow();
    // The top-level window around the control, or null while the control has no window.
    const HWND owner = window ? GetAncestor(window, GA_ROOT) : nullptr;
    CPickDialog dialog(owner, entries, m_options);
    const INT_PTR answer = dialog.DoModal();
    // Failure to show the dialog is an error to the client, whereas cancelling just returns false.
    if (answer == -1) {
        ControlModuleJournal("call 31 -> no dialog");
        throw COleDispatchException("The address book dialog cannot be shown.", 0, E_FAIL);
    }
    // The chosen number indexes entries directly, so a negative one counts as no choice even after
    // OK.
    if (answer == IDOK && dialog.GetChosen() >= 0) {
        m_choice = entries[static_cast<size_t>(dialog.GetChosen())];
        m_hasChoice = true;
    }
    ControlModuleJournal(std::string("call 31 -> ") + BoolText(m_hasChoice));
    return CVariant::FromBool(m_hasChoice);
}

CVariant CAddressControl::GetField(const CDispArgs& args) {
    const long number = args[0].ToLong();
    // The option is checked at each read: turning it off hides the choice without dropping it, and
    // turning it on again brings the fields back.
    const std::string text = m_hasChoice && m_options.keepSelection ? m_choice.Field(number) : std::string();
    ControlModuleJournal("call 27 " + std::to_string(number));
    return CVariant(text);
}
