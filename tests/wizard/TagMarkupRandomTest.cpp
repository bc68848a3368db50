// Random tag markup through the conversion into [Tags]: it succeeds with
// exactly the tags written, or fails with "Num" 0, and it never touches
// anything but [Tags] of the command file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "shared/PrivProfile.h"
#include "tests/support/RandomInput.h"
#include "tests/support/TestFiles.h"
#include "wizard/TagMarkup.h"

namespace {

const char kOtherSections[] = "[Template]\r\nTemplateFName=c:\\t.xlt\r\n[Fill]\r\nName=Ada\r\n";

// What the conversion makes of a tag's text: "_" is a blank, blanks before
// the first character are skipped.
std::string Converted(std::string text) {
    for (char& c : text) {
        if (c == '_') c = ' ';
    }
    return text.substr(text.find_first_not_of(' '));
}

// Blanks and quotes at a stored value's ends are not read back: the
// profile functions trim them, whoever wrote the file.
bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A'; }
bool Trimmed(char c) { return Blank(c) || c == '"' || c == '\''; }

// A value as the profile functions give it back: without the blanks at its
// ends, and without a pair of quotes around it.
std::string Stored(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && Blank(text[begin])) ++begin;
    while (end > begin && Blank(text[end - 1])) --end;
    if (end - begin >= 2 && (text[begin] == '"' || text[begin] == '\'') && text[end - 1] == text[begin]) {
        ++begin;
        --end;
    }
    return text.substr(begin, end - begin);
}

// A tag text the markup can hold: no "]", "[" only first, not only blanks,
// and no line break, which no stored piece can hold.
std::string TagText(CRandomInput& random) {
    std::string text = random.OneIn(20) ? std::string(1500 + random.Below(1500), 'w') : random.Text(30, "AZaz,:_ 09[");
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ']' || (text[i] == '[' && i > 0) || text[i] == '\r' || text[i] == '\n') text[i] = 'x';
    }
    if (text.find_first_not_of(" _") == std::string::npos) text += 'T';
    return text;
}

// The markup cut into pieces at random places, brackets split included,
// never next to what a value loses at its ends.
std::vector<std::string> Pieces(CRandomInput& random, const std::string& markup) {
    std::vector<std::string> pieces;
    for (size_t at = 0; at < markup.size();) {
        size_t end = std::min(markup.size(), at + 1 + random.Below(random.OneIn(3) ? 3 : 900));
        while (end < markup.size() && (Trimmed(markup[end - 1]) || Trimmed(markup[end]))) ++end;
        pieces.push_back(markup.substr(at, end - at));
        at = end;
    }
    return pieces;
}

// For a failure message: bytes outside printable ASCII as \xNN.
std::string Shown(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string shown;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            shown += ch;
        } else {
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 0xF];
        }
    }
    return shown;
}

class TagMarkupRandomTest : public ::testing::Test {
protected:
    void WritePieces(const std::vector<std::string>& pieces) {
        std::string ini = std::string(kOtherSections) + "[Template Tags]\r\nNum=" + std::to_string(pieces.size()) +
                          "\r\n";
        for (size_t i = 0; i < pieces.size(); ++i) ini += std::to_string(i + 1) + "=" + pieces[i] + "\r\n";
        WriteFileText(file.Path(), ini);
    }

    // [Tags] "1" ... as far as they go.
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        for (int i = 1;; ++i) {
            const std::string text = IniValue(file.Path(), "Tags", std::to_string(i), "\x01");
            if (text == "\x01") break;
            entries.push_back(text);
        }
        return entries;
    }

    // The lines of [Tags] as the file holds them.
    std::vector<std::string> TagsLines() const {
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
        const std::string text = ReadFileText(file.Path());
        std::vector<std::string> lines;
        size_t at = text.find("[Tags]\r\n");
        if (at == std::string::npos) return lines;
        for (at += 8; at < text.size() && text[at] != '[';) {
            const size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            if (end == std::string::npos) break;
            at = end + 2;
        }
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }

    bool Convert() {
        CTmPrivProfile profile(file.Path(), 0);
        return ConvertTagMarkup(profile);
    }

    // The pieces, the other sections and the rest of the prefix as before.
    void ExpectNothingElseChanged(const std::vector<std::string>& pieces) {
        EXPECT_EQ(IniValue(file.Path(), "Template", "TemplateFName"), "c:\\t.xlt");
        EXPECT_EQ(IniValue(file.Path(), "Fill", "Name"), "Ada");
        EXPECT_EQ(IniValue(file.Path(), "Template Tags", "Num"), std::to_string(pieces.size()));
        EXPECT_EQ(ReadFileText(UserSettingsPath()), userSettings);
        WIN32_FIND_DATAA found;
        int files = 0;
        HANDLE search = FindFirstFileA((file.Folder() + "\\*").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        do {
            if (found.cFileName[0] != '.') ++files;
        } while (FindNextFileA(search, &found));
        FindClose(search);
        EXPECT_EQ(files, 1) << "only the command file in its folder";
    }

    CTempFile file;
    const std::string userSettings = FileExists(UserSettingsPath()) ? ReadFileText(UserSettingsPath()) : "";
};

TEST_F(TagMarkupRandomTest, RandomWellFormedMarkupInRandomPiecesGivesEachTag) {
    CRandomInput random(22101);
    for (int round = 0; round < CRandomInput::Cases(100); ++round) {
        SCOPED_TRACE(random.Trace(round));
        std::vector<std::string> tags;
        std::string markup(random.Below(3), random.OneIn(2) ? ' ' : '_');
        for (size_t n = random.OneIn(10) ? 100 + random.Below(100) : random.Below(8); n > 0; --n) {
            const std::string text = TagText(random);
            tags.push_back(Converted(text));
            markup += "[[" + text + (random.OneIn(4) ? "] ]" : "]]");
            // Blanks between tags, or none: a tag may follow "]]" at once.
            markup += std::string(random.Below(3), random.OneIn(2) ? ' ' : '_');
        }
        const auto pieces = Pieces(random, markup);
        WritePieces(pieces);
        ASSERT_TRUE(Convert()) << Shown(markup);
        ASSERT_EQ(IniValue(file.Path(), "Tags", "Num"), std::to_string(tags.size())) << Shown(markup);
        const auto entries = Entries();
        ASSERT_EQ(entries.size(), tags.size()) << Shown(markup);
        for (size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(Shown(entries[i]), Shown(Stored(tags[i]))) << "entry " << i + 1;
        }
        ExpectNothingElseChanged(pieces);
    }
}

TEST_F(TagMarkupRandomTest, RandomMangledMarkupFailsOrGivesAWellFormedList) {
    CRandomInput random(22102);
    int failed = 0;
    for (int round = 0; round < CRandomInput::Cases(100); ++round) {
        SCOPED_TRACE(random.Trace(round));
        std::string markup;
        for (size_t n = random.Below(6); n > 0; --n) markup += "[[" + TagText(random) + "]] ";
        markup = random.OneIn(4) ? random.Text(60, "[[]] _ab") : random.Mutate(markup);
        // Neither a line break nor a NUL can stand in a stored value.
        for (char& c : markup) {
            if (c == '\r' || c == '\n') c = '[';
        }
        const auto pieces = Pieces(random, markup);
        WritePieces(pieces);
        const bool converted = Convert();
        const std::string num = IniValue(file.Path(), "Tags", "Num");
        const auto entries = Entries();
        if (converted) {
            ASSERT_EQ(num, std::to_string(entries.size())) << Shown(markup);
            // As written: "Num", then one line of text for each entry in turn.
            const auto lines = TagsLines();
            ASSERT_EQ(lines.size(), entries.size() + 1) << Shown(markup);
            EXPECT_EQ(lines[0], "Num=" + num);
            for (size_t i = 1; i < lines.size(); ++i) {
                const std::string key = std::to_string(i) + "=";
                EXPECT_EQ(lines[i].compare(0, key.size(), key), 0) << Shown(lines[i]);
                EXPECT_GT(lines[i].size(), key.size()) << "an empty entry: " << Shown(lines[i]);
            }
        } else {
            ++failed;
            ASSERT_EQ(num, "0") << Shown(markup);
        }
        ExpectNothingElseChanged(pieces);
    }
    EXPECT_GT(failed, 0) << "the generator makes broken markup too";
}

}  // namespace
