#include "outside/mapi/Logon.h"

#include <algorithm>
#include "outside/mapi/ListDialog.h"
#include "outside/mapi/MapiIds.h"
#include "outside/mapi/Profiles.h"
#include "outside/mapi/Session.h"

namespace {

IMAPISession* sharedSession = nullptr;

// The profile-choice dialog, the default preselected; empty when cancelled.
std::string ChooseProfile(HWND owner, const std::vector<std::string>& names) {
    const std::string preselected = profiles::Find(profiles::DefaultName());
    CListDialog dialog(IDD_CHOOSE_PROFILE, names);
    const auto at = std::find(names.begin(), names.end(), preselected);
    if (!preselected.empty() && at != names.end()) dialog.SetSelection(static_cast<int>(at - names.begin()));
    return dialog.Run(owner) ? names[dialog.Selected()] : std::string();
}

}  // namespace

void ForgetSharedSession(IMAPISession* session) {
    if (sharedSession == session) sharedSession = nullptr;
}

// A name given: that profile. No name: with MAPI_USE_DEFAULT (and no
// MAPI_EXPLICIT_PROFILE) the default profile; otherwise, or when there is
// no default, the user chooses, which needs MAPI_LOGON_UI.
HRESULT LogOn(ULONG_PTR uiParam, LPSTR profileName, ULONG flags, LPMAPISESSION* session) {
    if (!(flags & MAPI_NEW_SESSION) && sharedSession) {
        sharedSession->AddRef();
        *session = sharedSession;
        return S_OK;
    }
    std::string profile;
    if (profileName && *profileName) {
        profile = profiles::Find(profileName);
        if (profile.empty()) return MAPI_E_LOGON_FAILED;
    } else {
        if ((flags & MAPI_USE_DEFAULT) && !(flags & MAPI_EXPLICIT_PROFILE)) profile = profiles::Find(profiles::DefaultName());
        if (profile.empty()) {
            const std::vector<std::string> names = profiles::Names();
            if (!(flags & MAPI_LOGON_UI) || names.empty()) return MAPI_E_LOGON_FAILED;
            profile = ChooseProfile(reinterpret_cast<HWND>(uiParam), names);
            if (profile.empty()) return MAPI_E_USER_CANCEL;
        }
    }
    auto* made = new CSession(profile);
    if (flags & MAPI_ALLOW_OTHERS) sharedSession = made;
    *session = made;
    return S_OK;
}
