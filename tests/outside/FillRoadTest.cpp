#include <gtest/gtest.h>

#include "framework/OleInit.h"
#include "tests/outside/ExcelHostTest.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

std::string SourceFolder() {
    // The repository lies two levels above the build's bin folder.
    std::string bin = BinPath("mainprog.exe");
    for (int i = 0; i < 3; ++i) bin = bin.substr(0, bin.find_last_of('\\'));
    return bin;
}

std::string CommonFiles() {
    char value[MAX_PATH] = {};
    DWORD size = sizeof value - 1;
    RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir", RRF_RT_REG_SZ,
                 nullptr, value, &size);
    return value;
}

// The product laid into the prefix as the demo lays it, and taken away again.
class FillRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileText(description.Path(), "[Product]\r\nInstallDir=" + description.Folder() +
                                              "\\Penwell\r\n[Files]\r\nVoViVo32.DLL=userinfo\r\n");
        ASSERT_EQ(RunProgram(BinPath("pwsetup.exe"), "install \"" + description.Path() + "\""), 0);
        ASSERT_EQ(RunProgram(BinPath("sheetlink.exe"), "/RegServer"), 0);
        ASSERT_EQ(RunProgram(BinPath("excelhost.exe"), "/RegServer"), 0);
        // The demo user, with the sample logo.
        const std::string logo = description.Folder() + "\\logo.bmp";
        ASSERT_TRUE(CopyFileA((SourceFolder() + "\\samples\\logo.bmp").c_str(), logo.c_str(), FALSE));
        std::string users = ReadFileText(SourceFolder() + "\\samples\\demo-users.ini");
        const std::string demoLogo = "GraphicLogo=C:\\Penwell\\logo.bmp";
        users.replace(users.find(demoLogo), demoLogo.size(), "GraphicLogo=" + logo);
        WriteFileText(usersFile, users);
    }
    void TearDown() override {
        // A host the driver made visible stays when its clients go, as the
        // real one does: close it, so the next test starts a fresh one.
        for (int i = 0; i < 250; ++i) {
            const HWND host = FindWindowA("XLMAIN", nullptr);
            if (!host) break;
            PostMessageA(host, WM_CLOSE, 0, 0);
            Sleep(20);
        }
        RunProgram(BinPath("excelhost.exe"), "/Unregister");
        RunProgram(BinPath("sheetlink.exe"), "/Unregister");
        DeleteFileA(usersFile.c_str());
        RunProgram(BinPath("pwsetup.exe"), "remove \"" + description.Path() + "\"");
    }

    std::string Fill(const std::string& sample, bool answered) {
        std::string arguments = "/fill:\"" + SourceFolder() + "\\samples\\" + sample + ".fods\" /save:\"" + output +
                                "\" /command:\"" + commandFile + "\"";
        if (answered) arguments += " /answers:\"" + SourceFolder() + "\\samples\\" + sample + ".answers\"";
        return arguments;
    }

    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, "Software\\Tallmark Software"};
    CRegistrySnapshot classes{HKEY_CLASSES_ROOT, "Excel.Application"};
    CFileSnapshot settings{UserSettingsPath()};
    CTempFile description{"install.ini"};
    const std::string usersFile = CommonFiles() + "\\Tallmark Shared\\User Info\\users.ini";
    const std::string output = description.Folder() + "\\filled.fods";
    const std::string commandFile = description.Folder() + "\\command.ini";
    std::string printed;
};

TEST_F(FillRoadTest, TheInvoiceSampleIsFilledEndToEnd) {
    ASSERT_EQ(RunProgramOutput(BinPath("mainprog.exe"), Fill("invoice", true), printed, 120000), 0) << printed;
    EXPECT_NE(printed.find("The filled workbook is " + output), std::string::npos) << printed;
    const std::string workbook = ReadFileText(output);
    ASSERT_FALSE(workbook.empty()) << printed;
    EXPECT_EQ(workbook.find("[["), std::string::npos) << "a tag is left";
    for (const char* answer : {"Babbage &amp; Sons", "Charles Babbage", "1 Dorset Street", "2026-0142", "1,250.00",
                               "30 days net", "Thank you for your order.", "Please quote the invoice number",
                               "Analytical engine, design study", "Punched cards, one box", "Brass gears, assorted",
                               "Ada Lovelace", "Tallmark Stationers", "020 7946 0142"})
        EXPECT_NE(workbook.find(answer), std::string::npos) << answer;
    EXPECT_NE(workbook.find("<draw:image"), std::string::npos) << "the logo is not in its box";
    EXPECT_NE(workbook.find("office:binary-data"), std::string::npos) << "the logo is not embedded";
    EXPECT_EQ(IniValue(UserSettingsPath(), "Last Numbers", "Invoice#"), "2026-0142");
}

TEST_F(FillRoadTest, ThePurchaseOrderSampleIsFilledEndToEnd) {
    ASSERT_EQ(RunProgramOutput(BinPath("mainprog.exe"), Fill("purchase-order", true), printed, 120000), 0)
        << printed;
    const std::string workbook = ReadFileText(output);
    ASSERT_FALSE(workbook.empty()) << printed;
    EXPECT_EQ(workbook.find("[["), std::string::npos) << "a tag is left";
    for (const char* answer : {"Paper &amp; Quill Ltd", "PO-7731", "Reams of laid paper", "Boxes of steel nibs",
                               "Goods entrance, 3 Mill Lane", "15 January"})
        EXPECT_NE(workbook.find(answer), std::string::npos) << answer;
}

// A person who presses Cancel: the driver's workbook keeps its tags and
// nothing is saved.
TEST_F(FillRoadTest, CancelInTheWizardFillsNothingAndSavesNothing) {
    CChildProcess mainprog(BinPath("mainprog.exe"), Fill("invoice", false));
    ASSERT_TRUE(mainprog.Started());
    {
        // The wizard's reminder of missing user information is acknowledged.
        CUiRobot person(
            [](HWND dialog, const SeenDialog& seen) {
                if (ui::IsMessageBox(dialog))
                    CUiRobot::PressOk(dialog, seen);
                else
                    CUiRobot::PressCancel(dialog, seen);
            },
            mainprog.Id());
        ASSERT_EQ(mainprog.Wait(120000), 0);
        bool wizardSeen = false;
        for (const auto& seen : person.Seen()) wizardSeen |= seen.caption.find(" - Panel 1 of ") != std::string::npos;
        EXPECT_TRUE(wizardSeen);
    }
    EXPECT_EQ(GetFileAttributesA(output.c_str()), INVALID_FILE_ATTRIBUTES) << "a workbook was saved";

    const COleInit ole;
    using namespace excelhost_test;
    const Obj host = RunningHost();
    ASSERT_FALSE(host.IsNothing()) << "the driver's host is gone";
    const Obj tag = host.Object(kActiveSheet).Object(kUsedRange).Object(kFind, {CVariant(std::string("[[*]]"))});
    EXPECT_FALSE(tag.IsNothing()) << "the workbook was filled";
}

}  // namespace
