/*
 * Passes theme names to ResolvePictureTheme and expects either a resource id with an empty file,
 * or id 0 with a path.
 */
#include <gtest/gtest.h>

#include "tests/support/RegistrySnapshot.h"
#include "wizard/PictureTheme.h"
#include "wizard/resource.h"

namespace {

// Keeps the trailing backslash, so a file name can be appended directly.
std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path);
    return program.substr(0, program.find_last_of('\\') + 1);
}

TEST(PictureTheme, NamesPickAResourceOrAFile) {
    // Taken before the write below, while the key still has its earlier state.
    const CRegistrySnapshot company(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software");
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software\\Clipart Gallery", "ClipartDir",
                                "D:\\Art"));
    // Case does not matter, an empty name means the lamp, a bare file name is looked up in
    // Template under ClipartDir, and a full path passes unchanged.
    const struct {
        const char* name;
        UINT resource;
        std::string file;
    } cases[] = {
        {"vellumhall", IDM_THEME_VELLUMHALL, ""},
        {"VHall", IDM_THEME_VELLUMHALL, ""},
        {"quirepoint", IDM_THEME_QUIREPOINT, ""},
        {"Folia", IDM_THEME_FOLIA, ""},
        {"lamp", IDM_THEME_LAMP, ""},
        {"LAMP", IDM_THEME_LAMP, ""},
        {"", IDM_THEME_LAMP, ""},
        {"QuipLine", 0, ProgramFolder() + "quipface.bmp"},
        {"harbour.wmf", 0, "D:\\Art\\Template\\harbour.wmf"},
        {"C:\\pictures\\own.bmp", 0, "C:\\pictures\\own.bmp"},
    };
    for (const auto& c : cases) {
        const PictureThemeSource source = ResolvePictureTheme(c.name);
        EXPECT_EQ(source.resourceId, c.resource) << c.name;
        EXPECT_EQ(source.file, c.file) << c.name;
    }
}

}  // namespace
