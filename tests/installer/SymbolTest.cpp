/*
 * Tests the symbols a setup script defines: their names and values, the reading of values from the
 * registry, and the table that puts them into destinations. The registry tests share a fixture
 * that writes under a key of their own and reads it back through a fresh symbol. The table tests
 * go from fixed examples to generated destinations, which are compared with a small model of the
 * rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include "framework/Handle.h"
#include "installer/SetupRegSymbol.h"
#include "installer/SymbolTable.h"
#include "tests/support/RegistrySnapshot.h"

namespace {

const char kTestKey[] = "Software\\Tallmark Software\\PackSymbolTest";

TEST(SetupSymbol, KeepsItsNameAndValueThroughTheVirtualOperations) {
    // Held by the base class on purpose: the calls below must reach the right functions through a
    // CSetupSymbol pointer.
    std::unique_ptr<CSetupSymbol> symbol = std::make_unique<CSetupRegSymbol>("$R");
    EXPECT_EQ(symbol->GetName(), "$R");
    EXPECT_EQ(symbol->GetValue(), "");
    symbol->SetName("$S");
    symbol->SetValue("C:\\Packs");
    EXPECT_EQ(symbol->GetName(), "$S");
    EXPECT_EQ(symbol->GetValue(), "C:\\Packs");
}

class RegSymbolTest : public ::testing::Test {
protected:
    // Returns the value after one read and, if asked, whether the read succeeded. Each call uses a
    // new symbol, so nothing carries over between reads.
    std::string Read(const std::string& root, const std::string& subKey, const std::string& name, bool* read = nullptr) {
        CSetupRegSymbol symbol("$R");
        // A leftover value makes the failure cases count: a read that fails must clear it, and not
        // merely leave it alone.
        symbol.SetValue("stale");
        const bool ok = symbol.ReadValue(root, subKey, name);
        if (read) *read = ok;
        return symbol.GetValue();
    }
    // Stores the bytes exactly as given, with no terminator added, which is how the tests get
    // unterminated text and values that are not text. A failed ASSERT in here leaves only this
    // helper; the calling test goes on.
    void SetRaw(const std::string& name, DWORD type, const std::string& bytes) {
        const CRegKey key = AfxRegCreateKey(HKEY_CURRENT_USER, kTestKey, KEY_SET_VALUE);
        ASSERT_TRUE(key);
        ASSERT_EQ(RegSetValueExA(key.Get(), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    // Members, so both are made before a test writes to the keys and are destroyed after it.
    CRegistrySnapshot hkcu{HKEY_CURRENT_USER, kTestKey};
    CRegistrySnapshot hklm{HKEY_LOCAL_MACHINE, kTestKey};
};

TEST_F(RegSymbolTest, ReadsTextUnderTheTwoRootsItKnows) {
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kTestKey, "Folder", "C:\\User Folder"));
    // Writing under this root usually needs an elevated process. The two roots get different
    // texts, so reading the wrong one shows.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kTestKey, "Folder", "C:\\Machine Folder"));
    bool read = false;
    EXPECT_EQ(Read("HKEY_CURRENT_USER", kTestKey, "Folder", &read), "C:\\User Folder");
    EXPECT_TRUE(read);
    EXPECT_EQ(Read("HKEY_LOCAL_MACHINE", kTestKey, "Folder", &read), "C:\\Machine Folder");
    EXPECT_TRUE(read);
}

TEST_F(RegSymbolTest, AnythingElseLeavesTheValueEmpty) {
    // The value really exists, so the rows with a wrong root name fail because of that name and
    // not for want of a value.
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kTestKey, "Folder", "C:\\User Folder"));
    const struct {
        const char* root;
        std::string subKey;
        const char* name;
    } cases[] = {
        {"HKEY_CLASSES_ROOT", "CLSID", ""},  // a real key of a root it does not know
        {"hkey_current_user", kTestKey, "Folder"},  // root names compared exactly
        {"HKEY_CURRENT_USER ", kTestKey, "Folder"},
        {"", kTestKey, "Folder"},
        {"HKEY_CURRENT_USER", std::string(kTestKey) + "\\Missing", "Folder"},
        {"HKEY_CURRENT_USER", kTestKey, "Missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " / " + c.subKey + " / " + c.name);
        // Starts as the opposite of what is expected, so a flag that is never set is noticed.
        bool read = true;
        EXPECT_EQ(Read(c.root, c.subKey, c.name, &read), "");
        EXPECT_FALSE(read);
    }
}

// The value is read into 256 bytes: what is read is always a terminated
// text, and what does not fit or is no text reads as empty.
TEST_F(RegSymbolTest, TheBufferAlwaysLeavesATerminatedTextOrNothing) {
    const std::string fits(255, 'f');
    const std::string full(256, 'u');
    // The limits are tried from both sides: 255 characters and a terminator fill the 256 bytes
    // exactly, 300 do not fit, and 256 without a terminator may come back as 255, with the last
    // byte given up for it.
    const struct {
        const char* name;
        DWORD type;
        std::string bytes;
        std::string value;
        bool orEmpty = false;  // the system may refuse a value that needs a terminator added
    } cases[] = {
        {"Fits", REG_SZ, fits + '\0', fits},
        {"Unterminated", REG_SZ, "abc", "abc"},
        {"UnterminatedFull", REG_SZ, full, std::string(255, 'u'), true},
        {"TooLong", REG_SZ, std::string(300, 'l') + '\0', ""},
        {"Number", REG_DWORD, std::string("\x01\x02\x03\x04", 4), ""},
        {"Binary", REG_BINARY, "text-like", ""},
        {"Expand", REG_EXPAND_SZ, std::string("%TEMP%\\x") + '\0', "%TEMP%\\x"},
        {"Empty", REG_SZ, std::string(1, '\0'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRaw(c.name, c.type, c.bytes);
        const std::string value = Read("HKEY_CURRENT_USER", kTestKey, c.name);
        // Only a row marked orEmpty may come back empty instead of with its value; any other text
        // is still compared.
        if (!(c.orEmpty && value.empty())) {
            EXPECT_EQ(value, c.value);
        }
        // A std::string can hold a zero byte, so this catches a value that took the terminator or
        // the rest of the buffer along.
        EXPECT_EQ(value.find('\0'), std::string::npos);
    }
}

TEST(SymbolTable, ALaterSymbolOfTheSameNameReplacesTheEarlier) {
    CSetupSymbolTable table;
    table.Add(std::make_unique<CSetupSymbol>("$D", "one"));
    table.Add(std::make_unique<CSetupSymbol>("$d", "lower"));
    table.Add(std::make_unique<CSetupSymbol>("$D", "two"));
    // Find gives null for an unknown name, so this is an ASSERT: the next line uses the pointer.
    ASSERT_TRUE(table.Find("$D"));
    EXPECT_EQ(table.Find("$D")->GetValue(), "two");
    EXPECT_EQ(table.Find("$d")->GetValue(), "lower");  // letter case counts
    EXPECT_EQ(table.Find("$X"), nullptr);
}

TEST(SymbolTable, ExpandsOnlyTheFirstPartOfADollarDestination) {
    CSetupSymbolTable table;
    table.Add(std::make_unique<CSetupSymbol>("$D", "C:\\Dest"));
    table.Add(std::make_unique<CSetupSymbol>("$E", ""));
    // A trap for destinations such as \a.txt, where the text before the first backslash is empty
    // and would match this name. They have no "$" in front, so they must come back unchanged.
    table.Add(std::make_unique<CSetupSymbol>("", "C:\\Nameless"));
    using E = CSetupSymbolTable::Expansion;
    const struct {
        const char* destination;
        E expansion;
        const char* result;
        const char* name;
    } cases[] = {
        {"$D\\a.txt", E::Done, "C:\\Dest\\a.txt", "$D"},
        {"$D\\$D\\a.txt", E::Done, "C:\\Dest\\$D\\a.txt", "$D"},
        {"$D\\", E::Done, "C:\\Dest\\", "$D"},
        {"$E\\a.txt", E::Done, "\\a.txt", "$E"},
        {"$D", E::NoBackslash, "$D", ""},
        {"$", E::NoBackslash, "$", ""},
        {"$X\\a.txt", E::UnknownSymbol, "$X\\a.txt", "$X"},
        {"$d\\a.txt", E::UnknownSymbol, "$d\\a.txt", "$d"},
        {"$D.txt\\a", E::UnknownSymbol, "$D.txt\\a", "$D.txt"},
        {"C:\\Plain\\$D\\a.txt", E::Done, "C:\\Plain\\$D\\a.txt", ""},
        {"relative\\a.txt", E::Done, "relative\\a.txt", ""},
        {" $D\\a.txt", E::Done, " $D\\a.txt", ""},
        {"", E::Done, "", ""},
        {"\\a.txt", E::Done, "\\a.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        std::string result, name;
        EXPECT_EQ(table.Expand(c.destination, result, name), c.expansion);
        // Compared for failures as well: the result is then the destination as it was written.
        EXPECT_EQ(result, c.result);
        if (c.expansion == E::UnknownSymbol) {
            EXPECT_EQ(name, c.name);
        }
    }
}

// Generated destinations against a model of the rule: only a "$" start is
// expanded, by the value of the text before the first backslash.
TEST(SymbolTable, SeededDestinationsExpandByTheRule) {
    // A fixed seed makes a failure repeatable with the same standard library, and the trace below
    // names the round.
    const unsigned seed = 8110;
    std::mt19937 random(seed);
    CSetupSymbolTable table;
    // The names overlap on purpose: for $A$\x the symbol $A would match as a mere beginning, but
    // only the whole text before the backslash may decide.
    const std::vector<std::pair<std::string, std::string>> symbols = {
        {"$A", "C:\\A"}, {"$B", ""}, {"$", "C:\\Dollar"}, {"$A$", "C:\\AD"}};
    for (const auto& s : symbols) table.Add(std::make_unique<CSetupSymbol>(s.first, s.second));
    // The backslash is listed twice, so it is drawn two times in nine, and $A is there as one
    // piece to make known names more frequent.
    const std::vector<std::string> pieces = {"$", "A", "B", "\\", "x", ".", " ", "$A", "\\"};
    for (int round = 0; round < 5000; ++round) {
        std::string destination;
        const int count = std::uniform_int_distribution<int>(0, 6)(random);
        for (int i = 0; i < count; ++i)
            destination += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + ": \"" + destination + "\"");

        std::string result, name;
        const auto expansion = table.Expand(destination, result, name);
        if (destination.empty() || destination.front() != '$') {
            EXPECT_EQ(expansion, CSetupSymbolTable::Expansion::Done);
            EXPECT_EQ(result, destination);
            continue;
        }
        const auto backslash = std::find(destination.begin(), destination.end(), '\\');
        if (backslash == destination.end()) {
            EXPECT_EQ(expansion, CSetupSymbolTable::Expansion::NoBackslash);
            continue;
        }
        // The backslash stays with the rest: $A\x splits into $A and \x and gives C:\A\x, while
        // $B\x, whose value is empty, gives \x.
        const std::string first(destination.begin(), backslash), rest(backslash, destination.end());
        // The names in the list are all different, so the first match is the only one and the rule
        // about later symbols plays no part here.
        const auto symbol = std::find_if(symbols.begin(), symbols.end(), [&](const auto& s) { return s.first == first; });
        if (symbol == symbols.end()) {
            EXPECT_EQ(expansion, CSetupSymbolTable::Expansion::UnknownSymbol);
            EXPECT_EQ(name, first);
        } else {
            EXPECT_EQ(expansion, CSetupSymbolTable::Expansion::Done);
            EXPECT_EQ(result, symbol->second + rest);
        }
    }
}

}  // namespace
