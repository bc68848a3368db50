// pwFill: every tag of a document replaced by the wizard's answers, checked
// on the filled document as saved and read again.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "outside/wordhost/TemplateMacros.h"
#include "tests/outside/wordhost/MacroTestFiles.h"
#include "tests/outside/wordhost/RtfTestFiles.h"

namespace wordhost_test {
namespace {

// Runs FillMacro on small RTF documents and compares the outcome with what the answers in a
// command file should give. Entries go through CCommandFile to disk, so they must be written
// before FillMacro is called with the file's path; the macro then changes the document in place.
// Plain replacements are a table of cases compared by text, while pictures, borders and calendars
// also need a look at the RTF bytes. CEntry differs from the struct of that name in
// MacroBadInputTest.cpp, and the unnamed namespace keeps the two apart.
struct CEntry {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
};

struct CFillCase {
    const char* name;
    const char* rtf;
    std::vector<CEntry> entries;
    // In this text \n ends a paragraph, \v is a line break inside one and \a ends a table cell.
    // The end of a row adds nothing, so an empty cell followed by Ann reads "\aAnn\a".
    const wchar_t* text;
};

const std::wstring kCutWord(64, L'a');

// Multi-line pieces are joined by a blank, except that a piece of "\\n" becomes \v with no blank
// around it, and a piece filled to its limit was cut inside a word and takes the next one on
// directly: the long run of a's, bb and cc give "...aabb cc". A paragraph goes only if all its
// tags come out empty and nothing but blanks is left; with other text or one answer it stays,
// blanks included, hence " Ann". A table cell stays even when empty, or the row would lose a
// column.
const CFillCase kCases[] = {
    {"recipient field", "{\\rtf1 Dear [[Name]],\\par}", {{L"Fill", L"Name", L"Ann"}}, L"Dear Ann,\n"},
    {"_ read as a blank", "{\\rtf1 [[Customer_Name]]\\par}", {{L"Fill", L"Customer Name", L"Bob"}}, L"Bob\n"},
    {"split by formatting", "{\\rtf1 {\\b [[Cust}omer {\\i Na}me]] x\\par}", {{L"Fill", L"Customer Name", L"Bob"}}, L"Bob x\n"},
    {"one-line field", "{\\rtf1 [[SL,Title,5]]\\par}", {{L"Fill", L"SL,Title,5", L"Mr"}}, L"Mr\n"},
    {"user data",
     "{\\rtf1 [[My:Phone]] [[my:Fax]]\\par}",
     {{L"MyRecord", L"Phone", L"555"}, {L"MyRecord", L"Fax", L"556"}},
     L"555 556\n"},
    {"multi-line field",
     "{\\rtf1 [[ML,Address,5]]\\par}",
     {{L"Fill", L"ML,Address,5", L"ML1"},
      {L"ML1", L"Num", L"5"},
      {L"ML1", L"1", L"Dear"},
      {L"ML1", L"2", L"Sir,"},
      {L"ML1", L"3", L"\\n"},
      {L"ML1", L"4", L"\\n"},
      {L"ML1", L"5", L"Thanks"}},
     L"Dear Sir,\v\vThanks\n"},
    {"multi-line word cut at 64",
     "{\\rtf1 [[ML,Note]]\\par}",
     {{L"Fill", L"ML,Note", L"ML2"},
      {L"ML2", L"Num", L"3"},
      {L"ML2", L"1", L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
      {L"ML2", L"2", L"bb"},
      {L"ML2", L"3", L"cc"}},
     L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabb cc\n"},
    {"list section one item a line",
     "{\\rtf1 [[Col:Items]]\\par}",
     {{L"Items", L"Num", L"3"}, {L"Items", L"1", L"tea"}, {L"Items", L"2", L"coffee"}, {L"Items", L"3", L"milk"}},
     L"tea\vcoffee\vmilk\n"},
    {"unknown tag becomes empty", "{\\rtf1 x[[Nobody]]y\\par}", {}, L"xy\n"},
    {"paragraph of empty answers removed",
     "{\\rtf1 a\\par [[Empty]] {\\b [[Gone]]}\\par b\\par}",
     {{L"Fill", L"Empty", L""}},
     L"a\nb\n"},
    {"paragraph with text kept", "{\\rtf1 a\\par Dear [[Gone]]\\par b\\par}", {}, L"a\nDear \nb\n"},
    {"paragraph with one answer kept", "{\\rtf1 [[Gone]] [[Name]]\\par}", {{L"Fill", L"Name", L"Ann"}}, L" Ann\n"},
    {"empty cell keeps its cell",
     "{\\rtf1\\trowd\\cellx2000\\cellx4000\\pard\\intbl [[Gone]]\\cell [[Name]]\\cell\\row\\pard z\\par}",
     {{L"Fill", L"Name", L"Ann"}},
     L"\aAnn\az\n"},
    {"header and footer",
     "{\\rtf1{\\header\\pard [[Company]]\\par}{\\footer\\pard [[Gone]]\\par}body\\par}",
     {{L"Fill", L"Company", L"Tallmark"}},
     L"Tallmark\nbody\n"},
    {"escaping", "{\\rtf1 [[Name]]\\par}", {{L"Fill", L"Name", L"a\\b {c} caf\u00e9 \u20ac"}}, L"a\\b {c} caf\u00e9 \u20ac\n"},
    {"a bad tag is filled too", "{\\rtf1 [[a]b]] [[x[y]]|\\par}", {}, L" |\n"},
};

void WriteEntries(const CCommandFile& command, const std::vector<CEntry>& entries) {
    for (const CEntry& e : entries) command.Write(e.section, e.key, e.value);
}

TEST(MacroFill, EachAnswerKindGoesIn) {
    // Command file and document are made anew for each case, so an answer from one case cannot
    // fill a tag of the next. Both sides are compared as UTF-8, which keeps a failure message
    // readable.
    for (const CFillCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CCommandFile command;
        WriteEntries(command, c.entries);
        CRtfDocument document = Document(c.rtf);
        FillMacro(command.Path(), document);
        EXPECT_EQ(Utf8(Reread(document).Text()), Utf8(c.text));
    }
}

TEST(MacroFill, CharactersOutsideTheCodePageAreEscaped) {
    CCommandFile command;
    command.WriteUnicode(L"[Fill]\r\nName=\u03a9mega \u4e2d\r\n");
    CRtfDocument document = Document("{\\rtf1\\ansi\\ansicpg1252 [[Name]]\\par}");
    FillMacro(command.Path(), document);
    EXPECT_NE(document.Bytes().find("\\u937"), std::string::npos) << document.Bytes();
    EXPECT_EQ(Utf8(Reread(document).Text()), Utf8(L"\u03a9mega \u4e2d\n"));
}

TEST(MacroFill, TodaysDate) {
    CCommandFile command;
    // No answer is written: the fill supplies the date itself, for the tag in capitals and in
    // small letters alike.
    CRtfDocument document = Document("{\\rtf1 [[DT]] [[dt]]\\par}");
    FillMacro(command.Path(), document);
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    wchar_t expected[128] = {};
    ASSERT_TRUE(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &now, nullptr, expected, 128));
    const std::wstring text = Reread(document).Text();
    EXPECT_EQ(Utf8(text), Utf8(std::wstring(expected) + L" " + expected + L"\n"));
    // Looks for the year by itself, so that the check does not rest on GetDateFormatW alone.
    EXPECT_NE(text.find(std::to_wstring(now.wYear)), std::wstring::npos);
}

// \picwgoal of the n-th picture, or -1.
long PictureWidth(const std::string& rtf, size_t n) {
    size_t at = 0;
    // n counts from 0 in the order of the bytes, so a picture in the header comes before those of
    // the body. \picwgoal is not mistaken for another picture, as it begins \picw and not \pict.
    for (size_t i = 0; i <= n; ++i) {
        at = rtf.find("\\pict", at);
        if (at == std::string::npos) return -1;
        at += 5;
    }
    const size_t goal = rtf.find("\\picwgoal", at);
    // The 9 skips the control word itself; stol then stops at the first character that is no
    // digit.
    return goal == std::string::npos ? -1 : std::stol(rtf.substr(goal + 9));
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(MacroFill, PicturesShrunkToTheTextWidth) {
    CCommandFile command;
    const std::string wide = command.Folder() + "\\wide.bmp";
    const std::string small = command.Folder() + "\\small.bmp";
    // One value per pixel: 2000 x 2 makes 4000 here, and 4 x 2 makes 8 for the small one.
    WriteFileText(wide, BitmapFile(2000, 2, 24, std::vector<unsigned long>(4000, 0x00FF00)));
    WriteFileText(small, BitmapFile(4, 2, 24, std::vector<unsigned long>(8, 0xFF0000)));
    command.Write(L"Fill", L"GR1", std::wstring(wide.begin(), wide.end()));
    command.Write(L"Fill", L"GR2", std::wstring(small.begin(), small.end()));
    // A picture can also come from the user's own data: [[My:GraphicLogo]] is answered from
    // MyRecord and not from Fill.
    command.Write(L"MyRecord", L"GraphicLogo", std::wstring(small.begin(), small.end()));
    // The tag with its number left blank takes GR1, the wide picture. [[GR,3]] has no answer and
    // must leave nothing behind, so of four tags three become pictures.
    CRtfDocument document = Document(
        "{\\rtf1\\paperw12240\\margl1440\\margr1440{\\header\\pard [[My:GraphicLogo]]}"
        "\\pard A[[GR,,x,Logo]]B [[GR,2,x,Photo,a.bmp]] [[GR,3]]\\par}");
    FillMacro(command.Path(), document);
    const CRtfDocument reread = Reread(document);
    const std::string rtf = reread.Bytes();
    // The two blanks are those before and after the Photo tag; pictures add no characters to the
    // text.
    EXPECT_EQ(Utf8(reread.Text()), Utf8(L"AB  \n"));
    EXPECT_EQ(Count(rtf, "{\\pict"), 3u);
    // The logo stays in the header, though no text of it is left.
    EXPECT_NE(rtf.find("{\\header\\pard {\\pict"), std::string::npos) << rtf.substr(0, 200);
    EXPECT_NE(rtf.find("A{\\pict"), std::string::npos) << "the picture is where its tag was";
    // Picture 0 is the header's logo, so 1 is the wide one, cut down to the paper less both
    // margins: 12240 - 2880 = 9360 twips.
    EXPECT_EQ(PictureWidth(rtf, 1), 12240 - 2 * 1440);
    // The small picture is below the text width and must not be stretched to it.
    EXPECT_LT(PictureWidth(rtf, 2), 1000);
}

TEST(MacroFill, BorderInItsColour) {
    CCommandFile command;
    command.Write(L"Borders", L"Border", L"1");
    command.Write(L"Borders", L"TextRed", L"200");
    command.Write(L"Borders", L"TextGreen", L"10");
    command.Write(L"Borders", L"TextBlue", L"0");
    // The colour table already has entry 0, the empty one before the first semicolon, and entry 1,
    // black. The border's colour is added behind them as entry 2, which is why \brdrcf2 is
    // expected; existing colour numbers in the document stay valid.
    CRtfDocument document = Document("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}\\sectd [[Name]]\\par}");
    FillMacro(command.Path(), document);
    const std::string rtf = Reread(document).Bytes();
    EXPECT_NE(rtf.find("\\red200\\green10\\blue0;"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\pgbrdrt\\brdrs\\brdrw30\\brdrcf2"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\pgbrdrr"), std::string::npos);
}

TEST(MacroFill, NoBorderWithoutTheChoice) {
    CCommandFile command;
    command.Write(L"Borders", L"Border", L"0");
    // A colour is given all the same, to show that Border alone decides.
    command.Write(L"Borders", L"TextRed", L"200");
    CRtfDocument document = Document("{\\rtf1 [[Name]]\\par}");
    FillMacro(command.Path(), document);
    EXPECT_EQ(document.Bytes().find("pgbrdr"), std::string::npos);
}

// The calendar shows day and month names in the user's language, so the expected text has to be
// asked of Windows and cannot be spelled out. The buffer starts zeroed, so a failed call gives an
// empty string.
std::wstring LocaleText(LCTYPE type) {
    wchar_t text[80] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 80);
    return text;
}

struct CCalendarCase {
    const char* name;
    const wchar_t* kind;
    // Month 0 is December of the year before: 1998, 0 and Monday 29 mean 29 December 1997.
    // dayOfMonday may also lie in the following month, as for Sunday 31 August 1997, whose Monday
    // is 1 September. It matters to the weekly table; the monthly cases for 2000 and 1900 just
    // pass 1.
    long year, month, date, dayOfMonday;
    // Pieces that must occur somewhere in the text, in no set order. A leading \a closes the cell
    // before: in "\a\a\a1\a" the first one does that and the next two are the empty Sunday and
    // Monday.
    std::vector<std::wstring> shown;
};

TEST(MacroFill, CalendarTables) {
    // Windows numbers months from January as 1 and days from Monday as 1, so day name 4 in the
    // table is Thursday, the weekday of 10 July 1997.
    const std::wstring jul = LocaleText(LOCALE_SABBREVMONTHNAME7), dec = LocaleText(LOCALE_SABBREVMONTHNAME12),
                       jan = LocaleText(LOCALE_SABBREVMONTHNAME1);
    const CCalendarCase cases[] = {
        // 1 July 1997 was a Tuesday: two empty cells before it.
        {"month",
         L"monthly",
         1997,
         7,
         10,
         7,
         {LocaleText(LOCALE_SMONTHNAME7) + L" 1997\a", L"\a\a\a1\a2\a3\a4\a5\a", L"\a27\a28\a29\a30\a31\a\a\a"}},
        // 1 January 2000 was a Saturday; 2000 is a leap year, 1900 is not.
        {"month starting on a Saturday", L"monthly", 2000, 1, 1, 1, {L"\a\a\a\a\a\a\a1\a", L"\a2\a3\a"}},
        {"leap February", L"monthly", 2000, 2, 1, 1, {L"\a29\a\a\a\a"}},
        {"February of 1900", L"monthly", 1900, 2, 1, 1, {L"24\a25\a26\a27\a28\a\a\a\a"}},
        {"week from its Monday",
         L"weekly",
         1997,
         7,
         10,
         7,
         {LocaleText(LOCALE_SABBREVDAYNAME1) + L"\a", L"7 " + jul + L"\a8 " + jul, L"13 " + jul + L"\a"}},
        {"week starting in December of the year before",
         L"Weekly",
         1998,
         0,
         2,
         29,
         {L"29 " + dec + L"\a", L"\a4 " + jan + L"\a"}},
        {"Sunday the 31st: its Monday is the 1st",
         L"weekly",
         1997,
         8,
         31,
         1,
         {L"1 " + LocaleText(LOCALE_SABBREVMONTHNAME9) + L"\a"}},
        {"day",
         L"daily",
         1997,
         7,
         10,
         7,
         {LocaleText(LOCALE_SDAYNAME4) + L", 10 " + LocaleText(LOCALE_SMONTHNAME7) + L" 1997\a", L"8:00\a", L"18:00\a"}},
    };
    for (const CCalendarCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCommandFile command;
        // The Fill entry names the section holding the numbers. The kind is written as the case
        // spells it, and "Weekly" must give the same table as "weekly".
        command.Write(L"Fill", std::wstring(L"CA,") + c.kind, L"Calendar");
        command.Write(L"Calendar", L"NYear", std::to_wstring(c.year));
        command.Write(L"Calendar", L"NMonth", std::to_wstring(c.month));
        command.Write(L"Calendar", L"NDate", std::to_wstring(c.date));
        command.Write(L"Calendar", L"NDayOfMonday", std::to_wstring(c.dayOfMonday));
        CRtfDocument document =
            Document("{\\rtf1\\paperw12240\\margl1800\\margr1800 Plan: [[CA," + Utf8(c.kind) + "]] end\\par}");
        FillMacro(command.Path(), document);
        const CRtfDocument reread = Reread(document);
        const std::wstring text = reread.Text();
        for (const std::wstring& shown : c.shown)
            EXPECT_NE(text.find(shown), std::wstring::npos) << Utf8(shown) << " in " << Utf8(text);
        EXPECT_EQ(text.find(L"[["), std::wstring::npos);
        // The tag stands in the middle of a paragraph, and the words ahead of it must stay ahead
        // of the table.
        EXPECT_EQ(text.substr(0, 6), L"Plan: ");
        // The last cell's right edge is the paper less both margins: 12240 - 1800 - 1800 = 8640.
        EXPECT_NE(reread.Bytes().find("\\cellx8640"), std::string::npos) << "the table spans the text width";
    }
}

TEST(MacroFill, TheTemplateIsNeverWritten) {
    CCommandFile command;
    command.Write(L"Fill", L"Name", L"Ann");
    const std::string path = command.Folder() + "\\letter.rtf";
    const std::string bytes = "{\\rtf1 Dear [[Name]]\\par}";
    WriteFileText(path, bytes);
    CRtfDocument document = NewFromTemplate(path);
    FillMacro(command.Path(), document);
    // The file is compared byte for byte after the fill, and the document's text is checked next
    // to it, so the test cannot pass merely because nothing was filled.
    EXPECT_EQ(ReadFileText(path), bytes);
    EXPECT_EQ(Utf8(document.Text()), "Dear Ann\n");
}

TEST(MacroFill, TheLetterFilledHasNoTagLeft) {
    CCommandFile command;
    command.Write(L"Fill", L"Company", L"Tallmark & Sons");
    command.Write(L"Fill", L"Recipient", L"Ann Smith");
    command.Write(L"MyRecord", L"Name", L"Robert Brown");
    // Fills a whole letter template with only three answers; tags without one must go as well. The
    // two names come from different sections, the recipient's from Fill and the user's from
    // MyRecord.
    CRtfDocument letter = NewFromTemplate(LetterPath());
    FillMacro(command.Path(), letter);
    const std::string saved = command.Folder() + "\\filled.rtf";
    // Goes through SaveAs and FromFile, so the text checked is what a reader of the saved file
    // gets.
    letter.SaveAs(saved);
    const std::wstring text = CRtfDocument::FromFile(saved).Text();
    EXPECT_EQ(text.find(L"[["), std::wstring::npos) << Utf8(text);
    for (const wchar_t* answer : {L"Tallmark & Sons", L"Ann Smith", L"Robert Brown"})
        EXPECT_NE(text.find(answer), std::wstring::npos) << Utf8(answer);
}

}  // namespace
}  // namespace wordhost_test
