// With the address-book control not registered: CanCreate says so quietly,
// GetAddress shows string 1 once, in the thread's language, and returns 0.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include "tests/address/cardbridge/CardBridgeLibrary.h"
#include "tests/support/AddressControlCopy.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/UiRobot.h"

namespace {

class CardBridgeUnregisteredTest : public ::testing::Test {
protected:
    // The snapshot member is constructed before SetUp runs, so it is set up while the key is still
    // there. The key is deleted only once both exports are known to be bound.
    void SetUp() override {
        ASSERT_TRUE(m_library.canCreate && m_library.getAddress) << "cardbridge.dll and its exports";
        ASSERT_TRUE(DeleteRegistryTree(HKEY_CLASSES_ROOT, kAddressControlKey));
    }

    CCardBridgeLibrary m_library;
    CRegistrySnapshot m_classKey{HKEY_CLASSES_ROOT, kAddressControlKey};
};

// The same missing control makes GetAddress show a message; CanCreate only answers 0, and no
// container window may be left after the failed attempt.
TEST_F(CardBridgeUnregisteredTest, CanCreateReturnsZeroAndShowsNothing) {
    CUiRobot robot;
    EXPECT_EQ(m_library.canCreate(), 0);
    EXPECT_TRUE(robot.Seen().empty());
    EXPECT_TRUE(HiddenContainersLeft().empty());
}

// The message in each language, under a main and a further sublanguage.
struct LanguageCase {
    LCID locale;
    const char* text;
};

// The texts are compared byte for byte, so the accented letter is written as the single byte 0xF3.
// The n after it is no hexadecimal digit and so ends the escape.
const LanguageCase kLanguages[] = {
    {MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT), "Unable to load WordPerfect address book"},
    {MAKELCID(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), SORT_DEFAULT),
     "Ne peut charger le carnet d'adresses de WordPerfect"},
    {MAKELCID(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN), SORT_DEFAULT),
     "Ne peut charger le carnet d'adresses de WordPerfect"},
    {MAKELCID(MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), SORT_DEFAULT),
     "No se puede cargar la agenda telef\xf3nica WordPerfect"},
    {MAKELCID(MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MEXICAN), SORT_DEFAULT),
     "No se puede cargar la agenda telef\xf3nica WordPerfect"},
};

// Puts the thread's locale back.
class CThreadLocale {
public:
    // The old locale is saved in the initialiser, before the body changes it.
    explicit CThreadLocale(LCID locale) : m_saved(GetThreadLocale()) { SetThreadLocale(locale); }
    ~CThreadLocale() { SetThreadLocale(m_saved); }
    // A copy would restore the locale a second time, at a moment of its own.
    CThreadLocale(const CThreadLocale&) = delete;
    CThreadLocale& operator=(const CThreadLocale&) = delete;

private:
    LCID m_saved;
};

TEST_F(CardBridgeUnregisteredTest, GetAddressShowsStringOneOnceWithTheStopIconAndReturnsZero) {
    const HICON stop = LoadIconA(nullptr, IDI_HAND);
    for (const LanguageCase& language : kLanguages) {
        SCOPED_TRACE(testing::Message() << "locale 0x" << std::hex << language.locale);
        // Lives for one pass of the loop, so each language starts from the thread's original
        // locale, also when an ASSERT leaves the test early.
        const CThreadLocale locale(language.locale);
        TmAddressRecord record = FilledRecord('x');
        const TmAddressRecord before = record;
        std::vector<HICON> icons;
        // Neither 0 nor 1, so the result checked below must come from the call.
        int result = -1;
        {
            CUiRobot robot([&icons](HWND box, const SeenDialog& seen) {
                // Only message boxes add an icon, but each dialog gets its OK pressed, so the
                // export can return.
                if (seen.IsMessageBox()) icons.push_back(ui::MessageBoxIcon(box));
                CUiRobot::PressOk(box, seen);
            });
            result = m_library.getAddress(nullptr, &record);
            const auto seen = robot.Seen();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_TRUE(seen[0].IsMessageBox());
            EXPECT_EQ(seen[0].ItemText(ui::kMessageBoxTextId), language.text);
            EXPECT_EQ(seen[0].caption, "cardbridge");
        }
        EXPECT_EQ(result, 0);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0], stop);
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "the record is left as it was";
        EXPECT_TRUE(HiddenContainersLeft().empty());
    }
}

// The control is missing here too, which with a real record brings up the message. A null record
// ends the call with 0 and without it.
TEST_F(CardBridgeUnregisteredTest, ANullRecordGivesZeroWithNoMessage) {
    CUiRobot robot;
    EXPECT_EQ(m_library.getAddress(nullptr, nullptr), 0);
    EXPECT_TRUE(robot.Seen().empty());
}

}  // namespace
