// Random bytes through the profile escaping: stored texts built from pieces
// whose reading the rules settle, malformed escapes among them, and the
// promises that hold for any text.
#include <gtest/gtest.h>

#include <string>
#include "shared/PrivProfile.h"
#include "shared/ProfileEscape.h"
#include "tests/support/RandomInput.h"
#include "tests/support/TestFiles.h"

namespace {

const std::string kHex = "0123456789abcdefABCDEF";

bool IsHex(char c) { return kHex.find(c) != std::string::npos; }

// Any byte but NUL and backslash.
char Plain(CRandomInput& random) {
    char c;
    do c = static_cast<char>(1 + random.Below(255)); while (c == '\\');
    return c;
}

// One piece of a stored text and what reading it gives, whatever follows.
struct Piece {
    std::string stored;
    std::string read;
};

Piece NextPiece(CRandomInput& random) {
    switch (random.Below(5)) {
    case 0:  // a doubled backslash
        return {"\\\\", "\\"};
    case 1: {  // a hex escape of a byte other than 0
        const char hi = random.OneOf(kHex), lo = random.OneOf(kHex);
        const std::string stored = std::string("\\") + hi + lo;
        const int value = std::stoi(stored.substr(1), nullptr, 16);
        if (value == 0) return {stored, stored};  // never a NUL: the text stays
        return {stored, std::string(1, static_cast<char>(value))};
    }
    case 2: {  // a backslash before what is no hex digit: it stays
        char c;
        do c = Plain(random); while (IsHex(c));
        return {std::string("\\") + c, std::string("\\") + c};
    }
    case 3: {  // one hex digit, then no other: the backslash stays
        char c;
        do c = Plain(random); while (IsHex(c));
        const std::string stored = std::string("\\") + random.OneOf(kHex) + c;
        return {stored, stored};
    }
    default: {
        const char c = Plain(random);
        return {std::string(1, c), std::string(1, c)};
    }
    }
}

TEST(ProfileEscapeRandom, RandomStoredTextsUnescapeAsTheRulesSay) {
    CRandomInput random(22401);
    for (int round = 0; round < CRandomInput::Cases(4000); ++round) {
        SCOPED_TRACE(random.Trace(round));
        std::string stored, expected;
        for (size_t n = random.Below(12); n > 0; --n) {
            const Piece piece = NextPiece(random);
            stored += piece.stored;
            expected += piece.read;
        }
        // The end: a plain character, a lone backslash or a backslash and
        // one character, which are too short to escape: the backslash goes.
        switch (random.Below(3)) {
        case 0: {
            const char c = Plain(random);
            stored += c;
            expected += c;
            break;
        }
        case 1:
            stored += "\\";
            break;
        case 2: {
            const char c = Plain(random);
            stored += std::string("\\") + c;
            expected += c;
        }
        }
        ASSERT_EQ(TmUnescapeProfileText(stored), expected) << stored;
    }
}

TEST(ProfileEscapeRandom, RandomBytesKeepTheEscapingsPromises) {
    CRandomInput random(22402);
    const std::string awkward = "\\\\\\0123456789abcdefABCDEFzZ[]=;\"'\x01\x7f\x80\xff";
    for (int round = 0; round < CRandomInput::Cases(4000); ++round) {
        SCOPED_TRACE(random.Trace(round));
        std::string text = random.OneIn(2) ? random.Text(40, awkward) : random.Mutate(random.Bytes(40));
        // A stored text holds no NUL.
        for (char& c : text) {
            if (c == '\0') c = 'N';
        }
        const std::string read = TmUnescapeProfileText(text);
        // Never longer, never a NUL.
        ASSERT_LE(read.size(), text.size());
        ASSERT_EQ(read.find('\0'), std::string::npos) << text;
        if (text.find('\\') == std::string::npos) ASSERT_EQ(read, text);
        // What a read gives, written again, reads the same.
        const std::string escaped = TmEscapeProfileText(read);
        ASSERT_EQ(TmUnescapeProfileText(escaped), read) << text;
        // An escaped text holds nothing a profile line cannot.
        for (char c : escaped) {
            ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || std::string("[\"';=]").find(c) != std::string::npos)
                << escaped;
        }
    }
}

// Section, key and value through a profile with escaping: what goes in
// comes back, within the length a read keeps.
TEST(ProfileEscapeRandom, RandomTextsThroughAnEscapingProfileComeBack) {
    CRandomInput random(22403);
    CTempFile ini("escaped.ini");
    const std::string awkward = "\\[]=;\"'\r\n\t az";
    // A name or value the profile functions give back whole: blanks at its
    // ends are trimmed by them whatever the escaping.
    const auto text = [&](size_t most) {
        std::string t = random.Text(most, awkward);
        while (!t.empty() && t.front() == ' ') t.erase(0, 1);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t.empty() ? std::string("k") : t;
    };
    for (int round = 0; round < CRandomInput::Cases(150); ++round) {
        SCOPED_TRACE(random.Trace(round));
        WriteFileText(ini.Path(), "");
        CTmPrivProfile profile(ini.Path(), 1);
        const std::string section = text(20), key = text(20);
        const std::string value = random.OneIn(8) ? std::string(1100, 'v') : text(60);
        ASSERT_TRUE(profile.WriteString(section, key, value));
        std::string back;
        profile.GetString(section, key, "", back);
        const std::string escaped = TmEscapeProfileText(value);
        ASSERT_EQ(back, TmUnescapeProfileText(escaped.substr(0, CTmPrivProfile::kValueLimit))) << escaped;
        std::string first;
        profile.GetFirstKey(section, first);
        ASSERT_EQ(first, key);
    }
}

}  // namespace
