#include <windows.h>

#include "outside/userinfo/UserDialog.h"
#include "outside/userinfo/UserInfoModule.h"
#include "outside/userinfo/UserList.h"

namespace {
HINSTANCE theModule = nullptr;
}

HINSTANCE UserInfoModule() { return theModule; }

// Lets the user pick or edit a user; on OK keeps the list and writes the
// chosen user's record into the section of the file and returns 1, on
// Cancel writes nothing and returns 0.
extern "C" int __cdecl uiSelectUser(HWND owner, const char* userRecordFile, const char* section) {
    try {
        if (!userRecordFile || !section) return 0;
        const std::string usersFile = UsersFilePath();
        CUserDialog dialog(LoadUsers(usersFile));
        if (!dialog.Run(theModule, owner)) return 0;
        SaveUsers(usersFile, dialog.Users());
        WriteUserRecord(userRecordFile, section, dialog.Chosen());
        // The caller reads the record straight after: flush the profile cache.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, userRecordFile);
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        theModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
