#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "outside/addressctl/AddressEntries.h"
#include "outside/addressctl/PickDialog.h"
#include "outside/olecontrol/OleControl.h"

extern const CLSID kAddressControlClsid;

// The address-book control: an in-process OLE control over a CSV book file
// that addressctl.ini beside the DLL names ([Book] File=). Automation
// members by dispatch id:
//   2 Sorted, 8 LastNameFirst, 9 KeepSelection: boolean properties, all
//     false at creation (their meanings: PickOptions);
//   31 PickEntry(): reads the file and shows the pick dialog, modal to the
//     top-level window of the control's window (or to none); true when an
//     entry was chosen. A file that cannot be read raises an automation
//     error and leaves no entry chosen;
//   27 GetField(number): a field of the entry chosen by the last PickEntry,
//     empty text for a number the book lacks, before a choice and while
//     KeepSelection is false.
// Creating the control shows nothing and opens nothing. Every call is
// written to the journal addressctl.log beside the DLL.
class CAddressControl : public CStandInControl {
public:
    CAddressControl();

protected:
    const CLSID& GetControlClsid() const override;
    HWND CreateControlWindow(HWND parent, const RECT& place) override;
    void Trace(const std::string& what) override;
    const CDispatchMap& GetDispatchMap() const override;

private:
    CVariant GetSorted();
    void PutSorted(const CVariant& value);
    CVariant GetLastNameFirst();
    void PutLastNameFirst(const CVariant& value);
    CVariant GetKeepSelection();
    void PutKeepSelection(const CVariant& value);
    CVariant PickEntry(const CDispArgs& args);
    CVariant GetField(const CDispArgs& args);

    CVariant GetOption(int id, bool value);
    void PutOption(int id, bool& option, const CVariant& value);

    PickOptions m_options;
    bool m_hasChoice = false;
    CAddressEntry m_choice;
};
