/*
 * Drives the wizard in tests: RunWizard calls DynaForm, which returns only after the robot's
 * callback has answered the dialogs. The first dialog that is no message box is wrapped in a
 * Wizard and handed to the script. Boxes met by the callback and by AnswerBox end up in the same
 * list.
 */
#include "tests/wizard/WizardRun.h"

int Wizard::EditFor(const std::string& label) const {
    const int id = ui::FindItem(m_window, label);
    EXPECT_NE(id, -1) << "no label " << label;
    // A label with id 100 gives 101; a missing label fails the expectation but still returns,
    // giving 0.
    return id + 1;
}

bool Wizard::AnswerBox(DWORD timeoutMs) {
    const HWND box = ui::WaitForDialog(
        GetCurrentProcessId(), [](HWND dialog) { return ui::Describe(dialog).IsMessageBox(); }, timeoutMs);
    if (!box) return false;
    m_boxes.push_back(ui::Describe(box));
    ui::Press(box, IDOK);
    ui::WaitUntilGone(box, 5000);
    return true;
}

void WizardRunTest::SetUp() {
    ASSERT_NE(dynaForm, nullptr) << BinPath("fillwizard.dll");
    SetThreadLocale(kEnglish);
}

void WizardRunTest::TearDown() { SetThreadLocale(savedLocale); }

void WizardRunTest::WriteTags(const std::vector<std::string>& tags, const std::string& more) {
    std::string ini = "[Tags]\r\nNum=" + std::to_string(tags.size()) + "\r\n";
    // Keys count from 1: tags A and B give Num=2, 1=A, 2=B.
    for (size_t i = 0; i < tags.size(); ++i) ini += std::to_string(i + 1) + "=" + tags[i] + "\r\n";
    WriteFileText(file.Path(), ini + more);
}

int WizardRunTest::RunWizard(const std::function<void(Wizard&)>& script, const std::string& templatePath) {
    bool ran = false;
    int result;
    {
        // The inner block destroys the robot before ran is checked and the captured locals go
        // away.
        const CUiRobot robot([&](HWND dialog, const SeenDialog& seen) {
            if (seen.IsMessageBox()) {
                boxes.push_back(seen);
                ui::Press(dialog, IDOK);
                return;
            }
            if (ran) return;
            // Set before the script runs, so that a later dialog cannot start it again.
            ran = true;
            Wizard wizard(dialog, boxes);
            script(wizard);
        });
        result = dynaForm(nullptr, file.c_str(), templatePath.c_str());
    }
    EXPECT_TRUE(ran) << "no wizard appeared";
    return result;
}
