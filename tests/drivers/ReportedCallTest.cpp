// What a doclink method does with a failure inside it: the report shown in
// a stop message box and the method's failure result.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "drivers/word/ReportedCall.h"
#include "framework/OleException.h"
#include "tests/support/UiRobot.h"

namespace {

const char kMethod[] = "CTmAppDriver::GetTags()";

// Runs the call with a robot that presses OK; what it returned and showed.
template <class Body>
std::pair<long, std::vector<std::string>> RunReported(Body body) {
    CUiRobot robot;
    const long result = ReportedCall(kMethod, -1, body);
    std::vector<std::string> texts;
    for (const SeenDialog& seen : robot.Seen()) texts.push_back(seen.ItemText(ui::kMessageBoxTextId));
    return {result, texts};
}

using Texts = std::vector<std::string>;

TEST(ReportedCall, ASuccessfulBodyGivesItsResultAndShowsNothing) {
    const auto outcome = RunReported([] { return 7L; });
    EXPECT_EQ(7, outcome.first);
    EXPECT_EQ(Texts{}, outcome.second);
}

TEST(ReportedCall, AnApplicationExceptionIsReportedWithTheMethodsName) {
    const auto outcome = RunReported([]() -> long { throw CTmAppException(1, 0, "c:\\cmd.ini"); });
    EXPECT_EQ(-1, outcome.first);
    EXPECT_EQ(Texts{"Failed to get template file name from c:\\cmd.ini in CTmAppDriver::GetTags()"}, outcome.second);
}

TEST(ReportedCall, OtherFamilyExceptionsUseTheirOwnReport) {
    const auto outcome = RunReported([]() -> long { throw CTmException(3, 5); });
    EXPECT_EQ(-1, outcome.first);
    EXPECT_EQ(Texts{"Error 0x5 returned from operation number 3"}, outcome.second);
}

TEST(ReportedCall, FrameworkExceptionsAreReportedButUserExceptionsAreSilent) {
    const auto reported = RunReported([]() -> long { throw COleDispatchException("Word went away"); });
    EXPECT_EQ(-1, reported.first);
    EXPECT_EQ(Texts{"Word went away"}, reported.second);

    const auto silent = RunReported([]() -> long { throw CUserException(); });
    EXPECT_EQ(-1, silent.first);
    EXPECT_EQ(Texts{}, silent.second);
}

}  // namespace
