#pragma once

#include <windows.h>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Keeps the text of every message box that the servers a fill drives show
// (programs by file name, such as "doclink.exe"), from a second thread.
// Unattended it also answers each box: OK, or Cancel where there is no OK
// (a Retry/Cancel box would otherwise ask again for ever).
class CServerMessages {
public:
    struct Message {
        std::string program;
        std::string text;
    };

    CServerMessages(const std::vector<std::string>& programs, bool answer);
    ~CServerMessages();
    CServerMessages(const CServerMessages&) = delete;
    CServerMessages& operator=(const CServerMessages&) = delete;

    // How many boxes were seen so far, to tell a call's messages from the
    // earlier ones.
    size_t Count() const;
    // The boxes seen from the given count on, in order.
    std::vector<Message> Since(size_t count) const;

private:
    void Watch();
    void Look();
    std::string ProgramOf(DWORD processId) const;

    const std::vector<std::string> m_programs;
    const bool m_answer;
    mutable std::mutex m_mutex;
    std::vector<Message> m_seen;
    std::set<HWND> m_known;  // the boxes already kept (only the watching thread)
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
