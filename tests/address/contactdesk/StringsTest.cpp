/*
 * Looks up strings of contactdesk.DLL by id and language and compares them with the expected
 * texts. CLibraryData opens the library and StringUnder does each lookup on its handle. One test
 * covers texts that stay the same in three languages, one walks every listed French and Spanish
 * sublanguage, and one holds a single message word for word.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include "address/contactdesk/resource.h"
#include "framework/Handle.h"
#include "tests/shared/Sublanguages.h"
#include "tests/support/TestFiles.h"

namespace {

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The library's own table, read as data: loading it for its code would bind
// MAPI32.DLL.
class CLibraryData {
public:
    // As a data file the library is mapped without resolving its imports or running its entry
    // point, which is enough for reading resources.
    CLibraryData() : m_module(LoadLibraryExA(BinPath("contactdesk.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    HMODULE Get() const { return m_module.Get(); }

private:
    CModule m_module;
};

// Texts that are the same in every language.
TEST(ContactdeskStrings, NamesAndKeysAreTheSameInEveryLanguage) {
    const CLibraryData library;
    // Without the library every lookup below would be pointless, so the test ends here with one
    // clear failure.
    ASSERT_TRUE(library.Get());
    const struct {
        // Ids 5 to 11 name the functions in the order of the operation numbers 0 to 6 of
        // CTmMAPIException, so the id is the number plus 5. Texts 12 and 15 are printf formats:
        // the first turns 7 into "operation number 7", the second 0x8004011B into 0x8004011b.
        UINT id;
        const char* text;
    } cases[] = {
        {5, "MAPIInitialize"},   {6, "MAPILogonEx"},   {7, "OpenAddressBook"},       {8, "Address"},
        {9, "OpenEntry"},        {10, "GetProps"},     {11, "MAPIUninitialize"},     {12, "operation number %d"},
        {13, "'Logon'"},         {14, "'Timeout'"},    {15, "%#0x"},                 {28, "Name"},
        {29, "Title"},           {30, "Company"},      {31, "Address1"},             {32, "Address2"},
        {33, "Address3"},        {34, "Country"},      {35, "Phone"},                {36, "Fax"},
        {37, "Email"},           {41, "MAPI"},         {43, "Windows"},              {44, "WordPerfect"},
        {45, "Corel 8 Settings"},
    };
    // The first entry of each list speaks for its language here; the next test compares the rest
    // of the list with it.
    const LANGID primaries[] = {kEnglish, kFrenchSublanguages[0], kSpanishSublanguages[0]};
    for (const LANGID language : primaries) {
        for (const auto& c : cases) {
            EXPECT_EQ(StringUnder(library.Get(), c.id, language), c.text)
                << "string " << c.id << ", language 0x" << std::hex << language;
        }
    }
}

// Each sublanguage reads its language's table: the texts that differ from
// English come out translated under every one of them.
TEST(ContactdeskStrings, EverySublanguageFindsItsLanguagesTexts) {
    const CLibraryData library;
    ASSERT_TRUE(library.Get());
    const struct {
        // The range is half open, with end one past the last sublanguage, so the lists may differ
        // in length.
        const LANGID* first;
        const LANGID* end;
        const char* caption;  // the language's address dialog caption
    } languages[] = {
        {std::begin(kFrenchSublanguages), std::end(kFrenchSublanguages), "Carnets d'adresses disponibles"},
        {std::begin(kSpanishSublanguages), std::end(kSpanishSublanguages), "Agendas telef\xf3nicas actualizadas"},
    };
    // Only ids whose text differs from English in both languages belong here; an untranslated one
    // such as 13, 'Logon', would fail the last check.
    const UINT translated[] = {16, 17, 18, 19, 20, 21, 22, 27, 40};
    EXPECT_EQ(StringUnder(library.Get(), IDS_ADDRESS_CAPTION, kEnglish), "Current Address Books");
    for (const auto& language : languages) {
        // The first sublanguage is the yardstick for the others, so a wrong caption here stops the
        // test before anything is measured against it.
        ASSERT_EQ(StringUnder(library.Get(), IDS_ADDRESS_CAPTION, *language.first), language.caption);
        for (const LANGID* sublanguage = language.first; sublanguage != language.end; ++sublanguage) {
            SCOPED_TRACE(testing::Message() << "language 0x" << std::hex << *sublanguage);
            for (const UINT id : translated) {
                const std::string text = StringUnder(library.Get(), id, *sublanguage);
                // Both comparisons are needed. Matching the first sublanguage shows that the same
                // table was found, and differing from English shows that the two did not match
                // merely by falling back to it.
                EXPECT_EQ(text, StringUnder(library.Get(), id, *language.first)) << "string " << std::dec << id;
                EXPECT_NE(text, StringUnder(library.Get(), id, kEnglish)) << "string " << std::dec << id;
            }
        }
    }
}

// The %s takes the file's name and stands first in French but later in English and Spanish. A
// translation may move it freely because it is the only argument.
TEST(ContactdeskStrings, TheCantWriteMessageInThreeLanguages) {
    const CLibraryData library;
    ASSERT_TRUE(library.Get());
    EXPECT_EQ(StringUnder(library.Get(), IDS_CANNOT_WRITE, kEnglish),
              "Can't write to %s. Please confirm file is not write-protected and disk is not full.");
    EXPECT_EQ(StringUnder(library.Get(), IDS_CANNOT_WRITE, kFrenchSublanguages[0]),
              "%s inaccessible. V\xe9rifiez que le fichier n'est pas prot\xe9g\xe9 et que le disque n'est pas plein.");
    EXPECT_EQ(StringUnder(library.Get(), IDS_CANNOT_WRITE, kSpanishSublanguages[0]),
              "No se puede escribir a %s. Aseg\xfarese que el archivo no tiene protecci\xf3n de escritura y que el disco "
              "no est\xe9 lleno.");
}

}  // namespace
