/*
 * Polls the desktop from its own thread for message boxes of the named programs, stores their
 * texts in order of discovery and, if asked to, presses a button on each. Callers take Count()
 * before a server call and hand it to Since() afterwards to get that call's messages.
 */
#include "outside/mainprog/ServerMessages.h"

#include <algorithm>
#include <iterator>
#include "tests/support/Process.h"
#include "tests/support/UiRobot.h"

namespace {

constexpr DWORD kGoneMs = 10000;
constexpr DWORD kPollMs = 50;

// The button an unattended run presses.
int AnswerOf(HWND box) {
    const std::vector<int> buttons = ui::ShownButtons(box);
    if (std::find(buttons.begin(), buttons.end(), IDOK) != buttons.end()) return IDOK;
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) return IDCANCEL;
    // A Yes/No box has neither button, so it gets the first one listed.
    return buttons.empty() ? IDOK : buttons.front();
}

}  // namespace

CServerMessages::CServerMessages(const std::vector<std::string>& programs, bool answer)
    : m_programs(programs), m_answer(answer) {
    // Started in the body, when the members that Watch() uses are all constructed.
    m_thread = std::thread([this] { Watch(); });
}

CServerMessages::~CServerMessages() {
    // The flag is read between passes, so join() can wait for a whole pass and the sleep after it.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

size_t CServerMessages::Count() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen.size();
}

std::vector<CServerMessages::Message> CServerMessages::Since(size_t count) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (count >= m_seen.size()) return {};
    return std::vector<Message>(m_seen.begin() + static_cast<std::ptrdiff_t>(count), m_seen.end());
}

std::string CServerMessages::ProgramOf(DWORD processId) const {
    for (const auto& name : m_programs) {
        const std::vector<DWORD> ids = ProcessIdsOfProgram(name);
        if (std::find(ids.begin(), ids.end(), processId) != ids.end()) return name;
    }
    return std::string();
}

void CServerMessages::Watch() {
    while (!m_stop) {
        Look();
        Sleep(kPollMs);
    }
}

void CServerMessages::Look() {
    // A window handle comes round again once its box is gone.
    for (auto known = m_known.begin(); known != m_known.end();)
        known = IsWindow(*known) ? std::next(known) : m_known.erase(known);
    for (HWND box : ui::DialogsOfAllProcesses()) {
        // A box stays open over many passes; without m_known each would store it again.
        if (!ui::IsMessageBox(box) || m_known.count(box)) continue;
        const std::string program = ProgramOf(ui::ProcessOf(box));
        if (program.empty()) continue;
        m_known.insert(box);
        {
            // The lock ends before the box is answered, so Count() and Since() never wait for a
            // button press. Storing comes first, so the text is there when the server's blocked
            // call returns.
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_seen.push_back({program, ui::WindowText(GetDlgItem(box, ui::kMessageBoxTextId))});
        }
        if (!m_answer) continue;
        ui::Press(box, AnswerOf(box));
        ui::WaitUntilGone(box, kGoneMs);
    }
}
