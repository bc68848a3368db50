// The macros given what the wizard never writes, or files that are not
// what they should be: an error that says what, or that answer left out;
// never a crash, an endless loop or a tag left in the document.
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <vector>
#include "outside/wordhost/TemplateMacros.h"
#include "tests/outside/wordhost/MacroTestFiles.h"
#include "tests/outside/wordhost/RtfTestFiles.h"

namespace wordhost_test {
namespace {

// Drives FillMacro, NewFromTemplate and MacroTemplatePath with tables of wrong input, a fresh
// CCommandFile for each case. CEntry rows become section, key and value in that command file,
// which FillMacro reads by path while it changes the CRtfDocument in place. A case may end in a
// CMacroFault, and the document is reread and checked even then: one bad answer must not keep the
// other answers from going in.
struct CEntry {
    const wchar_t* section;
    std::wstring key;
    std::wstring value;
};

struct CBadFillCase {
    const char* name;
    std::vector<CEntry> entries;
    // Empty: the fill goes through; else a word of the fault's description.
    const wchar_t* fault;
    // Null: the text is not compared as a whole, only its opening "Ann\n" and the absence of "[["
    // are checked.
    const wchar_t* text;
};

// Takes text, not numbers, so that a case can write "July" or a year too long for a long.
std::vector<CEntry> Calendar(const wchar_t* year, const wchar_t* month, const wchar_t* date, const wchar_t* monday) {
    return {{L"Calendar", L"NYear", year},
            {L"Calendar", L"NMonth", month},
            {L"Calendar", L"NDate", date},
            {L"Calendar", L"NDayOfMonday", monday}};
}

// Border is fixed at 1, since the colours count only when a border is chosen.
std::vector<CEntry> Border(const wchar_t* red, const wchar_t* green, const wchar_t* blue) {
    return {{L"Borders", L"Border", L"1"},
            {L"Borders", L"TextRed", red},
            {L"Borders", L"TextGreen", green},
            {L"Borders", L"TextBlue", blue}};
}

// The count and the keys are given apart so that they can disagree: Lines(L"4", {1, 2, 4})
// promises four lines and leaves out the third, and the text expected stops at line2.
std::vector<CEntry> Lines(const wchar_t* num, std::vector<int> keys) {
    // The answer to an ML tag is not its text but the name of a section, here ML1, that holds Num
    // and the numbered pieces.
    std::vector<CEntry> entries{{L"Fill", L"ML,Note", L"ML1"}, {L"ML1", L"Num", num}};
    for (int key : keys) entries.push_back({L"ML1", std::to_wstring(key), L"line" + std::to_wstring(key)});
    return entries;
}

// What is left when only the name has an answer: a paragraph whose tags all come out empty is
// removed with its \par.
const wchar_t kDocumentText[] = L"Ann\n";

TEST(MacroBadInput, FillWithValuesTheWizardNeverWrites) {
    // Each tag has a paragraph of its own and a case answers one kind besides the name, so the
    // paragraphs of the other kinds must vanish from the expected text.
    const std::string rtf = "{\\rtf1\\sectd [[Name]]\\par [[CA,weekly]]\\par [[CA,monthly]]\\par [[ML,Note]]\\par}";
    const CBadFillCase cases[] = {
        {"calendar year past 2099", Calendar(L"99999", L"7", L"10", L"7"), L"year", kDocumentText},
        {"calendar year far too large", Calendar(L"99999999999999", L"7", L"10", L"7"), L"year", kDocumentText},
        {"calendar month 13", Calendar(L"1997", L"13", L"10", L"7"), L"month", kDocumentText},
        {"calendar month -1", Calendar(L"1997", L"-1", L"10", L"7"), L"month", kDocumentText},
        {"calendar month not a number", Calendar(L"1997", L"July", L"10", L"7"), L"month", kDocumentText},
        {"week's Monday past the month", Calendar(L"1997", L"2", L"10", L"40"), L"Monday", nullptr},
        {"border red 256", Border(L"256", L"0", L"0"), L"TextRed", nullptr},
        {"border blue -1", Border(L"0", L"0", L"-1"), L"TextBlue", nullptr},
        {"border green not a number", Border(L"0", L"x", L"0"), nullptr, nullptr},
        {"multi-line count huge", Lines(L"2147483647", {1, 2, 3}), nullptr, L"Ann\nline1 line2 line3\n"},
        {"multi-line count past 32 bits", Lines(L"99999999999", {1, 2}), nullptr, kDocumentText},
        {"multi-line count negative", Lines(L"-5", {1, 2}), nullptr, kDocumentText},
        {"multi-line gap ends the lines", Lines(L"4", {1, 2, 4}), nullptr, L"Ann\nline1 line2\n"},
        {"multi-line section missing", {{L"Fill", L"ML,Note", L"ML9"}}, nullptr, kDocumentText},
    };
    for (const CBadFillCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCommandFile command;
        command.Write(L"Fill", L"Name", L"Ann");
        for (const CEntry& e : c.entries) command.Write(e.section, e.key, e.value);
        CRtfDocument document = Document(rtf);
        const auto started = std::chrono::steady_clock::now();
        // Kept outside the try so that the comparison after it also catches an expected fault that
        // never came.
        bool faulted = false;
        try {
            FillMacro(command.Path(), document);
        } catch (const CMacroFault& fault) {
            faulted = true;
            // An ASSERT, since the search below it must not be given a null pointer; it leaves the
            // whole test, so later cases do not run.
            ASSERT_TRUE(c.fault) << "unexpected fault: " << Utf8(fault.description);
            EXPECT_NE(fault.description.find(c.fault), std::wstring::npos) << Utf8(fault.description);
        }
        EXPECT_EQ(faulted, c.fault != nullptr);
        // A count of 2147483647 must not be walked to its end: with keys 1 to 3 the fill has to
        // stop at the missing 4.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        const CRtfDocument reread = Reread(document);
        const std::wstring text = reread.Text();
        EXPECT_EQ(text.find(L"[["), std::wstring::npos) << Utf8(text);
        EXPECT_EQ(text.substr(0, 4), L"Ann\n");
        if (c.text) {
            EXPECT_EQ(Utf8(text), Utf8(c.text));
        }
        // Border cases are picked by the first letter of their name, so a new faulting case whose
        // name starts with b gets this check too. The green case has no fault and is passed over.
        if (c.fault && c.name[0] == 'b') {
            EXPECT_EQ(reread.Bytes().find("pgbrdr"), std::string::npos);
        }
    }
}

struct CBadPictureCase {
    const char* name;
    const char* bytes;  // null: no file at all
};

TEST(MacroBadInput, BadPicturesAreLeftOutAndNamed) {
    const CBadPictureCase cases[] = {
        {"missing file", nullptr},
        {"text, not a picture", "hello"},
        {"bitmap cut short", "BM\x10\x00"},
        {"PNG signature only", "\x89PNG\r\n\x1a\n"},
    };
    for (const CBadPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCommandFile command;
        const std::string path = command.Folder() + "\\logo.bmp";
        if (c.bytes) WriteFileText(path, c.bytes);
        // The number in the tag picks the key: [[GR,1,x,Logo]] is answered by GR1.
        command.Write(L"Fill", L"GR1", std::wstring(path.begin(), path.end()));
        command.Write(L"Fill", L"Name", L"Ann");
        CRtfDocument document = Document("{\\rtf1 [[GR,1,x,Logo]] [[Name]]\\par}");
        try {
            FillMacro(command.Path(), document);
            ADD_FAILURE() << "no fault";
        } catch (const CMacroFault& fault) {
            // Both the file and the tag must be named, so that the user can tell which picture is
            // meant and where it belonged.
            EXPECT_NE(fault.description.find(L"logo.bmp"), std::wstring::npos) << Utf8(fault.description);
            EXPECT_NE(fault.description.find(L"[[GR,1,x,Logo]]"), std::wstring::npos) << Utf8(fault.description);
        }
        // The picture's tag stands before the name's, so " Ann" shows that the fill went on past
        // the bad picture; the blank is the one between the two tags.
        const CRtfDocument reread = Reread(document);
        EXPECT_EQ(Utf8(reread.Text()), " Ann\n");
        EXPECT_EQ(reread.Bytes().find("\\pict"), std::string::npos);
    }
}

struct CBadTemplateCase {
    const char* name;
    const char* bytes;  // null: no file
    // A word the description must hold: the file's name when there is no RTF to read, "byte" when
    // the RTF breaks off inside.
    const wchar_t* said;
};

TEST(MacroBadInput, TemplatesThatCannotBeOpened) {
    const CBadTemplateCase cases[] = {
        {"missing", nullptr, L"letter.rtf"},
        {"not RTF", "Dear Sir", L"letter.rtf"},
        {"group never closed", "{\\rtf1 [[Name]]", L"byte"},
        {"truncated hex", "{\\rtf1 caf\\'e", L"byte"},
    };
    for (const CBadTemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCommandFile command;
        const std::string path = command.Folder() + "\\letter.rtf";
        if (c.bytes) WriteFileText(path, c.bytes);
        try {
            NewFromTemplate(path);
            ADD_FAILURE() << "no fault";
        } catch (const CMacroFault& fault) {
            EXPECT_NE(fault.number, 0);
            EXPECT_NE(fault.description.find(c.said), std::wstring::npos) << Utf8(fault.description);
        }
    }
}

// The key is present but has nothing after it; MacroTemplatePath must throw instead of returning
// an empty path.
TEST(MacroBadInput, AnEmptyTemplateNameIsAFault) {
    CCommandFile command;
    command.Write(L"Macro Params", L"Template", L"");
    EXPECT_THROW(MacroTemplatePath(command.Path()), CMacroFault);
}

}  // namespace
}  // namespace wordhost_test
