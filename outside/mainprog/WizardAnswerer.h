#pragma once

#include <windows.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "outside/mainprog/Answers.h"

// Answers the wizard in place of a person, from a second thread, through
// the real dialog: picks the user with "&User Info...", types each answer
// into the field its tag shows, goes through the panels with Next and ends
// with Done; every message box is answered with OK. A field without an
// answer is left as the wizard shows it.
class CWizardAnswerer {
public:
    // The tag texts of the command file's [Tags], to find each answer's field.
    CWizardAnswerer(const Answers& answers, const std::vector<std::string>& tagTexts);
    ~CWizardAnswerer();
    CWizardAnswerer(const CWizardAnswerer&) = delete;
    CWizardAnswerer& operator=(const CWizardAnswerer&) = delete;

    // Stops answering; what could not be answered (a user or a field that
    // was not found).
    std::vector<std::string> Finish();

private:
    void Watch();
    void AnswerWizard(HWND wizard);
    void PickUser(HWND wizard);
    void FillVisibleFields(HWND wizard);

    struct Field {
        std::string label;  // as the wizard shows it, "&" not doubled
        std::string value;
        bool typed = false;
    };

    std::vector<Field> m_fields;
    std::string m_user;
    std::atomic<bool> m_stop{false};
    std::vector<std::string> m_problems;
    std::thread m_thread;
};
