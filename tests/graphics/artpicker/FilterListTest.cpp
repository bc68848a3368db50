// apkGetFilterList: the types the registered import filters read, from
// the registry, through the export.
#include <gtest/gtest.h>

#include <windows.h>
#include <string>
#include <vector>
#include "tests/graphics/artpicker/ArtPickerLibrary.h"
#include "tests/support/RegistrySnapshot.h"

namespace {

// Ends each list expected in these tests; its "||" closes the whole list.
constexpr const char* kAllFiles = "All Files (*.*)|*.*||";

// One subkey of the filter registry and its "Filter" value as stored.
struct Entry {
    std::string subkey;
    DWORD type;          // REG_NONE: the subkey has no "Filter" value
    std::string data;    // stored as given, terminator included only if written
};

Entry Text(const std::string& subkey, const std::string& filter) {
    // The NUL is added by hand because the registry stores just the bytes it is told to, and
    // size() does not count a terminator.
    return {subkey, REG_SZ, filter + std::string(1, '\0')};
}

class FilterListTest : public ::testing::Test {
protected:
    // Replaces the whole key, so nothing from an earlier table row remains. An ASSERT that fails
    // here leaves only this function; the calling test goes on.
    void Register(const std::vector<Entry>& entries) {
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, kFiltersKey);
        const CRegKey filters = AfxRegCreateKey(HKEY_LOCAL_MACHINE, kFiltersKey, KEY_ALL_ACCESS);
        ASSERT_TRUE(filters);
        for (const Entry& entry : entries) {
            const CRegKey key = AfxRegCreateKey(filters.Get(), entry.subkey, KEY_ALL_ACCESS);
            ASSERT_TRUE(key);
            // The subkey itself stays, without a value.
            if (entry.type == REG_NONE) continue;
            // A byte other than NUL after the data: the platform counts a
            // NUL there in, as if the caller had forgotten its terminator.
            const std::string stored = entry.data + "X";
            // The size is that of entry.data, so the added "X" is only looked at and not stored.
            ASSERT_EQ(RegSetValueExA(key.Get(), "Filter", 0, entry.type, reinterpret_cast<const BYTE*>(stored.data()),
                                     static_cast<DWORD>(entry.data.size())),
                      ERROR_SUCCESS);
        }
    }

    // Initialised before a test body runs, so it sees the key before the test changes it.
    CRegistrySnapshot snapshot{HKEY_LOCAL_MACHINE, kFiltersKey};
    ArtPickerLibrary library;
};

TEST_F(FilterListTest, WithoutTheRegistryKeyOnlyAllFilesIsListed) {
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, kFiltersKey);
    const FilterListResult got = GetFilterList(library);
    EXPECT_EQ(got.result, 1);
    EXPECT_EQ(got.list, kAllFiles);
}

TEST_F(FilterListTest, ListsTheRegisteredTypes) {
    // 2007 characters, well within the 4096 bytes GetFilterList offers: the entry is left out
    // because of the value's own length, not for want of room in the list.
    const std::string huge = "Huge|*." + std::string(2000, 'h');
    const DWORD number = 7;
    // The result counts the listed filters plus one for All Files. All Graphic Files is not
    // counted: one filter gives three descriptions but the result 2. That entry gathers the
    // patterns the filters state themselves and is absent when none does.
    const struct {
        const char* name;
        std::vector<Entry> entries;
        int result;
        std::string list;
    } cases[] = {
        {"an empty registry key", {}, 1, kAllFiles},
        {"one filter", {Text(".foo", "Foo pictures|*.foo")}, 2,
         "Foo pictures|*.foo|All Graphic Files|*.foo|All Files (*.*)|*.*||"},
        {"two filters",
         {Text(".bmp", "Windows Bitmap (*.bmp)|*.bmp"), Text(".png", "Portable Network Graphics (*.png)|*.png")}, 3,
         "Windows Bitmap (*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png|"
         "All Graphic Files|*.bmp;*.png|All Files (*.*)|*.*||"},
        {"a filter with two patterns", {Text(".jpg", "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg")}, 2,
         "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|All Graphic Files|*.jpg;*.jpeg|All Files (*.*)|*.*||"},
        {"no \"|\": the subkey's extension stands in, not in All Graphic Files",
         {Text(".foo", "Foo pictures"), Text(".png", "PNG|*.png")}, 3,
         "Foo pictures|*.foo|PNG|*.png|All Graphic Files|*.png|All Files (*.*)|*.*||"},
        {"an empty pattern: the same", {Text(".foo", "Foo pictures|"), Text(".png", "PNG|*.png")}, 3,
         "Foo pictures|*.foo|PNG|*.png|All Graphic Files|*.png|All Files (*.*)|*.*||"},
        {"only filters without patterns", {Text(".foo", "Foo pictures")}, 2, "Foo pictures|*.foo|All Files (*.*)|*.*||"},
        {"a subkey without a value is skipped", {{".bar", REG_NONE, ""}, Text(".foo", "Foo|*.foo")}, 2,
         "Foo|*.foo|All Graphic Files|*.foo|All Files (*.*)|*.*||"},
        {"a number is no filter",
         {{".num", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)},
          Text(".foo", "Foo|*.foo")},
         2, "Foo|*.foo|All Graphic Files|*.foo|All Files (*.*)|*.*||"},
        {"an empty value is no filter", {Text(".emp", ""), Text(".foo", "Foo|*.foo")}, 2,
         "Foo|*.foo|All Graphic Files|*.foo|All Files (*.*)|*.*||"},
        {"an unterminated value is no filter", {{".unt", REG_SZ, "Unterminated|*.unt"}, Text(".foo", "Foo|*.foo")}, 2,
         "Foo|*.foo|All Graphic Files|*.foo|All Files (*.*)|*.*||"},
        {"a huge value is no filter", {Text(".hug", huge), Text(".foo", "Foo|*.foo")}, 2,
         "Foo|*.foo|All Graphic Files|*.foo|All Files (*.*)|*.*||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row registers its own entries, so the rows do not depend on their order.
        Register(c.entries);
        const FilterListResult got = GetFilterList(library);
        EXPECT_EQ(got.result, c.result);
        EXPECT_EQ(got.list, c.list);
    }
}

TEST_F(FilterListTest, TheBufferMustBeLongerThanTheList) {
    Register({Text(".foo", "Foo|*.foo")});
    const std::string expected = "Foo|*.foo|All Graphic Files|*.foo|All Files (*.*)|*.*||";
    // 55 characters here. A size of 55 leaves no room for the NUL and is refused; 56 is the
    // smallest that works.
    const int length = static_cast<int>(expected.size());
    // The ten extra bytes show how far the export writes: after 56 bytes, 9 of the 65 must still
    // be 'x'.
    std::string buffer(length + 10, 'x');
    EXPECT_EQ(library.getFilterList(&buffer[0], length), -1) << "exactly as long as the list";
    // A refusal leaves the whole buffer alone and does not give a shortened list.
    EXPECT_EQ(buffer, std::string(length + 10, 'x'));
    EXPECT_EQ(library.getFilterList(&buffer[0], length + 1), 2);
    EXPECT_EQ(buffer.substr(0, length + 1), expected + std::string(1, '\0'));
    EXPECT_EQ(buffer.substr(length + 1), std::string(9, 'x')) << "nothing written past the terminator";
}

TEST_F(FilterListTest, LooksAtTheFirstHundredSubkeys) {
    std::vector<Entry> entries;
    // Makes .x000 to .x100. With three digits the order by name equals the order of creation, so
    // .x100 comes last by either. For i = 5 the value is "T5|*.x005".
    for (int i = 0; i < 101; ++i) {
        char name[16];
        wsprintfA(name, ".x%03d", i);
        entries.push_back(Text(name, std::string("T") + std::to_string(i) + "|*" + name));
    }
    Register(entries);
    std::vector<char> buffer(8192);
    // 100 filters plus All Files; that this equals the number of subkeys registered is a
    // coincidence.
    EXPECT_EQ(library.getFilterList(buffer.data(), static_cast<int>(buffer.size())), 101);
    const std::string list(buffer.data());
    // The hundredth subkey, number 99, is the last one listed, and the next one is left out. The
    // "|" after the number keeps T10 from passing for T100.
    EXPECT_NE(list.find("T99|*.x099|"), std::string::npos);
    EXPECT_EQ(list.find("T100|"), std::string::npos);
}

}  // namespace
