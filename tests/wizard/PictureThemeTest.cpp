#include <gtest/gtest.h>

#include "tests/support/RegistrySnapshot.h"
#include "wizard/PictureTheme.h"

namespace {

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path);
    return program.substr(0, program.find_last_of('\\') + 1);
}

TEST(PictureTheme, NamesPickAResourceOrAFile) {
    const CRegistrySnapshot company(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software");
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software\\Clipart Gallery", "ClipartDir",
                                "D:\\Art"));
    const struct {
        const char* name;
        UINT resource;
        std::string file;
    } cases[] = {
        {"vellumhall", 149, ""},
        {"VHall", 149, ""},
        {"quirepoint", 152, ""},
        {"Folia", 148, ""},
        {"lamp", 150, ""},
        {"LAMP", 150, ""},
        {"", 150, ""},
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
