// The word-processor host program's test fixture and client helpers.
#include "tests/outside/wordhost/WordHostProgramTest.h"

#include "framework/OleDispatchDriver.h"
#include "framework/Text.h"
#include "framework/WindowsFolder.h"
#include "tests/support/Process.h"

namespace wordhost_program_test {

// Wraps the host's dispatch interface for the tests and looks after the machine state they change.
// Calls go through Obj, by id or by name, while free functions poll the processes and the window.
// SetUp takes snapshots of registry keys and ini files, deletes the files and registers the host;
// TearDown ends running hosts and then lets go of the snapshots. EndHosts tries closing the
// window, then a command to exit, and only then force.
const char kWordBasicClsid[] = "{5E2A7C13-8B4D-4E61-9F3A-1C6D8E2B4A70}";
const char kApplicationClsid[] = "{5E2A7C14-8B4D-4E61-9F3A-1C6D8E2B4A70}";

namespace {

// Both flags together let one call reach an id whether the host offers it as a method or as a
// property.
constexpr WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

std::wstring ChildText(HWND window, int id) {
    const HWND child = GetDlgItem(window, id);
    if (!child) return std::wstring();
    // Asked of the control itself: GetWindowText reads only the caption the
    // system keeps for a window of another process, which an edit control
    // does not update.
    DWORD_PTR length = 0;
    // A return of 0 means failure or no answer within 5 s, so a hung host cannot hang the test. A
    // control that does not exist gives empty text instead, which keeps the two cases apart.
    if (!SendMessageTimeoutW(child, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return L"<no answer>";
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    // The size passed counts the terminator and the count returned does not: for five characters
    // the buffer holds six, and the resize leaves five.
    if (!SendMessageTimeoutW(child, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG, 5000,
                             &copied))
        return L"<no answer>";
    text.resize(static_cast<size_t>(copied));
    return text;
}

}  // namespace

CVariant Obj::Call(DISPID id, const std::vector<CVariant>& args) const {
    COleDispatchDriver driver(m_dispatch.Copy());
    return driver.InvokeHelper(id, kGet, args);
}

CVariant Obj::Get(DISPID id) const {
    COleDispatchDriver driver(m_dispatch.Copy());
    return driver.GetProperty(id);
}

void Obj::Put(DISPID id, const CVariant& value) const {
    COleDispatchDriver driver(m_dispatch.Copy());
    driver.SetProperty(id, value);
}

CVariant Obj::CallNamed(const wchar_t* name, const std::vector<CVariant>& args) const {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    const HRESULT hr = m_dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    // A name the host does not know throws here, before anything is called.
    if (FAILED(hr)) throw COleException(hr);
    return Call(id, args);
}

void Obj::RunMacro(const std::string& name) const {
    // Nine arguments by position, of which only the first varies.
    Call(kToolsMacro, {CVariant(name), CVariant::FromBool(true), CVariant::FromBool(false), CVariant(short(0)),
                       CVariant::FromBool(false), CVariant::FromBool(false), CVariant(std::string()),
                       CVariant(std::string()), CVariant::FromBool(false)});
}

Obj Create(const std::string& progId) {
    try {
        COleDispatchDriver driver;
        driver.CreateDispatch(progId);
        return Obj(CComPtr<IDispatch>::CopyOf(driver.GetDispatch()));
    } catch (const CException& e) {
        // The failure is recorded here and an empty object returned, so callers test IsNothing
        // before they use it.
        ADD_FAILURE() << progId << " could not be made: " << e.GetErrorMessage();
        return Obj();
    }
}

Obj RunningApplication() {
    CLSID clsid;
    CLSIDFromString(const_cast<LPOLESTR>(AfxWide(kApplicationClsid).c_str()), &clsid);
    CComPtr<IDispatch> running;
    // Having no running object is a possible answer and no test failure, so just an empty object
    // comes back.
    if (FAILED(AfxGetActiveDispatch(clsid, running))) return Obj();
    return Obj(std::move(running));
}

size_t HostProcesses() { return ProcessIdsOfProgram("wordhost.exe").size(); }

bool WaitForHostProcesses(size_t count, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    // Waits for exactly this number: one host too many keeps it waiting as much as one too few.
    while (HostProcesses() != count) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

// Searches by class name alone and finds hidden windows as well as visible ones.
HWND HostWindow() { return FindWindowA("OpusApp", nullptr); }

HWND WaitForShownWindow(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        const HWND window = HostWindow();
        if (window && IsWindowVisible(window)) return window;
        if (GetTickCount() - start > timeoutMs) return nullptr;
        Sleep(50);
    }
}

std::string WindowText(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::wstring DocumentText(HWND window) { return ChildText(window, 100); }
std::wstring StatusText(HWND window) { return ChildText(window, 101); }

void WordHostProgramTest::SetUp() {
    ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
    const std::string keys[] = {"word.basic", "Word.Application", "CLSID\\" + std::string(kWordBasicClsid),
                                "CLSID\\" + std::string(kApplicationClsid)};
    // Taken before /RegServer runs below, so the snapshots see the keys as they were before the
    // test.
    for (const std::string& key : keys)
        m_keys.push_back(std::make_unique<CRegistrySnapshot>(HKEY_CLASSES_ROOT, key));
    m_hooksPath = AfxWindowsFolder() + "wordhost.ini";
    m_zedavePath = AfxWindowsFolder() + "zedave.ini";
    m_hooks = std::make_unique<CFileSnapshot>(m_hooksPath);
    m_zedave = std::make_unique<CFileSnapshot>(m_zedavePath);
    DeleteFileA(m_hooksPath.c_str());
    DeleteFileA(m_zedavePath.c_str());
    // The profile functions cache files; a flush makes them read afresh.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, "wordhost.ini");
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, "zedave.ini");
    // A host from earlier could serve the objects a test makes and upset its process counts, so
    // the set-up stops here.
    ASSERT_EQ(0u, HostProcesses()) << "a host was left running";
    ASSERT_EQ(0, RunProgram(BinPath("wordhost.exe"), "/RegServer"));
}

void WordHostProgramTest::TearDown() {
    // Hosts end first, since a running one could still use the files and keys whose snapshots are
    // dropped next.
    EndHosts();
    m_hooks.reset();
    m_zedave.reset();
    m_keys.clear();
}

void WordHostProgramTest::SetHook(const std::string& section, const std::string& key, const std::string& value) const {
    // A failed assertion leaves only this helper, not the calling test, but it does mark the test
    // as failed.
    ASSERT_TRUE(WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), m_hooksPath.c_str()));
}

void WordHostProgramTest::NameCommandFile() const {
    ASSERT_TRUE(WritePrivateProfileStringA("Command Files", "DA40", m_command.c_str(), m_zedavePath.c_str()));
}

void WordHostProgramTest::EndHosts() {
    if (HostProcesses() == 0) return;
    // Posted, not sent, so a host that hangs does not block the test; with no window this step is
    // skipped.
    if (const HWND window = HostWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForHostProcesses(0, 3000)) return;
    // A hidden host ends when told to exit.
    try {
        const Obj basic = Create("word.basic");
        if (!basic.IsNothing()) basic.CallNamed(L"FileExit");
    } catch (const CException&) {
        // Gone while asked.
    }
    if (WaitForHostProcesses(0, 10000)) return;
    ADD_FAILURE() << "a host did not end";
    for (const DWORD id : ProcessIdsOfProgram("wordhost.exe")) {
        // The process may have ended since it was listed; the handle is then empty and there is
        // nothing left to end.
        const CKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
        if (process) TerminateProcess(process.Get(), 1);
    }
    WaitForHostProcesses(0, 5000);
}

}  // namespace wordhost_program_test
