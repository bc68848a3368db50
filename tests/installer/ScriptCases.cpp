/*
 * Holds the table of setup scripts with the boxes, files and messages each must lead to, and the
 * check that compares a run with its case. A test takes a case from ScriptEdgeCases, lets its
 * prepare step set up a fresh scratch folder, runs the script and hands the gathered ScriptOutcome
 * to ExpectOutcome. Placeholders stay in the table and are filled in for each run, because the
 * scratch folder is not known before. The same scratch folder must serve the preparation, the run
 * and the check, and must still exist when the files are compared.
 */
#include "tests/installer/ScriptCases.h"

#include <gtest/gtest.h>

namespace {

// Defines $D for most cases as the folder dest in the scratch folder. The installer has to make
// that folder itself unless the case prepares it.
const std::string kDest = "[Symbols]\r\nNum=1\r\n1=$D,%S%\\dest\r\n";

// Numbers the lines from 1 and sets Num to match: two lines "x" and "y" give Num=2, 1=x, 2=y.
// Cases about a wrong or missing count write the section by hand instead.
std::string Install(const std::vector<std::string>& lines) {
    std::string text = "[Install]\r\nNum=" + std::to_string(lines.size()) + "\r\n";
    for (size_t i = 0; i < lines.size(); ++i) text += std::to_string(i + 1) + "=" + lines[i] + "\r\n";
    return text;
}

// Needed where the depth of missing folders matters: the installer makes at most two levels, so
// with dest in place $D\one\two\a.txt works and $D\x\y\z\a.txt fails.
void MakeDest(const CInstallScratch& scratch) { CreateDirectoryA(scratch.Path("dest").c_str(), nullptr); }

// A destination file newer (or older) than anything the pack brings.
std::function<void(const CInstallScratch&)> ExistingDest(int secondsFromNow) {
    // Captured by value, because the function is kept in the table and called long after
    // ExistingDest has returned.
    return [secondsFromNow](const CInstallScratch& scratch) {
        MakeDest(scratch);
        WriteFileText(scratch.Path("dest\\a.txt"), "old");
        // Last, since writing the file sets its time to now. A day ahead (86400) brings up the
        // question, a day back (-86400) does not.
        SetAge(scratch.Path("dest\\a.txt"), secondsFromNow);
    };
}

// The names in the question tell which file is which: the destination comes first, then the
// unpacked one in the temporary folder.
const std::string kNewerQuestion =
    "The file '%S%\\dest\\a.txt' is newer than the file '%T%\\a.txt'. Do you want to keep your old file?";
// Longer than the 1024 characters that are kept of a line. In the symbol line "$L," takes 3 of
// them, so 1024 - 3 = 1021 of the x's are left as the value, and the failed copy shows just that
// many.
const std::string kLong(1500, 'x');

}  // namespace

// The table is built once and lives to the end of the program, so callers may keep references to
// its cases.
const std::vector<ScriptCase>& ScriptEdgeCases() {
    // Built at the first call, which must come after this file's constants are initialised; a
    // global initialiser in another file could come too early. The values are positional: name,
    // script, files, boxes, answers, results, message count, folder left, prepare. A case that
    // needs a late one has to write out those before it, hence the "0, false" ahead of a prepare
    // step. A null text in the results means that the file must not be there.
    static const std::vector<ScriptCase> cases = {
        {"AFixedSymbolInstallsIntoItsFolder", kDest + Install({"a.txt,$D\\a.txt", "b.txt,$D\\sub\\b.txt"}),
         {{"a.txt", "A"}, {"b.txt", "B"}}, {"Done"}, {},
         {{"dest\\a.txt", "A"}, {"dest\\sub\\b.txt", "B"}}},
        {"ASymbolOfOnlyANameHasAnEmptyValue",
         "[Symbols]\r\nNum=1\r\n1=$E\r\n" + Install({"a.txt,$E\\no-such-folder-19\\deep\\deeper\\a.txt"}),
         {{"a.txt", "A"}}, {"Failed copying file: \\no-such-folder-19\\deep\\deeper\\a.txt", "Done"}},
        {"ASymbolLineWithTwoCommasIsAnError",
         "[Symbols]\r\nNum=2\r\n1=$F,%S%\\dest,extra\r\n2=$D,%S%\\dest\r\n" +
             Install({"a.txt,$F\\a.txt", "a.txt,$D\\a.txt"}),
         {{"a.txt", "A"}}, {"Error in Symbol line 1", "Error in Setup.ini. Invalid symbol: $F", "Done"}, {},
         {{"dest\\a.txt", "A"}}},
        {"RegistrySymbolsReadTheirValueOrAreEmpty",
         "[Reg Symbols]\r\nNum=4\r\n"
         "1=$I,HKEY_LOCAL_MACHINE,Software\\Tallmark Software\\Penwell\\4.0,InstallDir\r\n"
         "2=$U,HKEY_CURRENT_USER,Software\\Tallmark Software\\PackInstallTest,Folder\r\n"
         "3=$R,HKEY_CLASSES_ROOT,CLSID,\r\n"
         "4=$M,HKEY_CURRENT_USER,Software\\Tallmark Software\\PackInstallTest,Missing\r\n" +
             Install({"a.txt,$I\\a.txt", "b.txt,$U\\b.txt", "a.txt,$R\\no-such-folder-19\\deep\\deeper\\r.txt",
                      "a.txt,$M\\no-such-folder-19\\deep\\deeper\\m.txt"}),
         {{"a.txt", "A"}, {"b.txt", "B"}},
         {"Failed copying file: \\no-such-folder-19\\deep\\deeper\\r.txt",
          "Failed copying file: \\no-such-folder-19\\deep\\deeper\\m.txt", "Done"},
         {},
         {{"Install\\a.txt", "A"}, {"user\\b.txt", "B"}},
         0,
         false,
         [](const CInstallScratch& scratch) {
             // Gives $U its value; $M asks the same key for a name that is not written. It reads
             // as empty, which leaves \no-such-folder-19\deep\deeper\m.txt: three missing folders,
             // one more than the installer makes, so the copy fails and shows the empty value in
             // its message.
             SetRegistryText(HKEY_CURRENT_USER, CInstallScratch::kUserKey, "Folder", scratch.Path("user"));
         }},
        {"ARegistrySymbolLineOfOtherThanFourFieldsIsAnError",
         "[Reg Symbols]\r\nNum=2\r\n1=$X,HKEY_CURRENT_USER,Software,Folder,extra\r\n2=\r\n" +
             Install({"a.txt,$X\\a.txt"}),
         {{"a.txt", "A"}}, {"Error in Reg Symbol line 1", "Error in Reg Symbol line 2", "Error in Setup.ini. Invalid symbol: $X", "Done"}},
        {"FixesDirWithoutTemplatePackIsAnInvalidSymbol", Install({"a.txt,$PWFixesDir\\a.txt"}), {{"a.txt", "A"}},
         {"Error in Setup.ini. Invalid symbol: $PWFixesDir", "Done"}},
        {"FixesDirIsTheTemplatePacksFixedTemplateFolder",
         "[Symbols]\r\nNum=1\r\n1=$PWTemplatePack,Blue Pack\r\n" + Install({"a.txt,$PWFixesDir\\a.txt"}),
         {{"a.txt", "A"}}, {"Done"}, {}, {{"Install\\Blue Pack\\Fixed\\Template\\a.txt", "A"}}, 0, false,
         [](const CInstallScratch& scratch) { CreateDirectoryA(scratch.Path("Install\\Blue Pack").c_str(), nullptr); }},
        {"FavoritesDirIsTheFavoritesPenwellFolderAndTellsTheMainProgram",
         // A built-in replaces the script's symbol of its name.
         "[Symbols]\r\nNum=1\r\n1=$PWFavoritesDir,%S%\\wrong\r\n" + Install({"a.txt,$PWFavoritesDir\\a.txt"}),
         {{"a.txt", "A"}}, {"Done"}, {}, {{"Favorites\\Penwell\\a.txt", "A"}, {"wrong\\a.txt", nullptr}}, 1},
        {"NamingFavoritesDirTellsTheMainProgramEvenWhenNothingIsCopied",
         Install({"absent.txt,$PWFavoritesDir\\a.txt"}), {}, {"Done"}, {}, {{"Favorites\\Penwell", nullptr}}, 1},
        {"ALaterSymbolLineReplacesAnEarlierOne",
         "[Symbols]\r\nNum=2\r\n1=$D,%S%\\one\r\n2=$D,%S%\\two\r\n" + Install({"a.txt,$D\\a.txt"}), {{"a.txt", "A"}},
         {"Done"}, {}, {{"two\\a.txt", "A"}, {"one\\a.txt", nullptr}}},
        {"ADestinationWithoutDollarIsUsedAsWritten",
         Install({"a.txt,%S%\\plain\\a.txt", "b.txt,relative\\b.txt", "a.txt,dir$D\\c.txt"}),
         {{"a.txt", "A"}, {"b.txt", "B"}}, {"Done"}, {},
         {{"plain\\a.txt", "A"}, {"relative\\b.txt", "B"}, {"dir$D\\c.txt", "A"}}},
        {"ADollarDestinationWithoutBackslashIsAnError", kDest + Install({"a.txt,$D", "a.txt,$D\\a.txt"}),
         {{"a.txt", "A"}}, {"Error in Setup.ini Install line 1", "Done"}, {}, {{"dest\\a.txt", "A"}}},
        {"AMissingSourceIsSkippedSilently", kDest + Install({"absent.txt,$D\\a.txt", "absent.txt,$Nowhere"}), {},
         {"Done"}, {}, {{"dest\\a.txt", nullptr}}},
        {"ASourceOutsideThePackIsAnErrorOfItsLine",
         kDest + Install({"..\\%P%\\secret.txt,$D\\s1.txt", "%S%\\secret.txt,$D\\s2.txt", "a.txt,$D\\a.txt"}),
         {{"a.txt", "A"}}, {"Error in Setup.ini Install line 1", "Error in Setup.ini Install line 2", "Done"}, {},
         {{"dest\\s1.txt", nullptr}, {"dest\\s2.txt", nullptr}, {"dest\\a.txt", "A"}}, 0, false,
         [](const CInstallScratch& scratch) {
             // With dest in place, a missing s1.txt or s2.txt cannot be put down to a missing
             // folder.
             MakeDest(scratch);
             // The file has to exist: a source that is not found is skipped without a box, and the
             // two expected errors would not tell a refusal from a mere absence.
             WriteFileText(scratch.Path("secret.txt"), "secret");
         }},
        {"YesToTheNewerFileQuestionKeepsTheOldFile", kDest + Install({"a.txt,$D\\a.txt"}), {{"a.txt", "new"}},
         {kNewerQuestion, "Done"}, {IDYES}, {{"dest\\a.txt", "old"}}, 0, false, ExistingDest(86400)},
        {"NoToTheNewerFileQuestionCopies", kDest + Install({"a.txt,$D\\a.txt"}), {{"a.txt", "new"}},
         {kNewerQuestion, "Done"}, {IDNO}, {{"dest\\a.txt", "new"}}, 0, false, ExistingDest(86400)},
        {"AnOlderDestinationIsReplacedWithoutAsking", kDest + Install({"a.txt,$D\\a.txt"}), {{"a.txt", "new"}},
         {"Done"}, {}, {{"dest\\a.txt", "new"}}, 0, false, ExistingDest(-86400)},
        {"OnlyTheGrandparentAndParentFoldersAreMade",
         kDest + Install({"a.txt,$D\\one\\two\\a.txt", "a.txt,$D\\x\\y\\z\\a.txt"}), {{"a.txt", "A"}},
         {"Failed copying file: %S%\\dest\\x\\y\\z\\a.txt", "Done"}, {},
         {{"dest\\one\\two\\a.txt", "A"}, {"dest\\x", nullptr}}, 0, false, MakeDest},
        {"NumZeroInstallsNothingAndStillClosesAndCleans",
         kDest + "[Install]\r\nNum=0\r\n1=a.txt,$D\\a.txt\r\n[Messages]\r\nDone=All templates are in place.\r\n",
         {{"a.txt", "A"}}, {"All templates are in place."}, {}, {{"dest", nullptr}}},
        {"APackWithASubFolderLeavesTheTemporaryFolder", kDest + Install({"sub\\a.txt,$D\\a.txt"}),
         {{"sub\\a.txt", "A"}, {"b.txt", "B"}}, {"Done"}, {}, {{"dest\\a.txt", "A"}}, 0, true},
        {"BadNumbersAndEmptyLinesShowOnlyThePartsMessages",
         "[Symbols]\r\nNum=3\r\n1=$D,%S%\\dest\r\n2=,,,\r\n[Reg Symbols]\r\nNum=-4\r\n[Install]\r\nNum=4\r\n"
         "1=a.txt,$D\\a.txt\r\n2=,,,\r\n3=,\r\n[Messages]\r\nDone=\r\n",
         {{"a.txt", "A"}}, {"Error in Symbol line 2", "Error in Symbol line 3", ""}, {}, {{"dest\\a.txt", "A"}}},
        {"NonNumericCountsReadAsNone",
         "[Symbols]\r\nNum=many\r\n1=$D,%S%\\dest\r\n[Install]\r\nNum=x1\r\n1=a.txt,%S%\\a.txt\r\n", {{"a.txt", "A"}},
         {"Done"}, {}, {{"a.txt", nullptr}}},
        {"AnOverlongLineIsCutAndReportedAsAFailedCopy",
         "[Symbols]\r\nNum=1\r\n1=$L," + kLong + "\r\n" + Install({"a.txt,$L\\a.txt", "a.txt,%S%\\" + kLong}),
         {{"a.txt", "A"}},
         {"Failed copying file: " + std::string(1024 - 3, 'x') + "\\a.txt",
          "Failed copying file: %S%\\x%T%", "Done"}},
        {"MissingSectionsInstallNothing", "[Install]\r\nNum=0\r\n", {}, {"Done"}},
    };
    return cases;
}

// Uses EXPECT throughout, so one run reports every difference in boxes, files, messages and
// leftovers together.
void ExpectOutcome(const ScriptCase& c, const ScriptOutcome& outcome, const CInstallScratch& scratch) {
    std::vector<std::string> texts;
    for (const SeenDialog& seen : outcome.seen) {
        EXPECT_TRUE(seen.IsMessageBox()) << seen.caption;
        // Every dialog of the run is held to this caption, so a window of another kind fails the
        // case even when its text would match.
        EXPECT_EQ(seen.caption, "packinstall");
        texts.push_back(seen.ItemText(ui::kMessageBoxTextId));
    }
    // The counts are compared first, which keeps the index below inside both lists. Order matters:
    // the same texts in another order are a failure.
    bool same = texts.size() == c.boxes.size();
    // Placed fills in the scratch folder, while %T% stays for TextMatches, as the temporary
    // folder's name differs from run to run.
    for (size_t i = 0; same && i < texts.size(); ++i) same = TextMatches(Placed(c.boxes[i], scratch), texts[i]);
    if (!same) {
        std::string shown;
        // Cut to 300 characters, because the case with the overlong line shows more than a
        // thousand.
        for (const auto& t : texts) shown += "\n  \"" + t.substr(0, 300) + "\"";
        ADD_FAILURE() << "boxes shown:" << shown;
    }
    for (const auto& result : c.results) {
        const std::string path = scratch.Path(Placed(result.first, scratch));
        if (!result.second) {
            EXPECT_FALSE(FileExists(path)) << path;
        } else {
            EXPECT_TRUE(FileExists(path)) << path;
            // Asked again so that a missing file gives one failure and not a second about its
            // text.
            if (FileExists(path)) {
                EXPECT_EQ(ReadFileText(path), result.second) << path;
            }
        }
    }
    // An exact count: a case that does not name the favorites folder expects 0, and one that does
    // expects a single message.
    EXPECT_EQ(outcome.officeMessages, c.officeMessages);
    std::string left;
    for (const auto& entry : outcome.tempLeft) left += "\n  " + entry;
    EXPECT_EQ(outcome.tempFolderLeft, c.leavesTempFolder) << "the temporary folder holds:" << left;
}
