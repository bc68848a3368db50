/*
 * Prepares the product and a Word for end-to-end fill tests and takes both away again. The
 * constructor installs the product from a temporary description, registers doclink and the host,
 * lays the entries of the wanted Word version and writes the demo user's file. When one of its
 * commands fails, it leaves the reason in m_problem and returns normally, so the destructor still
 * cleans up. The destructor ends Word before unregistering it, because EndWord reaches it through
 * that registration.
 */
#include "tests/outside/WordRoadFixture.h"

#include "framework/OleInit.h"
#include "outside/mainprog/Automation.h"
#include "tests/support/Process.h"

namespace wordroad_test {
namespace {

const char kHost[] = "wordhost.exe";

std::string ExtensionDoc() {
    char doc[MAX_PATH] = {};
    GetProfileStringA("Extensions", "doc", "", doc, sizeof doc);
    return doc;
}

bool WaitUntilNoProcess(const char* program, DWORD timeoutMs) {
    // The unsigned difference stays right when the tick count wraps round to 0. The list is
    // checked before the time, so a process already gone succeeds even with a timeout of 0.
    for (const DWORD start = GetTickCount(); !ProcessIdsOfProgram(program).empty(); Sleep(100)) {
        if (GetTickCount() - start > timeoutMs) return false;
    }
    return true;
}

}  // namespace

std::string WindowsFile(const std::string& name) {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

std::string SamplePath(const std::string& name) {
    const std::string given = std::string(PENWELL_SOURCE_DIR) + "/samples/" + name;
    char full[MAX_PATH] = {};
    const DWORD n = GetFullPathNameA(given.c_str(), MAX_PATH, full, nullptr);
    // When the buffer is too small the function returns the size it needs, which is not below
    // MAX_PATH; the unresolved path is then used.
    return n > 0 && n < MAX_PATH ? std::string(full, n) : given;
}

void EndWord() {
    // A Word left running (a cancelled or failed fill) is asked to end as
    // a user would; one that does not is ended.
    if (!ProcessIdsOfProgram(kHost).empty()) {
        const COleInit ole;
        try {
            CAutomationObject::Create("word.basic").Call(L"FileExit", DISPATCH_METHOD);
        } catch (const CAutomationError&) {
            // Its process may end before it answers.
        }
    }
    if (!WaitUntilNoProcess(kHost, 10000)) {
        for (const DWORD pid : ProcessIdsOfProgram(kHost)) {
            const CKernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
            // The process may have ended since it was listed.
            if (!process) continue;
            TerminateProcess(process.Get(), 1);
            // TerminateProcess only starts the ending; the wait lets the process really go.
            WaitForSingleObject(process.Get(), 5000);
        }
    }
    WaitUntilNoProcess("doclink.exe", 10000);
}

CWordRoadFixture::CWordRoadFixture(int version) : m_extensionDoc(ExtensionDoc()) {
    // Set before the first possible return, as the destructor deletes this file in every case.
    m_usersFile = CommonFilesFolder() + "\\Tallmark Shared\\User Info\\users.ini";
    DeleteFileA(WindowsFile("wordhost.ini").c_str());  // a normal Word
    WriteFileText(m_description.Path(), "[Product]\r\nInstallDir=" + Folder() +
                                            "\\Penwell\r\n[Files]\r\nVoViVo32.DLL=userinfo\r\n");
    if (RunProgram(BinPath("pwsetup.exe"), "install \"" + m_description.Path() + "\"") != 0) {
        m_problem = "the setup failed";
        return;
    }
    if (RunProgram(BinPath("doclink.exe"), "/RegServer") != 0 || RunProgram(BinPath(kHost), "/RegServer") != 0) {
        m_problem = "doclink or the word-processor host did not register";
        return;
    }
    LayWord(version);
    // The demo user, with the sample logo.
    const std::string logo = Folder() + "\\logo.bmp";
    if (!CopyFileA(SamplePath("logo.bmp").c_str(), logo.c_str(), FALSE)) {
        m_problem = "the logo could not be copied";
        return;
    }
    std::string users = ReadFileText(SamplePath("demo-users.ini"));
    const std::string demoLogo = "GraphicLogo=C:\\Penwell\\logo.bmp";
    // The sample must contain this exact line; its path is replaced by that of the copy in the
    // temporary folder.
    users.replace(users.find(demoLogo), demoLogo.size(), "GraphicLogo=" + logo);
    WriteFileText(m_usersFile, users);
}

// Word's registry as the setup lays each version.
void CWordRoadFixture::LayWord(int version) {
    const std::string host = BinPath(kHost);
    // Both version marks go first, so that 6 ends with neither, 7 with App Paths alone and 8 with
    // both, whatever was there before.
    DeleteRegistryTree(HKEY_CLASSES_ROOT, "Word.Application\\CurVer");
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.Exe");
    bool ok = true;
    for (const char* verb : {"new", "open", "print"})
        ok = ok && SetRegistryText(HKEY_CLASSES_ROOT, std::string("Word.Document.6\\shell\\") + verb + "\\command", "", host);
    ok = ok && WriteProfileStringA("Extensions", "doc", host.c_str());
    if (version >= 7)
        ok = ok && SetRegistryText(HKEY_LOCAL_MACHINE,
                                   "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.Exe", "", host);
    if (version >= 8) ok = ok && SetRegistryText(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", "", "Word.Application.8");
    if (!ok) m_problem = "Word's registry could not be laid";
}

CWordRoadFixture::~CWordRoadFixture() {
    EndWord();
    RunProgram(BinPath(kHost), "/UnregServer");
    RunProgram(BinPath("doclink.exe"), "/Unregister");
    // A null value deletes the entry, so one that was absent does not come back as an empty line.
    WriteProfileStringA("Extensions", "doc", m_extensionDoc.empty() ? nullptr : m_extensionDoc.c_str());
    DeleteFileA(m_usersFile.c_str());
    RunProgram(BinPath("pwsetup.exe"), "remove \"" + m_description.Path() + "\"");
}

}  // namespace wordroad_test
