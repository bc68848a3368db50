#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

// Running the wizard through DynaForm while the robot answers it.

using DynaFormFn = int(__cdecl*)(HWND, const char*, const char*);

const LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
const LCID kFrench = MAKELCID(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), SORT_DEFAULT);
const LCID kSpanish = MAKELCID(MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), SORT_DEFAULT);

// The wizard as the robot thread sees it, with the message boxes it met.
class Wizard {
public:
    Wizard(HWND window, std::vector<SeenDialog>& boxes) : m_window(window), m_boxes(boxes) {}

    HWND Window() const { return m_window; }
    std::string Caption() const { return ui::WindowText(m_window); }
    std::string Text(int id) const { return ui::WindowText(GetDlgItem(m_window, id)); }
    bool Visible(int id) const { return ui::IsVisible(m_window, id); }
    bool Enabled(int id) const { return ui::IsEnabled(m_window, id); }

    // The edit box beside a label: a field's label takes the id before it.
    int EditFor(const std::string& label) const;
    void Type(const std::string& label, const std::string& text) { ui::TypeInto(m_window, EditFor(label), text); }
    // Where the keyboard's typing goes, and typing there.
    HWND Focus() const { return ui::FocusOf(m_window); }
    void TypeAtFocus(const std::string& text) { ui::TypeIntoFocus(m_window, text); }
    HWND Control(int id) const { return GetDlgItem(m_window, id); }
    void Next() { ui::PressAndWait(m_window, 4); }
    void Back() { ui::PressAndWait(m_window, 3); }
    void Press(int id) { ui::Press(m_window, id); }

    // Answers the next message box of the process with OK, after waiting
    // for it up to the timeout; false when none came.
    bool AnswerBox(DWORD timeoutMs = 5000);

private:
    HWND m_window;
    std::vector<SeenDialog>& m_boxes;
};

class WizardRunTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The command file's [Tags], then more text.
    void WriteTags(const std::vector<std::string>& tags, const std::string& more = "");

    // Runs DynaForm while the script answers the wizard on the robot
    // thread; message boxes outside the script are answered with OK. The
    // template path is DynaForm's third argument.
    int RunWizard(const std::function<void(Wizard&)>& script, const std::string& templatePath = "");

    std::string Fill(const std::string& key) const { return IniValue(file.Path(), "Fill", key, "<none>"); }

    CModule library = AfxLoadModule(BinPath("fillwizard.dll"));
    DynaFormFn dynaForm = AfxGetProc<DynaFormFn>(library.Get(), "DynaForm");
    CTempFile file;
    CFileSnapshot settings{UserSettingsPath()};
    std::vector<SeenDialog> boxes;
    LCID savedLocale = GetThreadLocale();
};
