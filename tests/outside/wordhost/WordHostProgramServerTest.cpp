// The host as a local server: its registration, one process for both
// classes, the running object, the window Visible shows, and when the
// process ends.
#include "tests/outside/wordhost/WordHostProgramTest.h"

#include "framework/Handle.h"
#include "tests/support/Process.h"

namespace wordhost_program_test {
namespace {

std::string Default(const std::string& key) {
    const CRegKey opened = AfxRegOpenKey(HKEY_CLASSES_ROOT, key, KEY_READ);
    char value[MAX_PATH] = {};
    // The empty value name stands for the key's default value. The handle is tested first, so a
    // key that did not open is not queried.
    if (!opened || !AfxRegQueryString(opened.Get(), "", value, sizeof value)) return "<none>";
    return value;
}

TEST_F(WordHostProgramTest, RegistersBothClassesAndRemovesThem) {
    const struct {
        const char* progId;
        const char* clsid;
    } classes[] = {{"word.basic", kWordBasicClsid}, {"Word.Application", kApplicationClsid}};
    for (const auto& c : classes) {
        SCOPED_TRACE(c.progId);
        EXPECT_EQ(c.clsid, Default(std::string(c.progId) + "\\CLSID"));
        // The registered command keeps the program's path in quotes, so blanks in it do not split
        // it.
        EXPECT_EQ("\"" + BinPath("wordhost.exe") + "\"", Default("CLSID\\" + std::string(c.clsid) + "\\LocalServer32"));
    }
    ASSERT_EQ(0, RunProgram(BinPath("wordhost.exe"), "/UnregServer"));
    for (const auto& c : classes) {
        SCOPED_TRACE(c.progId);
        EXPECT_EQ("<none>", Default(std::string(c.progId) + "\\CLSID"));
        EXPECT_EQ("<none>", Default("CLSID\\" + std::string(c.clsid)));
    }
    EXPECT_EQ(0u, HostProcesses());
}

TEST_F(WordHostProgramTest, OneProcessServesBothClassesAndTheRunningObject) {
    const Obj basic = Create("word.basic");
    ASSERT_FALSE(basic.IsNothing());
    const Obj app = Create("Word.Application");
    ASSERT_FALSE(app.IsNothing());
    EXPECT_EQ(1u, HostProcesses());
    const Obj running = RunningApplication();
    ASSERT_FALSE(running.IsNothing()) << "Word.Application is not in the running-object table";

    // What one object does, the others see: they are views of one host.
    basic.Call(kFileNew, {CVariant(std::string()), CVariant(short(0))});
    // The application object leads to another view of the same host, so the document made through
    // basic is counted here.
    const Obj fromApp(CComPtr<IDispatch>::CopyOf(app.Get(kWordBasic).ToDispatch()));
    const CVariant count = fromApp.Call(kCountWindows);
    EXPECT_EQ(VT_I2, count.Type());
    EXPECT_EQ(1, count.ToLong());
    const Obj fromRunning(CComPtr<IDispatch>::CopyOf(running.Get(kWordBasic).ToDispatch()));
    // The same id answers as a property here and as a call above.
    EXPECT_EQ(1, fromRunning.Get(kCountWindows).ToLong());
    fromRunning.CallNamed(L"FileClose");
    EXPECT_EQ(0, basic.Call(kCountWindows).ToLong());
    EXPECT_EQ(1u, HostProcesses());
}

TEST_F(WordHostProgramTest, HiddenUntilVisibleThenOutlivesItsClients) {
    {
        const Obj app = Create("Word.Application");
        ASSERT_FALSE(app.IsNothing());
        // The search also finds hidden windows, so null means there is no window at all, not
        // merely an invisible one.
        EXPECT_EQ(nullptr, HostWindow()) << "a host started for automation shows nothing";
        EXPECT_FALSE(app.Get(kVisible).ToBool());
        app.Put(kVisible, CVariant::FromBool(true));
        EXPECT_TRUE(app.Get(kVisible).ToBool());
        const HWND window = WaitForShownWindow(5000);
        ASSERT_NE(nullptr, window);
        EXPECT_EQ("Word", WindowText(window));
        const Obj basic(CComPtr<IDispatch>::CopyOf(app.Get(kWordBasic).ToDispatch()));
        basic.Call(kFileNew, {CVariant(std::string()), CVariant(short(0))});
        EXPECT_EQ("Word - Document1", WindowText(window));
    }
    // Every client gone: the window stays for its user until closed.
    Sleep(1500);
    // The pause before this gives a host that ends with its clients time to do so; one still
    // counted here has stayed for its window.
    EXPECT_EQ(1u, HostProcesses());
    const HWND window = HostWindow();
    ASSERT_NE(nullptr, window);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForHostProcesses(0, 10000));
}

TEST_F(WordHostProgramTest, HiddenHostEndsWithItsLastClient) {
    for (const char* progId : {"word.basic", "Word.Application"}) {
        SCOPED_TRACE(progId);
        {
            // The object lives to the end of this block, and the wait for zero processes has to
            // come after that, as a client still held would keep the host running.
            const Obj object = Create(progId);
            ASSERT_FALSE(object.IsNothing());
            EXPECT_EQ(1u, HostProcesses());
        }
        EXPECT_TRUE(WaitForHostProcesses(0, 10000));
    }
}

TEST_F(WordHostProgramTest, QuitAndFileExitEndTheProcess) {
    {
        const Obj app = Create("Word.Application");
        ASSERT_FALSE(app.IsNothing());
        app.Put(kVisible, CVariant::FromBool(true));
        ASSERT_NE(nullptr, WaitForShownWindow(5000));
        app.CallNamed(L"Quit");
    }
    EXPECT_TRUE(WaitForHostProcesses(0, 10000));
    {
        const Obj basic = Create("word.basic");
        ASSERT_FALSE(basic.IsNothing());
        // An unsaved document goes without a prompt.
        basic.Call(kFileNew, {CVariant(std::string()), CVariant(short(0))});
        basic.CallNamed(L"FileExit");
        // Waited for inside the block: the process must end although basic still refers to it.
        EXPECT_TRUE(WaitForHostProcesses(0, 10000));
    }
}

}  // namespace
}  // namespace wordhost_program_test
