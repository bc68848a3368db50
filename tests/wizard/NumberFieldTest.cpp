/*
 * Checks which SL labels count as number fields and how their last values carry over between
 * wizard runs. The first test builds tags directly under different thread locales and asks each
 * for its key. The others seed or delete the user settings file, run the wizard, and then look at
 * the "Last Numbers" section, where values are stored under the key and not under the label. The
 * settings file outlives a single run, so each test sets its starting state before the wizard
 * opens.
 */
#include <gtest/gtest.h>

#include "tests/support/TestFiles.h"
#include "tests/wizard/WizardRun.h"
#include "wizard/TagSL.h"

namespace {

LCID Locale(WORD language, WORD sublanguage) { return MAKELCID(MAKELANGID(language, sublanguage), SORT_DEFAULT); }

// Each row pairs a locale and a label with the expected key. For example, "No de fact" gives
// "Invoice#" under French but no key under English, while "Tax Rate" is known in all three
// languages.
TEST(NumberField, KnownLabelsMakeNumberFieldsInTheirLanguage) {
    // The locale belongs to the thread, so it is put back after the loop; otherwise later tests on
    // this thread would run under the last row's locale.
    const LCID saved = GetThreadLocale();
    const LCID kCanadianFrench = Locale(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN);
    const LCID kSwissFrench = Locale(LANG_FRENCH, SUBLANG_FRENCH_SWISS);
    const LCID kTraditionalSpanish = Locale(LANG_SPANISH, SUBLANG_SPANISH);
    const LCID kMexicanSpanish = Locale(LANG_SPANISH, SUBLANG_SPANISH_MEXICAN);
    const LCID kArgentineSpanish = Locale(LANG_SPANISH, SUBLANG_SPANISH_ARGENTINA);
    const struct {
        LCID locale;
        const char* field;
        const char* key;  // empty: an ordinary field
    } cases[] = {
        {kEnglish, "Invoice #", "Invoice#"},
        {kEnglish, "invoice #", "Invoice#"},
        {kEnglish, "INVOICE NUMBER", "Invoice#"},
        {kEnglish, "Invoice#", ""},
        {kEnglish, "P.O. no.", "PO#"},
        {kEnglish, "purchase order #", "PO#"},
        {kEnglish, "Tax Rate", "TaxRate"},
        {kEnglish, "No de fact", ""},
        {kFrench, "No de fact", "Invoice#"},
        {kFrench, "no. de l'ordre d'achat", "PO#"},
        {kFrench, "No de l\xf3rde d'achat", "PO#"},
        {kFrench, "No de l\xd3rde d'achat", ""},  // accented letters compare exactly
        {kFrench, "Tax Rate", "TaxRate"},
        {kFrench, "Invoice #", ""},
        {kSpanish, "N\xfamero de factura", "Invoice#"},
        {kSpanish, "pedido no.", "PO#"},
        {kSpanish, "Tax Rate", "TaxRate"},
        // Every sublanguage reads its language's labels.
        {kCanadianFrench, "No de fact", "Invoice#"},
        {kSwissFrench, "no commande", "PO#"},
        {kCanadianFrench, "Tax Rate", "TaxRate"},
        {kTraditionalSpanish, "N\xfamero de factura", "Invoice#"},
        {kMexicanSpanish, "N\xfamero de factura", "Invoice#"},
        {kArgentineSpanish, "Nro. de Orden de compra", "PO#"},
        {kMexicanSpanish, "Invoice #", ""},
    };
    for (const auto& c : cases) {
        // The locale is set before the tag is built, so it covers both the constructor and the two
        // queries.
        EXPECT_TRUE(SetThreadLocale(c.locale)) << std::hex << c.locale;
        const CTagSL tag(std::string("SL,") + c.field + ",5");
        EXPECT_EQ(tag.IsNumber(), c.key[0] ? 1 : 0) << c.field << std::hex << " under " << c.locale;
        EXPECT_EQ(tag.GetNumberKey(), c.key) << c.field << std::hex << " under " << c.locale;
    }
    SetThreadLocale(saved);
}

class NumberFieldRun : public WizardRunTest {
protected:
    std::string Remembered(const char* key) const {
        return IniValue(UserSettingsPath(), "Last Numbers", key, "<none>");
    }
};

TEST_F(NumberFieldRun, ShowsTheLastNumberAndRemembersTheNewOne) {
    WriteFileText(UserSettingsPath(), "[Last Numbers]\r\nInvoice#=1041\r\nPO#=88\r\n");
    // The first two labels map to Invoice# and PO#. The third equals a key but is not a known
    // label, so it starts empty and its "x" must not replace the remembered 1042.
    WriteTags({"SL,invoice #,5", "SL,PO Number,5", "SL,Invoice#,5"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  EXPECT_EQ(w.Text(w.EditFor("invoice #")), "1041");
                  EXPECT_EQ(w.Text(w.EditFor("PO Number")), "88");
                  EXPECT_EQ(w.Text(w.EditFor("Invoice#")), "");  // not a number field
                  w.Type("invoice #", "1042");
                  w.Type("Invoice#", "x");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Remembered("Invoice#"), "1042");
    EXPECT_EQ(Remembered("PO#"), "88");  // written back unchanged
    EXPECT_EQ(Fill("SL,invoice #,5"), "1042");
    EXPECT_EQ(Fill("SL,PO Number,5"), "88");
}

TEST_F(NumberFieldRun, TwoFieldsOfOneNumberShowItAndTheLaterSaveWins) {
    WriteFileText(UserSettingsPath(), "[Last Numbers]\r\nInvoice#=500\r\n");
    // Both labels map to Invoice#, so both fields start at 500 but are edited separately. On OK
    // they compete for one key, and 502 from the later field is what remains.
    WriteTags({"SL,Invoice no,5", "SL,Invoice number,5"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  EXPECT_EQ(w.Text(w.EditFor("Invoice no")), "500");
                  EXPECT_EQ(w.Text(w.EditFor("Invoice number")), "500");
                  w.Type("Invoice no", "501");
                  w.Type("Invoice number", "502");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Remembered("Invoice#"), "502");
}

TEST_F(NumberFieldRun, AClearedFieldStoresAnEmptyNumber) {
    WriteFileText(UserSettingsPath(), "[Last Numbers]\r\nTaxRate=7.5\r\n");
    WriteTags({"SL,Tax Rate,5"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  w.Type("Tax Rate", "");
                  w.Press(IDOK);
              }),
              1);
    EXPECT_EQ(Remembered("TaxRate"), "");
}

TEST_F(NumberFieldRun, CancelLeavesTheLastNumbersAlone) {
    const std::string before = "[Last Numbers]\r\nInvoice#=12\r\n";
    WriteFileText(UserSettingsPath(), before);
    WriteTags({"SL,Invoice #,5"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  w.Type("Invoice #", "13");
                  w.Press(IDCANCEL);
              }),
              0);
    EXPECT_EQ(ReadFileText(UserSettingsPath()), before);
}

TEST_F(NumberFieldRun, ANumberWithProfileCharactersSurvivesTheRoundTrip) {
    // Starts without any remembered number, so what is read later can only come from this test's
    // first run.
    DeleteFileA(UserSettingsPath().c_str());
    WriteTags({"SL,PO #,5"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  w.Type("PO #", "A=1;B [x]");
                  w.Press(IDOK);
              }),
              1);
    // The characters =, ;, [ and ] are stored as a backslash and two hex digits of their code, so
    // = becomes \3D; letters, digits and the space stay as typed.
    EXPECT_EQ(Remembered("PO#"), "A\\3D1\\3BB \\5Bx\\5D");
    WriteTags({"SL,PO #,5"});
    EXPECT_EQ(RunWizard([](Wizard& w) {
                  // The second run must decode the stored form, so the field shows the typed text
                  // and not the escapes.
                  EXPECT_EQ(w.Text(w.EditFor("PO #")), "A=1;B [x]");
                  w.Press(IDCANCEL);
              }),
              0);
}

}  // namespace
