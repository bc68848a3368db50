/*
 * Keeps the list of users in an INI file in the DLL's folder, one numbered section per user and a
 * count in a section of its own. Loading and saving both go through the record functions and must
 * agree on the section names.
 */
#include "outside/userinfo/UserList.h"

#include <windows.h>

#include "outside/userinfo/UserInfoModule.h"

namespace {

const char kUsers[] = "Users";

// Sections count from 1, the vector from 0: index 0 is "User1".
std::string UserSection(size_t index) { return "User" + std::to_string(index + 1); }

}  // namespace

std::string UsersFilePath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(UserInfoModule(), path, MAX_PATH);
    std::string folder(path);
    // The + 1 keeps the backslash, so the file name can be appended directly.
    folder.erase(folder.find_last_of('\\') + 1);
    return folder + "users.ini";
}

std::vector<UserRecord> LoadUsers(const std::string& file) {
    std::vector<UserRecord> users;
    const int count = GetPrivateProfileIntA(kUsers, "Num", 0, file.c_str());
    // A count beyond the sections present is a damaged file: keep what is there.
    for (int i = 0; i < count && HasSection(file, UserSection(i)); ++i)
        users.push_back(ReadUserRecord(file, UserSection(i)));
    return users;
}

void SaveUsers(const std::string& file, const std::vector<UserRecord>& users) {
    for (size_t i = 0; i < users.size(); ++i) WriteUserRecord(file, UserSection(i), users[i]);
    // The count follows the sections it covers, and the call after it, with null section, key and
    // value, flushes the profile cache.
    WritePrivateProfileStringA(kUsers, "Num", std::to_string(users.size()).c_str(), file.c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}
