/*
 * Works the wizard and the dialogs around it from a thread of its own, by finding windows and
 * pressing, picking and typing in them. Watch looks about every 50 ms: message boxes are answered
 * first, and the wizard is gone through once, after SetTags has turned the answers into fields.
 * The user and the recipient are picked before the pages are filled. Finish stops and joins the
 * thread, then returns the problems noted on the way and the fields that were not found.
 */
#include "outside/mainprog/WizardAnswerer.h"

#include <algorithm>
#include "outside/userinfo/UserInfoIds.h"
#include "tests/support/Process.h"
#include "tests/support/UiRobot.h"

namespace {

constexpr int kNext = 4, kUserInfo = 5, kRecipient = 6;
// The address books' dialogs: the MAPI stand-in's profile choice, and the
// pick dialog with its list of cards, the MAPI stand-in's or the address
// control's (which has no owner).
constexpr char kProfileChoice[] = "Choose Profile";
constexpr int kCardList = 1001;
// The profile choice may come first.
constexpr DWORD kBookOpenMs = 10000;
// A picture panel's items, from its title on.
constexpr int kPictureList = 1, kPicturePath = 4, kPictureScan = 7;
// A picture answer with exactly this text starts a scan; other text is typed as the picture's
// path.
constexpr char kScanAnswer[] = "[scan]";
constexpr char kScannerProgram[] = "imagegrab.exe";
// The scanner's server may be started for the first time.
constexpr DWORD kScannerOpenMs = 30000;
// Longer than the tests' limits: a whole fill runs beside the wizard.
constexpr DWORD kGoneMs = 10000;
constexpr DWORD kOpenMs = 5000;

// The label the wizard shows for a tag, or empty for a tag without a field.
std::string LabelOf(const std::string& tagText) {
    std::string name;
    if (tagText.compare(0, 4, "Col:") == 0 || tagText.compare(0, 4, "Row:") == 0) {
        // The comma is counted from the start of the tag, so the prefix's four characters come
        // off: in "Col:Name,3" it stands at 8, and four characters from 4 on give "Name". Without
        // a comma the rest of the tag is taken.
        name = tagText.substr(4, tagText.find(',') == std::string::npos ? std::string::npos : tagText.find(',') - 4);
    } else if (tagText.find(',') == std::string::npos) {
        name = tagText;
    } else {
        const size_t first = tagText.find(',');
        std::string code = tagText.substr(0, first);
        // toupper is undefined for negative values, which a plain char can hold for letters beyond
        // ASCII.
        for (char& c : code) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        if (code != "SL" && code != "ML") return std::string();
        const size_t second = tagText.find(',', first + 1);
        // For "ML,Message,5" the commas stand at 2 and 10, so 10 - 2 - 1 = 7 characters from 3 on
        // give "Message".
        name = tagText.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    // The one known field name whose English label differs from it.
    if (lstrcmpiA(name.c_str(), "Email") == 0) return "E-Mail";
    return name;
}

// The title a picture panel shows for a graphic tag (its fourth field), or
// empty for any other tag.
std::string PictureTitleOf(const std::string& tagText) {
    if (tagText.size() < 3 || lstrcmpiA(tagText.substr(0, 3).c_str(), "GR,") != 0) return std::string();
    size_t at = 0;
    // Each round steps past one comma. In "GR,a,b,Logo,9" they stand at 2, 4 and 6, so at ends on
    // 7 and the title is "Logo". With fewer than three commas there is no title.
    for (int field = 0; field < 3; ++field) {
        at = tagText.find(',', at);
        if (at == std::string::npos) return std::string();
        ++at;
    }
    const size_t end = tagText.find(',', at);
    return tagText.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A static control's text writes a shown "&" as "&&". Pairs become one, so "R&&D" matches the
// field "R&D"; a single "&" stays.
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
    : m_answers(answers), m_serverPrograms(serverPrograms), m_user(answers.user), m_recipient(answers.recipient) {
    // Started in the body, when the members Watch reads have been set up.
    m_thread = std::thread([this] { Watch(); });
}

void CWizardAnswerer::SetTags(const std::vector<std::string>& tagTexts) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& answer : m_answers.values) {
        bool known = false;
        // The tag text must match exactly, case included. An answer to an unlisted tag gets
        // neither label nor title and so ends up as a problem below.
        for (const auto& tag : tagTexts) known = known || tag == answer.first;
        const std::string label = known ? LabelOf(answer.first) : std::string();
        const std::string title = known ? PictureTitleOf(answer.first) : std::string();
        if (!label.empty())
            m_fields.push_back({label, answer.second});
        else if (!title.empty())
            m_fields.push_back({title, answer.second, true});
        else
            m_problems.push_back("no field for the answer to \"" + answer.first + "\"");
    }
    // Set even when there are no answers, because Watch leaves the wizard alone until then.
    m_tagsKnown = true;
}

std::string CWizardAnswerer::ServerProgramOf(DWORD processId) const {
    for (const auto& name : m_serverPrograms) {
        // Asked anew for each box, as a server may start or end during the fill.
        const std::vector<DWORD> ids = ProcessIdsOfProgram(name);
        if (std::find(ids.begin(), ids.end(), processId) != ids.end()) return name;
    }
    return std::string();
}

// OK on each message box of this process or of the servers; true when there
// was one. What a server's box said is kept for the report.
bool CWizardAnswerer::AnswerMessageBoxes() {
    bool answered = false;
    for (HWND dialog : ui::DialogsOfAllProcesses()) {
        if (!ui::IsMessageBox(dialog)) continue;
        const DWORD pid = ui::ProcessOf(dialog);
        if (pid != GetCurrentProcessId()) {
            const std::string program = ServerProgramOf(pid);
            // Boxes of other programs are left alone.
            if (program.empty()) continue;
            // The text has to be read before the press, which closes the box.
            m_problems.push_back(program + " said \"" +
                                 ui::WindowText(GetDlgItem(dialog, ui::kMessageBoxTextId)) + "\"");
        }
        ui::Press(dialog, IDOK);
        // Without the wait the next look could find the same box again and note it twice.
        ui::WaitUntilGone(dialog, kGoneMs);
        answered = true;
    }
    return answered;
}

// The thread uses the members, so it has to end before they do; destroying a std::thread that is
// still joinable would also end the program. After an earlier Finish there is nothing left to
// join.
CWizardAnswerer::~CWizardAnswerer() { Finish(); }

std::vector<std::string> CWizardAnswerer::Finish() {
    m_stop = true;
    // Joined before the lock is taken: Watch may hold m_mutex while it answers the wizard, and
    // waiting for it with the lock held could block both. m_stop is looked at between rounds, so a
    // wizard being answered is finished first.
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
        // A round that closed a message box leaves the wizard to the next one. Once the wizard is
        // done, the rounds go on for boxes that come up during the rest of the fill.
        if (!AnswerMessageBoxes() && !answered) {
            for (HWND dialog : ui::Dialogs(GetCurrentProcessId())) {
                if (answered || ui::IsMessageBox(dialog) || ui::WindowText(dialog).compare(0, 7, "Penwell") != 0)
                    continue;
                // Held until AnswerWizard returns, so the methods it calls use m_fields and
                // m_problems without locking; a second lock on this thread would not work with
                // std::mutex.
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
    // Both picks come before the typing, because the wizard reloads its fields after a recipient
    // is picked and could replace text typed earlier.
    if (!m_user.empty()) PickUser(wizard);
    if (!m_recipient.empty()) PickRecipient(wizard);
    for (;;) {
        FillVisibleFields(wizard);
        // A hidden or disabled Next marks the last page, which has been filled by now.
        if (!ui::IsVisible(wizard, kNext) || !ui::IsEnabled(wizard, kNext)) break;
        ui::PressAndWait(wizard, kNext);
        AnswerMessageBoxes();
    }
    // Pressed even if some fields were not found; Finish reports those.
    ui::Press(wizard, IDOK);
    ui::WaitUntilGone(wizard, kGoneMs);
}

void CWizardAnswerer::PickUser(HWND wizard) {
    if (!ui::IsVisible(wizard, kUserInfo)) {
        m_problems.push_back("the wizard offers no \"User Info...\" button for the user " + m_user);
        return;
    }
    ui::Press(wizard, kUserInfo);
    // A message box instead of the picker: the library is missing.
    const HWND picker = ui::WaitForDialog(
        GetCurrentProcessId(),
        [](HWND dialog) { return ui::IsMessageBox(dialog) || ui::WindowText(dialog) == "User Information"; }, kOpenMs);
    // No dialog within kOpenMs and a message box in its place are reported alike; the box is
    // closed first, so that it does not stay in front of the wizard.
    if (!picker || ui::IsMessageBox(picker)) {
        AnswerMessageBoxes();
        m_problems.push_back("the user-information dialog did not open");
        return;
    }
    const int index = ui::FindListItem(picker, IDC_USERS, m_user);
    if (index == -1) {
        m_problems.push_back("no user named " + m_user);
        // An unknown user cancels the picker, and the wizard is still filled with the other
        // answers.
        ui::Press(picker, IDCANCEL);
    } else {
        ui::PickListItem(picker, IDC_USERS, index);
        ui::Press(picker, IDOK);
    }
    ui::WaitUntilGone(picker, kGoneMs);
}

void CWizardAnswerer::PickRecipient(HWND wizard) {
    if (!ui::IsVisible(wizard, kRecipient)) {
        m_problems.push_back("the wizard offers no \"Recipient...\" button for the recipient " + m_recipient);
        return;
    }
    ui::Press(wizard, kRecipient);
    // A message box instead: the library is missing or the book failed.
    HWND dialog = nullptr;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32 ms.
    for (const DWORD start = GetTickCount(); !dialog && GetTickCount() - start < kBookOpenMs; Sleep(50)) {
        for (HWND shown : ui::Dialogs(GetCurrentProcessId())) {
            if (shown == wizard) continue;
            if (ui::WindowText(shown) == kProfileChoice) {
                // This leaves dialog null, so the search goes on for the book that follows.
                ui::Press(shown, IDOK);  // the default profile, preselected
                ui::WaitUntilGone(shown, kGoneMs);
            } else if (ui::IsMessageBox(shown) ||
                       lstrcmpiA(ui::ClassName(GetDlgItem(shown, kCardList)).c_str(), "ListBox") == 0) {
                dialog = shown;
            }
        }
    }
    if (!dialog || ui::IsMessageBox(dialog)) {
        // Read now, because AnswerMessageBoxes closes the box.
        const std::string said =
            dialog ? ": \"" + ui::WindowText(GetDlgItem(dialog, ui::kMessageBoxTextId)) + "\"" : std::string();
        AnswerMessageBoxes();
        m_problems.push_back("the address book's dialog did not open" + said);
        return;
    }
    const int index = ui::FindListItem(dialog, kCardList, m_recipient);
    if (index == -1) {
        m_problems.push_back("no card named " + m_recipient + " in the address book");
        ui::Press(dialog, IDCANCEL);
    } else {
        ui::PickListItem(dialog, kCardList, index);
        ui::Press(dialog, IDOK);
    }
    // Once the book's dialog is destroyed, its modal loop is over: the
    // wizard answers this message after it has reloaded its fields.
    for (const DWORD start = GetTickCount(); IsWindow(dialog) && GetTickCount() - start < kGoneMs;) Sleep(20);
    // WM_NULL asks for nothing; the reply is what counts. The time limit keeps a wizard that does
    // not answer from holding this thread for good.
    SendMessageTimeoutA(wizard, WM_NULL, 0, 0, SMTO_NORMAL, kGoneMs, nullptr);
    AnswerMessageBoxes();
}

void CWizardAnswerer::FillVisibleFields(HWND wizard) {
    for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child) || lstrcmpiA(ui::ClassName(child).c_str(), "Static") != 0) continue;
        const std::string label = Undoubled(ui::WindowText(child));
        for (auto& field : m_fields) {
            // A field is typed once, so the same label on a later page is passed over. Letter case
            // does not matter.
            if (field.typed || lstrcmpiA(field.label.c_str(), label.c_str()) != 0) continue;
            if (field.picture) {
                // The panel's items are numbered from its title: a title with id 20 has its list
                // at 21, its path at 24 and its scan button at 27. The class check keeps a plain
                // label with the same text from being taken for a panel.
                const HWND list = GetDlgItem(wizard, GetDlgCtrlID(child) + kPictureList);
                if (!list || lstrcmpiA(ui::ClassName(list).c_str(), "ListBox") != 0) continue;
                // Set before the answer is tried, so a failed scan is reported by its own problem
                // and not as a missing field too.
                field.typed = true;
                AnswerPicture(wizard, GetDlgCtrlID(child), field.value);
                continue;
            }
            // The edit box has the id after its label's. If something else stands there, the field
            // stays open for another label or page, and in the end for the report of Finish.
            const int editId = GetDlgCtrlID(child) + 1;
            const HWND edit = GetDlgItem(wizard, editId);
            if (!edit || lstrcmpiA(ui::ClassName(edit).c_str(), "Edit") != 0) continue;
            ui::TypeInto(wizard, editId, field.value);
            field.typed = true;
        }
    }
}

void CWizardAnswerer::AnswerPicture(HWND wizard, int titleId, const std::string& value) {
    if (value == kScanAnswer)
        Scan(wizard, titleId);
    else
        ui::TypeInto(wizard, titleId + kPicturePath, value);
}

void CWizardAnswerer::Scan(HWND wizard, int titleId) {
    const HWND path = GetDlgItem(wizard, titleId + kPicturePath);
    // Kept from before the press, as a change of this text is the sign that the scan has arrived.
    const std::string before = ui::WindowText(path);
    ui::Press(wizard, titleId + kPictureScan);
    // The scanner's dialog, or a message box of the wizard instead (scanning
    // switched off, no scanner).
    HWND dialog = nullptr;
    for (const DWORD start = GetTickCount(); !dialog && GetTickCount() - start < kScannerOpenMs; Sleep(50)) {
        for (HWND box : ui::Dialogs(GetCurrentProcessId())) {
            // The wizard is itself a dialog of this process, so just message boxes count here;
            // from the scanner's program a dialog of either kind will do.
            if (ui::IsMessageBox(box)) dialog = box;
        }
        for (const DWORD pid : ProcessIdsOfProgram(kScannerProgram)) {
            for (HWND shown : ui::Dialogs(pid)) dialog = shown;
        }
    }
    if (!dialog) {
        m_problems.push_back("the scanner's dialog did not open");
        return;
    }
    if (ui::IsMessageBox(dialog)) {
        // Noted before OK closes the box.
        m_problems.push_back("instead of scanning: \"" + ui::WindowText(GetDlgItem(dialog, ui::kMessageBoxTextId)) + "\"");
        ui::Press(dialog, IDOK);
        ui::WaitUntilGone(dialog, kGoneMs);
        return;
    }
    const int scan = ui::FindItem(dialog, "&Scan");
    if (scan == -1) {
        m_problems.push_back("the scanner's dialog has no \"&Scan\" button");
        // Closed again, so that the wizard's call to the scanner can return.
        ui::Press(dialog, IDCANCEL);
        ui::WaitUntilGone(dialog, kGoneMs);
        return;
    }
    ui::Press(dialog, scan);
    if (!ui::WaitUntilGone(dialog, kGoneMs)) {
        m_problems.push_back("the scanner's dialog stayed open after \"&Scan\"");
        return;
    }
    // The panel shows the scanned file once the scanner's call has returned.
    for (const DWORD start = GetTickCount(); ui::WindowText(path) == before; Sleep(50)) {
        // The limit starts once the scanner's dialog has gone, so the time spent scanning does not
        // count.
        if (GetTickCount() - start > kGoneMs) {
            m_problems.push_back("the scan gave the picture panel no file");
            return;
        }
    }
}
