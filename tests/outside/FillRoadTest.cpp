#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <map>
#include <thread>
#include "framework/OleInit.h"
#include "tests/drivers/FodsReader.h"
#include "tests/outside/ExcelHostTest.h"
#include "tests/support/Fods.h"
#include "tests/support/MapiStandIn.h"
#include "tests/support/Process.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

using namespace excelhost_test;

// A file of the repository's samples folder, from the source folder the
// build was configured with (the build folder may lie anywhere).
std::string SamplePath(const std::string& name) {
    const std::string given = std::string(PENWELL_SOURCE_DIR) + "/samples/" + name;
    char full[MAX_PATH] = {};
    const DWORD n = GetFullPathNameA(given.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : given;
}

// The date the fill puts in for DT, as the driver writes it.
std::string Today() {
    const time_t now = time(nullptr);
    char text[16];
    strftime(text, sizeof text, "%m/%d/%y", localtime(&now));
    return text;
}

// The demo user of samples/demo-users.ini.
const std::map<std::string, std::string> kDemoUser = {
    {"B7", "Tallmark Stationers"}, {"B8", "Ada Lovelace"}, {"D8", "020 7946 0142"}};

// The logo's box in both samples, "Logo": 0.2cm, 0.1cm, 4.5cm by 1.6cm.
constexpr double kCm = 72 / 2.54;
constexpr double kLogoX = 0.2 * kCm, kLogoY = 0.1 * kCm, kLogoWidth = 4.5 * kCm, kLogoHeight = 1.6 * kCm;
// samples/logo.bmp is 176 by 64 pixels.
constexpr double kLogoAspect = 176.0 / 64.0;

// The product laid into the prefix as the demo lays it, and taken away again.
class FillRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileText(description.Path(), "[Product]\r\nInstallDir=" + description.Folder() +
                                              "\\Penwell\r\n[Files]\r\nVoViVo32.DLL=userinfo\r\n"
                                              "contactdesk.DLL=shared\r\n");
        ASSERT_EQ(RunProgram(BinPath("pwsetup.exe"), "install \"" + description.Path() + "\""), 0);
        ASSERT_EQ(RunProgram(BinPath("sheetlink.exe"), "/RegServer"), 0);
        // The demo's address book, where the invoice's recipient is picked.
        ASSERT_TRUE(mapi.Ok());
        mapi.AddProfile("Demo", SamplePath("address/contacts.vcf"));
        mapi.SetDefaultProfile("Demo");
        ASSERT_EQ(RunProgram(BinPath("excelhost.exe"), "/RegServer"), 0);
        // The demo user, with the sample logo.
        const std::string logo = description.Folder() + "\\logo.bmp";
        ASSERT_TRUE(CopyFileA(SamplePath("logo.bmp").c_str(), logo.c_str(), FALSE));
        std::string users = ReadFileText(SamplePath("demo-users.ini"));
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
        std::string arguments = "/fill:\"" + SamplePath(sample + ".fods") + "\" /save:\"" + output +
                                "\" /command:\"" + commandFile + "\"";
        if (answered) arguments += " /answers:\"" + SamplePath(sample + ".answers") + "\"";
        return arguments;
    }

    // The filled workbook holds the template's cells, each tagged cell now
    // with its answer (a list over the cells from its tag's cell down), and
    // the user's logo fitted and centred where the logo's box was.
    void ExpectFilled(const std::string& sample, const std::map<std::string, std::string>& answers) {
        const FodsContents blank = ReadFods(SamplePath(sample + ".fods"));
        std::map<std::string, std::string> expected = blank.cells;
        for (const auto& user : kDemoUser) expected[user.first] = user.second;
        for (const auto& answer : answers) expected[answer.first] = answer.second;
        const FodsContents filled = ReadFods(output);
        for (const auto& cell : expected) {
            const auto found = filled.cells.find(cell.first);
            EXPECT_EQ(cell.second, found == filled.cells.end() ? "<empty>" : found->second) << cell.first;
        }
        for (const auto& cell : filled.cells)
            EXPECT_EQ(1u, expected.count(cell.first)) << "a cell was written that held nothing: " << cell.first;

        ASSERT_EQ(1u, blank.textBoxes.size());
        EXPECT_TRUE(filled.textBoxes.empty()) << "the logo's box is left";
        ASSERT_EQ(1u, filled.pictures.size());
        const FodsPicture& logo = filled.pictures[0];
        EXPECT_TRUE(logo.embedded);
        EXPECT_NEAR(kLogoAspect, logo.width / logo.height, 0.01);
        // Larger than the box: shrunk to touch it on one side, kept inside.
        EXPECT_LE(logo.width, kLogoWidth + 0.1);
        EXPECT_LE(logo.height, kLogoHeight + 0.1);
        EXPECT_TRUE(logo.width > kLogoWidth - 0.1 || logo.height > kLogoHeight - 0.1);
        EXPECT_NEAR(kLogoX + kLogoWidth / 2, logo.x + logo.width / 2, 0.1);
        EXPECT_NEAR(kLogoY + kLogoHeight / 2, logo.y + logo.height / 2, 0.1);
        EXPECT_EQ(ReadFileText(output).find("[["), std::string::npos) << "a tag is left";
    }

    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, "Software\\Tallmark Software"};
    // The address-book library remembers the book it showed.
    CRegistrySnapshot userCompany{HKEY_CURRENT_USER, "Software\\Tallmark Software"};
    CMapiStandIn mapi;
    CRegistrySnapshot classes{HKEY_CLASSES_ROOT, "Excel.Application"};
    CFileSnapshot settings{UserSettingsPath()};
    CTempFile description{"install.ini"};
    const std::string usersFile = CommonFilesFolder() + "\\Tallmark Shared\\User Info\\users.ini";
    const std::string output = description.Folder() + "\\filled.fods";
    const std::string commandFile = description.Folder() + "\\command.ini";
    std::string printed;
};

TEST_F(FillRoadTest, TheInvoiceSampleIsFilledEndToEnd) {
    ASSERT_EQ(RunProgramOutput(BinPath("mainprog.exe"), Fill("invoice", true), printed, 120000), 0) << printed;
    EXPECT_NE(printed.find("The filled workbook is " + output), std::string::npos) << printed;
    ASSERT_TRUE(FileExists(output)) << printed;
    ExpectFilled("invoice", {{"D5", "2026-0142"},
                             {"D6", Today()},
                             // The recipient, picked from the address book.
                             {"B10", "Harbourline Freight Ltd"},
                             {"B11", "Miriam Okafor"},
                             {"C11", "Purchasing Manager"},
                             {"B12", "Unit 7 Quayside Works"},
                             {"B13", "Wharf Road"},
                             {"B14", "Bristol BS1 6UX"},
                             {"B15", "Analytical engine, design study"},
                             {"B16", "Punched cards, one box"},
                             {"B17", "Brass gears, assorted"},
                             {"D15", "1,250.00"},
                             {"D17", "20"},
                             {"B18", "Thank you for your order.\nPlease quote the invoice number with your payment."},
                             {"B19", "30 days net"}});
    EXPECT_EQ(IniValue(UserSettingsPath(), "Last Numbers", "Invoice#"), "2026-0142");
}

TEST_F(FillRoadTest, ThePurchaseOrderSampleIsFilledEndToEnd) {
    ASSERT_EQ(RunProgramOutput(BinPath("mainprog.exe"), Fill("purchase-order", true), printed, 120000), 0)
        << printed;
    ASSERT_TRUE(FileExists(output)) << printed;
    ExpectFilled("purchase-order", {{"D5", "PO-7731"},
                                    {"D6", Today()},
                                    {"B10", "Paper & Quill Ltd"},
                                    {"B11", "Mary Somerville"},
                                    {"B12", "12 Fleet Street"},
                                    {"B14", "10"},
                                    {"B15", "4"},
                                    {"D14", "Reams of laid paper"},
                                    {"D15", "Boxes of steel nibs"},
                                    {"B16", "Tallmark Stationers\nGoods entrance, 3 Mill Lane"},
                                    {"B17", "15 January"}});
}

// A user at work in the host when an unattended fill runs: the fill saves
// the workbook it made, even when the user's workbook is the active one,
// and leaves the user's host, workbook and unsaved change as they were.
TEST_F(FillRoadTest, AFillBesideTheUsersWorkLeavesItAlone) {
    const COleInit ole;
    const std::string mine = description.Folder() + "\\mine.fods";
    WriteFileText(mine, fods::FromCells({{"A1", "my figures"}}));
    const std::string mineOnDisk = ReadFileText(mine);
    CChildProcess usersHost(BinPath("excelhost.exe"), "");
    ASSERT_TRUE(usersHost.Started());
    Obj host;
    for (int i = 0; i < 200 && host.IsNothing(); ++i, Sleep(50)) host = RunningHost();
    ASSERT_FALSE(host.IsNothing()) << "the user's host did not start";
    const Obj books = host.Object(kWorkbooks);
    const CVariant cell = CVariant(std::string("B2"));
    books.Object(kOpen, {CVariant(mine)}).Object(kActiveSheet).Object(kRange, {cell, cell}).Put(
        kValue, CVariant(std::string("unsaved change")));

    int exitCode = -1;
    std::atomic<bool> done{false};
    std::thread fill([&] {
        exitCode = RunProgramOutput(BinPath("mainprog.exe"), Fill("invoice", true), printed, 120000);
        done = true;
    });
    // Once the driver has made its workbook, the user goes back to theirs.
    bool switched = false;
    while (!switched && !done) {
        Sleep(20);
        try {
            books.Call(books.Id(L"Item"), {CVariant(std::string("invoice1"))});
            books.Call(kOpen, {CVariant(mine)});
            switched = true;
        } catch (const CException&) {
            // Not made yet.
        }
    }
    fill.join();
    ASSERT_EQ(0, exitCode) << printed;
    EXPECT_TRUE(switched) << "the driver's workbook was never seen in the user's host";

    const std::string filled = ReadFileText(output);
    EXPECT_NE(filled.find("Miriam Okafor"), std::string::npos) << "the filled workbook was not the one saved";
    EXPECT_EQ(filled.find("my figures"), std::string::npos) << "the user's workbook was saved";
    ASSERT_EQ(ProcessIdsOfProgram("excelhost.exe"), std::vector<DWORD>{usersHost.Id()}) << "the user's host is gone";
    EXPECT_EQ(mineOnDisk, ReadFileText(mine)) << "the user's file was written";
    const Obj book = books.Object(books.Id(L"Item"), {CVariant(std::string("mine.fods"))});
    EXPECT_EQ("unsaved change", Text(book.Object(kActiveSheet).Object(kRange, {cell, cell}).Call(kValue)));
    EXPECT_FALSE(book.Call(kSaved).ToBool());
    try {
        host.CallNamed(L"Quit");
    } catch (const CException&) {
        // A host that goes while answering is what was asked for.
    }
    EXPECT_EQ(0, usersHost.Wait(10000));
}

// A person who presses Cancel: the driver's workbook keeps its tags and
// nothing is saved.
TEST_F(FillRoadTest, CancelInTheWizardFillsNothingAndSavesNothing) {
    CChildProcess mainprog(BinPath("mainprog.exe"), Fill("invoice", false));
    ASSERT_TRUE(mainprog.Started());
    {
        // The wizard's reminder of missing user information is acknowledged.
        // The process of the wizard's owner window; 0 for none.
        std::atomic<DWORD> ownerProcess{0};
        CUiRobot person(
            [&ownerProcess](HWND dialog, const SeenDialog& seen) {
                if (ui::IsMessageBox(dialog)) {
                    CUiRobot::PressOk(dialog, seen);
                } else {
                    const HWND owner = GetWindow(dialog, GW_OWNER);
                    ownerProcess = owner ? ui::ProcessOf(owner) : 0;
                    CUiRobot::PressCancel(dialog, seen);
                }
            },
            mainprog.Id());
        ASSERT_EQ(mainprog.Wait(120000), 0);
        bool wizardSeen = false;
        for (const auto& seen : person.Seen()) wizardSeen |= seen.caption.find(" - Panel 1 of ") != std::string::npos;
        EXPECT_TRUE(wizardSeen);
        // The command-line road gives the wizard a window of the main program.
        EXPECT_EQ(mainprog.Id(), ownerProcess.load());
    }
    EXPECT_EQ(GetFileAttributesA(output.c_str()), INVALID_FILE_ATTRIBUTES) << "a workbook was saved";

    const COleInit ole;
    const Obj host = RunningHost();
    ASSERT_FALSE(host.IsNothing()) << "the driver's host is gone";
    const Obj tag = host.Object(kActiveSheet).Object(kUsedRange).Object(kFind, {CVariant(std::string("[[*]]"))});
    EXPECT_FALSE(tag.IsNothing()) << "the workbook was filled";
}

}  // namespace
