/*
 * Decides which address book serves a request and remembers the decision. The stored name is
 * compared with the two names from the string table; a stored Windows book is used at once, while
 * anything else leads to a probe of the other book. The route found by that probe also decides how
 * the book is then opened, so both steps share one link object.
 */
#include "address/contactdesk/BookChoice.h"

#include "address/contactdesk/DefaultBook.h"
#include "address/contactdesk/MapiAddressBook.h"
#include "address/contactdesk/WPBookLink.h"
#include "address/contactdesk/resource.h"
#include "framework/AsciiCase.h"
#include "framework/Resources.h"

namespace {

enum class Route { None, Profile, Control };

// The other book's way in: its MAPI profile first, then its control
// through cardbridge.
Route WPRoute(CTmWPBookLink& link) {
    // The profile test comes first, so cardbridge is asked only when the quiet logon fails.
    if (TmCanLogOnToWPProfile()) return Route::Profile;
    if (link.CanCreate()) return Route::Control;
    return Route::None;
}

int FromWPBook(Route route, CTmWPBookLink& link, HWND parent, TmAddressRecord* record) {
    // Expects a route other than None: whatever is not Control goes through the profile.
    if (route == Route::Control) return link.GetAddress(parent, record);
    CTmMAPIAddressBook book;
    return book.GetAddressFromProfile(parent, record);
}

int FromMapiBook(HWND parent, TmAddressRecord* record) {
    CTmMAPIAddressBook book;
    return book.GetAddressFromBook(parent, record);
}

}  // namespace

int TmChooseAddress(HWND parent, TmAddressRecord* record) {
    const std::string windows = AfxLoadString(IDS_BOOK_WINDOWS);
    const std::string wp = AfxLoadString(IDS_BOOK_WP);
    const std::string stored = TmReadDefaultBook();
    // No availability test here: a failure of the remembered MAPI book is reported to the user
    // rather than answered by switching books.
    if (AsciiEqualNoCase(stored, windows)) return FromMapiBook(parent, record);

    CTmWPBookLink link;
    const Route route = WPRoute(link);
    if (route != Route::None) {
        // Written before the dialog opens, so the choice of book stays remembered even when the
        // user cancels.
        if (!AsciiEqualNoCase(stored, wp)) TmWriteDefaultBook(wp);
        return FromWPBook(route, link, parent, record);
    }
    // Reached also when the other book was remembered but can't be used now; the stored name is
    // then replaced.
    TmWriteDefaultBook(windows);
    return FromMapiBook(parent, record);
}

std::vector<std::string> TmUsableBooks() {
    std::vector<std::string> books;
    CTmMAPIAddressBook mapi;
    if (mapi.IsAvailable()) books.push_back(AfxLoadString(IDS_BOOK_WINDOWS));
    CTmWPBookLink link;
    if (WPRoute(link) != Route::None) books.push_back(AfxLoadString(IDS_BOOK_WP));
    return books;
}
