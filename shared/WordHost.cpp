#include "shared/WordHost.h"

#include <algorithm>
#include "framework/MessagePump.h"
#include "framework/OleException.h"
#include "shared/TmAppException.h"
#include "shared/WordFront.h"
#include "shared/WordProbes.h"

namespace {

const DWORD kStartLimitMs = 25000;
// How long to sleep for messages between two looks for Word.
const DWORD kLookEveryMs = 100;
const DISPID kWordBasicProperty = 1;
const DISPID kVisibleProperty = 0x17;
const DISPID kToolsMacro = 0xD7;

// A Word 6/7 start whose wait is serving messages on this thread.
struct CWordStart {
    std::string commandFile;
    DWORD tick;
};
thread_local const CWordStart* t_start = nullptr;

class CStartInProgress {
public:
    explicit CStartInProgress(const CWordStart& start) { t_start = &start; }
    ~CStartInProgress() { t_start = nullptr; }
    CStartInProgress(const CStartInProgress&) = delete;
    CStartInProgress& operator=(const CStartInProgress&) = delete;
};

// A key the file lacks (error 2) or a value cut to the buffer reads as
// the value got; any other error means the file could not be read.
bool ReadStarted(const std::string& commandFile) {
    char value[2] = {};
    SetLastError(ERROR_SUCCESS);
    GetPrivateProfileStringA("Startup", "started", "0", value, sizeof value, commandFile.c_str());
    const DWORD error = GetLastError();
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && error != ERROR_MORE_DATA)
        throw CTmAppException(8, 0, commandFile, error);
    return value[0] == '1';
}

// Until Word's window exists and its start-up macro has said "started",
// or the start is 25 s old.
void WaitForStart(const CWordStart& start) {
    for (;;) {
        if (TmFindWordWindow() && ReadStarted(start.commandFile)) return;
        const DWORD elapsed = GetTickCount() - start.tick;
        if (elapsed >= kStartLimitMs) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min(kLookEveryMs, kStartLimitMs - elapsed), QS_ALLINPUT);
        // A nested Connect may finish this same wait while messages run.
        if (!AfxPumpMessages()) return;
    }
}

// An unquoted path with a blank runs "C:\Program.exe" when there is one.
std::string CommandLineFor(const std::string& program) {
    if (program.find(' ') == std::string::npos) return program;
    const DWORD attributes = GetFileAttributesA(program.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return program;
    return "\"" + program + "\"";
}

void StartWord(const std::string& commandFile) {
    if (!WritePrivateProfileStringA("Startup", "started", "0", commandFile.c_str()))
        throw CTmAppException(9, 0, commandFile, GetLastError());
    const std::string program = TmWordProgramPath();
    const UINT result = WinExec(CommandLineFor(program).c_str(), SW_SHOWNORMAL);
    if (result < 32) throw CTmAppException(0, static_cast<int>(result), program);
    const CWordStart start{commandFile, GetTickCount()};
    const CStartInProgress inProgress(start);
    WaitForStart(start);
}

void Create(COleDispatchDriver& object, const std::string& progId) {
    try {
        object.CreateDispatch(progId);
    } catch (const COleException& e) {
        throw CTmAppException(10, static_cast<int>(e.m_sc), progId);
    }
}

}  // namespace

int CTmWordHost::IsInstalled() { return TmWordProgramPath().empty() ? 0 : 1; }

int CTmWordHost::Connect(const std::string& commandFile) {
    if (TmIsWord8())
        ConnectWord8();
    else
        ConnectWord67(commandFile);
    return 1;
}

void CTmWordHost::ConnectWord67(const std::string& commandFile) {
    m_wordBasic.ReleaseDispatch();
    // Served from the messages of a start's wait: starting again would
    // run a second Word.
    if (t_start)
        WaitForStart(*t_start);
    else if (TmFindWordWindow())
        TmBringWordToFront();
    else
        StartWord(commandFile);
    if (!m_wordBasic) Create(m_wordBasic, "word.basic");
}

void CTmWordHost::ConnectWord8() {
    if (TmFindWordWindow()) {
        TmBringWordToFront();
    } else {
        // Objects of a Word that has ended fail every call.
        m_wordBasic.ReleaseDispatch();
        m_application.ReleaseDispatch();
    }
    if (m_wordBasic) return;
    if (!m_application) {
        CComPtr<IDispatch> running = TmRunningWord();
        if (running)
            m_application.AttachDispatch(std::move(running));
        else
            Create(m_application, "Word.Application");
        m_application.SetProperty(kVisibleProperty, CVariant::FromBool(true));
    }
    m_wordBasic.AttachDispatchOf(m_application.GetProperty(kWordBasicProperty));
}

int CTmWordHost::Disconnect() {
    m_wordBasic.ReleaseDispatch();
    return 1;
}

int CTmWordHost::RunMacro(const std::string& macro, const std::string& commandFile) {
    if (!Connect(commandFile)) return 0;
    const CVariant yes = CVariant::FromBool(true), no = CVariant::FromBool(false);
    try {
        m_wordBasic.InvokeHelper(kToolsMacro, DISPATCH_METHOD,
                                 {CVariant(macro), yes, no, CVariant(static_cast<short>(0)), no, no,
                                  CVariant(std::string()), CVariant(std::string()), no});
    } catch (const COleDispatchException& e) {
        // Word's number 0 means the status carries the error.
        const long code = e.m_wCode ? e.m_wCode : e.m_scError;
        throw CTmAppException(11, static_cast<int>(code), macro, e.m_strDescription);
    }
    return 1;
}

std::string CTmWordHost::GetAppName() { return "Microsoft Word 6.0 / 7.0"; }

std::string CTmWordHost::GetTemplateExt() { return "DOC"; }

std::string CTmWordHost::GetDocumentExt() { return "DOC"; }
