#include <gtest/gtest.h>

#include <windows.h>
#include <string>
#include <utility>
#include <vector>
#include "framework/Bstr.h"
#include "framework/ComPtr.h"
#include "framework/Handle.h"
#include "framework/Text.h"
#include "framework/WindowsFolder.h"

namespace {

// A handle kind whose close call is recorded, to see each handle closed
// exactly once whatever happens to its owner.
std::vector<int> closed;

struct CountedKind {
    using Type = int;
    // The value of an empty owner. It never appears in the list, so moved-from and detached owners
    // close nothing.
    static Type None() noexcept { return 0; }
    static void Free(Type handle) noexcept { closed.push_back(handle); }
};
using CCounted = CHandle<CountedKind>;

class OwnerTest : public testing::Test {
protected:
    // The list is global and would otherwise carry closes over from an earlier test.
    void SetUp() override { closed.clear(); }
};

TEST_F(OwnerTest, EachHandleIsClosedOnceOnEveryWayOut) {
    {
        CCounted a(1);
        CCounted b(std::move(a));  // moved: only b closes 1
        EXPECT_FALSE(a);
        CCounted c(2);
        c = std::move(b);  // closes 2, takes 1
        EXPECT_EQ(std::vector<int>{2}, closed);
        c.Reset(3);  // closes 1
        CCounted d(4);
        EXPECT_EQ(4, d.Detach());  // given up: never closed here
        *d.Out() = 5;
    }
    // 2 and 1 were closed inside the block. At its end the locals go in reverse order: d closes 5,
    // c closes 3, and b and a are empty. The detached 4 is missing.
    EXPECT_EQ((std::vector<int>{2, 1, 5, 3}), closed);
}

// An object that counts its references.
class CCountedObject : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = IsEqualIID(iid, IID_IUnknown) ? this : nullptr;
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Only counts and never deletes, because the object lives on the test's stack and is read
    // after its last release.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    ULONG refs = 1;
};

TEST(ComPtr, AdoptsByDefaultAndCopiesOnlyWhenAsked) {
    CCountedObject object;  // one reference, the creator's
    {
        CComPtr<IUnknown> adopted(&object);
        EXPECT_EQ(1u, object.refs);
        CComPtr<IUnknown> copy = adopted.Copy();
        EXPECT_EQ(2u, object.refs);
        CComPtr<IUnknown> moved(std::move(copy));
        EXPECT_FALSE(copy);
        // A move hands the reference over, so the count stays at 2.
        EXPECT_EQ(2u, object.refs);
        CComPtr<IUnknown> other = adopted.As<IUnknown>(IID_IUnknown);
        EXPECT_EQ(3u, object.refs);
        *other.Out() = CComPtr<IUnknown>::CopyOf(&object).Detach();  // the old one released first
        EXPECT_EQ(3u, object.refs);
    }
    // Three pointers each gave back one reference. This includes the creator's, which the first
    // one adopted, so the count ends at 0 and not at 1.
    EXPECT_EQ(0u, object.refs);
}

TEST(Bstr, TakesAndGivesAnsiTextWithEmbeddedNulls) {
    // The length is given because the text holds a null, at which the constructor would otherwise
    // stop after "a".
    const std::string text("a\0b\xe9", 4);  // é in the ANSI code page
    const CBstr bstr(text);
    EXPECT_EQ(4u, bstr.Length());
    EXPECT_EQ(L'\x00e9', bstr.Get()[3]);
    EXPECT_EQ(text, bstr.Narrow());
    // A null BSTR counts as an empty string.
    EXPECT_EQ("", AfxFromBstr(nullptr));
    EXPECT_EQ(L"a\x00e9", AfxWide("a\xe9"));
    EXPECT_EQ("a\xe9", AfxNarrow(std::wstring(L"a\x00e9")));
}

TEST(WindowsFolder, IsTheSystemsWithOneClosingBackslash) {
    char windows[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::string expected(windows, n);
    // A folder at a drive's root already ends in a backslash, while one like C:\Windows gets it
    // here.
    if (expected.back() != '\\') expected += '\\';
    EXPECT_EQ(expected, AfxWindowsFolder());
}

}  // namespace
