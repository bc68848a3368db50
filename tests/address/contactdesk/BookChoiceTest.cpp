/*
 * Runs contactdesk's address calls with different address books usable, and checks which one
 * opens, what the chosen entry yields and which book is remembered. CBookSetup prepares the
 * profiles and, where asked, the control, before a test asks for the library. A robot answers the
 * dialogs for a user object that keeps what they listed, and BookShown turns captions and entries
 * into one label to compare. The last test asks for the names of the available books, during which
 * no dialog may appear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "tests/address/contactdesk/Contactdesk.h"
#include "tests/address/contactdesk/SharedCardBridge.h"
#include "tests/support/AddressControlCopy.h"
#include "tests/support/UiRobot.h"

namespace {

// A MAPI profile of this name is what makes the profile route usable.
const char kWPProfile[] = "Corel 8 Settings";

// Which ways into the other book are usable.
enum Routes { kNoRoute, kProfileRoute, kControlRoute, kBothRoutes };

// The books a call may show, told apart by what they list.
const char kMapiBook[] = "MAPI book";
// These labels serve the comparison and the test output only. Both routes to the other book are
// remembered under the one name "WordPerfect".
const char kWPProfileBook[] = "the other book's profile";
const char kControlBook[] = "the other book's control";

// The default profile's card, the other profile's card and the control's row.
const char kMapiCard[] = "Mary Mapi";
// Each source holds a single entry with a name of its own, so the listed entry alone tells which
// source was read.
const char kProfileCard[] = "Pat Profile";
const char kControlRow[] = "Carl Control";

// The MAPI stand-in with a default profile, the other book's routes as
// asked, the library loaded last.
class CBookSetup {
public:
    // The default profile is always added; a test without MAPI removes the profiles again
    // afterwards. The control and the bridge are created only for the routes that need them,
    // otherwise their pointers stay null.
    explicit CBookSetup(Routes routes) {
        call.mapi.AddProfile("Office", mapiCards.Path());
        call.mapi.SetDefaultProfile("Office");
        if (routes == kProfileRoute || routes == kBothRoutes) call.mapi.AddProfile(kWPProfile, profileCards.Path());
        if (routes == kControlRoute || routes == kBothRoutes) {
            WriteFileText(csv.Path(), "First Name,Last Name,Email\r\nCarl,Control,carl@control.example\r\n");
            control = std::make_unique<CAddressControlCopy>();
            control->SetBookFile(csv.Path());
            bridge = std::make_unique<CSharedCardBridge>();
        }
    }
    // A null control means the route was not asked for, which is no failure. The bridge is created
    // together with the control, so testing one pointer covers both.
    bool Ok() const { return call.mapi.Ok() && (!control || (control->Ok() && bridge->Ok())); }

    // The files are declared before the objects that use their paths, so they exist when the
    // constructor body runs and are destroyed after call, bridge and control.
    CVCardFile mapiCards{{std::string("FN:") + kMapiCard + "\r\n"}};
    CVCardFile profileCards{{std::string("FN:") + kProfileCard + "\r\n"}};
    CTempFile csv{"book.csv"};
    std::unique_ptr<CAddressControlCopy> control;
    std::unique_ptr<CSharedCardBridge> bridge;
    CAddressCall call;
};

// Which book the dialog the user saw belongs to.
std::string BookShown(const CUiRobot& robot, const CAddressUser& user) {
    const auto listed = user.Listed();
    const auto captions = Captions(robot);
    const auto shows = [&](std::vector<std::string> dialogs, const char* entry) {
        return captions == dialogs && listed == std::vector<std::vector<std::string>>{{entry}};
    };
    // The default logon lets the user confirm the default profile first;
    // the other book's profile is logged on to by name.
    if (shows({kProfileChoiceCaption, kMapiAddressCaption}, kMapiCard)) return kMapiBook;
    if (shows({kMapiAddressCaption}, kProfileCard)) return kWPProfileBook;
    if (shows({kControlCaption}, kControlRow)) return kControlBook;
    return "dialogs " + testing::PrintToString(captions) + " listing " + testing::PrintToString(listed);
}

// The remembered book decides; the stored value is rewritten only when no
// known book was remembered or the remembered one is gone.
TEST(ContactdeskBookChoice, StoredValueAndUsableRoutes) {
    // With both routes usable the profile wins over the control. A remembered "Windows" stays with
    // MAPI even then. A remembered "WordPerfect" with no route left falls back to MAPI and is
    // rewritten to "Windows". Case does not matter, and a recognised spelling is kept:
    // "wordperfect" opens the control and stays "wordperfect". An unknown or empty name is treated
    // as if none were stored.
    const struct {
        const char* stored;
        Routes routes;
        const char* shown;
        const char* storedAfter;
    } cases[] = {
        {"<none>", kNoRoute, kMapiBook, "Windows"},
        {"<none>", kProfileRoute, kWPProfileBook, "WordPerfect"},
        {"<none>", kControlRoute, kControlBook, "WordPerfect"},
        {"<none>", kBothRoutes, kWPProfileBook, "WordPerfect"},
        {"Windows", kNoRoute, kMapiBook, "Windows"},
        {"Windows", kProfileRoute, kMapiBook, "Windows"},
        {"Windows", kControlRoute, kMapiBook, "Windows"},
        {"windows", kNoRoute, kMapiBook, "windows"},
        {"windows", kBothRoutes, kMapiBook, "windows"},
        {"WordPerfect", kNoRoute, kMapiBook, "Windows"},
        {"WordPerfect", kProfileRoute, kWPProfileBook, "WordPerfect"},
        {"WordPerfect", kControlRoute, kControlBook, "WordPerfect"},
        {"WordPerfect", kBothRoutes, kWPProfileBook, "WordPerfect"},
        {"wordperfect", kControlRoute, kControlBook, "wordperfect"},
        {"Another Book", kNoRoute, kMapiBook, "Windows"},
        {"Another Book", kProfileRoute, kWPProfileBook, "WordPerfect"},
        {"Another Book", kControlRoute, kControlBook, "WordPerfect"},
        {"", kNoRoute, kMapiBook, "Windows"},
        {"", kBothRoutes, kWPProfileBook, "WordPerfect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored \"" << c.stored << "\", routes " << c.routes);
        CBookSetup setup(c.routes);
        ASSERT_TRUE(setup.Ok());
        // The stored name is set after the routes and before the library is asked for, so the call
        // finds both in place.
        StoreBook(c.stored);
        const CContactdesk& library = setup.call.Library();
        ASSERT_TRUE(library.Ok());
        CAddressUser user;
        CUiRobot robot(user.Answer());
        TmAddressRecord record = {};
        // No entry was named for the user to choose, so the call returns 0. The stored name is
        // checked all the same: the book is remembered even when no address is taken.
        EXPECT_EQ(library.GetAddress(setup.call.caller.Get(), &record), 0);
        EXPECT_EQ(BookShown(robot, user), c.shown);
        EXPECT_EQ(StoredBook(), c.storedAfter);
    }
}

// Through the other book's profile the chosen card fills the record.
TEST(ContactdeskBookChoice, TheOtherProfilesChoiceFillsTheRecord) {
    CBookSetup setup(kProfileRoute);
    ASSERT_TRUE(setup.Ok());
    StoreBook("WordPerfect");
    const CContactdesk& library = setup.call.Library();
    ASSERT_TRUE(library.Ok());
    CAddressUser user(kProfileCard);
    CUiRobot robot(user.Answer());
    TmAddressRecord record = {};
    ASSERT_EQ(library.GetAddress(setup.call.caller.Get(), &record), 1);
    // Just the address dialog appears, without the profile choice that comes first with the
    // default profile.
    EXPECT_EQ(Captions(robot), std::vector<std::string>{kMapiAddressCaption});
    EXPECT_EQ(std::string(record.Name), kProfileCard);
    EXPECT_EQ(StoredBook(), "WordPerfect");
}

// Through the control the chosen row reaches the caller's file too.
TEST(ContactdeskBookChoice, TheControlsChoiceIsWritten) {
    CBookSetup setup(kControlRoute);
    ASSERT_TRUE(setup.Ok());
    StoreBook("WordPerfect");
    const CContactdesk& library = setup.call.Library();
    ASSERT_TRUE(library.Ok());
    CTempFile file("da40.ini");
    CAddressUser user(kControlRow);
    CUiRobot robot(user.Answer());
    // CmdAddress takes a file and a section in place of a record, so the chosen row is checked by
    // reading the keys back from that section.
    ASSERT_EQ(library.CmdAddress(setup.call.caller.Get(), file.c_str(), "Last Recipient"), 1);
    EXPECT_EQ(Captions(robot), std::vector<std::string>{kControlCaption});
    EXPECT_EQ(IniValue(file.Path(), "Last Recipient", "Name"), kControlRow);
    EXPECT_EQ(IniValue(file.Path(), "Last Recipient", "Email"), "carl@control.example");
}

// The block holds the names one after another, each with its zero: 7 + 1 bytes for "Windows" and
// 11 + 1 for "WordPerfect", 20 together. The lengths are given because a string built from the
// literal alone would end at the first zero. Two routes to the other book still count as one book.
TEST(ContactdeskBookChoice, AvailableBooksBlocks) {
    const struct {
        const char* name;
        bool mapi;
        Routes routes;
        int count;
        std::string block;
    } cases[] = {
        {"MAPI and the other book's profile", true, kProfileRoute, 2, std::string("Windows\0WordPerfect\0", 20)},
        {"MAPI and the other book's control", true, kControlRoute, 2, std::string("Windows\0WordPerfect\0", 20)},
        {"MAPI and both routes", true, kBothRoutes, 2, std::string("Windows\0WordPerfect\0", 20)},
        {"MAPI alone", true, kNoRoute, 1, std::string("Windows\0", 8)},
        {"the control alone", false, kControlRoute, 1, std::string("WordPerfect\0", 12)},
        {"neither", false, kNoRoute, 0, std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBookSetup setup(c.routes);
        ASSERT_TRUE(setup.Ok());
        // The setup always adds a default profile, so the cases without MAPI take it away before
        // the library is asked for.
        if (!c.mapi) setup.call.mapi.RemoveProfiles();
        const CContactdesk& library = setup.call.Library();
        ASSERT_TRUE(library.Ok());
        // The availability tests, the other profile's quiet logon included,
        // show nothing.
        CUiRobot robot(CUiRobot::PressCancel);
        // Starts as a pointer that is not null, so the null expected for no books must have been
        // written by the call.
        char* books = reinterpret_cast<char*>(&setup);
        EXPECT_EQ(library.GetAvailableBooks(&books), c.count);
        if (c.count == 0) {
            EXPECT_EQ(books, nullptr);
        } else {
            ASSERT_NE(books, nullptr);
            // Compares exactly the names and their zeros; what follows them in the block is not
            // looked at.
            EXPECT_EQ(std::string(books, c.block.size()), c.block);
        }
        // Called for the null pointer of the empty case as well.
        library.FreeAvailableBooks(books);
        EXPECT_TRUE(robot.Seen().empty()) << testing::PrintToString(Captions(robot));
        // Asking which books there are stores no choice, unlike GetAddress.
        EXPECT_EQ(StoredBook(), "<none>");
    }
}

}  // namespace
