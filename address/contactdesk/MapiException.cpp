/*
 * Words a failed MAPI call for the user. GetErrorParts turns the operation number and the result
 * code into texts, falling back to plain numbers for those without a name, and GetErrorMessage
 * sets both into one sentence from the string table.
 */
#include "address/contactdesk/MapiException.h"

#include "address/contactdesk/resource.h"
#include "framework/Resources.h"

namespace {

// The result codes with a name of their own; the names carry their quotes.
const struct {
    // HRESULT is signed, while literals such as 0x80040111 are unsigned, hence the casts in the
    // table.
    HRESULT code;
    UINT name;
} kCodeNames[] = {
    {static_cast<HRESULT>(0x80040111), IDS_CODE_LOGON_FAILED},   {static_cast<HRESULT>(0x80040401), IDS_CODE_TIMEOUT},
    {static_cast<HRESULT>(0x80040113), IDS_CODE_USER_CANCEL},    {static_cast<HRESULT>(0x8004011E), IDS_CODE_UNKNOWN_CPID},
    {static_cast<HRESULT>(0x8004011F), IDS_CODE_UNKNOWN_LCID},   {static_cast<HRESULT>(0x80070005), IDS_CODE_NO_ACCESS},
    {static_cast<HRESULT>(0x8004010F), IDS_CODE_NOT_FOUND},      {static_cast<HRESULT>(0x80040201), IDS_CODE_UNKNOWN_ENTRYID},
};

}  // namespace

CTmMAPIException::CTmMAPIException(int operation, HRESULT result) : CTmException(operation, result) {}

void CTmMAPIException::GetErrorParts(std::string& what, std::string& code) {
    // The operation's number is an offset from the first string id, so the strings must keep the
    // order of TmMapiOperation: kMapiAddress, 3, loads IDS_OPERATION_FIRST + 3. Numbers outside
    // the range, such as -1, are shown as numbers.
    const int last = IDS_OPERATION_LAST - IDS_OPERATION_FIRST;
    what = m_operation >= 0 && m_operation <= last
               ? AfxLoadString(IDS_OPERATION_FIRST + m_operation)
               : TmFormat(AfxLoadString(IDS_OPERATION_NUMBER).c_str(), m_operation);
    for (const auto& entry : kCodeNames) {
        if (entry.code == m_errorCode) {
            code = AfxLoadString(entry.name);
            return;
        }
    }
    // "%#0x": lower-case hexadecimal after 0x, a bare 0 for zero.
    code = TmFormat(AfxLoadString(IDS_CODE_HEX).c_str(), static_cast<unsigned>(m_errorCode));
}

std::string CTmMAPIException::GetErrorMessage() {
    std::string what, code;
    GetErrorParts(what, code);
    // The code goes in before the operation, so a translated format must take its arguments in
    // that order.
    return TmFormat(AfxLoadString(IDS_MAPI_ERROR).c_str(), AfxLoadString(IDS_MAPI).c_str(), code.c_str(), what.c_str());
}
