// Macros run through ToolsMacro: the command file zedave.ini names, the
// document each works on, the errors of unknown and failing macros, and
// the log the tests' hook keeps of every run.
#include "tests/outside/wordhost/WordHostProgramTest.h"

#include "outside/wordhost/HostErrors.h"
#include "tests/outside/wordhost/RtfTestFiles.h"

namespace wordhost_program_test {
namespace {

using wordhost_test::LetterPath;

// Runs macros by name through the host and checks what each leaves behind: the error raised, the
// number of documents, the status line and a log. Parameters reach a macro through the command
// file, whose path zedave.ini holds, so NameCommandFile has to come before a run that needs them.
// What one run writes there is found by the next. Hooks in the host's own ini file make a chosen
// macro fail or turn on the log.
class WordHostProgramMacroTest : public WordHostProgramBasicTest {
protected:
    void Param(const char* key, const std::string& value) const {
        ASSERT_TRUE(WritePrivateProfileStringA("Macro Params", key, value.c_str(), m_command.c_str()));
    }
    std::string Logged(const std::string& section, const std::string& key) const {
        // The default lets a missing key be told from one with an empty value, such as Layout in
        // the log test.
        return IniValue(m_log.Path(), section, key, "<none>");
    }
    // The key names of a section of the log, in order.
    std::vector<std::string> LoggedKeys(const std::string& section) const {
        char names[4096] = {};
        // With a null key name the call returns the names of all keys in the section, each ended
        // by a null character, with one more null after the last.
        const DWORD n = GetPrivateProfileStringA(section.c_str(), nullptr, "", names, sizeof names, m_log.c_str());
        std::vector<std::string> keys;
        // Each step passes a name and its terminator: "Template" has 8 characters, so "Layout"
        // starts at 9 and "Done" at 16.
        for (DWORD at = 0; at < n && names[at]; at += static_cast<DWORD>(keys.back().size()) + 1)
            keys.emplace_back(&names[at]);
        return keys;
    }

    CTempFile m_log{"macros.ini"};
};

TEST_F(WordHostProgramMacroTest, AnUnknownMacroRaisesItsError) {
    NameCommandFile();
    // A longer name that begins like a known macro must not match it, and neither must an empty
    // one.
    for (const char* name : {"NoSuchMacro", "pwGetTagged", ""}) {
        SCOPED_TRACE(name);
        const CRaised raised = Raised([&] { m_basic.RunMacro(name); });
        EXPECT_EQ(kErrorNoSuchMacro, raised.code);
        EXPECT_NE(std::string::npos, raised.description.find("\"" + std::string(name) + "\"")) << raised.description;
    }
    EXPECT_EQ(0, Count());
}

TEST_F(WordHostProgramMacroTest, TheFailHookRaisesItsNumberAndDescriptionForThatMacroOnly) {
    NameCommandFile();
    // The hook fires when its name equals the called one, whatever the case. Number 0 must still
    // arrive as an error. In the last row the hook names pwFill while NoSuchMacro is called, so
    // the ordinary error appears.
    const struct {
        const char* name;
        const char* hooked;
        const char* called;
        WORD code;
        const char* description;
    } cases[] = {
        {"the macro named", "pwFill", "pwFill", 1234, "Broken on purpose"},
        {"its name in another case", "pwfill", "PWFILL", 1234, "Broken on purpose"},
        {"number 0", "SampleFind", "samplefind", 0, "Broken on purpose"},
        {"not any other", "pwFill", "NoSuchMacro", kErrorNoSuchMacro, "\"NoSuchMacro\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetHook("Fail", "Macro", c.hooked);
        SetHook("Fail", "Number", std::to_string(c.code));
        SetHook("Fail", "Description", "Broken on purpose");
        const CRaised raised = Raised([&] { m_basic.RunMacro(c.called); });
        EXPECT_EQ(c.code, raised.code);
        EXPECT_NE(std::string::npos, raised.description.find(c.description)) << raised.description;
    }
    EXPECT_EQ(0, Count());
}

TEST_F(WordHostProgramMacroTest, WithoutACommandFileAMacroSaysSo) {
    // SetUp removed zedave.ini and nothing here writes it again, so there is no path to find; the
    // message must name DA40, the key that would hold it.
    const CRaised raised = Raised([&] { m_basic.RunMacro("pwGetTag"); });
    EXPECT_EQ(kErrorMacroFailed, raised.code);
    EXPECT_NE(std::string::npos, raised.description.find("DA40")) << raised.description;
    EXPECT_EQ(0, Count());
}

TEST_F(WordHostProgramMacroTest, ALogKeepsEveryRunInOrderWithTheParametersItFound) {
    NameCommandFile();
    SetHook("Log", "File", m_log.Path());
    Param("Template", LetterPath());
    Param("Layout", "");
    Param("Done", "0");
    // The capital P does not keep the macro from being found, and the log keeps the name as it was
    // called.
    m_basic.RunMacro("PwGetTag");
    EXPECT_EQ(1, Count()) << "pwGetTag makes a document from the template";
    EXPECT_EQ("", m_basic.CallNamed(L"FileName").ToString()) << "an untitled one";
    m_basic.RunMacro("SampleFind");
    EXPECT_EQ(1, Count()) << "SampleFind works on that document";
    // The error itself does not matter here, only that a failed run is logged as well, which makes
    // it the third.
    Raised([&] { m_basic.RunMacro("NoSuchMacro"); });

    EXPECT_EQ("3", Logged("Macros", "Num"));
    EXPECT_EQ("PwGetTag", Logged("Macros", "1"));
    EXPECT_EQ("SampleFind", Logged("Macros", "2"));
    EXPECT_EQ("NoSuchMacro", Logged("Macros", "3"));
    // The parameters in the order they were written, then Command, which the test never writes as
    // a parameter.
    const std::vector<std::string> keys{"Template", "Layout", "Done", "Command"};
    EXPECT_EQ(keys, LoggedKeys("Macro 1"));
    EXPECT_EQ(LetterPath(), Logged("Macro 1", "Template"));
    EXPECT_EQ("", Logged("Macro 1", "Layout"));
    EXPECT_EQ("0", Logged("Macro 1", "Done"));
    EXPECT_EQ(m_command.Path(), Logged("Macro 1", "Command"));
    // What the first run left is what the second found.
    EXPECT_EQ("1", Logged("Macro 2", "Done"));
    EXPECT_EQ(m_command.Path(), Logged("Macro 3", "Command"));

    // SampleFind's trace is on the status line.
    const Obj app = RunningApplication();
    ASSERT_FALSE(app.IsNothing());
    app.Put(kVisible, CVariant::FromBool(true));
    const HWND window = WaitForShownWindow(5000);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0u, StatusText(window).find(L"SampleFind: ")) << wordhost_test::Utf8(StatusText(window));
    EXPECT_EQ("Word - Document1", WindowText(window));
}

TEST_F(WordHostProgramMacroTest, FillWorksOnTheDocumentOfItsTemplateElseOnANewOne) {
    NameCommandFile();
    Param("Template", LetterPath());
    Param("Layout", "");
    Param("Done", "0");
    m_basic.RunMacro("pwGetTag");
    m_basic.RunMacro("pwFill");
    EXPECT_EQ(1, Count()) << "the document pwGetTag made";
    // The same template by another spelling of its path.
    char shortPath[MAX_PATH] = {};
    ASSERT_NE(0u, GetShortPathNameA(LetterPath().c_str(), shortPath, MAX_PATH));
    Param("Template", shortPath);
    m_basic.RunMacro("pwFill");
    EXPECT_EQ(1, Count());
    // Another document active: a new one from the template.
    m_basic.Call(kFileNew, {CVariant(std::string()), CVariant(short(0))});
    m_basic.RunMacro("pwFill");
    // One from pwGetTag, one from FileNew and one that pwFill made because the active document did
    // not come from the template.
    EXPECT_EQ(3, Count());
}

}  // namespace
}  // namespace wordhost_program_test
