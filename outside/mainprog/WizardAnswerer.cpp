#include "outside/mainprog/WizardAnswerer.h"

#include <psapi.h>
#include "outside/userinfo/UserInfoIds.h"

namespace {

constexpr int kNext = 4, kUserInfo = 5;

std::string Text(HWND window) {
    char text[1024] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        &length);
    return std::string(text, length < sizeof text ? length : 0);
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM param) {
    if (IsWindowVisible(window) && ClassOf(window) == "#32770")
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// Visible dialogs of every process.
std::vector<HWND> AllDialogs() {
    std::vector<HWND> dialogs;
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

DWORD ProcessOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

std::vector<HWND> Dialogs() {
    std::vector<HWND> dialogs;
    for (HWND dialog : AllDialogs()) {
        if (ProcessOf(dialog) == GetCurrentProcessId()) dialogs.push_back(dialog);
    }
    return dialogs;
}

// The file name of the program a process runs, such as "sheetlink.exe".
std::string ProgramOf(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return std::string();
    char path[MAX_PATH] = {};
    const DWORD size = GetModuleFileNameExA(process, nullptr, path, MAX_PATH);
    CloseHandle(process);
    const std::string image(path, size);
    return image.substr(image.find_last_of('\\') + 1);
}

bool IsMessageBox(HWND dialog) { return GetDlgItem(dialog, 0xFFFF) != nullptr; }

void WaitGone(HWND window) {
    for (int i = 0; i < 500 && IsWindow(window) && IsWindowVisible(window); ++i) Sleep(20);
}

void Command(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void TypeInto(HWND edit, const std::string& text) {
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The label the wizard shows for a tag, or empty for a tag without a field.
std::string LabelOf(const std::string& tagText) {
    std::string name;
    if (tagText.compare(0, 4, "Col:") == 0 || tagText.compare(0, 4, "Row:") == 0) {
        name = tagText.substr(4, tagText.find(',') == std::string::npos ? std::string::npos : tagText.find(',') - 4);
    } else if (tagText.find(',') == std::string::npos) {
        name = tagText;
    } else {
        const size_t first = tagText.find(',');
        std::string code = tagText.substr(0, first);
        for (char& c : code) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        if (code != "SL" && code != "ML") return std::string();
        const size_t second = tagText.find(',', first + 1);
        name = tagText.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    // The one known field name whose English label differs from it.
    if (lstrcmpiA(name.c_str(), "Email") == 0) return "E-Mail";
    return name;
}

std::string Undoubled(const std::string& label) {
    std::string text;
    for (size_t i = 0; i < label.size(); ++i) {
        text += label[i];
        if (label[i] == '&' && i + 1 < label.size() && label[i + 1] == '&') ++i;
    }
    return text;
}

}  // namespace

CWizardAnswerer::CWizardAnswerer(const Answers& answers, const std::vector<std::string>& serverPrograms)
    : m_answers(answers), m_serverPrograms(serverPrograms), m_user(answers.user) {
    m_thread = std::thread([this] { Watch(); });
}

void CWizardAnswerer::SetTags(const std::vector<std::string>& tagTexts) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& answer : m_answers.values) {
        bool known = false;
        for (const auto& tag : tagTexts) known = known || tag == answer.first;
        const std::string label = known ? LabelOf(answer.first) : std::string();
        if (label.empty())
            m_problems.push_back("no field for the answer to \"" + answer.first + "\"");
        else
            m_fields.push_back({label, answer.second});
    }
    m_tagsKnown = true;
}

// OK on each message box of this process or of the servers; true when there
// was one. What a server's box said is kept for the report.
bool CWizardAnswerer::AnswerMessageBoxes() {
    bool answered = false;
    for (HWND dialog : AllDialogs()) {
        if (!IsMessageBox(dialog)) continue;
        const DWORD pid = ProcessOf(dialog);
        if (pid != GetCurrentProcessId()) {
            const std::string program = ProgramOf(pid);
            bool server = false;
            for (const auto& name : m_serverPrograms) server = server || lstrcmpiA(name.c_str(), program.c_str()) == 0;
            if (!server) continue;
            m_problems.push_back(program + " said \"" + Text(GetDlgItem(dialog, 0xFFFF)) + "\"");
        }
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        WaitGone(dialog);
        answered = true;
    }
    return answered;
}

CWizardAnswerer::~CWizardAnswerer() { Finish(); }

std::vector<std::string> CWizardAnswerer::Finish() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> problems = m_problems;
    for (const auto& field : m_fields) {
        if (!field.typed) problems.push_back("the field \"" + field.label + "\" was not found in the wizard");
    }
    return problems;
}

void CWizardAnswerer::Watch() {
    bool answered = false;
    while (!m_stop) {
        if (!AnswerMessageBoxes() && !answered) {
            for (HWND dialog : Dialogs()) {
                if (answered || IsMessageBox(dialog) || Text(dialog).compare(0, 7, "Penwell") != 0) continue;
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_tagsKnown) continue;
                AnswerWizard(dialog);
                answered = true;
            }
        }
        Sleep(50);
    }
}

void CWizardAnswerer::AnswerWizard(HWND wizard) {
    Sleep(200);  // the first paint may ask for user information
    AnswerMessageBoxes();
    if (!m_user.empty()) PickUser(wizard);
    for (;;) {
        FillVisibleFields(wizard);
        const HWND next = GetDlgItem(wizard, kNext);
        if (!IsWindowVisible(next) || !IsWindowEnabled(next)) break;
        Command(wizard, kNext);
        AnswerMessageBoxes();
    }
    PostMessageA(wizard, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    WaitGone(wizard);
}

void CWizardAnswerer::PickUser(HWND wizard) {
    if (!IsWindowVisible(GetDlgItem(wizard, kUserInfo))) {
        m_problems.push_back("the wizard offers no \"User Info...\" button for the user " + m_user);
        return;
    }
    PostMessageA(wizard, WM_COMMAND, MAKEWPARAM(kUserInfo, BN_CLICKED), 0);
    HWND picker = nullptr;
    for (int i = 0; i < 250 && !picker; ++i) {
        for (HWND dialog : Dialogs()) {
            if (Text(dialog) == "User Information") picker = dialog;
        }
        if (!picker) {
            if (AnswerMessageBoxes()) break;  // the library is missing
            Sleep(20);
        }
    }
    if (!picker) {
        m_problems.push_back("the user-information dialog did not open");
        return;
    }
    const HWND list = GetDlgItem(picker, IDC_USERS);
    const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(m_user.c_str()));
    if (index == LB_ERR) {
        m_problems.push_back("no user named " + m_user);
        PostMessageA(picker, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    } else {
        SendMessageA(list, LB_SETCURSEL, index, 0);
        SendMessageA(picker, WM_COMMAND, MAKEWPARAM(IDC_USERS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        PostMessageA(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    WaitGone(picker);
}

void CWizardAnswerer::FillVisibleFields(HWND wizard) {
    for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child) || lstrcmpiA(ClassOf(child).c_str(), "Static") != 0) continue;
        const std::string label = Undoubled(Text(child));
        for (auto& field : m_fields) {
            if (field.typed || lstrcmpiA(field.label.c_str(), label.c_str()) != 0) continue;
            const HWND edit = GetDlgItem(wizard, GetDlgCtrlID(child) + 1);
            if (!edit || lstrcmpiA(ClassOf(edit).c_str(), "Edit") != 0) continue;
            TypeInto(edit, field.value);
            field.typed = true;
        }
    }
}
