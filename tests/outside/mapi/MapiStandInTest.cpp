#include "tests/outside/mapi/MapiFixture.h"

namespace {

std::string OverrideValue() {
    const CRegKey key = AfxRegOpenKey(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", KEY_READ);
    std::string text;
    return key && AfxRegQueryText(key.Get(), "mapi32", 1024, text) ? text : "(none)";
}

std::string ProfilesValue(const char* name) {
    const CRegKey key = AfxRegOpenKey(HKEY_CURRENT_USER, kMapiProfilesKey, KEY_READ);
    std::string text;
    return key && AfxRegQueryText(key.Get(), name, 1024, text) ? text : "(none)";
}

}  // namespace

TEST(MapiStandIn, LaysTheDllAndPutsEverythingBack) {
    // Declared before the key is written and destroyed last, after the checks at the end have read
    // the key.
    const CRegistrySnapshot keepProfiles(HKEY_CURRENT_USER, kMapiProfilesKey);
    SetRegistryText(HKEY_CURRENT_USER, kMapiProfilesKey, "DefaultProfile", "Before");
    std::string path, before, overrideBefore = OverrideValue();
    {
        CMapiStandIn standIn;
        ASSERT_TRUE(standIn.Ok());
        path = standIn.Path();
        EXPECT_EQ(ReadFileText(path), ReadFileText(BinPath("MAPI32.DLL")));
        EXPECT_EQ(OverrideValue(), "native,builtin");
        EXPECT_EQ(ProfilesValue("DefaultProfile"), "(none)");
        standIn.AddProfile("One", "C:\\one.vcf");
        standIn.SetDefaultProfile("One");
        EXPECT_EQ(ProfilesValue("DefaultProfile"), "One");
        standIn.RemoveProfiles();
        // RemoveProfiles must take away the key itself, not just its values, so opening it fails.
        EXPECT_FALSE(AfxRegOpenKey(HKEY_CURRENT_USER, kMapiProfilesKey, KEY_READ));
    }
    EXPECT_NE(ReadFileText(path), ReadFileText(BinPath("MAPI32.DLL")));
    EXPECT_EQ(OverrideValue(), overrideBefore);
    EXPECT_EQ(ProfilesValue("DefaultProfile"), "Before");
}

TEST(MapiStandIn, PutsWinesFileBackEvenWhileTheStandInIsLoaded) {
    std::string path;
    CModule loaded;
    {
        CMapiStandIn standIn;
        ASSERT_TRUE(standIn.Ok());
        path = standIn.Path();
        loaded.Reset(LoadLibraryA("MAPI32.DLL"));
        ASSERT_TRUE(loaded);
        ASSERT_FALSE(IsWineBuiltin(loaded.Get()));
    }
    // The loaded stand-in went aside; the process goes on with it.
    EXPECT_NE(ReadFileText(path), ReadFileText(BinPath("MAPI32.DLL")));
    EXPECT_FALSE(IsWineBuiltin(loaded.Get()));
    loaded.Reset();
    // A later stand-in lays its file and clears what went aside.
    CMapiStandIn next;
    EXPECT_TRUE(next.Ok());
    EXPECT_EQ(ReadFileText(next.Path()), ReadFileText(BinPath("MAPI32.DLL")));
}
