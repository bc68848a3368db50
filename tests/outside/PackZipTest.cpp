// The pack's pieces on their own: member names and the folder they may
// reach, the zip writer and reader together, and archives that are damaged
// or sit behind a program.
#include <gtest/gtest.h>
#include <random>
#include "outside/pack/EntryPath.h"
#include "outside/pack/ZipReader.h"
#include "outside/pack/ZipWriter.h"

namespace {

// For a refused name the path is not compared, so its entry stays empty.
struct NameCase {
    const char* name;
    bool allowed;
    const char* path;
};

// Allowed names come out with backslashes. Dots inside a name are fine, as in a..b.txt, but a part
// made of dots is refused even where the path would stay inside, as in sub/.. here. The part of
// three dots and a space is refused too: Windows drops dots and spaces at the end of a name. A
// colon would name a drive or a stream of a file.
const NameCase kNames[] = {
    {"setup.ini", true, "setup.ini"},
    {"sub/quote.fods", true, "sub\\quote.fods"},
    {"sub\\deeper\\a.txt", true, "sub\\deeper\\a.txt"},
    {"sub/", true, "sub\\"},
    {"a..b.txt", true, "a..b.txt"},
    {".hidden", true, ".hidden"},
    {"..\\x", false, ""},
    {"../x", false, ""},
    {"sub/../../x", false, ""},
    {"sub/..", false, ""},
    {"..", false, ""},
    {".", false, ""},
    {"./x", false, ""},
    {"... /x", false, ""},
    {"/x", false, ""},
    {"\\x", false, ""},
    {"\\\\server\\share\\x", false, ""},
    {"C:x", false, ""},
    {"C:\\Windows\\win.ini", false, ""},
    {"x:stream", false, ""},
    {"sub//x", false, ""},
    {"", false, ""},
};

TEST(PackEntryPath, KeepsEveryMemberInsideTheFolder) {
    for (const NameCase& c : kNames) {
        // The brackets make the empty name visible in a failure message.
        SCOPED_TRACE(std::string("name [") + c.name + "]");
        std::string path;
        EXPECT_EQ(c.allowed, PackEntryPath(c.name, path));
        if (c.allowed) {
            EXPECT_EQ(c.path, path);
        }
    }
}

// A name that ends in a slash makes a folder, and its data is then not used.
struct Member {
    std::string name;
    std::string data;
};

// What stands in before comes first in the result and the writer appends to it, so the archive
// counts its offsets from the start of before.
std::string Archive(const std::string& before, const std::vector<Member>& members) {
    std::string out = before;
    CZipWriter writer(out);
    for (const Member& m : members) {
        // Calling back() on an empty string is undefined, hence the test for empty first.
        if (!m.name.empty() && m.name.back() == '/')
            writer.AddFolder(m.name, 0x5A21, 0x6000);
        else
            EXPECT_TRUE(writer.AddFile(m.name, m.data, 0x5A21, 0x6000));
    }
    EXPECT_TRUE(writer.Finish());
    return out;
}

std::string Noise(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(random());
    return data;
}

// The noise member has 70000 bytes, more than a 16-bit length can hold, and the run of one letter
// shrinks to very little. The empty file and the folder have no data at all.
const std::vector<Member> kMembers = {
    {"empty.txt", ""},
    {"sub/", ""},
    {"sub/text.txt", std::string(5000, 'a') + "end"},
    {"sub/noise.bin", Noise(70000, 19)},
    {"setup.ini", "[Install]\r\nNum=0\r\n"},
};

void ExpectMembers(const std::string& bytes, const std::vector<Member>& members) {
    CZipReader reader(bytes);
    ASSERT_TRUE(reader.ReadDirectory());
    // The sizes must agree before the loop, which uses one index for both lists. Members are
    // expected in the order they were written.
    ASSERT_EQ(members.size(), reader.Entries().size());
    for (size_t i = 0; i < members.size(); ++i) {
        const ZipEntry& entry = reader.Entries()[i];
        SCOPED_TRACE("member " + members[i].name);
        EXPECT_EQ(members[i].name, entry.name);
        EXPECT_EQ(0x5A21, entry.dosDate);
        EXPECT_EQ(0x6000, entry.dosTime);
        std::string data;
        EXPECT_TRUE(reader.ReadData(entry, data));
        EXPECT_EQ(members[i].data, data);
    }
}

TEST(PackZip, WhatTheWriterWritesTheReaderReads) { ExpectMembers(Archive("", kMembers), kMembers); }

TEST(PackZip, AnArchiveBehindAProgramCountsFromTheFileStart) {
    const std::string program = "MZ" + Noise(3000, 7);
    const std::string pack = Archive(program, kMembers);
    ExpectMembers(pack, kMembers);
    // The first member's local header sits right after the program, and the
    // directory says so in offsets from the start of the file.
    CZipReader reader(pack);
    ASSERT_TRUE(reader.ReadDirectory());
    // The program is 2 + 3000 bytes long, so the first local header is at 3002.
    EXPECT_EQ(program.size(), reader.Entries()[0].localOffset);
}

TEST(PackZip, AZipSimplyAppendedToAProgramIsReadToo) {
    // Offsets from the archive's own start, as "cat program zip" leaves them.
    const std::string pack = "MZ" + Noise(3000, 8) + Archive("", kMembers);
    ExpectMembers(pack, kMembers);
}

TEST(PackZip, NoArchiveOrACutOneIsNotRead) {
    const std::string whole = Archive("MZ" + Noise(500, 9), kMembers);
    // The first three hold no archive. The others lose one byte of the end record, the whole
    // 22-byte record and more, and half of the file.
    const std::string cases[] = {
        "",
        "just a text file\r\n",
        "MZ" + Noise(5000, 10),
        whole.substr(0, whole.size() - 1),
        whole.substr(0, whole.size() - 30),
        whole.substr(0, whole.size() / 2),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE("bytes " + std::to_string(bytes.size()) + " of " + std::to_string(whole.size()));
        EXPECT_FALSE(CZipReader(bytes).ReadDirectory());
    }
}

TEST(PackZip, ADamagedMemberFailsItsCheck) {
    std::string pack = Archive("", {{"a.txt", std::string(2000, 'x')}});
    CZipReader reader(pack);
    ASSERT_TRUE(reader.ReadDirectory());
    const ZipEntry entry = reader.Entries()[0];
    // A local header has 30 fixed bytes followed by the name, here 5, so the packed data starts at
    // 35 and the byte changed is in its middle. The reader has read the directory already: the
    // test relies on it looking at pack itself and not at a copy.
    pack[30 + entry.name.size() + entry.packedSize / 2] ^= 0x55;
    std::string data;
    EXPECT_FALSE(reader.ReadData(entry, data));
}

TEST(PackZip, SizesBeyondTheArchiveAreRefused) {
    std::string pack = Archive("", {{"a.txt", "hello"}});
    CZipReader reader(pack);
    ASSERT_TRUE(reader.ReadDirectory());
    ZipEntry entry = reader.Entries()[0];
    std::string data;
    // Added to the data's start at 35 in 32 bits, this size would wrap round to 19 and seem to
    // fit, so the check must not overflow.
    entry.packedSize = 0xFFFFFFF0u;
    EXPECT_FALSE(reader.ReadData(entry, data));
    // Each case starts again from the entry as read, so that one wrong field alone causes the
    // refusal.
    entry = reader.Entries()[0];
    entry.localOffset = 0xFFFFFFF0u;
    EXPECT_FALSE(reader.ReadData(entry, data));
    entry = reader.Entries()[0];
    entry.size = 4;  // the stream holds more than the directory says
    EXPECT_FALSE(reader.ReadData(entry, data));
}

}  // namespace
