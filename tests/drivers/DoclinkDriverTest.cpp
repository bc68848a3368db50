// doclink's methods in this process against fakes of Word's automation
// objects: what reaches Word, what the macros find in [Macro Params], and
// the messages of failures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "drivers/word/AppDriver.h"
#include "framework/Handle.h"
#include "framework/OleInit.h"
#include "framework/Text.h"
#include "framework/WindowsFolder.h"
#include "tests/drivers/DoclinkTestWord.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/shared/FakeWord.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

using namespace doclink_test;

const CLSID kFakeWordBasic = {0x6b2d1f42, 0x8e53, 0x4c9f, {0xad, 0x22, 0x30, 0x71, 0x4b, 0x55, 0x92, 0x01}};
const CLSID kFakeApplication = {0x6b2d1f42, 0x8e53, 0x4c9f, {0xad, 0x22, 0x30, 0x71, 0x4b, 0x55, 0x92, 0x02}};
const DISPID kToolsMacro = 0xD7;
const DISPID kFileNew = 79;
const DISPID kFileOpen = 80;
const DISPID kInsertPicture = 163;
const DISPID kWindowCount = 32826;
const DISPID kInsertClipArt = 7;


std::string ClsidText(REFCLSID clsid) {
    wchar_t text[64] = {};
    StringFromGUID2(clsid, text, 64);
    return AfxNarrow(text);
}

std::string SystemText(DWORD error) {
    char text[260] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    return std::string(text, n);
}


// A section's keys and values as a macro reads them.
std::map<std::string, std::string> Section(const std::string& file, const char* section) {
    std::map<std::string, std::string> values;
    char names[4096] = {};
    const DWORD n = GetPrivateProfileStringA(section, nullptr, "", names, sizeof names, file.c_str());
    for (const char* name = names; name < names + n && *name; name += strlen(name) + 1)
        values[name] = IniValue(file, section, name);
    return values;
}

using Texts = std::vector<std::string>;

class DoclinkDriver : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, kAppPaths));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_CLASSES_ROOT, "Word.Application"));
        ASSERT_TRUE(DeleteRegistryTree(HKEY_CLASSES_ROOT, "word.basic"));
        ASSERT_TRUE(m_basicClass.Registered());
        ASSERT_TRUE(m_applicationClass.Registered());
        ASSERT_TRUE(m_word && m_word->Get());
        WriteFileText(m_template, "{\\rtf1 [[Name]]}");
        WriteFileText(m_layout, "{\\rtf1 layout}");
        m_log.onCall = [this](const CFakeWordLog::Call& call) {
            if (call.id == kToolsMacro) m_paramsSeen.push_back(Section(m_commandFile.Path(), "Macro Params"));
        };
    }

    void Install(Version version) {
        if (version != Version::Word6) {
            ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kAppPaths, "", "C:\\Word\\WINWORD.EXE"));
        }
        if (version == Version::Word8) {
            ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", "", "Word.Application.8"));
            ASSERT_TRUE(
                SetRegistryText(HKEY_CLASSES_ROOT, "Word.Application\\CLSID", "", ClsidText(kFakeApplication)));
        } else {
            ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, "word.basic\\CLSID", "", ClsidText(kFakeWordBasic)));
        }
    }

    void WriteTemplateSection(const char* templateName, const char* layoutName) {
        std::string text = "[Template]\r\n";
        if (templateName) text += std::string("TemplateFName=") + templateName + "\r\n";
        if (layoutName) text += std::string("LayoutFName=") + layoutName + "\r\n";
        WriteFileText(m_commandFile.Path(), text + "[Macro Params]\r\nDone=1\r\n");
    }

    // The WordBasic calls of one member, in order.
    std::vector<CFakeWordLog::Call> CallsOf(DISPID id) const {
        std::vector<CFakeWordLog::Call> calls;
        for (const auto& call : m_log.calls)
            if (call.id == id) calls.push_back(call);
        return calls;
    }
    std::vector<std::string> MacrosRun() const {
        std::vector<std::string> names;
        for (const auto& call : CallsOf(kToolsMacro)) names.push_back(call.arguments.at(0).value);
        return names;
    }

    // Put back, in reverse order, at the end.
    COleInit m_ole;
    CRegistrySnapshot m_appPaths{HKEY_LOCAL_MACHINE, kAppPaths};
    CRegistrySnapshot m_wordClass{HKEY_CLASSES_ROOT, "Word.Application"};
    CRegistrySnapshot m_wordBasicClass{HKEY_CLASSES_ROOT, "word.basic"};
    CFileSnapshot m_zedave{AfxWindowsFolder() + "zedave.ini"};
    CTempFile m_files{"Picture Of A House.bmp"};
    CTempFile m_commandFile;
    // Long names with blanks, whose 8.3 forms differ.
    const std::string m_template = m_files.Folder() + "\\Letter Template.rtf";
    const std::string m_layout = m_files.Folder() + "\\Letter Layout.rtf";
    CFakeWordLog m_log;
    std::vector<std::map<std::string, std::string>> m_paramsSeen;  // at each macro run
    CFakeWordClass m_basicClass{kFakeWordBasic, CFakeWordClass::Kind::WordBasic, m_log};
    CFakeWordClass m_applicationClass{kFakeApplication, CFakeWordClass::Kind::Application, m_log};
    // Word shows its window: Connect attaches rather than starts.
    std::unique_ptr<CHostWindow> m_word = std::make_unique<CHostWindow>("OpusApp");
    CTmAppDriver m_driver;
};

TEST_F(DoclinkDriver, TheMacrosFindTheirPathsShortOnlyWithoutAnAppPathsEntry) {
    const std::string shortTemplate = ShortForm(m_template), shortLayout = ShortForm(m_layout);
    ASSERT_NE(m_template, shortTemplate);
    ASSERT_EQ(std::string::npos, shortTemplate.find(' '));
    struct Case {
        Version version;
        const char* layout;  // LayoutFName, null for none
        std::string template_, layoutParam;
    };
    const Case cases[] = {
        {Version::Word6, m_layout.c_str(), shortTemplate, shortLayout},
        {Version::Word6, nullptr, shortTemplate, ""},
        {Version::Word6, "", shortTemplate, ""},
        {Version::Word7, m_layout.c_str(), m_template, m_layout},
        {Version::Word7, nullptr, m_template, ""},
        {Version::Word8, m_layout.c_str(), m_template, m_layout},
        {Version::Word8, "", m_template, ""},
    };
    for (const Case& c : cases) {
        for (const char* method : {"GetTags", "FillTemplate"}) {
            SCOPED_TRACE(std::string(Name(c.version)) + ", " + method + ", layout " + (c.layout ? c.layout : "none"));
            SetUp();
            Install(c.version);
            m_log.calls.clear();
            m_paramsSeen.clear();
            WriteTemplateSection(m_template.c_str(), c.layout);
            CUiRobot robot;
            const bool getTags = std::string(method) == "GetTags";
            const std::string& command = m_commandFile.Path();
            EXPECT_EQ(0, getTags ? m_driver.GetTags(command) : m_driver.FillTemplate(command));
            EXPECT_EQ(Texts{}, ui::MessageTexts(robot.Seen()));
            ASSERT_FALSE(m_paramsSeen.empty());
            for (const auto& params : m_paramsSeen) {
                EXPECT_EQ(c.template_, params.count("Template") ? params.at("Template") : "(none)");
                EXPECT_EQ(c.layoutParam, params.count("Layout") ? params.at("Layout") : "(none)");
            }
            if (getTags) {
                EXPECT_EQ(std::vector<std::string>{"pwGetTag"}, MacrosRun());
                EXPECT_EQ("0", m_paramsSeen[0]["Done"]) << "Done cleared before pwGetTag";
            } else {
                const std::vector<std::string> expected =
                    c.version == Version::Word8 ? std::vector<std::string>{"SampleFind", "pwFill"}
                                                : std::vector<std::string>{"pwFill"};
                EXPECT_EQ(expected, MacrosRun());
                EXPECT_EQ("1", m_paramsSeen[0]["Done"]) << "FillTemplate leaves Done alone";
            }
        }
    }
}

TEST_F(DoclinkDriver, EditTemplateOpensTheLayoutOrElseTheTemplateByItsShortName) {
    struct Case {
        const char* name;
        Version version;
        const char* templateName;
        const char* layoutName;  // null: no key
        std::string opened;      // empty: nothing opened
    };
    const std::string shortTemplate = ShortForm(m_template), shortLayout = ShortForm(m_layout);
    const Case cases[] = {
        {"no layout", Version::Word7, m_template.c_str(), nullptr, shortTemplate},
        {"empty layout", Version::Word7, m_template.c_str(), "", shortTemplate},
        {"layout 0", Version::Word8, m_template.c_str(), "0", shortTemplate},
        {"a layout", Version::Word7, m_template.c_str(), m_layout.c_str(), shortLayout},
        {"a layout, no template", Version::Word6, "", m_layout.c_str(), shortLayout},
        {"neither", Version::Word7, "", nullptr, ""},
        {"layout 0, no template", Version::Word6, nullptr, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Install(c.version);
        m_log.calls.clear();
        m_log.created = 0;
        WriteTemplateSection(c.templateName, c.layoutName);
        CUiRobot robot;
        EXPECT_EQ(0, m_driver.EditTemplate(m_commandFile.Path()));
        EXPECT_EQ(Texts{}, ui::MessageTexts(robot.Seen()));
        const auto opens = CallsOf(kFileOpen);
        if (c.opened.empty()) {
            EXPECT_EQ(0u, opens.size());
            EXPECT_EQ(0, m_log.created) << "Word is not even connected";
            continue;
        }
        ASSERT_EQ(1u, opens.size());
        EXPECT_EQ(DISPATCH_METHOD, opens[0].flags);
        // The name, then twelve arguments left at nothing.
        const std::vector<std::pair<VARTYPE, std::string>> expected = {
            {VT_BSTR, c.opened}, {VT_I2, "0"},   {VT_I2, "0"},   {VT_I2, "0"},   {VT_BSTR, ""},
            {VT_BSTR, ""},       {VT_I2, "0"},   {VT_BSTR, ""},  {VT_BSTR, ""},  {VT_BSTR, ""},
            {VT_BSTR, ""},       {VT_BSTR, ""},  {VT_I2, "0"},
        };
        ASSERT_EQ(expected.size(), opens[0].arguments.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(expected[i].first, opens[0].arguments[i].type) << "argument " << i + 1;
            EXPECT_EQ(expected[i].second, opens[0].arguments[i].value) << "argument " << i + 1;
        }
    }
}

// A path within 260 characters whose 8.3 form is longer: every folder
// name has a character no 8.3 name may hold, so each gets a longer one.
std::string MakeFileWithOverlongShortForm(const std::string& folder) {
    std::string path = folder;
    while (path.size() < 230) {
        path += "\\a+b";
        CreateDirectoryA(path.c_str(), nullptr);
    }
    path += "\\t.rtf";
    WriteFileText(path, "{\\rtf1 }");
    return path;
}

TEST_F(DoclinkDriver, AFailureIsReportedWithItsCodeAndTheMethodAndNothingBadReachesWord) {
    const std::string missing = m_files.Folder() + "\\No Such Template.rtf";
    const std::string overlong = MakeFileWithOverlongShortForm(m_files.Folder());
    char shortForm[MAX_PATH] = {};
    const DWORD shortLength = GetShortPathNameA(overlong.c_str(), shortForm, sizeof shortForm);
    ASSERT_TRUE(shortLength == 0 || shortLength >= MAX_PATH) << shortLength;
    const std::string command = m_commandFile.Path();
    CFileHandle held;
    struct Case {
        const char* name;
        Version version;
        std::function<long()> call;
        std::function<void()> arrange;
        std::string message;
        std::vector<std::string> macros;  // run before the failure showed
        size_t fileOpens;
    };
    const std::string inGetTags = " in CTmAppDriver::GetTags()";
    const std::string inEdit = " in CTmAppDriver::EditTemplate()";
    const std::string inFill = " in CTmAppDriver::FillTemplate()";
    const Case cases[] = {
        {"no template name", Version::Word7, [&] { return m_driver.GetTags(command); },
         [&] { WriteTemplateSection(nullptr, m_layout.c_str()); },
         "Failed to get template file name from " + command + inGetTags, {}, 0},
        {"empty template name", Version::Word8, [&] { return m_driver.FillTemplate(command); },
         [&] { WriteTemplateSection("", nullptr); }, "Failed to get template file name from " + command + inFill, {},
         0},
        {"template without a short form", Version::Word6, [&] { return m_driver.GetTags(command); },
         [&] { WriteTemplateSection(missing.c_str(), nullptr); },
         "Conversion of " + missing + " to short path failed" + inGetTags + "\nSystem Error 2 - " +
             SystemText(ERROR_FILE_NOT_FOUND),
         {}, 0},
        {"layout without a short form", Version::Word6, [&] { return m_driver.FillTemplate(command); },
         [&] { WriteTemplateSection(m_template.c_str(), missing.c_str()); },
         "Conversion of " + missing + " to short path failed" + inFill + "\nSystem Error 2 - " +
             SystemText(ERROR_FILE_NOT_FOUND),
         {}, 0},
        {"edited document without a short form", Version::Word7, [&] { return m_driver.EditTemplate(command); },
         [&] { WriteTemplateSection(missing.c_str(), nullptr); },
         "Conversion of " + missing + " to short path failed" + inEdit + "\nSystem Error 2 - " +
             SystemText(ERROR_FILE_NOT_FOUND),
         {}, 0},
        {"edited document whose short form is too long", Version::Word8,
         [&] { return m_driver.EditTemplate(command); }, [&] { WriteTemplateSection(nullptr, overlong.c_str()); },
         "Conversion of " + overlong + " to short path failed" + inEdit + "\nSystem Error " +
             std::to_string(ERROR_FILENAME_EXCED_RANGE) + " - " + SystemText(ERROR_FILENAME_EXCED_RANGE),
         {}, 0},
        {"command file not writable", Version::Word7, [&] { return m_driver.GetTags(command); },
         [&] {
             WriteTemplateSection(m_template.c_str(), nullptr);
             held.Reset(CreateFileA(command.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                    nullptr));
             ASSERT_TRUE(held);
         },
         "Failed to write template file name to " + command + inGetTags + "\nSystem Error 32 - " +
             SystemText(ERROR_SHARING_VIOLATION),
         {}, 0},
        {"macro fails", Version::Word7, [&] { return m_driver.GetTags(command); },
         [&] {
             WriteTemplateSection(m_template.c_str(), nullptr);
             m_log.raiseCode = 509;
             m_log.raiseDescription = "This command is not available.";
         },
         "ToolMacro call failed on pwGetTag" + inGetTags + "\nError code: 509 - This command is not available.",
         {"pwGetTag"}, 0},
        {"SampleFind fails", Version::Word8, [&] { return m_driver.FillTemplate(command); },
         [&] {
             WriteTemplateSection(m_template.c_str(), nullptr);
             m_log.raiseCode = 1101;
             m_log.raiseDescription = "No tag found";
         },
         "ToolMacro call failed on SampleFind" + inFill + "\nError code: 1101 - No tag found", {"SampleFind"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Install(c.version);
        m_log.calls.clear();
        m_log.raiseCode = 0;
        m_log.raiseDescription.clear();
        c.arrange();
        long result = 0;
        std::vector<SeenDialog> seen;
        {
            CUiRobot robot;
            result = c.call();
            seen = robot.Seen();
        }
        held.Reset();
        EXPECT_EQ(-1, result);
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(c.message, seen[0].ItemText(ui::kMessageBoxTextId));
        EXPECT_EQ(c.macros, MacrosRun());
        EXPECT_EQ(c.fileOpens, CallsOf(kFileOpen).size());
    }
}

// InsertClipArt, with its command file named in zedave.ini.
class DoclinkClipArt : public DoclinkDriver {
protected:
    void SetUp() override {
        DoclinkDriver::SetUp();
        WriteFileText(m_files.Path(), "BM not really a bitmap, the fake does not look");
        ASSERT_TRUE(WritePrivateProfileStringA("Command Files", "DA40", m_commandFile.c_str(), "zedave.ini"));
    }

    // InsertClipArt as an automation caller makes it.
    HRESULT CallInsertClipArt(const std::string& picture, long& result, EXCEPINFO& exception) {
        CVariant argument(picture), value;
        DISPPARAMS params = {argument.Get(), nullptr, 1, 0};
        exception = EXCEPINFO{};
        const HRESULT hr = m_driver.Invoke(kInsertClipArt, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                           value.Get(), &exception, nullptr);
        result = SUCCEEDED(hr) ? value.ToLong() : -99;
        return hr;
    }
};

TEST_F(DoclinkClipArt, ThePictureGoesInByItsShortNameIntoANewDocumentWhenNoneIsOpen) {
    struct {
        const char* name;
        Version version;
        short windowCount;
        std::vector<DISPID> calls;  // of the picture's members, in order
    } const cases[] = {
        {"a document open", Version::Word7, 1, {kWindowCount, kInsertPicture}},
        {"no document", Version::Word6, 0, {kWindowCount, kFileNew, kInsertPicture}},
        {"no document, Word 8", Version::Word8, 0, {kWindowCount, kFileNew, kInsertPicture}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Install(c.version);
        m_log.calls.clear();
        m_log.windowCount = c.windowCount;
        CUiRobot robot;
        long result = 0;
        EXCEPINFO exception;
        EXPECT_EQ(S_OK, CallInsertClipArt(m_files.Path(), result, exception));
        EXPECT_EQ(1, result);
        EXPECT_EQ(Texts{}, ui::MessageTexts(robot.Seen()));
        std::vector<DISPID> calls;
        for (const auto& call : m_log.calls)
            if (call.id == kWindowCount || call.id == kFileNew || call.id == kInsertPicture) calls.push_back(call.id);
        EXPECT_EQ(c.calls, calls);
        if (c.windowCount == 0) {
            const auto made = CallsOf(kFileNew);
            ASSERT_EQ(1u, made.size());
            ASSERT_EQ(2u, made[0].arguments.size());
            EXPECT_EQ(VT_BSTR, made[0].arguments[0].type);
            EXPECT_EQ("", made[0].arguments[0].value);
            EXPECT_EQ(VT_I2, made[0].arguments[1].type);
            EXPECT_EQ("0", made[0].arguments[1].value);
        }
        const auto inserts = CallsOf(kInsertPicture);
        ASSERT_EQ(1u, inserts.size());
        EXPECT_EQ(DISPATCH_METHOD, inserts[0].flags);
        ASSERT_EQ(3u, inserts[0].arguments.size());
        EXPECT_EQ(VT_BSTR, inserts[0].arguments[0].type);
        EXPECT_EQ(ShortForm(m_files.Path()), inserts[0].arguments[0].value);
        EXPECT_EQ(VT_BSTR, inserts[0].arguments[1].type);
        EXPECT_EQ("0", inserts[0].arguments[1].value);
        EXPECT_EQ(VT_BOOL, inserts[0].arguments[2].type);
        EXPECT_EQ("false", inserts[0].arguments[2].value);
    }
}

TEST_F(DoclinkClipArt, AMinimisedWordIsRestoredAndBroughtForward) {
    Install(Version::Word7);
    m_log.windowCount = 1;
    ShowWindow(m_word->Get(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(m_word->Get()));
    long result = 0;
    EXCEPINFO exception;
    EXPECT_EQ(S_OK, CallInsertClipArt(m_files.Path(), result, exception));
    EXPECT_EQ(1, result);
    EXPECT_FALSE(IsIconic(m_word->Get()));
    EXPECT_EQ(m_word->Get(), GetForegroundWindow());
}

TEST_F(DoclinkClipArt, APictureWordCannotTakeGivesZeroAfterTheMessage) {
    struct {
        const char* name;
        std::function<std::string()> picture;
        WORD raised;
        size_t inserts;
    } const cases[] = {
        {"no such picture: no short name", [&] { return m_files.Folder() + "\\No Such Picture.bmp"; }, 0, 0},
        {"Word refuses it", [&] { return m_files.Path(); }, 1102, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Install(Version::Word6);
        m_log.calls.clear();
        m_log.raiseMember = kInsertPicture;
        m_log.raiseCode = c.raised;
        m_log.raiseDescription = "The picture could not be read";
        CUiRobot robot;
        long result = -1;
        EXCEPINFO exception;
        EXPECT_EQ(S_OK, CallInsertClipArt(c.picture(), result, exception));
        EXPECT_EQ(0, result);
        EXPECT_EQ(Texts{"Can't insert clipart into Word"}, ui::MessageTexts(robot.Seen()));
        EXPECT_EQ(c.inserts, CallsOf(kInsertPicture).size());
    }
}

TEST_F(DoclinkClipArt, AFailedConnectionReachesTheCallerWithItsMessage) {
    // A folder whose name would read as an escape: zedave.ini is read as it stands.
    const std::string folder = m_files.Folder() + "\\27 Jan";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string commandFile = folder + "\\clip.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("Command Files", "DA40", commandFile.c_str(), "zedave.ini"));
    const std::string program = "C:\\no such folder\\WINWORD.EXE";
    CLSID clsid;
    const HRESULT unregistered = CLSIDFromProgID(L"word.basic", &clsid);
    ASSERT_TRUE(FAILED(unregistered));
    struct Case {
        const char* name;
        bool wordWindow;
        std::string description;  // its beginning
        HRESULT scode;
        std::string started;      // [Startup] started in the command file
    };
    const Case cases[] = {
        {"word.basic not registered", true,
         "CreateDispatch failed on word.basic\nError code: " + std::to_string(static_cast<int>(unregistered)),
         unregistered, "(none)"},
        {"Word's program not there", false, "WinExec failed on " + program + "\nError code: ", E_FAIL, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(commandFile.c_str());
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kAppPaths, "", program));
        if (!c.wordWindow) m_word.reset();
        CUiRobot robot;
        long result = 0;
        EXCEPINFO exception;
        EXPECT_EQ(DISP_E_EXCEPTION, CallInsertClipArt(m_files.Path(), result, exception));
        const std::string description = exception.bstrDescription ? AfxNarrow(exception.bstrDescription) : "";
        EXPECT_EQ(c.description, description.substr(0, c.description.size())) << description;
        EXPECT_EQ(c.scode, exception.scode);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrHelpFile);
        EXPECT_EQ(Texts{}, ui::MessageTexts(robot.Seen())) << "nothing shown by the driver";
        EXPECT_EQ(c.started, IniValue(commandFile, "Startup", "started", "(none)"));
        EXPECT_EQ(0u, CallsOf(kInsertPicture).size());
    }
}

}  // namespace
