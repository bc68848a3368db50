// The host's document commands by dispatch id and by name: opening by long
// and short path, new documents, pictures of each kind, saving, the file's
// name, closing, and the window that shows the active document.
#include "tests/outside/wordhost/WordHostProgramTest.h"

#include <algorithm>
#include "framework/Handle.h"
#include "framework/Text.h"
#include "outside/wordhost/HostErrors.h"
#include "outside/wordhost/PngWriter.h"
#include "outside/wordhost/RtfDocument.h"
#include "tests/outside/wordhost/RtfTestFiles.h"

namespace wordhost_program_test {
namespace {

using namespace std::string_literals;
using wordhost_test::LetterPath;
using wordhost_test::Utf8;

// Drives a running host through its automation object: each test opens, creates, fills, saves or
// closes documents and judges the result by the document count, the reported name, the window's
// text or the saved RTF read back. Inserting, saving, naming and closing act on the active
// document, so the order of Open, New and FileClose decides which one is meant. Failures come back
// as raised errors, whose codes the tests check.
class WordHostProgramDocumentTest : public WordHostProgramBasicTest {
protected:
    void Open(const std::string& path) const {
        std::vector<CVariant> args{CVariant(path)};
        // The command gets 13 arguments by position: the path and twelve zeros.
        for (int i = 0; i < 12; ++i) args.push_back(CVariant(short(0)));
        m_basic.Call(kFileOpen, args);
    }
    void New() const { m_basic.Call(kFileNew, {CVariant(std::string()), CVariant(short(0))}); }
    void Insert(const std::string& path) const {
        m_basic.Call(kInsertPicture, {CVariant(path), CVariant(std::string("0")), CVariant::FromBool(false)});
    }
    void SaveAs(const std::string& path) const { m_basic.CallNamed(L"FileSaveAs", {CVariant(path)}); }
    std::string Name() const { return m_basic.CallNamed(L"FileName").ToString(); }

    // The letter under a long folder and file name with blanks.
    std::string LongLetter() const {
        const std::string folder = m_command.Folder() + "\\A folder with a long name";
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string path = folder + "\\The letter of today.rtf";
        WriteFileText(path, ReadFileText(LetterPath()));
        return path;
    }
};

std::string ShortPath(const std::string& path) {
    char shortPath[MAX_PATH] = {};
    const DWORD n = GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
    // On success the call returns the length without the terminator, with too small a buffer the
    // size it needs, and on failure 0. The last two give an empty string, which the opening test
    // asserts against.
    return n > 0 && n < MAX_PATH ? shortPath : std::string();
}

TEST_F(WordHostProgramDocumentTest, OpensByLongAndShortPathAndShowsTheDocument) {
    const std::string path = LongLetter();
    const std::string shortPath = ShortPath(path);
    ASSERT_FALSE(shortPath.empty());
    // Without a short name that differs, the second case would only repeat the first.
    ASSERT_NE(path, shortPath);
    const std::wstring letter = CRtfDocument::FromFile(path).Text();
    ASSERT_NE(std::wstring::npos, letter.find(L"Dear "));
    m_basic.Get(kCountWindows);
    EXPECT_EQ(0, Count());
    const struct {
        const char* name;
        std::string path;
    } cases[] = {{"long path", path}, {"short path", shortPath}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.path);
        EXPECT_EQ(1, Count()) << "the same file is one document";
        // The name reported is the long path, even after opening by the short one.
        EXPECT_EQ(path, Name());
    }
    const Obj app = RunningApplication();
    ASSERT_FALSE(app.IsNothing());
    app.Put(kVisible, CVariant::FromBool(true));
    const HWND window = WaitForShownWindow(5000);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("Word - The letter of today.rtf", WindowText(window));
    std::wstring shown = DocumentText(window);
    // Text() ends its lines with a bare line feed, so carriage returns in the control's text are
    // dropped before the comparison.
    shown.erase(std::remove(shown.begin(), shown.end(), L'\r'), shown.end());
    EXPECT_EQ(Utf8(letter), Utf8(shown));
}

TEST_F(WordHostProgramDocumentTest, OpeningWhatIsNoDocumentRaisesAndOpensNothing) {
    CTempFile bad("bad.rtf");
    WriteFileText(bad.Path(), "{\\rtf1 never closed");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {{"missing file", m_command.Folder() + "\\missing.rtf"}, {"unbalanced groups", bad.Path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRaised raised = Raised([&] { Open(c.path); });
        EXPECT_EQ(kErrorFile, raised.code);
        EXPECT_FALSE(raised.description.empty());
        // A failed open must leave no half-made document behind, so the count stays at 0 from one
        // case to the next.
        EXPECT_EQ(0, Count());
    }
}

// Pictures of each kind, small and valid.
std::string Png() { return EncodePng(3, 2, std::vector<unsigned char>(3 * 2 * 3, 0x40)); }
std::string Bmp() { return wordhost_test::BitmapFile(2, 2, 24, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}); }
// A baseline frame header of 3 by 2 after an application segment.
std::string Jpeg() {
    // The literal is split before "ab" because a hex escape takes in all the hex digits that
    // follow it. The s suffix keeps the zero bytes, at which a plain C string would end.
    return "\xFF\xD8\xFF\xE0\x00\x04" "ab" "\xFF\xC0\x00\x11\x08\x00\x02\x00\x03\x03"s + std::string(9, '\x01') +
           "\xFF\xD9"s;
}
// A placeable metafile of one inch by half an inch, with its header's checksum.
std::string Wmf() {
    std::string header = "\xD7\xCD\xC6\x9A\x00\x00\x00\x00\x00\x00\xA0\x05\xD0\x02\xA0\x05\x00\x00\x00\x00"s;
    unsigned short sum = 0;
    // The checksum is the exclusive or of the header's ten 16-bit words, low byte first; the casts
    // to unsigned char stop a byte such as 0xD7 from being sign-extended. The words 0xCDD7,
    // 0x9AC6, 0x05A0, 0x02D0 and 0x05A0, the rest being zero, give 0x55C1, which is appended as
    // 0xC1, 0x55.
    for (size_t i = 0; i < header.size(); i += 2)
        sum ^= static_cast<unsigned short>(static_cast<unsigned char>(header[i]) |
                                           static_cast<unsigned char>(header[i + 1]) << 8);
    header += static_cast<char>(sum & 0xFF);
    header += static_cast<char>(sum >> 8);
    return header + "\x01\x00\x09\x00\x00\x03\x0c\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00"s;
}
// One pixel, two colours in the global table.
std::string Gif() {
    return "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02"
           "\x02\x44\x01\x00\x3B"s;
}

TEST_F(WordHostProgramDocumentTest, InsertsEachKindOfPictureEmbeddedAtTheEnd) {
    // Colours here are 0xRRGGBB and stay below 0x01000000, so this value cannot be one of them.
    constexpr unsigned long kNotDecoded = 0xFFFFFFFF;
    const struct {
        const char* name;
        std::string bytes;
        const char* blip;
        unsigned long topLeft;  // as the platform decodes what the document holds
    } cases[] = {
        {"picture.bmp", Bmp(), "\\pngblip", 0xFF0000},        {"picture.png", Png(), "\\pngblip", 0x404040},
        {"picture.jpg", Jpeg(), "\\jpegblip", kNotDecoded},   {"picture.wmf", Wmf(), "\\wmetafile8", kNotDecoded},
        {"picture.gif", Gif(), "\\pngblip", 0xFF0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempFile picture(c.name);
        WriteFileText(picture.Path(), c.bytes);
        CTempFile saved("saved.rtf");
        Open(LetterPath());
        // An error is recorded with its message, and the case still goes on to save the document
        // and look at it.
        try {
            Insert(ShortPath(picture.Path()));
        } catch (const CException& e) {
            ADD_FAILURE() << e.GetErrorMessage();
        }
        SaveAs(saved.Path());
        const std::string rtf = ReadFileText(saved.Path());
        // The last picture in the file, since the new one is expected at the end.
        const size_t pict = rtf.rfind("{\\pict");
        ASSERT_NE(std::string::npos, pict);
        EXPECT_NE(std::string::npos, rtf.find(c.blip, pict));
        // After the letter's last text, nothing linked.
        EXPECT_GT(pict, rtf.rfind("Yours"));
        EXPECT_EQ(std::string::npos, rtf.find("INCLUDEPICTURE"));
        EXPECT_NO_THROW(CRtfDocument::FromBytes(rtf));
        if (c.topLeft != kNotDecoded) {
            const wordhost_test::CDecoded decoded =
                wordhost_test::DecodeWithPlatform(wordhost_test::PictBytes(rtf, pict));
            ASSERT_FALSE(decoded.pixels.empty());
            EXPECT_EQ(c.topLeft, decoded.pixels[0]);
        }
        // Each round closes its document, which is why the count after the loop is 0.
        m_basic.CallNamed(L"FileClose");
    }
    EXPECT_EQ(0, Count());
}

TEST_F(WordHostProgramDocumentTest, ABadPictureRaisesAndLeavesTheDocumentAlone) {
    New();
    const std::string before = Name();
    // Text under a picture's name, a GIF cut one byte short of the 13 that its signature and
    // screen descriptor take, and an empty file.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"text.png", "not a picture at all"}, {"cut.gif", Gif().substr(0, 12)}, {"empty.bmp", ""}};
    CTempFile saved("saved.rtf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempFile picture(c.name);
        WriteFileText(picture.Path(), c.bytes);
        const CRaised raised = Raised([&] { Insert(picture.Path()); });
        EXPECT_EQ(kErrorFile, raised.code);
        EXPECT_NE(std::string::npos, raised.description.find(c.name)) << raised.description;
    }
    SaveAs(saved.Path());
    // None of the three failures may have left part of a picture in the document.
    EXPECT_EQ(std::string::npos, ReadFileText(saved.Path()).find("\\pict"));
    m_basic.CallNamed(L"FileClose");
    // With no document open, the missing document is what gets reported, even though saved.rtf is
    // no picture either.
    const CRaised none = Raised([&] { Insert(saved.Path()); });
    EXPECT_EQ(kErrorNoDocument, none.code);
}

TEST_F(WordHostProgramDocumentTest, SavesAsRtfReadBackAndNamesTheFile) {
    New();
    EXPECT_EQ("", Name()) << "an untitled document has no path";
    Open(LetterPath());
    const std::string saved = m_command.Folder() + "\\copy of the letter.rtf";
    // The folder is given by its short path, yet the name reported afterwards must be the long
    // one.
    SaveAs(ShortPath(m_command.Folder()) + "\\copy of the letter.rtf");
    EXPECT_EQ(saved, Name());
    EXPECT_EQ(CRtfDocument::FromFile(LetterPath()).Text(), CRtfDocument::FromFile(saved).Text());

    // A save that cannot be made says why, and keeps the document's name.
    const CRaised missing = Raised([&] { SaveAs(m_command.Folder() + "\\no such folder\\x.rtf"); });
    EXPECT_EQ(kErrorSave, missing.code);
    EXPECT_FALSE(missing.description.empty());
    {
        // Opened with read sharing only, so the file cannot be opened for writing while this
        // handle is held.
        const CFileHandle held(
            CreateFileA(saved.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        const CRaised locked = Raised([&] { SaveAs(saved); });
        EXPECT_EQ(kErrorSave, locked.code);
        EXPECT_FALSE(locked.description.empty());
    }
    EXPECT_EQ(saved, Name());
    // An empty path is a save error too; it is not taken as a wish to save under the present name.
    EXPECT_EQ(kErrorSave, Raised([&] { SaveAs(""); }).code);
}

TEST_F(WordHostProgramDocumentTest, ClosesTheActiveDocumentWithoutAPrompt) {
    Open(LetterPath());
    New();
    EXPECT_EQ(2, Count());
    // The new document is the active one, and being untitled it reports an empty name.
    EXPECT_EQ("", Name());
    m_basic.CallNamed(L"FileClose");
    EXPECT_EQ(1, Count());
    char full[MAX_PATH] = {};
    // The letter's path may come in another form or case than the full path the host reports,
    // hence the expansion and a comparison that ignores case.
    GetFullPathNameA(LetterPath().c_str(), MAX_PATH, full, nullptr);
    EXPECT_EQ(0, lstrcmpiA(full, Name().c_str())) << Name();
    m_basic.CallNamed(L"FileClose");
    EXPECT_EQ(0, Count());
    // With nothing open, closing and asking for the name raise the same error.
    EXPECT_EQ(kErrorNoDocument, Raised([&] { m_basic.CallNamed(L"FileClose"); }).code);
    EXPECT_EQ(kErrorNoDocument, Raised([&] { Name(); }).code);
}

}  // namespace
}  // namespace wordhost_program_test
