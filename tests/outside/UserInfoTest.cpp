/*
 * Drives the library's user dialog end to end through its exported function. Each test passes an
 * answer to the fixture, which starts a robot to play it and then makes the call that shows the
 * dialog. What the answer saw goes into variables captured by reference, and tests compare these
 * and the ini files with expected values once the call has returned. State lasts between calls in
 * two files beside the library's copy: the kept users and the caller's record. A second call in
 * one test therefore sees what the first one left.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/Handle.h"
#include "outside/userinfo/UserInfoIds.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

using SelectUserFn = int(__cdecl*)(HWND, const char*, const char*);
using Values = std::array<std::string, 14>;

// One index serves as key, value and control: entry k goes with the control IDC_NAME + k, so index
// 7 is the phone. The order also has to be the one in which the library writes the keys, since
// KeysIn is compared in order.
const Values kKeys = {"Name",     "Title",   "Company", "Address1", "Address2",  "Address3",    "Country",
                      "Phone",    "Fax",     "Email",   "Signature", "GraphicLogo", "LetterLogo", "Closing"};
// The company holds a semicolon and an equals sign, characters with a meaning in ini files, so the
// round trip has to keep them.
const Values kAda = {"Ada Pike",        "Manager",          "Pike; Sons = Co", "1 Mill Lane",  "Lower Weald",
                     "Kent",            "England",          "01234 567890",    "01234 567891", "ada@pike.example",
                     "A. Pike",         "C:\\Logos\\pike.bmp", "pike",         "Yours sincerely"};
// Four values are empty here: the second and third address lines, the fax and the graphic logo.
// They have to come out as keys without a value, not as keys left out.
const Values kBen = {"Ben Rowe",  "Clerk",     "Rowe Ltd", "2 High St", "", "", "Wales", "0299 1111", "",
                     "ben@rowe.example", "B.R.", "", "rowe", "Kind regards"};

// Users as the library keeps them beside itself.
std::string UsersIni(const std::vector<Values>& users) {
    // Sections count from 1: two users give Num=2, then [User1] and [User2].
    std::string text = "[Users]\r\nNum=" + std::to_string(users.size()) + "\r\n";
    for (size_t i = 0; i < users.size(); ++i) {
        text += "[User" + std::to_string(i + 1) + "]\r\n";
        for (size_t k = 0; k < kKeys.size(); ++k) text += kKeys[k] + "=" + users[i][k] + "\r\n";
    }
    return text;
}

// Synchronous, so what the robot types next lands in the new user.
void NewUser(HWND dialog) { ui::PressAndWait(dialog, IDC_NEW_USER); }

void Pick(HWND dialog, int index) { ui::PickListItem(dialog, IDC_USERS, index); }

std::vector<std::string> ListEntries(HWND dialog) { return ui::ListItems(dialog, IDC_USERS); }

void TypeRecord(HWND dialog, const Values& values) {
    // Relies on the fourteen edit controls having consecutive ids in the order of kKeys; Fields
    // reads them back the same way.
    for (size_t k = 0; k < values.size(); ++k) ui::TypeInto(dialog, IDC_NAME + static_cast<int>(k), values[k]);
}

Values Fields(HWND dialog) {
    Values values;
    for (size_t k = 0; k < values.size(); ++k)
        values[k] = ui::WindowText(GetDlgItem(dialog, IDC_NAME + static_cast<int>(k)));
    return values;
}

// A plain window to own the dialog.
class COwnerWindow {
public:
    COwnerWindow() : m_window(CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {}
    ~COwnerWindow() { DestroyWindow(m_window); }
    COwnerWindow(const COwnerWindow&) = delete;
    COwnerWindow& operator=(const COwnerWindow&) = delete;
    HWND Get() const { return m_window; }

private:
    HWND m_window;
};

// Loads a copy of the library from a temp folder, so its users.ini lives
// (and goes) there.
class UserInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFileA(BinPath("VoViVo32.DLL").c_str(), dll.c_str(), FALSE));
        library = AfxLoadModule(dll.Path());
        ASSERT_TRUE(library);
        select = AfxGetProc<SelectUserFn>(library.Get(), "uiSelectUser");
        ASSERT_NE(select, nullptr);
    }

    // The robot is gone (joined) on return, so what its answer recorded is safe to read.
    int SelectUser(const std::string& section, CUiRobot::Answer answer) {
        // The robot has to exist before the call, because select does not return until somebody
        // has closed the dialog.
        CUiRobot robot(std::move(answer));
        return select(owner.Get(), record.c_str(), section.c_str());
    }

    Values RecordIn(const std::string& section) const {
        Values values;
        // The fallback text tells an absent key from one written with an empty value.
        for (size_t k = 0; k < kKeys.size(); ++k) values[k] = IniValue(record, section, kKeys[k], "<missing>");
        return values;
    }

    std::vector<std::string> KeysIn(const std::string& section) const {
        char buffer[4096] = {};
        // A null key name asks for the names of all keys in the section, each ended by a null and
        // the list by one more.
        GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer, sizeof buffer, record.c_str());
        std::vector<std::string> keys;
        // Steps from name to name: "Name", null, "Title", null, null gives two keys. An absent
        // section leaves the buffer empty and gives none.
        for (const char* key = buffer; *key; key += strlen(key) + 1) keys.push_back(key);
        return keys;
    }

    // Declared first because both paths below are built from its folder. Members are destroyed in
    // reverse, so library goes before the file it was loaded from.
    CTempFile dll{"VoViVo32.DLL"};
    const std::string users = dll.Folder() + "\\users.ini";
    const std::string record = dll.Folder() + "\\command.ini";
    COwnerWindow owner;
    CModule library;
    SelectUserFn select = nullptr;
};

TEST_F(UserInfoTest, AddedUserIsWrittenWithAllFourteenKeysAndKeptForTheNextCall) {
    HWND dialogOwner = nullptr;
    std::string caption;
    const int added = SelectUser("MyRecord", [&](HWND dialog, const SeenDialog& seen) {
        dialogOwner = GetWindow(dialog, GW_OWNER);
        caption = seen.caption;
        NewUser(dialog);
        TypeRecord(dialog, kAda);
        ui::Press(dialog, IDOK);
    });
    EXPECT_EQ(added, 1);
    EXPECT_EQ(dialogOwner, owner.Get());
    EXPECT_EQ(caption, "User Information");
    EXPECT_EQ(KeysIn("MyRecord"), std::vector<std::string>(kKeys.begin(), kKeys.end()));
    EXPECT_EQ(RecordIn("MyRecord"), kAda);

    std::vector<std::string> entries;
    Values shown;
    // Another section name is used, so the record checked below cannot be the one left by the
    // first call.
    const int picked = SelectUser("Again", [&](HWND dialog, const SeenDialog&) {
        entries = ListEntries(dialog);
        Pick(dialog, 0);
        shown = Fields(dialog);
        ui::Press(dialog, IDOK);
    });
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(entries, std::vector<std::string>{"Ada Pike"});
    EXPECT_EQ(shown, kAda);
    EXPECT_EQ(RecordIn("Again"), kAda);
}

TEST_F(UserInfoTest, CancelWritesNothing) {
    // An older record is in place, so the test shows that Cancel neither changes nor removes it.
    const std::string before = "[MyRecord]\r\nName=Old Name\r\n";
    WriteFileText(record, before);
    const int result = SelectUser("MyRecord", [](HWND dialog, const SeenDialog&) {
        NewUser(dialog);
        TypeRecord(dialog, kAda);
        ui::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFileText(record), before);
    EXPECT_FALSE(FileExists(users)) << "the new user is not kept";
}

TEST_F(UserInfoTest, UserChosenFromTheListWritesItsRecord) {
    WriteFileText(users, UsersIni({kAda, kBen}));
    std::vector<std::string> entries;
    const int result = SelectUser("MyRecord", [&](HWND dialog, const SeenDialog&) {
        entries = ListEntries(dialog);
        Pick(dialog, 1);
        ui::Press(dialog, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(entries, (std::vector<std::string>{"Ada Pike", "Ben Rowe"}));
    EXPECT_EQ(KeysIn("MyRecord"), std::vector<std::string>(kKeys.begin(), kKeys.end()));
    EXPECT_EQ(RecordIn("MyRecord"), kBen);
}

TEST_F(UserInfoTest, EditOfAChosenUserIsWrittenAndKept) {
    WriteFileText(users, UsersIni({kAda, kBen}));
    Values edited = kBen;
    edited[0] = "Benedict Rowe";
    edited[7] = "0299 2222";
    SelectUser("MyRecord", [&](HWND dialog, const SeenDialog&) {
        Pick(dialog, 1);
        ui::TypeInto(dialog, IDC_NAME, edited[0]);
        ui::TypeInto(dialog, IDC_PHONE, edited[7]);
        ui::Press(dialog, IDOK);
    });
    EXPECT_EQ(RecordIn("MyRecord"), edited);

    std::vector<std::string> entries;
    std::array<Values, 2> shown;
    // This second visit ends with Cancel, so it only reads back what the first one kept. Both
    // users are shown, to prove that the edit left the neighbour alone.
    SelectUser("MyRecord", [&](HWND dialog, const SeenDialog&) {
        entries = ListEntries(dialog);
        for (int i = 0; i < 2; ++i) {
            Pick(dialog, i);
            shown[i] = Fields(dialog);
        }
        ui::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(entries, (std::vector<std::string>{"Ada Pike", "Benedict Rowe"}));
    EXPECT_EQ(shown[0], kAda);
    EXPECT_EQ(shown[1], edited);
}

TEST_F(UserInfoTest, OkWithNoUserYetKeepsTheDialogOpen) {
    int answers = 0;
    const int result = SelectUser("MyRecord", [&](HWND dialog, const SeenDialog&) {
        // The answer runs again as long as the dialog stays open: OK the first time, Cancel the
        // second. Had OK closed it, answers would stop at 1.
        ui::Press(dialog, ++answers == 1 ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(answers, 2) << "OK without a user must not end the dialog";
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(FileExists(record));
}

}  // namespace
