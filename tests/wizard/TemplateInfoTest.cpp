/*
 * Checks how opening a template leads to its information file, and what the readers return when it
 * doesn't. The template's header names a pack, the registry gives the folder of that pack, and a
 * .tmi file with the template's base name is looked for there, in the favourites folder or among
 * the fixed copies. The fixture lays these folders out below a temporary one and points the
 * registry at them. A test has to write the registry values and files first and call Open
 * afterwards, since the readers report on the template opened last.
 */
#include <gtest/gtest.h>

#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TestFiles.h"
#include "wizard/TemplateInfo.h"

namespace {

const char kPacks[] = "Software\\Tallmark Software\\Penwell\\4.0\\TemplatePack";
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

class TemplateInfoTest : public ::testing::Test {
protected:
    // The registry tree is emptied so that no pack or install folder already on the machine can
    // answer a lookup. The snapshot members are constructed before this runs.
    void SetUp() override {
        ASSERT_TRUE(DeleteRegistryTree(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software"));
        // Parents are listed before their children, because CreateDirectoryA makes one level at a
        // time.
        for (const char* dir : {"\\templates", "\\installed", "\\favorites", "\\favorites\\Penwell", "\\Pw",
                                "\\Pw\\Penwell 4.0", "\\Pw\\Penwell 4.0\\Fixed", "\\Pw\\Penwell 4.0\\Fixed\\Template"})
            CreateDirectoryA((root.Folder() + dir).c_str(), nullptr);
    }

    // A template whose header is the given text; its body, one more piece.
    std::string Template(const std::string& header, const std::string& name = "letter.xlt",
                         const std::string& body = "\r\n" + std::string(400, 'x')) {
        // The default body starts with a line end and so counts as a further piece after the
        // header. A header meant to be too short therefore needs an empty body: "P4,Legal Pack"
        // with the default one would have three pieces.
        const std::string path = root.Folder() + "\\templates\\" + name;
        WriteFileText(path, header + body);
        return path;
    }
    std::string Info(const std::string& dir, const std::string& text = "[General]\r\nCalculator=1\r\n") {
        // The base name matches Template's default letter.xlt; a template of another name doesn't
        // find this file.
        const std::string path = root.Folder() + dir + "\\letter.tmi";
        WriteFileText(path, text);
        return path;
    }
    void SetPackDir(const std::string& pack, const std::string& dir) {
        ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, std::string(kPacks) + "\\" + pack, "TemplateDir", dir));
    }

    // Members are destroyed in reverse order, so info goes before the temporary folder it read
    // from, and the registry snapshots go last.
    CRegistrySnapshot company{HKEY_LOCAL_MACHINE, "Software\\Tallmark Software"};
    CRegistryValueSnapshot favorites{HKEY_CURRENT_USER, kShellFolders, "Favorites"};
    CTempFile root;
    CTemplateInfo info;
};

TEST_F(TemplateInfoTest, AnInstalledTemplateIsFoundThroughItsPack) {
    SetPackDir("Legal Pack", root.Folder() + "\\installed");
    const std::string tmi = Info("\\installed");
    ASSERT_EQ(info.Open(Template("P4,Legal Pack,Letters,Business")), 1);
    EXPECT_EQ(info.GetInfoPath(), tmi);
    EXPECT_EQ(info.GetTemplateName(), "letter");
    EXPECT_EQ(info.GetCalculator(), 1);
}

TEST_F(TemplateInfoTest, AFavouriteIsFoundInTheFavouritesFolder) {
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kShellFolders, "Favorites", root.Folder() + "\\favorites"));
    SetPackDir("Legal Pack", root.Folder() + "\\installed");
    const std::string favourite = Info("\\favorites\\Penwell");
    // Both places hold a letter.tmi, so the path returned shows which one was chosen and not
    // merely which one existed.
    const std::string installed = Info("\\installed");
    ASSERT_EQ(info.Open(Template("P4,Legal Pack,Letters,FAV")), 1);
    EXPECT_EQ(info.GetInfoPath(), favourite);
    // Only the exact category marks a favourite.
    ASSERT_EQ(info.Open(Template("P4,Legal Pack,Letters,fav")), 1);
    EXPECT_EQ(info.GetInfoPath(), installed);
}

TEST_F(TemplateInfoTest, AnUpdatedFixedCopyIsPreferred) {
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software\\Penwell\\4.0", "InstallDir",
                                root.Folder() + "\\Pw"));
    SetPackDir("Legal Pack", root.Folder() + "\\installed");
    // The pack's own file exists too, so the fixed copy has to win over it and isn't just the only
    // one left.
    Info("\\installed");
    const std::string fixed = Info("\\Pw\\Penwell 4.0\\Fixed\\Template");
    ASSERT_EQ(info.Open(Template("P4,Legal Pack,Letters")), 1);
    EXPECT_EQ(info.GetInfoPath(), fixed);
}

TEST_F(TemplateInfoTest, AHeaderWithFewerThanThreeFieldsIsNotUsable) {
    // Neither the fixed copy of the name nor a folder of the pack key itself
    // (what an empty pack name would reach) is looked at.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, "Software\\Tallmark Software\\Penwell\\4.0", "InstallDir",
                                root.Folder() + "\\Pw"));
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kPacks, "TemplateDir", root.Folder() + "\\installed"));
    Info("\\installed");
    Info("\\Pw\\Penwell 4.0\\Fixed\\Template");
    // A line end separates fields as a comma does, so "P4\r\nLegal Pack" still has two. Commas
    // alone give no usable header either.
    for (const char* header : {"no header at all", "P4,Legal Pack", "P4\r\nLegal Pack", ",,,"}) {
        CTemplateInfo fresh;
        EXPECT_EQ(fresh.Open(Template(header, "letter.xlt", "")), 0) << header;
        EXPECT_EQ(fresh.GetInfoPath(), "") << header;
        EXPECT_EQ(fresh.GetCalculator(), 0) << header;
    }
}

TEST_F(TemplateInfoTest, AFailedOpenLeavesNothingOfTheTemplateBefore) {
    SetPackDir("Legal Pack", root.Folder() + "\\installed");
    Info("\\installed",
         "[General]\r\nBorder=Classic\r\nBorderDefault=Rope\r\nCalculator=1\r\n[Order Info]\r\nCompany=lamp\r\n"
         "[Comments and Tips]\r\nText=Tip\r\n");
    const std::string good = Template("P4,Legal Pack,Letters");
    // Each failure stops Open at a different stage: reading the template, splitting its header,
    // finding the information file. The failing templates have file names of their own, because
    // Template writes into one folder and would overwrite the good letter.xlt.
    const struct {
        const char* what;
        std::string path;
    } failures[] = {
        {"missing template", root.Folder() + "\\templates\\absent.xlt"},
        {"header with fewer than three fields", Template("P4,Legal Pack", "short.xlt", "")},
        {"missing information file", Template("P4,Other Pack,Letters", "other.xlt")},
    };
    for (const auto& failure : failures) {
        // The good template is opened again in each round, so the empty values below can only come
        // from the failed Open.
        ASSERT_EQ(info.Open(good), 1) << failure.what;
        ASSERT_EQ(info.GetBorder(), "Classic") << failure.what;
        EXPECT_EQ(info.Open(failure.path), 0) << failure.what;
        EXPECT_EQ(info.GetTemplateName(), "") << failure.what;
        EXPECT_EQ(info.GetTemplatePath(), "") << failure.what;
        EXPECT_EQ(info.GetInfoPath(), "") << failure.what;
        EXPECT_EQ(info.GetBorder(), "") << failure.what;
        EXPECT_EQ(info.GetBorderDefault(), "") << failure.what;
        EXPECT_EQ(info.GetCalculator(), 0) << failure.what;
        COrderInfo order;
        EXPECT_EQ(info.GetOrderInfo(order), 0) << failure.what;
        CCommentsInfo comments;
        EXPECT_EQ(info.GetComments(comments), 0) << failure.what;
    }
}

TEST_F(TemplateInfoTest, NothingFoundMeansNoInformationPanels) {
    SetPackDir("Legal Pack", root.Folder() + "\\installed");
    // The short header's template has its file in the pack: only the header fails it.
    WriteFileText(root.Folder() + "\\installed\\short.tmi", "[General]\r\nCalculator=1\r\n");
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"empty template path", ""},
        {"missing template", root.Folder() + "\\templates\\absent.xlt"},
        {"missing information file", Template("P4,Legal Pack,Letters")},
        {"header with fewer than three fields", Template("P4,Legal Pack", "short.xlt", "")},
    };
    for (const auto& c : cases) {
        CTemplateInfo fresh;
        EXPECT_EQ(fresh.Open(c.path), 0) << c.what;
        EXPECT_EQ(fresh.GetCalculator(), 0) << c.what;
        EXPECT_EQ(fresh.GetBorder(), "") << c.what;
        COrderInfo order;
        EXPECT_EQ(fresh.GetOrderInfo(order), 0) << c.what;
    }
    // The header's pieces count between line ends too.
    Info("\\installed");
    EXPECT_EQ(info.Open(Template("P4\r\nLegal Pack\r\nLetters")), 1);
}

TEST_F(TemplateInfoTest, TheReadersGiveTheSectionsThatHaveContent) {
    SetPackDir("Legal Pack", root.Folder() + "\\installed");
    Info("\\installed",
         "[General]\r\nBorder=Classic\r\nBorderDefault=Rope\r\n[Order Info]\r\nCompany=lamp\r\nText=\r\n"
         "[Comments and Tips]\r\nTitle=Tips\r\nGraphic=folia\r\n");
    ASSERT_EQ(info.Open(Template("P4,Legal Pack,Letters")), 1);
    EXPECT_EQ(info.GetBorder(), "Classic");
    EXPECT_EQ(info.GetBorderDefault(), "Rope");
    EXPECT_EQ(info.GetCalculator(), 0);
    COrderInfo order;
    ASSERT_EQ(info.GetOrderInfo(order), 1);  // an empty text still makes the panel
    EXPECT_EQ(order.GetCompany(), "lamp");
    EXPECT_EQ(order.GetText(), "");
    CCommentsInfo comments;
    EXPECT_EQ(info.GetComments(comments), 0);  // a title and graphic without text make none
}

// Offers the path held in the string once: it empties the string and returns 1, so a second call
// finds nothing and returns 0. The DWORD carries a pointer, which requires 32-bit pointers.
int OfferTemplate(DWORD data, std::string* file, int) {
    auto* offered = reinterpret_cast<std::string*>(data);
    if (offered->empty()) return 0;
    *file = *offered;
    offered->clear();
    return 1;
}

TEST_F(TemplateInfoTest, TheMissingFileHandlerMayPointAtTheTemplate) {
    SetPackDir("Legal Pack", root.Folder() + "\\installed");
    Info("\\installed");
    std::string offered = Template("P4,Legal Pack,Letters");
    // The handler gets the address of this local string, which has to stay alive until Open
    // returns.
    info.SetMissingFileHandler(OfferTemplate, reinterpret_cast<DWORD>(&offered));
    EXPECT_EQ(info.Open(root.Folder() + "\\moved\\letter.xlt"), 1);
    // The handler has emptied the offered string by now, so the expected path is put together
    // again.
    EXPECT_EQ(info.GetTemplatePath(), root.Folder() + "\\templates\\letter.xlt");
}

}  // namespace
