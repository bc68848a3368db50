// GetTags against the host stand-in: which tags a workbook lists, in which order.
#include "tests/drivers/SheetlinkHostTest.h"
#include "tests/support/UiRobot.h"

namespace {

using SheetlinkScan = SheetlinkHostTest;

// Cells are listed row by row and text boxes after them. A cell with text around its tag, such as
// B2, still takes a number but has an empty entry.
TEST_F(SheetlinkScan, TagsOfCellsByRowsThenTextBoxesInOrder) {
    const std::string path = WriteTemplate(
        "t.fods",
        {{"A1", "[[Company]]"}, {"C1", "[[DT]]"}, {"B2", "Dear [[Name]]"}, {"A3", "[[Company]]"}, {"Z3", "[[Col:Items,i]]"}},
        {{"[[Name]] and [[City]]\n[[GR,1]]"}, {"no tags here"}, {"[[My:Phone]]"}});
    WriteCommandFile(path);
    // The robot must stand ready before the call, because a message box in the driver would hold
    // the call up until someone presses OK. Here it must see none.
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    // The search starts after the range's upper-left cell, which comes last.
    const std::vector<std::string> expected = {"DT",   "",     "Company", "Col:Items,i", "Company",
                                               "Name", "City", "GR,1",    "My:Phone"};
    EXPECT_EQ(std::to_string(expected.size()), IniValue(m_command.Path(), "Tags", "Num"));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], Tag(static_cast<int>(i + 1))) << i + 1;
    EXPECT_EQ("<none>", Tag(static_cast<int>(expected.size() + 1)));
    EXPECT_TRUE(robot.Seen().empty());
    // Listing changes nothing and leaves the workbook marked as saved.
    COleDispatchDriver workbook;
    // The saved mark has to be read before ReadNewestWorkbook, which saves the workbook itself.
    ObjectByName(Host(), L"ActiveWorkbook", workbook);
    EXPECT_TRUE(CallByName(workbook, L"Saved", DISPATCH_PROPERTYGET).ToBool());
    const FodsContents contents = ReadNewestWorkbook();
    EXPECT_EQ("[[Company]]", contents.cells.at("A1"));
    EXPECT_EQ(3u, contents.textBoxes.size());
}

// Tags are listed as written, underscores and all; a text box anchored to
// a cell is no shape of the sheet's and is not seen.
TEST_F(SheetlinkScan, TagsAsWrittenAndOnlyTheSheetsTextBoxes) {
    // The file is put together by hand because this test needs one box inside a table cell and one
    // on the sheet.
    const std::string path = m_command.Folder() + "\\anchored.fods";
    WriteFileText(path, fods::File(fods::Row(fods::TextCell("[[SL,Invoice_No,5]]") + "<table:table-cell>" +
                                             fods::TextBox("draw:name=\"InCell\" svg:width=\"4cm\" svg:height=\"1cm\"",
                                                           "[[InCell]]") +
                                             "</table:table-cell>"),
                                   fods::TextBox("draw:name=\"OnSheet\" svg:x=\"1cm\" svg:y=\"3cm\" svg:width=\"4cm\""
                                                 " svg:height=\"1cm\"",
                                                 "[[My_Box]]")));
    WriteCommandFile(path);
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    EXPECT_EQ("2", IniValue(m_command.Path(), "Tags", "Num"));
    EXPECT_EQ("SL,Invoice_No,5", Tag(1));
    EXPECT_EQ("My_Box", Tag(2));
}

// The search begins after the upper-left cell and comes back to it last. With a single used cell
// both are B2, which must be found, and only once.
TEST_F(SheetlinkScan, OneCellSheetGivesOneTag) {
    WriteCommandFile(WriteTemplate("one.fods", {{"B2", "[[Only]]"}}));
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    EXPECT_EQ("1", IniValue(m_command.Path(), "Tags", "Num"));
    EXPECT_EQ("Only", Tag(1));
}

// Repeated tags are not merged. "[[]]" keeps its brackets in the list, both from a cell and from a
// box, and the plain title in A1 adds no entry.
TEST_F(SheetlinkScan, DuplicatesAndEmptyTagsAreListedAsOftenAsTheyOccur) {
    WriteCommandFile(WriteTemplate("dup.fods", {{"A1", "title"}, {"A2", "[[X]]"}, {"B2", "[[X]]"}, {"A3", "[[]]"}},
                                   {{"[[X]] [[]] [[X]]"}}));
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    const std::vector<std::string> expected = {"X", "X", "[[]]", "X", "[[]]", "X"};
    EXPECT_EQ(std::to_string(expected.size()), IniValue(m_command.Path(), "Tags", "Num"));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], Tag(static_cast<int>(i + 1))) << i + 1;
}

// The error ends the scan of its own box only. Name was complete enough to be listed before the x
// broke the markup, City is lost, and the next box is still read, so After becomes number 2.
TEST_F(SheetlinkScan, ParseErrorShownOnceKeepsTheTagsBeforeIt) {
    const std::string broken = "[[Name]x [[City]]";
    WriteCommandFile(WriteTemplate("err.fods", {}, {{broken}, {"[[After]]"}}));
    // Without this robot the call would wait at the error message.
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(1, CallDriver(m_driver, kGetTags, m_command.Path()));
    EXPECT_EQ("2", IniValue(m_command.Path(), "Tags", "Num"));
    EXPECT_EQ("Name", Tag(1));
    EXPECT_EQ("After", Tag(2));
    // One message for the broken box, quoting its whole text and not just the place of the error.
    const auto seen = robot.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("Error parsing text box:\n" + broken, seen[0].ItemText(ui::kMessageBoxTextId));
    EXPECT_EQ("Sheetlink", seen[0].caption);
}

}  // namespace
