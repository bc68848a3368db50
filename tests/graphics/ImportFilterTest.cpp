/*
 * Covers the way from a picture's file name to a metafile: FindFilter looks up the extension's
 * library in the registry, Load brings in that library and asks whether it is ready, and
 * ImportFile lets it convert the file. Each test works on copies of the filter libraries, which
 * report through a log beside the copy or through environment variables what was called and what
 * they were given. The order of log lines is how the tests see loading and unloading. Registry
 * entries are machine-wide, so the fixture holds a snapshot object around each test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>
#include "graphics/ImportFilter.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace {

const char kFilters[] = "SOFTWARE\\Tallmark Software\\Graphic Import Filters";

std::string FiltersKey(const std::string& extension) { return std::string(kFilters) + "\\" + extension; }

// Takes the type and byte count as they are, so a test can store values that an ordinary text
// helper would not write. A failed assertion leaves only this function, not the calling test.
void SetValue(const std::string& extension, DWORD type, const void* data, DWORD bytes) {
    const CRegKey key = AfxRegCreateKey(HKEY_LOCAL_MACHINE, FiltersKey(extension), KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    ASSERT_EQ(RegSetValueExA(key.Get(), "Path", 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
}

// The folder of the test program, where its own test filters are built.
std::string TestFolder() {
    // A null module means the running program. The cut before the last backslash leaves the folder
    // without a trailing one, so callers add it.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string self(path);
    return self.substr(0, self.find_last_of('\\'));
}

// A filter copied into a folder of its own, with its settings file; its
// call log is read back line by line.
class CFilterCopy {
public:
    // The settings file is written only when there are settings, and here in the constructor, so
    // it is in place before a test can load the copy. The base name without its extension links
    // library, .ini and .log.
    CFilterCopy(const std::string& source, const std::string& name, const std::string& settings = "")
        : m_folder(name), m_base(name.substr(0, name.rfind('.'))) {
        CopyFileA(source.c_str(), m_folder.c_str(), FALSE);
        if (!settings.empty()) WriteFileText(Beside(".ini"), "[Filter]\r\n" + settings + "\r\n");
    }
    const std::string& Path() const { return m_folder.Path(); }
    const std::string& Folder() const { return m_folder.Folder(); }
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadFileText(Beside(".log")));
        for (std::string line; std::getline(in, line);) {
            // getline stops at the line feed and leaves the carriage return of a Windows line end,
            // which would spoil the comparison.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::string Beside(const std::string& extension) const { return Folder() + "\\" + m_base + extension; }
    CTempFile m_folder;
    std::string m_base;
};

using Lines = std::vector<std::string>;

// GetModuleHandle does not add a reference, so asking does not itself keep the library loaded. The
// full path tells apart copies of the same file name.
bool IsModuleLoaded(const std::string& path) { return GetModuleHandleA(path.c_str()) != nullptr; }

class ImportFilterTest : public ::testing::Test {
protected:
    // As a fixture member it is built before the test body and destroyed after it, so it spans all
    // the registry writes of a test, even one that stops early.
    CRegistrySnapshot m_registry{HKEY_LOCAL_MACHINE, kFilters};
};

TEST_F(ImportFilterTest, FindFilterTakesTheFileNamesExtension) {
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, FiltersKey(".gif"), "Path", "C:\\filters\\raster.flt"));
    // A trap: cutting at the last dot of C:\my.pics\photo would give ".pics\photo", which is a
    // valid path of nested keys. The bare "." in the next line sets the same kind of trap for
    // names ending in a dot.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, FiltersKey(".pics\\photo"), "Path", "C:\\wrong.flt"));
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, FiltersKey("."), "Path", "C:\\dot.flt"));
    const struct {
        const char* path;
        const char* library;
    } cases[] = {
        {"C:\\pictures\\logo.gif", "C:\\filters\\raster.flt"},
        {"C:\\pictures\\LOGO.GIF", "C:\\filters\\raster.flt"},
        {"logo.gif", "C:\\filters\\raster.flt"},
        {"C:\\old.gif\\logo.tar.gif", "C:\\filters\\raster.flt"},
        {"C:/pictures/logo.gif", "C:\\filters\\raster.flt"},
        {"C:logo.gif", "C:\\filters\\raster.flt"},
        {"C:\\my.pics\\photo", ""},      // the folder's dot is not the file's
        {"C:\\pictures\\photo.", ""},    // a bare dot
        {"C:\\pictures\\photo", ""},
        {"C:\\pictures\\photo.png", ""},  // nothing registered
        {"C:\\gif.gif\\", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Starts out filled to prove that a failed search clears the text and does not leave an
        // old library name behind.
        std::string library = "old";
        // The expected result follows from the expected text: an empty library means that the
        // search should fail.
        EXPECT_EQ(FindFilter(c.path, library), *c.library != '\0') << c.path;
        EXPECT_EQ(library, c.library) << c.path;
    }
}

// Missing here means that FindFilter fails and gives an empty path. Only the string types REG_SZ
// and REG_EXPAND_SZ count, and they must hold a terminated, non-empty text of limited length.
TEST_F(ImportFilterTest, ValuesThatAreNoUsableTextCountAsMissing) {
    const DWORD number = 7;
    const std::string huge(400, 'x');
    const char unterminated[] = {'C', ':', '\\', 'a'};
    // Text up to the first zero is used, so this one is accepted as C:\a.flt and the tail is
    // ignored.
    const char embedded[] = "C:\\a.flt\0tail";
    SetValue(".dw", REG_DWORD, &number, sizeof number);
    // The bytes are a proper path with its terminator, 8 + 1, so it can only be the type that is
    // refused.
    SetValue(".bin", REG_BINARY, "C:\\a.flt", 9);
    SetValue(".mul", REG_MULTI_SZ, "C:\\a.flt\0", 10);
    SetValue(".emp", REG_SZ, "", 1);
    SetValue(".nul", REG_SZ, "", 0);
    SetValue(".big", REG_SZ, huge.c_str(), static_cast<DWORD>(huge.size() + 1));
    SetValue(".unt", REG_SZ, unterminated, sizeof unterminated);
    SetValue(".emb", REG_SZ, embedded, sizeof embedded);
    SetValue(".exp", REG_EXPAND_SZ, "C:\\a.flt", 9);
    // A key without a Path value, as opposed to the extensions above whose value is unusable.
    ASSERT_TRUE(AfxRegCreateKey(HKEY_LOCAL_MACHINE, FiltersKey(".none"), KEY_ALL_ACCESS));
    const struct {
        const char* extension;
        const char* library;
    } cases[] = {
        {".dw", ""}, {".bin", ""}, {".mul", ""}, {".emp", ""}, {".nul", ""}, {".big", ""}, {".unt", ""},
        {".none", ""}, {".emb", "C:\\a.flt"}, {".exp", "C:\\a.flt"},
    };
    for (const auto& c : cases) {
        std::string library = "old";
        EXPECT_EQ(FindFilter(std::string("C:\\p") + c.extension, library), *c.library != '\0') << c.extension;
        EXPECT_EQ(library, c.library) << c.extension;
    }
}

TEST_F(ImportFilterTest, TwoExtensionsOfOneLibraryLoadItOnce) {
    // Declared outside the filter's block, so the copy and its log are still there when the
    // filter's destructor unloads the library.
    const CFilterCopy raster(BinPath("rasterimport.flt"), "rasterimport.flt");
    std::string upper = raster.Path();
    // Changes only the letters' case, so both paths name one file but differ as strings.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, FiltersKey(".png"), "Path", raster.Path()));
    // Registered as .JPG but looked up as .jpg below: registry key names ignore case.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, FiltersKey(".JPG"), "Path", upper));
    {
        CImportFilter filter;
        std::string png, jpeg;
        ASSERT_TRUE(FindFilter("C:\\a\\one.png", png));
        ASSERT_TRUE(FindFilter("C:\\a\\two.jpg", jpeg));
        EXPECT_EQ(filter.Load(png), kPictureOk);
        EXPECT_EQ(filter.Load(jpeg), kPictureOk);
        EXPECT_EQ(filter.Load(png), kPictureOk);
        EXPECT_TRUE(filter.IsLoaded());
        // The path keeps the spelling of the first load, as the later calls found the library
        // already loaded.
        EXPECT_EQ(filter.LibraryPath(), png);
        // Three calls of Load, yet one load and one question to the library. A second pair of
        // lines would mean that paths were compared with regard to case.
        EXPECT_EQ(raster.Log(), (Lines{"load", "GetFilterInfo"}));
    }
    EXPECT_EQ(raster.Log(), (Lines{"load", "GetFilterInfo", "unload"}));  // the destructor unloads
}

TEST_F(ImportFilterTest, AnotherLibraryUnloadsTheFirst) {
    const CFilterCopy raster(BinPath("rasterimport.flt"), "rasterimport.flt");
    const CFilterCopy meta(BinPath("metaimport.flt"), "metaimport.flt");
    CImportFilter filter;
    ASSERT_EQ(filter.Load(raster.Path()), kPictureOk);
    ASSERT_EQ(filter.Load(meta.Path()), kPictureOk);
    EXPECT_EQ(raster.Log(), (Lines{"load", "GetFilterInfo", "unload"}));
    EXPECT_EQ(meta.Log(), (Lines{"load", "GetFilterInfo"}));
    // Checked besides the log, as a reference left over would keep the module in the process.
    EXPECT_FALSE(IsModuleLoaded(raster.Path()));
    EXPECT_EQ(filter.LibraryPath(), meta.Path());
    filter.Unload();
    EXPECT_FALSE(filter.IsLoaded());
    EXPECT_EQ(filter.LibraryPath(), "");
    EXPECT_FALSE(IsModuleLoaded(meta.Path()));
    EXPECT_EQ(meta.Log(), (Lines{"load", "GetFilterInfo", "unload"}));
}

TEST_F(ImportFilterTest, AFilterNotReadyIsUnloaded) {
    // An answer of 1 is not ready, 2 is. The library has then been loaded already, so Load has to
    // undo that before it reports failure.
    const CFilterCopy raster(BinPath("rasterimport.flt"), "rasterimport.flt", "FilterInfo=1");
    CImportFilter filter;
    EXPECT_EQ(filter.Load(raster.Path()), kPictureFilterFailed);
    EXPECT_FALSE(filter.IsLoaded());
    EXPECT_EQ(filter.LibraryPath(), "");
    EXPECT_FALSE(IsModuleLoaded(raster.Path()));
    EXPECT_EQ(raster.Log(), (Lines{"load", "GetFilterInfo", "unload"}));
}

TEST_F(ImportFilterTest, OnlyTheLowWordOfTheAnswerCounts) {
    // A high word of 1 above 2: ready. 65538 - 65536 = 2.
    const CFilterCopy high(BinPath("rasterimport.flt"), "rasterimport.flt", "FilterInfo=65538");
    // 65537 - 65536 = 1, so the low word says not ready although the whole number is above 2.
    const CFilterCopy low(BinPath("rasterimport.flt"), "rasterimport.flt", "FilterInfo=65537");
    CImportFilter filter;
    EXPECT_EQ(filter.Load(high.Path()), kPictureOk);
    EXPECT_EQ(filter.Load(low.Path()), kPictureFilterFailed);
    // The ready filter was given up for the one that failed; there is no return to the earlier
    // library.
    EXPECT_FALSE(IsModuleLoaded(high.Path()));
}

TEST_F(ImportFilterTest, AMissingExportOrLibraryFails) {
    // A library that loads but lacks a needed export, which is a later failure than the file that
    // does not exist below.
    const CFilterCopy noImport(TestFolder() + "\\noimport.flt", "noimport.flt");
    const CFilterCopy raster(BinPath("rasterimport.flt"), "rasterimport.flt");
    CImportFilter filter;
    ASSERT_EQ(filter.Load(raster.Path()), kPictureOk);
    EXPECT_EQ(filter.Load(noImport.Path()), kPictureFilterFailed);
    EXPECT_FALSE(filter.IsLoaded());
    EXPECT_FALSE(IsModuleLoaded(noImport.Path()));
    EXPECT_FALSE(IsModuleLoaded(raster.Path()));  // unloaded before the attempt
    EXPECT_EQ(filter.Load(noImport.Folder() + "\\missing.flt"), kPictureFilterFailed);
    EXPECT_EQ(filter.Load(""), kPictureFilterFailed);
    EXPECT_FALSE(filter.IsLoaded());
}

TEST_F(ImportFilterTest, LoadsWithoutTheFileErrorBoxAndPutsTheModeBack) {
    const CFilterCopy brush(TestFolder() + "\\brushimport.flt", "brushimport.flt");
    // Puts a known mode in place that differs from the one Load uses, so the last check can tell a
    // restored mode from one left behind. The old mode is kept for the end.
    const UINT before = SetErrorMode(SEM_FAILCRITICALERRORS);
    // Removes a value left by an earlier load in this process, which could otherwise pass for this
    // one's.
    SetEnvironmentVariableA("TESTFILTER_ERRORMODE", nullptr);
    {
        CImportFilter filter;
        EXPECT_EQ(filter.Load(brush.Path()), kPictureOk);  // its answer is 0x00010002
        // A failed load must restore the mode too, so both outcomes run before the mode is
        // checked.
        EXPECT_EQ(filter.Load(brush.Folder() + "\\missing.flt"), kPictureFilterFailed);
    }
    char seen[32] = {};
    GetEnvironmentVariableA("TESTFILTER_ERRORMODE", seen, sizeof seen);
    // The exact value shows that the mode is replaced during the load and not added to the one in
    // force.
    EXPECT_EQ(std::string(seen), std::to_string(SEM_NOOPENFILEERRORBOX));
    // Does two jobs: SetErrorMode returns the mode it replaces, which is the check, and puts back
    // the mode from before the test.
    EXPECT_EQ(SetErrorMode(before), static_cast<UINT>(SEM_FAILCRITICALERRORS));
}

TEST_F(ImportFilterTest, UnloadFreesThePreference) {
    const CFilterCopy brush(TestFolder() + "\\brushimport.flt", "brushimport.flt");
    CImportFilter filter;
    ASSERT_EQ(filter.Load(brush.Path()), kPictureOk);
    char value[32] = {};
    GetEnvironmentVariableA("TESTFILTER_PREFERENCE", value, sizeof value);
    // The handle travels as decimal text in an environment variable. It can be used here because
    // the library runs in this same process.
    const HGLOBAL preference = reinterpret_cast<HGLOBAL>(static_cast<UINT_PTR>(std::stoul(value)));
    EXPECT_NE(GlobalSize(preference), 0u);
    filter.Unload();
    // GlobalSize gives 0 for a handle that is no longer valid, so this shows the block was freed.
    EXPECT_EQ(GlobalSize(preference), 0u);
    EXPECT_FALSE(IsModuleLoaded(brush.Path()));
}

TEST_F(ImportFilterTest, ImportFilePassesTheBlocksAndRefusesWhatIsNoMetafile) {
    const CFilterCopy brush(TestFolder() + "\\brushimport.flt", "brushimport.flt");
    CImportFilter filter;
    ASSERT_EQ(filter.Load(brush.Path()), kPictureOk);
    CMetafile metafile;
    // Nonzero to begin with, so the zero expected after the failure shows that the rectangle is
    // reset.
    RECT bounds{9, 9, 9, 9};
    EXPECT_FALSE(filter.ImportFile("C:\\pictures\\a.pic", nullptr, metafile, bounds));
    EXPECT_FALSE(metafile);
    EXPECT_EQ(bounds.right, 0);
    char seen[200] = {};
    GetEnvironmentVariableA("TESTFILTER_BLOCKS", seen, sizeof seen);
    EXPECT_EQ(std::string(seen), "zeros, C:\\pictures\\a.pic");
    EXPECT_NE(GetObjectType(GetStockObject(GRAY_BRUSH)), 0u);  // not deleted
    EXPECT_FALSE(filter.ImportFile("C:\\pictures\\a.bad", nullptr, metafile, bounds));
    EXPECT_FALSE(metafile);
}

// A small true-colour bitmap file: 2 x 1, red and blue.
void WriteBitmapFile(const std::string& path) {
    // A 14-byte file header, a 40-byte info header and one row: 2 pixels of 3 bytes are 6, padded
    // to 8. What is not set below stays zero, including the two padding bytes.
    std::string bytes(14 + 40 + 8, '\0');
    // Writes a number low byte first, as the format stores it, using only as many bytes as the
    // field has.
    auto put = [&bytes](size_t at, DWORD value, size_t size) {
        for (size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<DWORD>(bytes.size()), 4);
    // The pixels start at 14 + 40 = 54, as a 24-bit picture has no colour table here.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 1, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // The low byte goes first, so 0xFF0000 is stored as 00 00 FF, and the pixel's last byte is
    // red.
    put(54, 0xFF0000, 3);  // blue, green, red: red
    put(57, 0x0000FF, 3);  // blue
    WriteFileText(path, bytes);
}

TEST_F(ImportFilterTest, ImportFileGivesTheFiltersMetafileAndRectangle) {
    const CFilterCopy raster(BinPath("rasterimport.flt"), "rasterimport.flt");
    const std::string picture = raster.Folder() + "\\two.bmp";
    WriteBitmapFile(picture);
    CImportFilter filter;
    CMetafile metafile;
    RECT bounds;
    // Without a library the call has to fail by itself, before any file is looked at.
    EXPECT_FALSE(filter.ImportFile(picture, nullptr, metafile, bounds));  // nothing loaded
    ASSERT_EQ(filter.Load(raster.Path()), kPictureOk);
    const CCreatedDC dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(filter.ImportFile(picture, dc.Get(), metafile, bounds));
    EXPECT_EQ(GetObjectType(metafile.Get()), static_cast<DWORD>(OBJ_METAFILE));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 2);
    EXPECT_EQ(bounds.bottom, 1);
    // The metafile still holds the picture from the successful import, so this also shows that a
    // failure empties it.
    EXPECT_FALSE(filter.ImportFile(raster.Folder() + "\\missing.bmp", dc.Get(), metafile, bounds));
    EXPECT_FALSE(metafile);
}

TEST_F(ImportFilterTest, ImportFileRefusesAPathThatDoesNotFitItsBlock) {
    const CFilterCopy raster(BinPath("rasterimport.flt"), "rasterimport.flt");
    CImportFilter filter;
    ASSERT_EQ(filter.Load(raster.Path()), kPictureOk);
    // 3 + 122 + 4 = 129 characters, 130 bytes with the terminator, which is the longest path that
    // is passed on.
    const std::string fits = "C:\\" + std::string(122, 'a') + ".bmp";  // 129 characters and the terminator
    const std::string over = fits + "p";
    ASSERT_EQ(fits.size(), 129u);
    CMetafile metafile;
    RECT bounds;
    EXPECT_FALSE(filter.ImportFile(fits, nullptr, metafile, bounds));
    EXPECT_FALSE(filter.ImportFile(over, nullptr, metafile, bounds));
    // Both imports fail, since there is no such file, so only the log tells them apart: the
    // shorter path reached the filter, the longer one was refused before the call.
    EXPECT_EQ(raster.Log(), (Lines{"load", "GetFilterInfo", "ImportGr " + fits}));
}

TEST_F(ImportFilterTest, NoPictureFromTheFilterGivesNone) {
    // The bitmap written below is a real one, so the failure comes from this setting and not from
    // the file.
    const CFilterCopy raster(BinPath("rasterimport.flt"), "rasterimport.flt", "NoPicture=1");
    const std::string picture = raster.Folder() + "\\two.bmp";
    WriteBitmapFile(picture);
    CImportFilter filter;
    ASSERT_EQ(filter.Load(raster.Path()), kPictureOk);
    CMetafile metafile;
    RECT bounds;
    EXPECT_FALSE(filter.ImportFile(picture, nullptr, metafile, bounds));
    EXPECT_FALSE(metafile);
}

}  // namespace
