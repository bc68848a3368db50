// Seeded random documents: tags split at random by formatting groups,
// words, hex and \u come back whole and filled documents read again clean;
// mutated real documents fail with a fault or write back unchanged.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "outside/wordhost/RtfDocument.h"
#include "outside/wordhost/RtfFault.h"
#include "tests/outside/wordhost/RtfTestFiles.h"
#include "tests/support/RandomInput.h"
#include "tests/support/TestFiles.h"

namespace wordhost_test {
namespace {

// Without brackets a name cannot open or close a tag, and without braces or backslashes its
// characters can stand plain in RTF.
const std::string kNameAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 :_,.-";
const std::string kFillerAlphabet = "abcdefgh XYZ 0123456789 .,;:!?-";
// Mixes characters that need escaping, line ends, letters inside code page 1252 and letters
// outside it. A closing bracket is in, but no opening one, so an answer cannot look like a new
// tag.
const std::wstring kAnswerAlphabet = L"abc XYZ 0129 {}\\\t\n\u00e9\u00fc\u20ac\u03a9\u4e2d\u00a0]";

// High half first, so 0xE9 gives \'e9. The parameter is unsigned because a negative char would
// index outside the digits.
std::string Hex(unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    return std::string("\\'") + digits[byte >> 4] + digits[byte & 15];
}

// A \\u with as many fallbacks as the document's \\uc skips.
std::string Unicode(int code, int uc) { return "\\u" + std::to_string(code) + " " + std::string(static_cast<size_t>(uc), '?'); }

// One character of a tag, written any of the ways that read as it.
std::string TagCharacter(CRandomInput& random, char c, int uc) {
    switch (random.Below(6)) {
    case 0: return Hex(static_cast<unsigned char>(c));
    case 1: return Unicode(c, uc);
    default: return std::string(1, c);
    }
}

// The tag split into pieces, each plain, in a formatting group, after an
// inline formatting word, or with a hidden destination between.
std::string SplitTag(CRandomInput& random, const std::string& tag, int uc) {
    std::string out;
    size_t at = 0;
    while (at < tag.size()) {
        // At least one character and at most what is left, so the loop moves on each time and ends
        // exactly at the tag's end.
        const size_t length = 1 + random.Below(tag.size() - at);
        std::string piece;
        for (size_t i = at; i < at + length; ++i) piece += TagCharacter(random, tag[i], uc);
        at += length;
        // The space after each formatting word ends it, so a piece that begins with a digit or a
        // space does not become part of the word. The x in the hidden destination must not show up
        // in the tag that is read.
        switch (random.Below(5)) {
        case 0: out += "{\\b " + piece + "}"; break;
        case 1: out += "{\\i\\ul{\\fs" + std::to_string(16 + random.Below(20)) + " " + piece + "}}"; break;
        case 2: out += "\\b0 " + piece; break;
        case 3: out += "{\\*\\hidden x}" + piece; break;
        default: out += piece; break;
        }
    }
    return out;
}

std::string Filler(CRandomInput& random, int uc) {
    std::string out;
    const size_t words = random.Below(6);
    for (size_t i = 0; i < words; ++i) {
        std::string word;
        const size_t length = 1 + random.Below(8);
        for (size_t j = 0; j < length; ++j) word += random.OneOf(kFillerAlphabet);
        // None of these forms puts a bracket into the text, so the tags found later are just the
        // ones put in on purpose.
        switch (random.Below(8)) {
        case 0: out += "{\\i " + word + "}"; break;
        case 1: out += word + "\\par\r\n"; break;
        case 2: out += word + "\\'e9\\~"; break;
        case 3: out += word + Unicode(937, uc) + "\\tab "; break;
        case 4: out += "{\\field{\\*\\fldinst PAGE}{\\fldrslt " + word + "}}"; break;
        default: out += word + " "; break;
        }
    }
    return out;
}

std::string TagName(CRandomInput& random) {
    std::string name;
    const size_t length = 1 + random.Below(12);
    for (size_t i = 0; i < length; ++i) name += random.OneOf(kNameAlphabet);
    return name;
}

std::wstring Answer(CRandomInput& random) {
    std::wstring answer;
    const size_t length = random.Below(16);
    for (size_t i = 0; i < length; ++i) answer += kAnswerAlphabet[random.Below(kAnswerAlphabet.size())];
    return answer;
}

// The tags of the text in order: what stands between each "[[" and "]]".
std::vector<std::wstring> TagsOf(const std::wstring& text) {
    std::vector<std::wstring> tags;
    // The search goes on right after the opening brackets, and an opening without a close ends it:
    // "a[[X]]b[[Y" gives X alone.
    for (size_t at = text.find(L"[["); at != std::wstring::npos; at = text.find(L"[[", at + 2)) {
        const size_t end = text.find(L"]]", at + 2);
        if (end == std::wstring::npos) break;
        tags.push_back(text.substr(at + 2, end - at - 2));
    }
    return tags;
}

// Right for ASCII only, which holds for names made from kNameAlphabet.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// How an answer shows once written with these line ends.
std::wstring Shown(const std::wstring& answer, RtfBreak breaks) {
    std::wstring shown = answer;
    // A line break reads back as \v and a paragraph end as \n, so "a\nb" shows as "a\vb" when
    // written with RtfBreak::Line.
    for (wchar_t& c : shown)
        if (c == L'\n') c = breaks == RtfBreak::Line ? L'\v' : L'\n';
    return shown;
}

TEST(RtfRandom, GeneratedDocumentsGiveBackTheirTagsAndFillClean) {
    CRandomInput random(18021);
    for (int round = 0; round < CRandomInput::Cases(300); ++round) {
        SCOPED_TRACE(random.Trace(round));
        std::vector<std::wstring> put;
        // Written into the document and also passed to the helpers. The two must agree, or
        // fallback question marks would turn up inside the tags.
        const int uc = static_cast<int>(random.Below(3));
        std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc" + std::to_string(uc) +
                          "{\\fonttbl{\\f0 Arial;}}{\\*\\generator random;}\\pard ";
        if (random.OneIn(3)) rtf += "{\\header\\pard ";
        const size_t tags = 1 + random.Below(6);
        for (size_t i = 0; i < tags; ++i) {
            const std::string name = TagName(random);
            put.push_back(Widen(name));
            rtf += Filler(random, uc) + SplitTag(random, "[[" + name + "]]", uc);
            // Closes the header after the first tag, so in those rounds one tag lies in the header
            // and the others in the body. Fillers and names hold no backslash, so the search finds
            // nothing but the header opened above.
            if (i == 0 && rtf.find("{\\header") != std::string::npos) rtf += "\\par}";
        }
        rtf += Filler(random, uc) + "\\par}";
        SCOPED_TRACE(rtf);

        CRtfDocument document = CRtfDocument::FromBytes(rtf);
        EXPECT_EQ(document.Bytes(), rtf);
        const std::vector<std::wstring> found = TagsOf(document.Text());
        // Stops here on a mismatch, because the loop below counts on finding one tag for each
        // name.
        ASSERT_EQ(found, put);

        std::vector<std::wstring> shown;
        for (size_t i = 0; i < put.size(); ++i) {
            // Filling a tag removes it, so the first opening brackets are those of the next tag.
            // The close is looked for from there, since an earlier answer may itself contain two
            // closing brackets.
            const size_t at = document.Find(L"[[");
            const size_t end = document.Find(L"]]", at) + 2;
            const std::wstring answer = Answer(random);
            const RtfBreak breaks = random.OneIn(2) ? RtfBreak::Line : RtfBreak::Paragraph;
            document.Replace(at, end, answer, breaks);
            shown.push_back(Shown(answer, breaks));
        }
        const std::string filled = document.Bytes();
        SCOPED_TRACE(filled);
        const CRtfDocument reread = CRtfDocument::FromBytes(filled);
        const std::wstring text = reread.Text();
        EXPECT_EQ(text, document.Text());
        EXPECT_EQ(text.find(L"[["), std::wstring::npos);
        // Answers must appear in order, each after the end of the one before. An empty answer
        // matches where the search stands.
        size_t from = 0;
        for (const std::wstring& answer : shown) {
            const size_t at = text.find(answer, from);
            ASSERT_NE(at, std::wstring::npos) << Utf8(answer) << " in " << Utf8(text);
            from = at + answer.size();
        }
    }
}

TEST(RtfRandom, MutatedDocumentsFailWithAFaultOrWriteBackUnchanged) {
    const std::vector<std::string> seeds = {
        ReadFileText(LetterPath()),
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\uc1\\pard A {\\b [[Ta}g]] \\'e9\\u937?\\par{\\*\\blob\\bin4 {}\\x}}",
        "{\\rtf1\\trowd\\cellx1000\\pard\\intbl [[A]]\\cell\\row{\\pict\\pngblip\\picw1\\pich1 0102}}",
    };
    // Without the letter, a third of the seeds would exercise nothing real.
    ASSERT_FALSE(seeds[0].empty());
    CRandomInput random(18022);
    int read = 0;
    for (int round = 0; round < CRandomInput::Cases(600); ++round) {
        SCOPED_TRACE(random.Trace(round));
        const std::string data = random.Mutate(seeds[random.Below(seeds.size())]);
        try {
            CRtfDocument document = CRtfDocument::FromBytes(data);
            // Counts what was read, not what passed: a fault thrown later, by the edit or the
            // second read, still leaves it counted.
            ++read;
            ASSERT_EQ(document.Bytes(), data);
            const size_t at = document.Find(L"[[");
            if (at != std::wstring::npos) {
                const size_t end = document.Find(L"]]", at);
                document.Replace(at, end == std::wstring::npos ? at + 2 : end + 2, L"x{\u00e9}\n\u03a9", RtfBreak::Paragraph);
            }
            const CRtfDocument reread = CRtfDocument::FromBytes(document.Bytes());
            EXPECT_EQ(reread.Text(), document.Text());
        } catch (const CRtfFault& fault) {
            EXPECT_NE(std::string(fault.what()), "");
        }
    }
    // Mutations must leave many documents readable, or the edits go untried.
    EXPECT_GT(read, CRandomInput::Cases(600) / 10);
}

}  // namespace
}  // namespace wordhost_test
