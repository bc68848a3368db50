#include <gtest/gtest.h>

#include <random>
#include "shared/ProfileEscape.h"

namespace {

struct EscapeCase {
    const char* plain;
    const char* escaped;
};

const EscapeCase kEscapes[] = {
    {"a=b;c", "a\\3Db\\3Bc"},
    {"C:\\Temp", "C:\\\\Temp"},
    {"[Sect]", "\\5BSect\\5D"},
    {"say \"hi\" 'x'", "say \\22hi\\22 \\27x\\27"},
    {"tab\there", "tab\\09here"},
    {"\x01\x1f", "\\01\\1F"},
    {"line\r\n", "line\\0D\\0A"},
    {"caf\xe9 \x80\xff", "caf\xe9 \x80\xff"},
    {"plain text, 100% ok!", "plain text, 100% ok!"},
    {"", ""},
};

TEST(ProfileEscape, EscapesEachSpecialCharacter) {
    for (const auto& c : kEscapes) EXPECT_EQ(TmEscapeProfileText(c.plain), c.escaped) << c.plain;
}

TEST(ProfileEscape, UnescapesWhatItEscaped) {
    for (const auto& c : kEscapes) EXPECT_EQ(TmUnescapeProfileText(c.escaped), c.plain) << c.escaped;
}

struct UnescapeCase {
    const char* stored;
    const char* read;
};

TEST(ProfileEscape, UnescapesLenientlyWhatWasNeverEscaped) {
    const UnescapeCase cases[] = {
        {"\\41", "A"},
        {"\\4a\\4A", "JJ"},          // either case of hex digit
        {"\\zz", "\\zz"},            // not hex: the backslash stays
        {"\\4z", "\\4z"},            // one hex digit only
        {"\\00", "\\00"},            // a NUL is never produced
        {"ab\\", "ab"},              // final backslash dropped
        {"ab\\4", "ab4"},            // one character left: backslash dropped
        {"\\\\41", "\\41"},          // doubled backslash first
        {"\\\\\\", "\\"},            // a pair, then a lone final one
        {"x\\\\", "x\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(TmUnescapeProfileText(c.stored), c.read) << c.stored;
}

TEST(ProfileEscape, RoundTripsArbitraryTextWithoutNul) {
    std::mt19937 random(20261221);
    // Weighted towards the characters the escaping cares about.
    const std::string interesting = "\\[]\"';=0123456789abcdefABCDEF\r\n\t\x01\x7f\x80\xe9\xff ";
    for (int round = 0; round < 5000; ++round) {
        std::string text(random() % 40, ' ');
        for (char& c : text) {
            c = random() % 2 ? interesting[random() % interesting.size()] : static_cast<char>(1 + random() % 255);
        }
        const std::string escaped = TmEscapeProfileText(text);
        for (char c : escaped) {
            const auto u = static_cast<unsigned char>(c);
            ASSERT_TRUE(u >= 0x20 && std::string("[\"';=]").find(c) == std::string::npos) << escaped;
        }
        ASSERT_EQ(TmUnescapeProfileText(escaped), text);
    }
}

}  // namespace
