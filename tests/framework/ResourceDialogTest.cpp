#include <gtest/gtest.h>

#include <windows.h>
#include "framework/Dialog.h"
#include "tests/framework/ContainerTestIds.h"
#include "tests/support/UiRobot.h"

namespace {

// A dialog from the test program's own resource that fills its edit box
// when it starts, so the robot can tell the dialog's code ran.
class CResourceDialog : public CDialog {
public:
    explicit CResourceDialog(UINT id) : CDialog(id, nullptr) {}

protected:
    BOOL OnInitDialog() override {
        SetDlgItemTextA(m_hWnd, IDC_RESOURCE_TEXT, "started");
        return TRUE;
    }
};

TEST(ResourceDialogTest, ADialogFromAResourceRunsModallyAndEndsWithTheButtonPressed) {
    CUiRobot robot;  // presses OK
    CResourceDialog dialog(IDD_RESOURCE_DIALOG);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const auto seen = robot.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Resource dialog");
    EXPECT_EQ(seen[0].ItemText(IDC_RESOURCE_TEXT), "started");
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST(ResourceDialogTest, CancelEndsTheDialogWithIdCancel) {
    CUiRobot robot(CUiRobot::PressCancel);
    CResourceDialog dialog(IDD_RESOURCE_DIALOG);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(ResourceDialogTest, AMissingResourceShowsNothingAndAnswersMinusOne) {
    CUiRobot robot;
    CResourceDialog dialog(IDD_RESOURCE_DIALOG + 50);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(robot.Seen().empty());
}

}  // namespace
