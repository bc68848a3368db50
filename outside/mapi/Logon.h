#pragma once

#include "outside/mapi/MapiHeaders.h"

// MAPILogonEx's work once MAPI is initialised: which profile, with or
// without the profile-choice dialog, and the session for it.
HRESULT LogOn(ULONG_PTR uiParam, LPSTR profileName, ULONG flags, LPMAPISESSION* session);

// The session logged on with MAPI_ALLOW_OTHERS, which a later logon without
// MAPI_NEW_SESSION shares; Forget when it logs off or goes.
void ForgetSharedSession(IMAPISession* session);
