// artpicker.dll's exports: exactly two entries under two names each, at
// ordinals 2 to 5, and the arguments they refuse.
#include <gtest/gtest.h>

#include <windows.h>
#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include "tests/graphics/artpicker/ArtPickerLibrary.h"

namespace {

// The export directory of a loaded module.
const IMAGE_EXPORT_DIRECTORY* ExportsOf(HMODULE module) {
    // The handle of a loaded module is the address its image is mapped at, so an RVA from the
    // headers becomes a pointer by adding it to this base.
    const BYTE* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const DWORD rva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress;
    return reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + rva);
}

std::set<std::string> ExportNames(HMODULE module) {
    const BYTE* base = reinterpret_cast<const BYTE*>(module);
    const IMAGE_EXPORT_DIRECTORY* exports = ExportsOf(module);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::set<std::string> result;
    // AddressOfNames leads to an array of RVAs, one per name, hence the second addition of the
    // base. The set makes the comparison independent of their order.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) result.insert(reinterpret_cast<const char*>(base + names[i]));
    return result;
}

// MAKEINTRESOURCEA leaves the ordinal in the low word with zeros above it, which is how
// GetProcAddress tells an ordinal from a pointer to a name.
FARPROC ByOrdinal(HMODULE module, WORD ordinal) { return GetProcAddress(module, MAKEINTRESOURCEA(ordinal)); }

class ArtPickerExportsTest : public ::testing::Test {
protected:
    // Part of the fixture, so it is constructed anew for each test.
    ArtPickerLibrary library;
};

TEST_F(ArtPickerExportsTest, ExportsExactlyFourNamesAtOrdinalsTwoToFive) {
    // Stops the test here when the DLL did not load: the lines below read the image's headers
    // through this handle.
    ASSERT_TRUE(library.module);
    const HMODULE module = library.module.Get();
    EXPECT_EQ(ExportNames(module), (std::set<std::string>{"apkGetFilterList", "apkOpenGraphicFile",
                                                          "_apkGetFilterList@8", "_apkOpenGraphicFile@28"}));
    const IMAGE_EXPORT_DIRECTORY* exports = ExportsOf(module);
    // Base is the ordinal of the first function slot. Base 2 with 4 slots covers ordinals 2, 3, 4
    // and 5, so 1 and 6 are the nearest ones that must find nothing.
    EXPECT_EQ(exports->Base, 2u);
    EXPECT_EQ(exports->NumberOfFunctions, 4u);
    EXPECT_EQ(ByOrdinal(module, 1), nullptr);
    EXPECT_EQ(ByOrdinal(module, 6), nullptr);
}

TEST_F(ArtPickerExportsTest, EachOrdinalIsItsNameAndEachPairOneEntry) {
    const HMODULE module = library.module.Get();
    // Each pair is listed from both sides: ordinals 2 and 4 must give one address, and so must 3
    // and 5.
    const struct {
        WORD ordinal;
        const char* name;
        const char* sameEntryAs;
    } cases[] = {
        {2, "apkGetFilterList", "_apkGetFilterList@8"},
        {3, "apkOpenGraphicFile", "_apkOpenGraphicFile@28"},
        {4, "_apkGetFilterList@8", "apkGetFilterList"},
        {5, "_apkOpenGraphicFile@28", "apkOpenGraphicFile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FARPROC byName = GetProcAddress(module, c.name);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(ByOrdinal(module, c.ordinal), byName);
        EXPECT_EQ(GetProcAddress(module, c.sameEntryAs), byName);
    }
    // Without this, four names that all led to one function would pass the loop above.
    EXPECT_NE(GetProcAddress(module, "apkGetFilterList"), GetProcAddress(module, "apkOpenGraphicFile"));
}

// A page the caller may read but not write.
class CReadOnlyPage {
public:
    // The page starts out writable because the fill has to happen before the protection is
    // changed.
    CReadOnlyPage() : m_page(static_cast<char*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE))) {
        std::fill(m_page, m_page + 4096, 'x');
        DWORD old = 0;
        // VirtualProtect fails without a place for the old protection, so the variable is needed
        // although its value is not used.
        VirtualProtect(m_page, 4096, PAGE_READONLY, &old);
    }
    // MEM_RELEASE takes the address VirtualAlloc returned and a size of 0.
    ~CReadOnlyPage() { VirtualFree(m_page, 0, MEM_RELEASE); }
    char* Get() const { return m_page; }

private:
    char* m_page;
};

// A writable page followed by a reserved one that is not committed: a
// buffer near its end is writable for fewer bytes than it claims.
class CPageBeforeHole {
public:
    // Both pages are reserved in one call, so no other allocation can land in the second. Only the
    // first is then committed: from Last(50), bytes 0 to 49 can be written and byte 50 faults.
    CPageBeforeHole() : m_base(static_cast<char*>(VirtualAlloc(nullptr, 8192, MEM_RESERVE, PAGE_NOACCESS))) {
        VirtualAlloc(m_base, 4096, MEM_COMMIT, PAGE_READWRITE);
        std::fill(m_base, m_base + 4096, 'x');
    }
    ~CPageBeforeHole() { VirtualFree(m_base, 0, MEM_RELEASE); }
    // The last n writable bytes.
    char* Last(int n) const { return m_base + 4096 - n; }

private:
    char* m_base;
};

TEST_F(ArtPickerExportsTest, FilterListRefusesSizesOfOneOrLessInEitherSense) {
    // Buffers large enough for what the size claims: only the size decides.
    std::string buffer(0x10002, 'x');
    // As ints, 0x10000 and 0x10001 are large, but their low 16 bits are 0 and 1. The other way
    // round, -0x10000 + 5 has 5 in its low 16 bits but is negative. Passing either reading alone
    // is not enough.
    const int sizes[] = {0, 1, 0x10000, 0x10001, -1, -2, -0x10000 + 5, INT_MIN};
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        EXPECT_EQ(library.getFilterList(&buffer[0], size), -1);
        EXPECT_EQ(buffer, std::string(0x10002, 'x'));
    }
    // The low 16 bits only decide whether the size is accepted: a list does not fit into 2 bytes,
    // so the positive result shows that the full size counts for the fit.
    EXPECT_GT(library.getFilterList(&buffer[0], 0x10002), 0) << "low 16 bits 2: accepted";
}

TEST_F(ArtPickerExportsTest, FilterListRefusesABufferItCannotWrite) {
    const CReadOnlyPage readOnly;
    EXPECT_EQ(library.getFilterList(readOnly.Get(), 100), -1);
    EXPECT_EQ(library.getFilterList(nullptr, 100), -1);
    const CPageBeforeHole hole;
    EXPECT_EQ(library.getFilterList(hole.Last(50), 100), -1) << "writable for 50 of 100 bytes";
    // The 50 writable bytes must be untouched too, so the check has to come before the first byte
    // is written.
    EXPECT_EQ(std::string(hole.Last(50), 50), std::string(50, 'x'));
    EXPECT_GT(library.getFilterList(hole.Last(100), 100), 0) << "writable for all 100 bytes";
}

TEST_F(ArtPickerExportsTest, OpenDialogRefusesBadArgumentsAndLeavesTheBuffer) {
    // A real window, since the owner is one of the arguments checked; without WS_VISIBLE it stays
    // off the screen.
    const CWindowHandle owner(CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(owner);
    const CReadOnlyPage readOnly;
    const CPageBeforeHole hole;
    const char* filter = "Foo pictures|*.foo||";
    // Each row spoils one argument and keeps the others valid, so a refusal can be put down to
    // that argument. Address 16 lies in the low range that Windows keeps unmapped.
    const struct {
        const char* name;
        HWND owner;
        const char* title;
        const char* filter;
        int size;
        bool writableBuffer;
    } cases[] = {
        {"no owner", nullptr, "Open", filter, 260, true},
        {"owner not a window", reinterpret_cast<HWND>(0x1234), "Open", filter, 260, true},
        {"null title", owner.Get(), nullptr, filter, 260, true},
        {"unreadable title", owner.Get(), reinterpret_cast<const char*>(16), filter, 260, true},
        {"unreadable filter", owner.Get(), "Open", reinterpret_cast<const char*>(16), 260, true},
        {"size 1", owner.Get(), "Open", filter, 1, true},
        {"size 0", owner.Get(), "Open", filter, 0, true},
        {"size 0x10001", owner.Get(), "Open", filter, 0x10001, true},
        {"negative size", owner.Get(), "Open", filter, -5, true},
        {"read-only buffer", owner.Get(), "Open", filter, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As long as the largest size in the table claims, so the row with 0x10001 cannot be
        // refused for lack of writable memory.
        std::string buffer(0x10001, 'x');
        char* target = c.writableBuffer ? &buffer[0] : readOnly.Get();
        // No robot runs in this test: a call that was accepted would open a modal dialog with
        // nobody to answer it.
        EXPECT_EQ(library.openGraphicFile(c.owner, c.title, 0, c.filter, 0, target, c.size), -1);
        EXPECT_EQ(buffer, std::string(0x10001, 'x'));
    }
    // Kept out of the table because its target is neither of the two buffers the rows choose
    // between.
    EXPECT_EQ(library.openGraphicFile(owner.Get(), "Open", 0, filter, 0, hole.Last(50), 100), -1);
    EXPECT_EQ(std::string(hole.Last(50), 50), std::string(50, 'x'));
    // The row with the read-only buffer leaves the string unused, so its real target is checked
    // here.
    EXPECT_EQ(std::string(readOnly.Get(), 100), std::string(100, 'x'));
}

}  // namespace
