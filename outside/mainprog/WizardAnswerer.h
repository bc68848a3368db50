#pragma once

#include <windows.h>
#include <atomic>
#include <thread>

// Answers the wizard unattended: OK on every message box, Done on the wizard,
// leaving each field as the wizard shows it.
class CWizardAnswerer {
public:
    CWizardAnswerer();
    ~CWizardAnswerer();
    CWizardAnswerer(const CWizardAnswerer&) = delete;
    CWizardAnswerer& operator=(const CWizardAnswerer&) = delete;

private:
    void Watch();

    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
