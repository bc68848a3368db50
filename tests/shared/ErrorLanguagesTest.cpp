/*
 * Looks up the library's error messages under a list of French and Spanish sublanguages in three
 * modules, to show that none falls back to another language. The first sublanguage is tied to a
 * known text, and the rest are compared with the first. A comparison with English then catches a
 * fallback that would be the same for all of them.
 */
#include <gtest/gtest.h>

#include "framework/Handle.h"
#include "shared/ErrorStrings.h"
#include "tests/shared/Sublanguages.h"
#include "tests/support/TestFiles.h"

namespace {

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

const UINT kErrorStrings[] = {IDS_TM_LIBRARY_MISSING, IDS_TM_FUNCTION_MISSING, IDS_TM_SYSTEM_ERROR,
                              IDS_TM_TWO_LINES, IDS_TM_ERROR_CODE};

// Each sublanguage reads its language's table, in this program and in
// every deliverable that includes the library messages.
TEST(ErrorLanguages, EverySublanguageFindsItsLanguagesMessages) {
    // The Spanish literal is split after \xf3 because the hex escape would otherwise swallow the d
    // that follows.
    const struct {
        const LANGID* first;
        const LANGID* end;
        const char* errorCode;  // the language's text of IDS_TM_ERROR_CODE
    } languages[] = {
        {std::begin(kFrenchSublanguages), std::end(kFrenchSublanguages), "Code d'erreur: %d"},
        {std::begin(kSpanishSublanguages), std::end(kSpanishSublanguages), "Error de c\xf3" "digo: %d"},
    };
    const CModule fillwizard = AfxLoadModule(BinPath("fillwizard.dll"));
    // Loaded as a data file, the program's resources can be read without running any of its code.
    const CModule doclink(LoadLibraryExA(BinPath("doclink.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(fillwizard) << BinPath("fillwizard.dll");
    ASSERT_TRUE(doclink) << BinPath("doclink.exe");
    const struct {
        const char* name;
        HMODULE module;
    } modules[] = {{"this program", GetModuleHandleA(nullptr)}, {"fillwizard.dll", fillwizard.Get()},
                   {"doclink.exe", doclink.Get()}};
    for (const auto& module : modules) {
        for (const auto& language : languages) {
            // This anchors the language: if the first sublanguage is wrong, comparing the others
            // with it proves nothing, so the test stops.
            ASSERT_EQ(StringUnder(module.module, IDS_TM_ERROR_CODE, *language.first), language.errorCode)
                << module.name;
            for (const LANGID* sublanguage = language.first; sublanguage != language.end; ++sublanguage) {
                SCOPED_TRACE(testing::Message() << module.name << ", language 0x" << std::hex << *sublanguage);
                for (const UINT id : kErrorStrings) {
                    const std::string text = StringUnder(module.module, id, *sublanguage);
                    EXPECT_EQ(text, StringUnder(module.module, id, *language.first)) << "string " << std::dec << id;
                    // The two-line string is compared only within its language, not with English.
                    if (id != IDS_TM_TWO_LINES) {
                        EXPECT_NE(text, StringUnder(module.module, id, kEnglish)) << "string " << std::dec << id;
                    }
                }
            }
        }
    }
}

}  // namespace
