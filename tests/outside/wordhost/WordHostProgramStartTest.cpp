// The host started as a program, as doclink starts it with WinExec: its
// window, the start-up macro's handshake, the objects made afterwards, and
// the start hooks that make the window or the macro late or never.
#include "tests/outside/wordhost/WordHostProgramTest.h"

#include "tests/support/Process.h"

namespace wordhost_program_test {
namespace {

// Starts the host as an ordinary program instead of through COM and watches what it does by
// itself. Where the handshake matters, WaitingStart first puts started = 0 in the command file;
// the start-up macro turns it into 1, and the tests poll for that. An object made afterwards must
// come from the same process. Hooks set before the start delay or suppress the window and the
// macro.
class WordHostProgramStartTest : public WordHostProgramTest {
protected:
    std::string Started() const { return IniValue(m_command.Path(), "Startup", "started", "<none>"); }
    // Whether started is "1" within the time.
    bool WaitForStarted(DWORD timeoutMs) const {
        const DWORD start = GetTickCount();
        while (Started() != "1") {
            // The unsigned difference stays right when the tick count wraps. The value is read
            // before the time is checked, so even a timeout of 0 looks once.
            if (GetTickCount() - start > timeoutMs) return false;
            Sleep(50);
        }
        return true;
    }
    void WaitingStart() const {
        // Both entries must be in place before the program starts. With started at 0, a later "1"
        // can only come from the run under test.
        NameCommandFile();
        ASSERT_TRUE(WritePrivateProfileStringA("Startup", "started", "0", m_command.c_str()));
    }
};

TEST_F(WordHostProgramStartTest, ShownAtOnceWithTheHandshakeAndServesWhatIsMadeAfter) {
    WaitingStart();
    CChildProcess program(BinPath("wordhost.exe"), "");
    ASSERT_TRUE(program.Started());
    const HWND window = WaitForShownWindow(10000);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("Word", WindowText(window));
    EXPECT_TRUE(WaitForStarted(5000)) << "started = " << Started();
    {
        const Obj basic = Create("word.basic");
        ASSERT_FALSE(basic.IsNothing());
        EXPECT_EQ(1u, HostProcesses()) << "the object is the running program's";
        basic.Call(kFileNew, {CVariant(std::string()), CVariant(short(0))});
        EXPECT_EQ("Word - Document1", WindowText(window));
        EXPECT_FALSE(RunningApplication().IsNothing());
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, program.Wait(10000));
}

TEST_F(WordHostProgramStartTest, WithoutACommandFileTheStartUpMacroWritesNothing) {
    CChildProcess program(BinPath("wordhost.exe"), "");
    const HWND window = WaitForShownWindow(10000);
    ASSERT_NE(nullptr, window);
    // Half a second for a start-up macro to act, so that the missing key means it wrote nothing.
    Sleep(500);
    EXPECT_EQ("<none>", Started());
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, program.Wait(10000));
}

TEST_F(WordHostProgramStartTest, HooksMakeTheWindowAndTheMacroLateOrNever) {
    // Looked at twice: 1.5 s after the process appears (before any late
    // step of 3 s) and after 8 s more.
    const struct {
        const char* name;
        const char* startupMacro;
        const char* window;
        bool windowFirst, startedFirst;
        bool windowThen, startedThen;
    } cases[] = {
        {"both at once", "now", "now", true, true, true, true},
        {"no start-up macro", "none", "now", true, false, true, false},
        {"late start-up macro", "late", "now", true, false, true, true},
        {"late window, its macro with it", "now", "late", false, false, true, true},
        {"no window, no macro", "now", "never", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetHook("Start", "StartupMacro", c.startupMacro);
        SetHook("Start", "Window", c.window);
        WaitingStart();
        CChildProcess program(BinPath("wordhost.exe"), "");
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(WaitForHostProcesses(1, 10000));
        const DWORD start = GetTickCount();
        // A window expected early gets up to 1.5 s; otherwise this looks just once. The loop after
        // it fills up the rest of the time, so the checks that follow come no earlier than 1.5 s
        // in any row.
        const HWND first = WaitForShownWindow(c.windowFirst ? 1500 : 0);
        while (GetTickCount() - start < 1500) Sleep(50);
        EXPECT_EQ(c.windowFirst, first != nullptr);
        if (!first) {
            EXPECT_EQ(nullptr, HostWindow()) << "no window at all before it shows";
        }
        EXPECT_EQ(c.startedFirst, Started() == "1") << Started();
        // An expected window ends the wait as soon as it shows, while one that must stay away has
        // to be absent for the full 3 s.
        EXPECT_EQ(c.windowThen, WaitForShownWindow(c.windowThen ? 8000 : 3000) != nullptr);
        EXPECT_EQ(c.startedThen, WaitForStarted(c.startedThen ? 8000 : 1000)) << Started();
        // A host without a window would run on otherwise, and the next round waits for exactly one
        // process. EndHosts may have to use force, so the check below does not ask for exit code
        // 0.
        EndHosts();
        EXPECT_NE(-1, program.Wait(10000));
    }
}

}  // namespace
}  // namespace wordhost_program_test
