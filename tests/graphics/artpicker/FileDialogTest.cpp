// The framework's old-style open dialog on its own: the "|" filter forms,
// how it ends, and a handler that throws.
#include <gtest/gtest.h>

#include <windows.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "framework/FileDialog.h"
#include "tests/graphics/artpicker/ComboItems.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

// Control id of the combo box that lists the filter descriptions.
constexpr int kTypes = 1136;

// Runs the dialog with the script answering it.
INT_PTR RunAnswered(CFileDialog& dialog, const std::function<void(HWND)>& script) {
    // The robot has to exist before DoModal, which blocks until the dialog ends. The script is
    // captured by reference and outlives both.
    CUiRobot robot([&script](HWND window, const SeenDialog&) { script(window); });
    return dialog.DoModal();
}

class CThrowingDialog : public CFileDialog {
public:
    CThrowingDialog() : CFileDialog(nullptr, nullptr, 0, "All|*.*||", nullptr) {}

protected:
    // Throws while the dialog is being set up, with the platform's own code further up the call
    // stack.
    BOOL OnInitDialog() override { throw std::runtime_error("handler failed"); }
};

class FileDialogTest : public ::testing::Test {
protected:
    // The dialog lists the current directory, so the file is written first and its folder then
    // made current.
    FileDialogTest() {
        GetCurrentDirectoryA(MAX_PATH, savedDirectory);
        WriteFileText(folder.Path(), "text");
        SetCurrentDirectoryA(folder.Folder().c_str());
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time its owner goes.
    ~FileDialogTest() override { SetCurrentDirectoryA(savedDirectory); }

    char savedDirectory[MAX_PATH] = {};
    CTempFile folder{"notes.txt"};
};

TEST_F(FileDialogTest, FiltersAreTakenWhateverTheirEnding) {
    // A filter list ends at "||" or at the end of the string, whichever comes first: in the last
    // row "Ignored" stands behind the "||" and must not show up.
    const struct {
        const char* filter;
        std::vector<std::string> types;
    } cases[] = {
        {"Text|*.txt", {"Text"}},
        {"Text|*.txt|", {"Text"}},
        {"Text|*.txt||", {"Text"}},
        {"Text|*.txt|Pictures|*.wmf;*.bmp", {"Text", "Pictures"}},
        {"Text|*.txt|Pictures|*.wmf;*.bmp||", {"Text", "Pictures"}},
        {"Text|*.txt||Ignored|*.*||", {"Text"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        CFileDialog dialog(nullptr, nullptr, OFN_HIDEREADONLY, c.filter, nullptr);
        // The script has to end the dialog itself, or DoModal would not return.
        const INT_PTR result = RunAnswered(dialog, [&c](HWND window) {
            EXPECT_EQ(ComboItems(window, kTypes), c.types);
            ui::Press(window, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

TEST_F(FileDialogTest, OkGivesThePathName) {
    CFileDialog dialog(nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Text|*.txt||", nullptr);
    dialog.SetTitle("Choose");
    const INT_PTR result = RunAnswered(dialog, [](HWND window) {
        EXPECT_EQ(ui::WindowText(window), "Choose");
        // A bare name, which the dialog completes with the current directory the fixture has set.
        ui::TypeInto(window, 1152, "notes.txt");
        ui::Press(window, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Compared without regard to case, as file names are on this platform.
    EXPECT_EQ(lstrcmpiA(dialog.GetPathName().c_str(), folder.c_str()), 0) << dialog.GetPathName();
}

TEST_F(FileDialogTest, AMissingTemplateFails) {
    CFileDialog dialog(nullptr, nullptr, 0, "Text|*.txt||", nullptr);
    // The id must name no dialog template in the test program; creation then fails before a window
    // appears, so no robot is needed.
    dialog.SetTemplate(GetModuleHandleA(nullptr), 4711);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_NE(CommDlgExtendedError(), 0u);
}

// The first dialog leaves an error code behind. If DoModal took that old code for its own, the
// cancel below would come back as -1.
TEST_F(FileDialogTest, ACancelAfterAFailureIsStillACancel) {
    CFileDialog broken(nullptr, nullptr, 0, "Text|*.txt||", nullptr);
    broken.SetTemplate(GetModuleHandleA(nullptr), 4711);
    ASSERT_EQ(broken.DoModal(), -1);
    CFileDialog dialog(nullptr, nullptr, OFN_HIDEREADONLY, "Text|*.txt||", nullptr);
    EXPECT_EQ(RunAnswered(dialog, [](HWND window) { ui::Press(window, IDCANCEL); }), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "");
}

TEST_F(FileDialogTest, AHandlerThatThrowsEndsTheDialogAsAFailure) {
    CThrowingDialog dialog;
    HWND seen = nullptr;
    // The script only notes the window and presses nothing: the exception alone has to end the
    // dialog.
    const INT_PTR result = RunAnswered(dialog, [&seen](HWND window) { seen = window; });
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(IsWindow(seen));
}

}  // namespace
