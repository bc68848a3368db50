// Seeded random templates: tags of random text split by formatting, in
// headers and cells, listed by pwGetTag, read by the wizard's reader, then
// answered and filled by pwFill; the filled document reads back clean.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>
#include "outside/wordhost/TemplateMacros.h"
#include "tests/outside/wordhost/MacroTestFiles.h"
#include "tests/outside/wordhost/RtfTestFiles.h"
#include "tests/support/RandomInput.h"

namespace wordhost_test {
namespace {

// No "[" or "]": plain text never makes or breaks a tag.
const std::string kPlain = "abc xyz,.;:!?'\"-_=";
// Tag texts: letters first, so none is a type code, "DT" or "My:".
const std::string kTagChars = "QqRr _,'\"0123456789";

struct CTemplate {
    std::string rtf;
    // The tag texts as written, in order.
    std::vector<std::string> tags;
};

// The text as RTF, cut into formatting groups at random.
std::string Runs(CRandomInput& random, const std::string& text) {
    std::string rtf;
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = 1 + random.Below(text.size() - at);
        const std::string run = text.substr(at, length);
        rtf += random.OneIn(2) ? "{\\b " + run + "}" : run;
        at += length;
    }
    return rtf;
}

std::string TagText(CRandomInput& random) {
    std::string text(1, random.OneOf("QR"));
    text += random.Text(1 + random.Below(30), kTagChars);
    // Only the characters of the alphabet: Text also gives any byte.
    for (char& c : text)
        if (kTagChars.find(c) == std::string::npos) c = 'q';
    return text;
}

CTemplate Generate(CRandomInput& random) {
    CTemplate made;
    auto paragraph = [&] {
        std::string rtf;
        const size_t pieces = 1 + random.Below(4);
        for (size_t i = 0; i < pieces; ++i) {
            if (random.OneIn(2)) {
                std::string plain = random.Text(random.Below(12), kPlain);
                for (char& c : plain)
                    if (kPlain.find(c) == std::string::npos) c = 'p';
                rtf += Runs(random, plain);
            }
            const std::string tag = TagText(random);
            made.tags.push_back(tag);
            rtf += Runs(random, "[[" + tag + "]]");
        }
        return rtf;
    };
    made.rtf = "{\\rtf1\\ansi\\ansicpg1252";
    if (random.OneIn(2)) made.rtf += "{\\header\\pard " + paragraph() + "\\par}";
    const size_t paragraphs = 1 + random.Below(5);
    for (size_t p = 0; p < paragraphs; ++p) {
        if (random.OneIn(4)) {
            // One after the other: the tags are listed in the order made.
            const std::string first = paragraph();
            const std::string second = paragraph();
            made.rtf += "\\trowd\\cellx2000\\cellx4000\\pard\\intbl " + first + "\\cell " + second + "\\cell\\row\\pard ";
        } else {
            made.rtf += "\\pard " + paragraph() + "\\par ";
        }
    }
    made.rtf += "}";
    return made;
}

// What the wizard's reader gives for a tag text: "_" a blank, blanks
// before the text skipped, and the profile's read drops trailing blanks and
// a quote pair around the whole.
std::string WizardText(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    text.erase(0, text.find_first_not_of(' '));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0]) text = text.substr(1, text.size() - 2);
    return text;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

TEST(MacroRandom, TemplatesListedThenFilledClean) {
    CRandomInput random(0x7a9e);
    const int cases = CRandomInput::Cases(150);
    for (int round = 0; round < cases; ++round) {
        SCOPED_TRACE(random.Trace(round));
        const CTemplate made = Generate(random);
        SCOPED_TRACE(made.rtf);
        CCommandFile command;
        CRtfDocument document = Document(made.rtf);
        GetTagMacro(command.Path(), document);

        std::vector<std::string> expected, markups;
        for (const std::string& tag : made.tags) {
            std::string markup = tag;
            std::replace(markup.begin(), markup.end(), ' ', '_');
            if (std::find(markups.begin(), markups.end(), markup) != markups.end()) continue;
            markups.push_back(markup);
            expected.push_back(WizardText(tag));
        }
        std::vector<std::string> listed = WizardTags(command.Path());
        ASSERT_EQ(listed, expected);

        // Answers keyed as the wizard keys them (two markups may read as one
        // key, and keys ignore case); one in three left empty.
        std::vector<std::wstring> answers;
        for (size_t i = 0; i < expected.size(); ++i) {
            std::wstring answer;
            const bool first = std::none_of(expected.begin(), expected.begin() + i, [&](const std::string& earlier) {
                return lstrcmpiA(earlier.c_str(), expected[i].c_str()) == 0;
            });
            if (first && !random.OneIn(3))
                answer = L"A" + std::to_wstring(round) + L"x" + std::to_wstring(i) + (random.OneIn(2) ? L" {caf\u00e9}\\" : L"");
            answers.push_back(answer);
            if (first) command.Write(L"Fill", Wide(expected[i]), answer);
        }
        FillMacro(command.Path(), document);
        const CRtfDocument reread = Reread(document);
        const std::wstring text = reread.Text();
        EXPECT_EQ(text.find(L"[["), std::wstring::npos) << Utf8(text);
        EXPECT_EQ(reread.Bytes(), document.Bytes());
        for (size_t i = 0; i < answers.size(); ++i) {
            if (answers[i].empty()) continue;
            EXPECT_NE(text.find(answers[i]), std::wstring::npos) << Utf8(answers[i]) << " for " << expected[i];
        }
    }
}

}  // namespace
}  // namespace wordhost_test
