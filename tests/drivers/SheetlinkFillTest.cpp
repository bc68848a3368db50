// FillTemplate against the host stand-in, checked in the saved workbook.
#include <ctime>
#include "tests/drivers/SheetlinkHostTest.h"
#include "tests/support/UiRobot.h"

namespace {

using SheetlinkFill = SheetlinkHostTest;

// The same format and local time as the answer to a DT tag, so the two can be compared as text.
std::string Today() {
    const time_t now = time(nullptr);
    char text[16];
    strftime(text, sizeof text, "%m/%d/%y", localtime(&now));
    return text;
}

// The map holds only non-empty cells and at() would throw for the others; "<empty>" lets a test
// expect a blank cell like any other value.
std::string CellOr(const FodsContents& contents, const std::string& address) {
    const auto found = contents.cells.find(address);
    return found == contents.cells.end() ? "<empty>" : found->second;
}

TEST_F(SheetlinkFill, CellsAndTextBoxesGetTheirAnswers) {
    // A cell counts as a tag only if its whole text is one tag, so A4 does not get "Dear Ann". In
    // a text box the tags are replaced inside the surrounding text.
    const std::string path = WriteTemplate(
        "t.fods",
        {{"A1", "Title"}, {"A2", "[[Company]]"}, {"A3", "[[DT]]"}, {"A4", "Dear [[Name]]"}, {"A5", "[[My:Phone]]"},
         {"A6", "[[ML,Address,3]]"}, {"A7", "[[Missing]]"}, {"A8", "[[My:]]"}},
        {{"[[Company]]\n[[Missing]]\nAttn: [[Name]], [[My:Phone]]"}, {"plain text"}});
    WriteCommandFile(path,
                     "[Fill]\r\nCompany=Acme & Co\r\nName=Ann\r\nML,Address,3=ML1\r\n=from the empty key\r\n"
                     "[MyRecord]\r\nPhone=555 1234\r\n"
                     "[ML1]\r\nNum=5\r\n1=Dear\r\n2=Sir,\r\n3=\\n\r\n4=\\n\r\n5=Thanks\r\n");
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    const FodsContents contents = ReadNewestWorkbook();
    EXPECT_EQ("Title", CellOr(contents, "A1"));
    EXPECT_EQ("Acme & Co", CellOr(contents, "A2"));
    EXPECT_EQ(Today(), CellOr(contents, "A3"));
    // Not exactly one tag: the answer of the empty tag text.
    EXPECT_EQ("from the empty key", CellOr(contents, "A4"));
    EXPECT_EQ("555 1234", CellOr(contents, "A5"));
    EXPECT_EQ("Dear Sir,\n\nThanks", CellOr(contents, "A6"));
    // A tag without an answer is cleared from the cell and does not stay behind as text.
    EXPECT_EQ("<empty>", CellOr(contents, "A7"));
    EXPECT_EQ("from the empty key", CellOr(contents, "A8"));
    ASSERT_EQ(2u, contents.textBoxes.size());
    // The box had three lines. The second held only a tag with an empty answer, so it goes
    // together with its line break and no blank line is left.
    EXPECT_EQ("Acme & Co\nAttn: Ann, 555 1234", contents.textBoxes[0]);
    EXPECT_EQ("plain text", contents.textBoxes[1]);
    EXPECT_TRUE(robot.Seen().empty());
}

TEST_F(SheetlinkFill, MultiLineAnswerInATextBox) {
    // "12 High" and "Street" are joined with a space, and the break line puts "Leeds" on a line of
    // its own. The answer's lines take the place of the tag between "To:" and "end".
    WriteCommandFile(WriteTemplate("ml.fods", {}, {{"To:\n[[ML,Address]]\nend"}}),
                     "[Fill]\r\nML,Address=ML1\r\n[ML1]\r\nNum=4\r\n1=12 High\r\n2=Street\r\n3=\\n\r\n4=Leeds\r\n");
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    const FodsContents contents = ReadNewestWorkbook();
    ASSERT_EQ(1u, contents.textBoxes.size());
    EXPECT_EQ("To:\n12 High Street\nLeeds\nend", contents.textBoxes[0]);
}

// The lists start in Z, AZ and IZ so that the rows run over the places where column letters carry:
// Z to AA, AZ to BA, IZ to JA.
TEST_F(SheetlinkFill, ListsGoDownColumnsAndAlongRowsWithAndWithoutInsertion) {
    // Row lists above the column lists: an insertion moves the rest of its
    // column down, or the rest of its row to the right, as in the host.
    const std::string path = WriteTemplate(
        "lists.fods", {{"A1", "Title"},
                       {"Z2", "[[Row:Items,x]]"}, {"AB2", "after"},
                       {"AZ4", "[[Row:Items]]"}, {"BB4", "after"},
                       {"IZ6", "[[Row:Items,x]]"}, {"JB6", "after"},
                       {"Z20", "[[Col:Items,x]]"}, {"Z22", "after"},
                       {"AZ20", "[[Col:Items,i]]"}, {"AZ22", "after"},
                       {"IZ20", "[[Col:Items,ins]]"}, {"IZ22", "after"},
                       {"B30", "[[Col:Nothing,x]]"}});
    // Three values need two more cells than the tag had. With x or ins those are inserted, so
    // "after" moves by two, from AB2 to AD2 and from Z22 to Z24. With i or no option the values
    // overwrite, and "three" replaces "after" in BB4 and AZ22.
    WriteCommandFile(path, "[Items]\r\nNum=3\r\n1=one\r\n2=two\r\n3=three\r\n");
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    const FodsContents contents = ReadNewestWorkbook();
    const std::pair<const char*, const char*> expected[] = {
        {"Z2", "one"},   {"AA2", "two"},  {"AB2", "three"}, {"AC2", "<empty>"}, {"AD2", "after"},
        {"AZ4", "one"},  {"BA4", "two"},  {"BB4", "three"}, {"BD4", "<empty>"},
        {"IZ6", "one"},  {"JA6", "two"},  {"JB6", "three"}, {"JD6", "after"},
        // With insertion what stood two rows below moves two further down.
        {"Z20", "one"},  {"Z21", "two"},  {"Z22", "three"}, {"Z23", "<empty>"}, {"Z24", "after"},
        {"AZ20", "one"}, {"AZ21", "two"}, {"AZ22", "three"}, {"AZ24", "<empty>"},
        {"IZ20", "one"}, {"IZ21", "two"}, {"IZ22", "three"}, {"IZ24", "after"},
        // An empty list writes nothing, and the search still ends.
        {"B30", "[[Col:Nothing,x]]"},
    };
    for (const auto& e : expected) EXPECT_EQ(e.second, CellOr(contents, e.first)) << e.first;
}

TEST_F(SheetlinkFill, GraphicTagsBecomePicturesFittedIntoTheirBoxes) {
    const std::string picture = m_command.Folder() + "\\logo.bmp";
    // The size in points depends on how the host reads the bitmap's resolution, so it is measured
    // first and the later numbers are built on it.
    WriteBitmap(picture, 200, 100);
    // First learn the picture's natural size from a box that holds it whole.
    WriteCommandFile(WriteTemplate("big.fods", {}, {{"[[GR,1]]", 0, 0, 2000, 2000}}),
                     "[Fill]\r\nGR1=" + picture + "\r\n");
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    const FodsContents natural = ReadNewestWorkbook();
    ASSERT_EQ(1u, natural.pictures.size()) << ReadFileText(m_command.Folder() + "\\saved1.fods");
    const double pw = natural.pictures[0].width;
    const double ph = natural.pictures[0].height;
    ASSERT_GT(pw, 0) << ReadFileText(m_command.Folder() + "\\saved1.fods");
    EXPECT_NEAR(pw / ph, 2.0, 0.01);
    // The picture is not enlarged to fill the box but centred in it: the middle of a box 2000 wide
    // is 1000, less half the picture's width.
    EXPECT_NEAR(1000 - pw / 2, natural.pictures[0].x, 0.1);

    // Half as wide as the picture and as high: halved, and centred in height.
    COleDispatchDriver other;
    // A new driver object has no workbook kept from the first fill, so it starts from pics.fods.
    other.CreateDispatch(kSheetlink.progId);
    WriteCommandFile(WriteTemplate("pics.fods", {{"A1", "[[Company]]"}},
                                   {{"[[GR,1]]\n[[GR,2]]", 50, 60, pw / 2, ph},
                                    {"keep [[Company]]"},
                                    {"[[My:GraphicLogo]]", 300, 10, pw, ph},
                                    {"[[GR,3]]", 400, 10, 20, 20}}),
                     "[Fill]\r\nCompany=Acme\r\nGR1=" + picture + "\r\nGR2=" + picture +
                         "\r\n[MyRecord]\r\nGraphicLogo=" + picture + "\r\n");
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(3, CallDriver(other, kFillTemplate, m_command.Path()));
    const FodsContents contents = ReadNewestWorkbook();
    // The boxes of graphic tags go, each once; an empty answer places nothing.
    ASSERT_EQ(1u, contents.textBoxes.size());
    EXPECT_EQ("keep Acme", contents.textBoxes[0]);
    ASSERT_EQ(3u, contents.pictures.size());
    // Both tags of the first box give a picture fitted to the whole box, so the two lie on the
    // same spot. With a picture of 150 by 75 the box is 75 by 75: the picture shrinks to 75 by
    // 37.5, and half of the 37.5 left over goes above it, which puts y at 60 + 18.75.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(50, contents.pictures[i].x, 0.1) << i;
        EXPECT_NEAR(60 + ph / 4, contents.pictures[i].y, 0.1) << i;
        EXPECT_NEAR(pw / 2, contents.pictures[i].width, 0.1) << i;
        EXPECT_NEAR(ph / 2, contents.pictures[i].height, 0.1) << i;
    }
    // Exactly as large as its box: kept as it is, at the box's place.
    EXPECT_NEAR(300, contents.pictures[2].x, 0.1);
    EXPECT_NEAR(10, contents.pictures[2].y, 0.1);
    EXPECT_NEAR(pw, contents.pictures[2].width, 0.1);
    // Embedded pictures keep the workbook whole when the bitmap file is moved or deleted.
    for (const auto& p : contents.pictures) EXPECT_TRUE(p.embedded);
    EXPECT_TRUE(robot.Seen().empty());
}

TEST_F(SheetlinkFill, UnreadablePictureIsReportedAndTheBoxStillGoes) {
    // One file has an accepted extension but no picture inside, the other is a .jpg. Both end in
    // the same message.
    const std::string picture = m_command.Folder() + "\\broken.bmp";
    WriteFileText(picture, "not a picture");
    const std::string jpeg = m_command.Folder() + "\\photo.jpg";
    WriteFileText(jpeg, "whatever");
    // The second box has text beside its tag, and that text goes with the box.
    WriteCommandFile(WriteTemplate("bad.fods", {}, {{"[[GR,1]]"}, {"[[GR,2]] x"}}),
                     "[Fill]\r\nGR1=" + picture + "\r\nGR2=" + jpeg + "\r\n");
    CUiRobot robot(CUiRobot::PressOk, m_server);
    EXPECT_EQ(3, CallDriver(m_driver, kFillTemplate, m_command.Path()));
    const auto seen = robot.Seen();
    // One box for each picture: the first failure does not keep the second tag from being tried,
    // and FillTemplate still returns 3.
    ASSERT_EQ(2u, seen.size());
    for (const auto& box : seen)
        EXPECT_EQ("Error inserting picture into Microsoft Excel. The file format may not be recognized.",
                  box.ItemText(ui::kMessageBoxTextId));
    const FodsContents contents = ReadNewestWorkbook();
    EXPECT_TRUE(contents.textBoxes.empty());
    EXPECT_TRUE(contents.pictures.empty());
}

}  // namespace
