// The setup stand-in's [Import Filters] section: each extension's library
// copied into the installation and registered, removal taking it away.
#include <gtest/gtest.h>

#include "framework/Handle.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

const char kCompany[] = "Software\\Tallmark Software";
// Registry key names ignore case, so this lies under kCompany and its snapshot covers it.
const char kFilters[] = "SOFTWARE\\Tallmark Software\\Graphic Import Filters";

// The opened key is a temporary that lives to the end of the whole statement, so its handle stays
// valid during the query. The buffer starts zeroed, so a query that writes nothing gives an empty
// text.
std::string Registered(const std::string& extension, const char* value) {
    char text[MAX_PATH] = {};
    AfxRegQueryString(AfxRegOpenKey(HKEY_LOCAL_MACHINE, std::string(kFilters) + "\\" + extension, KEY_READ).Get(),
                      value, text, sizeof text);
    return text;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Runs the setup program where it was built, so the libraries named in the description are the
// built filters beside it. Only the description and the installation lie in a temporary folder.
class SetupFilterTest : public ::testing::Test {
protected:
    void SetUp() override { install = description.Folder() + "\\Penwell"; }
    void TearDown() override { Setup("remove"); }

    // Each line reads extension=library|description|pattern and brings its own line end. No
    // Version is given, and the installation still has to succeed.
    void Describe(const std::string& filters) {
        WriteFileText(description.Path(), "[Product]\r\nInstallDir=" + install + "\r\n[Import Filters]\r\n" + filters);
    }
    int Setup(const std::string& verb) {
        return RunProgram(BinPath("pwsetup.exe"), verb + " \"" + description.Path() + "\"");
    }

    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, kCompany};
    CTempFile description{"install.ini"};
    std::string install;
};

TEST_F(SetupFilterTest, EachExtensionIsRegisteredWithItsLibraryCopiedIntoTheInstallation) {
    // The first bar splits the value: for .bmp, rasterimport.flt leads to Path, and "Windows
    // Bitmap (*.bmp)|*.bmp", with its inner bar, is kept whole as Filter. .bmp and .png name the
    // same library, so two registrations must share one copy.
    Describe(".bmp=rasterimport.flt|Windows Bitmap (*.bmp)|*.bmp\r\n"
             ".png=rasterimport.flt|PNG Picture (*.png)|*.png\r\n"
             ".wmf=metaimport.flt|Windows Metafile (*.wmf)|*.wmf\r\n");
    ASSERT_EQ(Setup("install"), 0);
    const std::string raster = install + "\\Filters\\rasterimport.flt";
    const std::string meta = install + "\\Filters\\metaimport.flt";
    const struct {
        const char* extension;
        std::string path;
        const char* filter;
    } expected[] = {{".bmp", raster, "Windows Bitmap (*.bmp)|*.bmp"},
                    {".png", raster, "PNG Picture (*.png)|*.png"},
                    {".wmf", meta, "Windows Metafile (*.wmf)|*.wmf"}};
    for (const auto& e : expected) {
        EXPECT_EQ(Registered(e.extension, "Path"), e.path) << e.extension;
        EXPECT_EQ(Registered(e.extension, "Filter"), e.filter) << e.extension;
    }
    // The copies are the built filters, loadable where the registry says.
    EXPECT_EQ(ReadFileText(raster), ReadFileText(BinPath("rasterimport.flt")));
    EXPECT_EQ(ReadFileText(meta), ReadFileText(BinPath("metaimport.flt")));
    {
        // The block ends the module's life before TearDown, since Windows will not delete the file
        // of a loaded library.
        const CModule filter = AfxLoadModule(Registered(".wmf", "Path"));
        ASSERT_TRUE(filter);
        EXPECT_NE(GetProcAddress(filter.Get(), "ImportGr"), nullptr);
    }
    // The filter wrote this file, not setup, and left there it would keep the Filters folder from
    // being empty.
    DeleteFileA((install + "\\Filters\\metaimport.log").c_str());  // its load was logged
}

TEST_F(SetupFilterTest, RemoveTakesTheFiltersAndTheirRegistrationAway) {
    Describe(".gif=rasterimport.flt|GIF Picture (*.gif)|*.gif\r\n.wmf=metaimport.flt|Windows Metafile (*.wmf)|*.wmf\r\n");
    ASSERT_EQ(Setup("install"), 0);
    ASSERT_TRUE(FileExists(install + "\\Filters\\rasterimport.flt"));
    ASSERT_EQ(Setup("remove"), 0);
    EXPECT_FALSE(FileExists(install + "\\Filters\\rasterimport.flt"));
    EXPECT_FALSE(FileExists(install + "\\Filters\\metaimport.flt"));
    EXPECT_FALSE(IsFolder(install));
    // The key above the extensions must go too, not only .gif and .wmf. SetUp does not clear the
    // company's tree, so this relies on no filters being registered before the test.
    EXPECT_FALSE(AfxRegOpenKey(HKEY_LOCAL_MACHINE, kFilters, KEY_READ));
}

TEST_F(SetupFilterTest, ABadFilterLineOrAMissingLibraryLeavesNothingLaid) {
    // Each line has one thing wrong: no description and pattern, no leading dot, nothing after the
    // dot, no library name, and a library that does not exist.
    for (const char* line : {".bmp=rasterimport.flt\r\n", "bmp=rasterimport.flt|Bitmap|*.bmp\r\n",
                             ".=rasterimport.flt|Bitmap|*.bmp\r\n", ".bmp=|Bitmap|*.bmp\r\n",
                             ".xyz=absent.flt|Absent (*.xyz)|*.xyz\r\n"}) {
        Describe(line);
        EXPECT_EQ(Setup("install"), 1) << line;
        EXPECT_FALSE(IsFolder(install)) << line;
        EXPECT_FALSE(AfxRegOpenKey(HKEY_LOCAL_MACHINE, kFilters, KEY_READ)) << line;
    }
}

}  // namespace
