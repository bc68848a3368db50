/*
 * Loads the wizard library and checks that its French and Spanish strings are found under each
 * sublanguage listed for those languages. Three known texts per language show that the right table
 * answers. Every id from WizardStrings is then compared with the text under the language's first
 * sublanguage, which shows only that the sublanguages agree.
 */
#include <gtest/gtest.h>

#include <vector>
#include "framework/Handle.h"
#include "tests/shared/Sublanguages.h"
#include "tests/support/TestFiles.h"
#include "wizard/resource.h"

namespace {

// Every string id of the wizard's own tables.
std::vector<UINT> WizardStrings() {
    std::vector<UINT> ids = {IDS_USER_INFO_MISSING, IDS_WIZARD_CAPTION, IDS_TAX_RATE_LABEL};
    // Each range includes both ends and relies on consecutive ids, so a string numbered outside
    // these ranges must be added to the list above.
    for (UINT id = IDS_LABEL_NAME; id <= IDS_LABEL_COUNTRY; ++id) ids.push_back(id);
    for (UINT id = IDS_BUTTON_NEXT; id <= IDS_BUTTON_CANCEL; ++id) ids.push_back(id);
    for (UINT id = IDS_INVOICE_LABEL_FIRST; id <= IDS_INVOICE_LABEL_LAST; ++id) ids.push_back(id);
    for (UINT id = IDS_ORDER_LABEL_FIRST; id <= IDS_ORDER_LABEL_LAST; ++id) ids.push_back(id);
    return ids;
}

TEST(WizardLanguages, EverySublanguageFindsItsLanguagesTablesInTheLibrary) {
    const struct {
        const LANGID* first;
        const LANGID* end;
        // One text of each table: a button, a field label, a number label.
        const char* cancel;
        const char* name;
        // The Spanish text writes its accented letter as the single byte \xfa; the escape ends
        // there because the following m is no hex digit.
        const char* invoice;
    } languages[] = {
        {std::begin(kFrenchSublanguages), std::end(kFrenchSublanguages), "Annuler", "Nom", "No. de facture"},
        {std::begin(kSpanishSublanguages), std::end(kSpanishSublanguages), "Cancelar", "Nombre",
         "N\xfamero de factura"},
    };
    const CModule library = AfxLoadModule(BinPath("fillwizard.dll"));
    // Stops the test here, as the lookups below need the module handle.
    ASSERT_TRUE(library) << BinPath("fillwizard.dll");
    const std::vector<UINT> ids = WizardStrings();
    for (const auto& language : languages) {
        for (const LANGID* sublanguage = language.first; sublanguage != language.end; ++sublanguage) {
            SCOPED_TRACE(testing::Message() << "language 0x" << std::hex << *sublanguage);
            EXPECT_EQ(StringUnder(library.Get(), IDS_BUTTON_CANCEL, *sublanguage), language.cancel);
            EXPECT_EQ(StringUnder(library.Get(), IDS_LABEL_NAME, *sublanguage), language.name);
            EXPECT_EQ(StringUnder(library.Get(), IDS_INVOICE_LABEL_FIRST, *sublanguage), language.invoice);
            for (const UINT id : ids)
                EXPECT_EQ(StringUnder(library.Get(), id, *sublanguage), StringUnder(library.Get(), id, *language.first))
                    << "string " << std::dec << id;
        }
    }
}

}  // namespace
