#pragma once

// What the word-processor host program's tests share: the program
// registered in the prefix, its test hooks and zedave.ini put back
// afterwards, calls on its objects, and every host process ended.
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "framework/ComPtr.h"
#include "framework/OleException.h"
#include "framework/OleInit.h"
#include "framework/Variant.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"

namespace wordhost_program_test {

// Stated apart from the host's table on purpose: each checks the other.
constexpr DISPID kToolsMacro = 215, kFileOpen = 80, kFileNew = 79, kInsertPicture = 163, kCountWindows = 32826;
constexpr DISPID kWordBasic = 1, kVisible = 0x17;
extern const char kWordBasicClsid[];
extern const char kApplicationClsid[];

// An automation object held by a test.
class Obj {
public:
    Obj() = default;
    explicit Obj(CComPtr<IDispatch> dispatch) : m_dispatch(std::move(dispatch)) {}
    IDispatch* Get() const { return m_dispatch.Get(); }
    bool IsNothing() const { return !m_dispatch; }

    CVariant Call(DISPID id, const std::vector<CVariant>& args = {}) const;
    CVariant Get(DISPID id) const;
    void Put(DISPID id, const CVariant& value) const;
    // A member reached by name, as scripts and the main program reach it.
    CVariant CallNamed(const wchar_t* name, const std::vector<CVariant>& args = {}) const;
    // ToolsMacro with the nine arguments the driver sends.
    void RunMacro(const std::string& name) const;

private:
    CComPtr<IDispatch> m_dispatch;
};

// A new object of the class; a test failure (and Nothing) when it cannot
// be made.
Obj Create(const std::string& progId);
// The running object of "Word.Application", or Nothing.
Obj RunningApplication();

size_t HostProcesses();
bool WaitForHostProcesses(size_t count, DWORD timeoutMs);
// The host's top-level "OpusApp" window, shown or not; null when none.
HWND HostWindow();
// Waits until the host's window is on screen; null when it is not in time.
HWND WaitForShownWindow(DWORD timeoutMs);
std::string WindowText(HWND window);
// What the window shows of the document and on its status line.
std::wstring DocumentText(HWND window);
std::wstring StatusText(HWND window);

// The automation error a call raised; fails the test when it raised none.
struct CRaised {
    WORD code = 0;
    std::string description;
};
template <class F>
CRaised Raised(F&& call) {
    try {
        call();
    } catch (const COleDispatchException& e) {
        return CRaised{e.m_wCode, e.m_strDescription};
    }
    ADD_FAILURE() << "no automation error was raised";
    return CRaised{};
}

class WordHostProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // [section] key = value in wordhost.ini.
    void SetHook(const std::string& section, const std::string& key, const std::string& value) const;
    // zedave.ini [Command Files] DA40 = the test's command file.
    void NameCommandFile() const;
    // Ends every host still running: closes its window or exits it; a
    // host that will not end is a test failure.
    void EndHosts();

    COleInit m_ole;
    std::vector<std::unique_ptr<CRegistrySnapshot>> m_keys;
    std::unique_ptr<CFileSnapshot> m_hooks;
    std::unique_ptr<CFileSnapshot> m_zedave;
    std::string m_hooksPath;
    std::string m_zedavePath;
    CTempFile m_command{"command.ini"};
};

// The same, with a "word.basic" of a running host.
class WordHostProgramBasicTest : public WordHostProgramTest {
protected:
    void SetUp() override {
        WordHostProgramTest::SetUp();
        if (HasFatalFailure()) return;
        m_basic = Create("word.basic");
        ASSERT_FALSE(m_basic.IsNothing());
    }
    void TearDown() override {
        m_basic = Obj();
        WordHostProgramTest::TearDown();
    }
    // The window count, which is a 16-bit result.
    long Count() const {
        const CVariant count = m_basic.Call(kCountWindows);
        EXPECT_EQ(VT_I2, count.Type());
        return count.ToLong();
    }

    Obj m_basic;
};

}  // namespace wordhost_program_test
