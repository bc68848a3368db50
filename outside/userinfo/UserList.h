#pragma once

#include <string>
#include <vector>

#include "outside/userinfo/UserRecord.h"

// The library's own list of users, users.ini beside the DLL:
//   [Users] Num = n
//   [User1] ... [Usern] with the keys of the user record.
// A missing file is an empty list.
std::string UsersFilePath();
std::vector<UserRecord> LoadUsers(const std::string& file);
void SaveUsers(const std::string& file, const std::vector<UserRecord>& users);
