#pragma once

#include <windows.h>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "outside/mainprog/Answers.h"

// Answers the wizard in place of a person, from a second thread, through
// the real dialog: picks the user with "&User Info...", the recipient with
// "&Recipient..." (the card of that name in the address book's dialog,
// after the book's profile choice, if it asks), types each answer
// into the field its tag shows, goes through the panels with Next and ends
// with Done; every message box is answered with OK. A field without an
// answer is left as the wizard shows it.
// A picture panel (a "GR" tag, found by its title) is answered with a path
// typed into its "Filename:" box, or with "[scan]": its "&Scan..." button
// pressed and the scanner's dialog answered with its "&Scan" button.
class CWizardAnswerer {
public:
    // Message boxes of the servers the fill drives (programs by file name,
    // such as "sheetlink.exe") are answered too, so that nothing waits for a
    // person.
    CWizardAnswerer(const Answers& answers, const std::vector<std::string>& serverPrograms);

    // The tag texts of the command file's [Tags], to find each answer's
    // field; the fields are answered once the wizard shows.
    void SetTags(const std::vector<std::string>& tagTexts);
    ~CWizardAnswerer();
    CWizardAnswerer(const CWizardAnswerer&) = delete;
    CWizardAnswerer& operator=(const CWizardAnswerer&) = delete;

    // Stops answering; what could not be answered (a user or a field that
    // was not found) and the message boxes answered.
    std::vector<std::string> Finish();

private:
    void Watch();
    void AnswerWizard(HWND wizard);
    void PickUser(HWND wizard);
    void PickRecipient(HWND wizard);
    void FillVisibleFields(HWND wizard);
    // The picture panel whose title has this id.
    void AnswerPicture(HWND wizard, int titleId, const std::string& value);
    void Scan(HWND wizard, int titleId);

    struct Field {
        std::string label;  // as the wizard shows it, "&" not doubled
        std::string value;
        bool picture = false;  // a picture panel's title, not a field's label
        bool typed = false;
    };

    bool AnswerMessageBoxes();
    // The name of the server program this process runs, or empty for none.
    std::string ServerProgramOf(DWORD processId) const;

    const Answers& m_answers;
    std::vector<std::string> m_serverPrograms;
    std::mutex m_mutex;  // guards the fields until the wizard is answered
    std::vector<Field> m_fields;
    bool m_tagsKnown = false;
    std::string m_user;
    std::string m_recipient;
    std::atomic<bool> m_stop{false};
    std::vector<std::string> m_problems;
    std::thread m_thread;
};
