/*
 * Writes an address record into a section of a profile file. Each field is read within its bounds,
 * flattened to one line by TmProfileLine and stored under a key whose name comes from the string
 * table. The first failed write ends the work, so the section may then mix new and old values.
 */
#include "address/contactdesk/AddressWriter.h"

#include <windows.h>
#include <cstring>
#include "address/contactdesk/resource.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "shared/TmException.h"

namespace {

// A record field's text, read no further than the field's end.
template <size_t Size>
std::string FieldText(const char (&field)[Size]) {
    // strnlen stops at Size when a field has no NUL, so the neighbouring field is never read.
    return std::string(field, strnlen(field, Size));
}

}  // namespace

std::string TmProfileLine(const std::string& value) {
    std::string line;
    for (size_t i = 0; i < value.size();) {
        // A whole run is skipped at once: "A\r\n\r\nB" gives "A B". A run at the end still leaves
        // its blank, so "A\r\n" gives "A ".
        if (value[i] == '\r' || value[i] == '\n') {
            line += ' ';
            i = value.find_first_not_of("\r\n", i);
            if (i == std::string::npos) break;
        } else {
            line += value[i++];
        }
    }
    return line;
}

int TmWriteAddressSection(const TmAddressRecord& record, const char* path, const char* section) {
    const struct {
        UINT key;
        std::string value;
    } fields[] = {
        {IDS_KEY_NAME, FieldText(record.Name)},         {IDS_KEY_TITLE, FieldText(record.Title)},
        {IDS_KEY_COMPANY, FieldText(record.Company)},   {IDS_KEY_ADDRESS1, FieldText(record.Address1)},
        {IDS_KEY_ADDRESS2, FieldText(record.Address2)}, {IDS_KEY_ADDRESS3, FieldText(record.Address3)},
        {IDS_KEY_COUNTRY, FieldText(record.Country)},   {IDS_KEY_PHONE, FieldText(record.Phone)},
        {IDS_KEY_FAX, FieldText(record.Fax)},           {IDS_KEY_EMAIL, FieldText(record.Email)},
    };
    // An empty field is passed as an empty string, not as null, which would delete the key. The
    // key is therefore written with no value and replaces what an earlier address left there.
    for (const auto& field : fields) {
        if (!WritePrivateProfileStringA(section, AfxLoadString(field.key).c_str(), TmProfileLine(field.value).c_str(),
                                        path)) {
            AfxMessageBox(TmFormat(AfxLoadString(IDS_CANNOT_WRITE).c_str(), path), MB_ICONSTOP | MB_SETFOREGROUND);
            return 0;
        }
    }
    // The flush reports FALSE under Wine even when all went well: its result
    // tells nothing.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
    return 1;
}
