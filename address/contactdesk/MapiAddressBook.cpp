/*
 * Runs each address request or availability test inside a local MAPI session, whose destructor
 * cleans up on return and on a throw alike. A request goes from start through logon and dialog to
 * the property block, then into this object's strings and last into the record. The two
 * availability tests turn MAPI failures into 0, while the requests let most of them through to the
 * caller.
 */
#include "address/contactdesk/MapiAddressBook.h"

#include <string>
#include "address/contactdesk/MapiException.h"
#include "address/contactdesk/MapiProps.h"
#include "address/contactdesk/MapiSession.h"
#include "address/contactdesk/resource.h"
#include "framework/Exception.h"
#include "framework/Resources.h"

namespace {

// A NULL record is the caller's mistake, not worth a message.
void RequireRecord(const TmAddressRecord* record) {
    if (!record) throw CUserException();
}

}  // namespace

int CTmMAPIAddressBook::GetAddressFromBook(HWND parent, TmAddressRecord* record) {
    RequireRecord(record);
    CTmMAPISession session;
    session.Start();
    // A cancelled logon or an empty choice returns 0 with the record untouched; real failures
    // throw.
    if (!session.LogonDefault() || !session.ChooseAndRead(parent)) return 0;
    // The properties belong to the session, so they are copied out while it is still alive.
    TmFillFromProps(*this, session.Props(), session.PropCount());
    CopyTo(record);
    return 1;
}

int CTmMAPIAddressBook::GetAddressFromProfile(HWND parent, TmAddressRecord* record) {
    RequireRecord(record);
    const std::string profile = AfxLoadString(IDS_WP_PROFILE);
    CTmMAPISession session;
    session.Start();
    // Only the logon, which includes opening the address book, is allowed to fail quietly. A
    // failed start or a failure in the dialog still throws.
    try {
        session.LogonProfile(profile.c_str());
    } catch (CTmMAPIException&) {
        return 0;
    }
    if (!session.ChooseAndRead(parent)) return 0;
    TmFillFromProps(*this, session.Props(), session.PropCount());
    CopyTo(record);
    return 1;
}

int CTmMAPIAddressBook::IsAvailable() {
    try {
        // The session lives inside the try block, so MAPI is uninitialised again before the
        // function returns either value.
        CTmMAPISession session;
        session.Start();
        return 1;
    } catch (CTmMAPIException&) {
        return 0;
    }
}

int TmCanLogOnToWPProfile() {
    const std::string profile = AfxLoadString(IDS_WP_PROFILE);
    try {
        CTmMAPISession session;
        session.Start();
        // Stops after the logon: a successful answer doesn't show that the profile's address book
        // opens.
        session.LogonQuietly(profile.c_str());
        return 1;
    } catch (CTmMAPIException&) {
        return 0;
    }
}
