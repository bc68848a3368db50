/*
 * Reads and writes one user record as a section of an INI file through the Windows profile
 * functions. A record's element i belongs to kUserKeys[i], in reading and writing alike.
 */
#include "outside/userinfo/UserRecord.h"

#include <windows.h>

// The order is shared with the dialog's field ids, so a key added or moved here must be added or
// moved there too.
const char* const kUserKeys[kUserKeyCount] = {"Name",     "Title",   "Company", "Address1",  "Address2",
                                              "Address3", "Country", "Phone",   "Fax",       "Email",
                                              "Signature", "GraphicLogo", "LetterLogo", "Closing"};

UserRecord ReadUserRecord(const std::string& file, const std::string& section) {
    UserRecord record;
    for (int i = 0; i < kUserKeyCount; ++i) {
        char value[kMaxUserValue] = {};
        const DWORD length =
            GetPrivateProfileStringA(section.c_str(), kUserKeys[i], "", value, sizeof value, file.c_str());
        record[i].assign(value, length);
    }
    return record;
}

void WriteUserRecord(const std::string& file, const std::string& section, const UserRecord& record) {
    for (int i = 0; i < kUserKeyCount; ++i)
        WritePrivateProfileStringA(section.c_str(), kUserKeys[i], record[i].c_str(), file.c_str());
}

bool HasSection(const std::string& file, const std::string& section) {
    // With a null key the function lists the section's key names. Sixteen bytes are enough even if
    // the list is cut short, as only a length above 0 matters.
    char keys[16] = {};
    return GetPrivateProfileStringA(section.c_str(), nullptr, "", keys, sizeof keys, file.c_str()) > 0;
}
