/*
 * Checks the text CTmMAPIException builds from an operation number and an HRESULT, in English,
 * French and Spanish. That text follows the calling thread's locale, so CThreadLocale switches it
 * for one scope and MessageOf does a whole round: set the locale, build the exception, fetch the
 * text. A table drives MessageOf through named codes, unnamed codes and operation numbers with and
 * without a name. Two further tests look at the separate parts and getters, and at the message box
 * of ReportError, which a CUiRobot callback inspects and closes.
 */
#include <gtest/gtest.h>

#include <string>
#include "address/contactdesk/MapiException.h"
#include "tests/support/UiRobot.h"

namespace {

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kFrench = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);
// A second French sublanguage. Its row expects the same bytes as kFrench, so the text must follow
// the primary language and not the country; kSpanishMexican does the same for Spanish.
constexpr LANGID kFrenchCanadian = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN);
constexpr LANGID kSpanish = MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN);
constexpr LANGID kSpanishMexican = MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MEXICAN);

// The thread's locale for one block, put back afterwards.
class CThreadLocale {
public:
    // The old locale is read in the initializer list, before the body overwrites it. The
    // destructor depends on that order.
    explicit CThreadLocale(LANGID language) : m_saved(GetThreadLocale()) {
        SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
    }
    ~CThreadLocale() { SetThreadLocale(m_saved); }

private:
    LCID m_saved;
};

// The guard is declared before the exception, so the language is in force both while the exception
// is built and while its text is read. The returned string is complete before the guard's
// destructor restores the old locale.
std::string MessageOf(int operation, HRESULT code, LANGID language) {
    const CThreadLocale locale(language);
    CTmMAPIException error(operation, code);
    return error.GetErrorMessage();
}

TEST(ContactdeskMapiException, MessagesInEachLanguage) {
    const struct {
        LANGID language;
        int operation;
        // Unsigned, because a value such as 0x80040111 does not fit a signed 32-bit HRESULT and
        // would be a narrowing conversion inside the braces. The loop casts it instead.
        unsigned code;
        // Accented letters are single bytes. A literal is split where a hexadecimal digit follows
        // the escape: "\xe9" "e" gives two characters, while "\xe9e" would be read as the one
        // escape 0xE9E. In "\xf3n" the n already ends the escape.
        const char* message;
    } cases[] = {
        {kEnglish, 1, 0x80040111, "MAPI error 'Logon' returned from MAPILogonEx"},
        {kFrench, 1, 0x80040111, "MAPI erreur 'Logon' envoy\xe9" "e par MAPILogonEx"},
        {kFrenchCanadian, 1, 0x80040111, "MAPI erreur 'Logon' envoy\xe9" "e par MAPILogonEx"},
        {kSpanish, 1, 0x80040111, "MAPI error 'Logon' devuelto de MAPILogonEx"},
        {kSpanishMexican, 1, 0x80040111, "MAPI error 'Logon' devuelto de MAPILogonEx"},
        {kEnglish, 0, 0x80040401, "MAPI error 'Timeout' returned from MAPIInitialize"},
        {kEnglish, 3, 0x80040113, "MAPI error 'User Cancel' returned from Address"},
        {kFrench, 3, 0x80040113, "MAPI erreur 'Annuler l'utilisateur' envoy\xe9" "e par Address"},
        {kSpanish, 3, 0x80040113, "MAPI error 'Cancelaci\xf3n del usuario' devuelto de Address"},
        {kEnglish, 2, 0x8004011E, "MAPI error 'Unknown Codepage' returned from OpenAddressBook"},
        {kFrench, 2, 0x8004011E, "MAPI erreur 'Page de code inconnue' envoy\xe9" "e par OpenAddressBook"},
        {kSpanish, 2, 0x8004011E, "MAPI error 'C\xf3" "digo desconocido de p\xe1gina' devuelto de OpenAddressBook"},
        {kEnglish, 4, 0x8004011F, "MAPI error 'Unknown Locale' returned from OpenEntry"},
        {kFrench, 4, 0x8004011F, "MAPI erreur 'Lieu inconnu' envoy\xe9" "e par OpenEntry"},
        {kSpanish, 4, 0x8004011F, "MAPI error 'Localidad desconocida' devuelto de OpenEntry"},
        {kEnglish, 5, 0x80070005, "MAPI error 'No Access Allowed' returned from GetProps"},
        {kFrench, 5, 0x80070005, "MAPI erreur 'Interdiction d'acces' envoy\xe9" "e par GetProps"},
        {kSpanish, 5, 0x80070005, "MAPI error 'No se permite el acceso' devuelto de GetProps"},
        {kEnglish, 6, 0x8004010F, "MAPI error 'Object Not Found' returned from MAPIUninitialize"},
        {kFrench, 6, 0x8004010F, "MAPI erreur 'L'objet n'a pas \xe9t\xe9 trouv\xe9' envoy\xe9" "e par MAPIUninitialize"},
        {kSpanish, 6, 0x8004010F, "MAPI error 'No se encuentra el objeto' devuelto de MAPIUninitialize"},
        {kEnglish, 4, 0x80040201, "MAPI error 'Unknown Entry ID' returned from OpenEntry"},
        {kFrench, 4, 0x80040201, "MAPI erreur 'Mot de passe inconnu' envoy\xe9" "e par OpenEntry"},
        {kSpanish, 4, 0x80040201, "MAPI error 'Identificaci\xf3n de entrada desconocida' devuelto de OpenEntry"},
        // A code of its own: lower-case hexadecimal after 0x, the same in
        // every language; so is an operation without a name.
        {kEnglish, 2, 0x8004011B, "MAPI error 0x8004011b returned from OpenAddressBook"},
        {kFrench, 2, 0x8004011B, "MAPI erreur 0x8004011b envoy\xe9" "e par OpenAddressBook"},
        {kEnglish, 0, 0x80040107, "MAPI error 0x80040107 returned from MAPIInitialize"},
        {kEnglish, 7, 0x80004005, "MAPI error 0x80004005 returned from operation number 7"},
        {kSpanish, 12, 0x80004005, "MAPI error 0x80004005 devuelto de operation number 12"},
        {kEnglish, 1, 0, "MAPI error 0 returned from MAPILogonEx"},
    };
    // Operations 0 to 6 have names; 7 and 12 fall back to their number. Code 0 prints as a bare 0,
    // since the alternate hexadecimal form of printf puts no 0x before zero.
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf(c.operation, static_cast<HRESULT>(c.code), c.language), c.message)
            << "language 0x" << std::hex << c.language << ", operation " << std::dec << c.operation << ", code 0x"
            << std::hex << c.code;
    }
}

// The quotes belong to the code part itself, which is why a named code appears quoted in the full
// message and a plain number does not.
TEST(ContactdeskMapiException, ThePartsAndTheCodes) {
    const CThreadLocale locale(kEnglish);
    CTmMAPIException error(kMapiGetProps, static_cast<HRESULT>(0x80040111));
    std::string what, code;
    error.GetErrorParts(what, code);
    EXPECT_EQ(what, "GetProps");
    EXPECT_EQ(code, "'Logon'");
    EXPECT_EQ(error.GetOperation(), 5);
    EXPECT_EQ(static_cast<unsigned>(error.GetErrorCode()), 0x80040111u);
    EXPECT_EQ(error.GetSystemError(), 0u);
}

TEST(ContactdeskMapiException, ReportErrorShowsTheMessageWithTheStopIcon) {
    const CThreadLocale locale(kEnglish);
    HICON icon = nullptr;
    // The box is modal, so ReportError returns only after it closes. The robot must exist before
    // the call and press OK from its callback, or the test would hang. The icon is fetched there
    // too, while the window still exists.
    CUiRobot robot([&](HWND dialog, const SeenDialog&) {
        icon = ui::MessageBoxIcon(dialog);
        ui::Press(dialog, IDOK);
    });
    CTmMAPIException error(kMapiLogonEx, static_cast<HRESULT>(0x80040111));
    error.ReportError(MB_ICONSTOP, 0);
    const auto seen = robot.Seen();
    // Ends the test unless exactly one dialog came up; with none, seen[0] would read past the end.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].ItemText(ui::kMessageBoxTextId), "MAPI error 'Logon' returned from MAPILogonEx");
    EXPECT_NE(icon, nullptr);
}

}  // namespace
