// The drivers' CTmAppDriver through IDispatch by dispatch id, as the main
// program calls it.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include "framework/OleDispatchDriver.h"
#include "framework/OleException.h"
#include "framework/OleInit.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/UiRobot.h"

namespace {

// The values count up from 1, so kGetDriverCaps is 6. They have to agree with the ids the servers
// answer to, and an entry inserted in the middle would shift the ones after it.
enum DriverId : DISPID {
    kCreateTemplate = 1,
    kEditTemplate,
    kFillTemplate,
    kGetApplicationHwnd,
    kGetTags,
    kGetDriverCaps,
    kInsertClipArt
};

// Both servers registered for the whole suite and removed afterwards.
class DriverDispatch : public ::testing::Test {
protected:
    // Registration starts each server program once, so it is done for the suite and not repeated
    // for every test. The objects are static because each test gets a fixture of its own.
    static void SetUpTestSuite() {
        s_sheetlink = std::make_unique<CRegisteredDriver>(kSheetlink);
        s_doclink = std::make_unique<CRegisteredDriver>(kDoclink);
    }
    // Resetting here makes the unregistering happen at a known point, while the test program is
    // still fully alive, and not during static destruction.
    static void TearDownTestSuite() {
        s_sheetlink.reset();
        s_doclink.reset();
    }
    // A fatal failure in SetUp keeps the test body from running, so no test tries to create
    // objects of an unregistered server or without OLE.
    void SetUp() override {
        ASSERT_TRUE(s_sheetlink->Ok());
        ASSERT_TRUE(s_doclink->Ok());
        ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
    }
    void TearDown() override {
        // Each test's servers end with their last object.
        EXPECT_TRUE(WaitUntilNoProcess(kSheetlink.exe, 10000));
        // The drivers are locals of the test body and are already released when TearDown runs. A
        // server left over would disturb the next test, whose WaitForProcess could pick up the old
        // process or see two and give up.
        EXPECT_TRUE(WaitUntilNoProcess(kDoclink.exe, 10000));
    }

    // InvokeHelper reports a failed call by throwing, so a returned number is an answer from the
    // server.
    static long Call(COleDispatchDriver& driver, DISPID id, const std::vector<CVariant>& args = {}) {
        return driver.InvokeHelper(id, DISPATCH_METHOD, args).ToLong();
    }

    // Being a fixture member, this outlives the dispatch objects in the test body, which must be
    // released before OLE is shut down on this thread.
    COleInit m_ole;
    static std::unique_ptr<CRegisteredDriver> s_sheetlink;
    static std::unique_ptr<CRegisteredDriver> s_doclink;
};

std::unique_ptr<CRegisteredDriver> DriverDispatch::s_sheetlink;
std::unique_ptr<CRegisteredDriver> DriverDispatch::s_doclink;

TEST_F(DriverDispatch, GetDriverCapsIsOneForAnyArgument) {
    for (const DriverInfo* info : {&kSheetlink, &kDoclink}) {
        COleDispatchDriver driver;
        driver.CreateDispatch(info->progId);
        for (long argument : {0L, 1L, -1L, 12345L, 0x7fffffffL})
            EXPECT_EQ(1, Call(driver, kGetDriverCaps, {CVariant(argument)})) << info->progId << " " << argument;
        // A 16-bit literal as a script passes it is taken as well.
        EXPECT_EQ(1, Call(driver, kGetDriverCaps, {CVariant(short(3))})) << info->progId;
    }
}

TEST_F(DriverDispatch, TwoObjectsOfOneClientAreServedByOneProcess) {
    for (const DriverInfo* info : {&kSheetlink, &kDoclink}) {
        COleDispatchDriver first, second;
        first.CreateDispatch(info->progId);
        second.CreateDispatch(info->progId);
        EXPECT_NE(first.GetDispatch(), second.GetDispatch());
        EXPECT_EQ(1, Call(first, kGetDriverCaps, {CVariant(0L)}));
        EXPECT_EQ(1, Call(second, kGetDriverCaps, {CVariant(0L)}));
        // Counted while both objects are still held, so a second server process would show up
        // here.
        EXPECT_EQ(1u, ProcessIdsOfProgram(info->exe).size()) << info->progId;
    }
}

TEST_F(DriverDispatch, DocumentsAreCreatableWithAnEmptyInterface) {
    for (const DriverInfo* info : {&kSheetlink, &kDoclink}) {
        COleDispatchDriver document;
        document.CreateDispatch(info->documentProgId);
        ASSERT_NE(nullptr, document.GetDispatch());
        LPOLESTR names[] = {const_cast<LPOLESTR>(L"GetDriverCaps")};
        DISPID id = 0;
        // Asking for a method name the driver object does have, and below for id 1, which is
        // CreateTemplate there, shows that the document offers neither.
        EXPECT_EQ(DISP_E_UNKNOWNNAME,
                  document.GetDispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_THROW(document.InvokeHelper(1, DISPATCH_METHOD), COleException);
        EXPECT_EQ(1u, ProcessIdsOfProgram(info->exe).size());
    }
}

TEST_F(DriverDispatch, CreateTemplateShowsEachDriversMessage) {
    const std::string commandFile = "C:\\forms\\cmd.ini";
    const struct {
        const DriverInfo* driver;
        std::string text;
        long result;
    } cases[] = {
        {&kSheetlink, "CreateTemplate " + commandFile, 1},
        {&kDoclink, "CTmAppDriver::CreateTemplate() not supported (Command File " + commandFile + ")", 0},
    };
    for (const auto& c : cases) {
        COleDispatchDriver driver;
        driver.CreateDispatch(c.driver->progId);
        // The robot is given this process id so that it answers the server's boxes and leaves
        // those of other programs alone.
        const DWORD server = WaitForProcess(c.driver->exe, 10000);
        ASSERT_NE(0u, server);
        // Neither driver is expected to return -99, so it stands for a call that never delivered a
        // result.
        long result = -99;
        std::vector<SeenDialog> seen;
        {
            // The robot must be at work before the call, because the call does not return until
            // the message box is closed. What it saw is copied out before the block ends and
            // destroys it.
            CUiRobot robot(CUiRobot::PressOk, server);
            result = Call(driver, kCreateTemplate, {CVariant(commandFile)});
            seen = robot.Seen();
        }
        EXPECT_EQ(c.result, result) << c.driver->progId;
        ASSERT_EQ(1u, seen.size()) << c.driver->progId;
        EXPECT_EQ(c.text, seen[0].ItemText(ui::kMessageBoxTextId));
        EXPECT_EQ(c.driver->caption, seen[0].caption);
    }
}

TEST_F(DriverDispatch, SheetlinkGetApplicationHwndIsTheExcelWindowOrZeroAtOnce) {
    COleDispatchDriver driver;
    driver.CreateDispatch(kSheetlink.progId);
    // Expects 0 without delay, which needs a desktop where no window of class XLMAIN exists yet.
    EXPECT_EQ(0, Call(driver, kGetApplicationHwnd));
    CHostWindow excel("XLMAIN");
    ASSERT_NE(nullptr, excel.Get());
    // Window handles have 32 significant bits even in a 64-bit process, so one fits the long that
    // the method returns.
    EXPECT_EQ(HandleToLong(excel.Get()), Call(driver, kGetApplicationHwnd));
}

TEST_F(DriverDispatch, DoclinkGetApplicationHwndReturnsAtOnceWhenWordRuns) {
    CHostWindow word("OpusApp");
    ASSERT_NE(nullptr, word.Get());
    COleDispatchDriver driver;
    driver.CreateDispatch(kDoclink.progId);
    const DWORD server = WaitForProcess(kDoclink.exe, 10000);
    ASSERT_NE(0u, server);
    // No box is expected. Should one appear, Cancel ends the driver's wait so the test cannot
    // hang, and the Seen check below fails.
    CUiRobot robot(CUiRobot::PressCancel, server);
    EXPECT_EQ(HandleToLong(word.Get()), Call(driver, kGetApplicationHwnd));
    EXPECT_TRUE(robot.Seen().empty());
}

TEST_F(DriverDispatch, DoclinkWaitsForWordAsksToRetryAndServesOtherCallsMeanwhile) {
    COleDispatchDriver driver;
    driver.CreateDispatch(kDoclink.progId);
    const DWORD server = WaitForProcess(kDoclink.exe, 10000);
    ASSERT_NE(0u, server);

    // While the first call waits, a second client thread calls the server.
    std::atomic<bool> waitEnded{false};
    std::atomic<long> otherResult{-99};
    std::atomic<bool> answeredDuringWait{false};
    // COM is initialised per thread, so the second client needs its own COleInit. The three
    // seconds of sleep place its call well inside the first 20 second wait.
    std::thread other([&] {
        COleInit ole;
        Sleep(3000);
        try {
            COleDispatchDriver second;
            second.CreateDispatch(kDoclink.progId);
            otherResult = second.InvokeHelper(kGetDriverCaps, DISPATCH_METHOD, {CVariant(0L)}).ToLong();
            // Read after the second call has returned. True means the answer came while the first
            // call was still blocked, since waitEnded is set once that call is back.
            answeredDuringWait = !waitEnded;
        } catch (...) {
            // An exception leaving the thread function would end the whole test program, so it is
            // turned into a result that fails the check.
            otherResult = -1;
        }
    });

    int answered = 0;
    std::vector<SeenDialog> seen;
    long result = -99;
    // When the wait began, when each box showed, when Retry was pressed.
    DWORD started = 0, retried = 0;
    DWORD shown[2] = {};
    {
        // Retry the first time, Cancel the second.
        CUiRobot robot(
            [&](HWND dialog, const SeenDialog&) {
                // The check keeps a third box from writing past the two slots. Such a box is still
                // answered with Cancel and then fails the count of seen boxes.
                if (answered < 2) shown[answered] = GetTickCount();
                // Taken before the button is pressed, so the second wait is never measured as
                // shorter than it was.
                if (answered == 0) retried = GetTickCount();
                ui::Press(dialog, answered++ == 0 ? IDRETRY : IDCANCEL);
            },
            server);
        started = GetTickCount();
        result = Call(driver, kGetApplicationHwnd);
        waitEnded = true;
        seen = robot.Seen();
    }
    // Joined ahead of the checks: the results are complete from here on, and an ASSERT that
    // returned early with the thread still joinable would terminate the program.
    other.join();

    EXPECT_EQ(0, result);
    EXPECT_EQ(1, otherResult.load());
    EXPECT_TRUE(answeredDuringWait.load());
    ASSERT_EQ(2u, seen.size());
    for (const SeenDialog& box : seen) {
        EXPECT_EQ("Unable to start OpusApp", box.ItemText(ui::kMessageBoxTextId));
        EXPECT_EQ("Doclink", box.caption);
        EXPECT_FALSE(box.ItemText(IDRETRY).empty());
        EXPECT_FALSE(box.ItemText(IDCANCEL).empty());
    }
    // Each box comes after 20 s of waiting; Retry starts the 20 s again.
    // (The clock counts in steps of some milliseconds.)
    const DWORD kPatienceMs = 20000, kStepMs = 50, kLateMs = 5000;
    // Unsigned subtraction gives the right span even if the tick count wraps in between. The
    // accepted range is 19950 ms up to, but not including, 25000 ms, for the first box from the
    // call and for the second from Retry.
    EXPECT_GE(shown[0] - started, kPatienceMs - kStepMs);
    EXPECT_LT(shown[0] - started, kPatienceMs + kLateMs);
    EXPECT_GE(shown[1] - retried, kPatienceMs - kStepMs);
    EXPECT_LT(shown[1] - retried, kPatienceMs + kLateMs);
}

}  // namespace
