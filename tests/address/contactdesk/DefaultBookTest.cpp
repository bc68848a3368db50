/*
 * Tests how the default book is read from and written to the registry, and how book names are
 * joined into one list. The registry tests take a CRegistrySnapshot of the user's key first, then
 * go around the tested functions with SetRaw() and RawValue(), so that bytes, terminator and value
 * type are checked exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include "address/contactdesk/BookList.h"
#include "address/contactdesk/DefaultBook.h"
#include "framework/Handle.h"
#include "tests/support/RegistrySnapshot.h"

namespace {

const char kUserKey[] = "Software\\Tallmark Software";
const char kValue[] = "Default Address Book";

void SetRaw(DWORD type, const std::string& bytes) {
    const CRegKey key = AfxRegCreateKey(HKEY_CURRENT_USER, kUserKey, KEY_SET_VALUE);
    ASSERT_TRUE(key);
    ASSERT_EQ(RegSetValueExA(key.Get(), kValue, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
}

// Returns the bytes as stored, terminator included, and sets type. An absent key and an absent
// value both give "<missing>".
std::string RawValue(DWORD& type) {
    const CRegKey key = AfxRegOpenKey(HKEY_CURRENT_USER, kUserKey, KEY_QUERY_VALUE);
    char data[600] = {};
    DWORD bytes = sizeof data;
    type = 0;
    if (!key || RegQueryValueExA(key.Get(), kValue, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes) != ERROR_SUCCESS)
        return "<missing>";
    return std::string(data, bytes);
}

TEST(ContactdeskDefaultBook, ReadingCreatesTheKey) {
    const CRegistrySnapshot saved(HKEY_CURRENT_USER, kUserKey);
    // The key must be gone first, or finding it afterwards would prove nothing about the read.
    ASSERT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, kUserKey));
    EXPECT_EQ(TmReadDefaultBook(), "");
    const CRegKey key = AfxRegOpenKey(HKEY_CURRENT_USER, kUserKey, KEY_QUERY_VALUE);
    EXPECT_TRUE(key);
}

TEST(ContactdeskDefaultBook, WrittenWithItsTerminator) {
    const CRegistrySnapshot saved(HKEY_CURRENT_USER, kUserKey);
    TmWriteDefaultBook("WordPerfect");
    DWORD type = 0;
    // 11 letters and the terminator make 12 bytes. The length is given because a string built from
    // the plain literal would end before the zero.
    EXPECT_EQ(RawValue(type), std::string("WordPerfect", 12));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(TmReadDefaultBook(), "WordPerfect");
}

// Only a text value that fits 260 bytes with its terminator counts.
TEST(ContactdeskDefaultBook, OnlyATextThatFitsCounts) {
    const CRegistrySnapshot saved(HKEY_CURRENT_USER, kUserKey);
    // Size, terminator and type can each rule a value out: 259 letters and the zero are 260 bytes
    // and count, 260 letters and the zero are 261 and read as empty, and 260 bytes lacking the
    // zero fail although they fit.
    const struct {
        const char* name;
        DWORD type;
        std::string bytes;
        std::string read;
    } cases[] = {
        {"text", REG_SZ, std::string("windows", 8), "windows"},
        {"259 characters and the terminator", REG_SZ, std::string(259, 'w') + '\0', std::string(259, 'w')},
        {"260 characters and the terminator", REG_SZ, std::string(260, 'w') + '\0', ""},
        {"260 bytes without a terminator", REG_SZ, std::string(260, 'w'), ""},
        {"260 binary bytes", REG_BINARY, std::string(260, 'w'), ""},
        {"binary with a terminator", REG_BINARY, std::string("Windows", 8), ""},
        {"a number", REG_DWORD, std::string("\1\0\0\0", 4), ""},
        {"empty text", REG_SZ, std::string("", 1), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRaw(c.type, c.bytes);
        EXPECT_EQ(TmReadDefaultBook(), c.read);
    }
}

TEST(ContactdeskBookList, NamesEachWithItsTerminatorNothingAfter) {
    // 7 + 1 + 11 + 1 = 20 bytes: no second zero closes the list, so its length has to come from
    // the string and not from a search for an end mark.
    EXPECT_EQ(TmJoinBookNames({"Windows", "WordPerfect"}), std::string("Windows\0WordPerfect\0", 20));
    EXPECT_EQ(TmJoinBookNames({"Windows"}), std::string("Windows\0", 8));
    EXPECT_EQ(TmJoinBookNames({"WordPerfect"}), std::string("WordPerfect\0", 12));
    EXPECT_EQ(TmJoinBookNames({}), std::string());
}

}  // namespace
