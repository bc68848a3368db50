// The spreadsheet host's file reader fed at random: real spreadsheet files
// cut, unbalanced, nested deep, with huge repeat counts, broken pictures,
// unknown namespaces and entity declarations. Each opens, or fails with an
// automation error that names the file; a file that opens takes a search
// and a cell written, as a fill does them, and saves back as
// XML (ExcelHostRandomFileTest.sh reads the saved files with xmllint); the
// host keeps answering and no file but the case's own is touched.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "tests/outside/ExcelHostTest.h"
#include "tests/support/RandomInput.h"
#include "tests/support/TestFiles.h"

namespace excelhost_test {
namespace {

const char* const kSeedFiles[] = {
    "\\samples\\invoice.fods",
    "\\samples\\purchase-order.fods",
    "\\samples\\flyer.fods",
    "\\tests\\outside\\fixtures\\invoice-template.fods",
};

const char kUnknownSpace[] = "urn:example:random";

// The places in the text where a piece of markup starts.
std::vector<size_t> Places(const std::string& text, const std::string& piece) {
    std::vector<size_t> places;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) places.push_back(at);
    return places;
}

// A random place of the piece, or npos when there is none.
size_t AnyPlace(CRandomInput& random, const std::string& text, const std::string& piece) {
    const std::vector<size_t> places = Places(text, piece);
    return places.empty() ? std::string::npos : places[random.Below(places.size())];
}

// Right after a random start tag, where content may go; npos when none.
size_t InsideAnElement(CRandomInput& random, const std::string& text, const std::string& element) {
    const size_t at = AnyPlace(random, text, "<" + element);
    if (at == std::string::npos) return at;
    const size_t end = text.find('>', at);
    return end == std::string::npos || text[end - 1] == '/' ? std::string::npos : end + 1;
}

std::string Repeated(const std::string& piece, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += piece;
    return out;
}

// One mutation of the markup; what it did, for the trace. Sets keptSpace
// when the file still carries an element of a namespace the host does not
// know, which a save must keep.
std::string MutateMarkup(CRandomInput& random, std::string& file, bool& keptSpace) {
    switch (random.Below(9)) {
    case 0: {
        const size_t at = AnyPlace(random, file, "<");
        file.resize(at == std::string::npos ? 0 : at);
        return "cut at an element boundary";
    }
    case 1: {
        const size_t at = AnyPlace(random, file, "</");
        if (at != std::string::npos) file.erase(at, file.find('>', at) + 1 - at);
        return "an end tag dropped";
    }
    case 2: {
        const size_t at = AnyPlace(random, file, "</");
        if (at != std::string::npos) file.insert(at, file.substr(at, file.find('>', at) + 1 - at));
        return "an end tag twice";
    }
    case 3: {
        const size_t depth = random.OneIn(2) ? random.Below(200) : 200 + random.Below(5000);
        const size_t at = InsideAnElement(random, file, "text:p");
        const bool balanced = !random.OneIn(4);
        if (at != std::string::npos)
            file.insert(at, Repeated("<text:span>", depth) + "deep" + (balanced ? Repeated("</text:span>", depth) : ""));
        return "spans nested " + std::to_string(depth) + " deep" + (balanced ? "" : ", unclosed");
    }
    case 4: {
        static const char* const repeats[] = {"table:number-rows-repeated", "table:number-columns-repeated"};
        static const char* const elements[] = {"<table:table-row", "<table:table-cell", "<table:table-column",
                                               "<table:covered-table-cell"};
        const std::string number = random.OneIn(3) ? std::to_string(1000000 + random.Below(3000000000u)) : random.Number();
        const std::string attribute = repeats[random.Below(2)];
        const std::string element = elements[random.Below(4)];
        const size_t at = AnyPlace(random, file, element + " ");
        const size_t old = at == std::string::npos ? at : file.find(attribute + "=\"", at);
        if (old != std::string::npos && old < file.find('>', at)) {
            const size_t value = old + attribute.size() + 2;
            file.replace(value, file.find('"', value) - value, number);
        } else if (at != std::string::npos) {
            file.insert(at + element.size(), " " + attribute + "=\"" + number + "\"");
        }
        return element.substr(1) + " " + attribute + "=\"" + number + "\"";
    }
    case 5: {
        const size_t at = InsideAnElement(random, file, "table:table ");
        const std::string data = random.OneIn(2) ? random.Bytes(64) : random.Text(200, "ABCabc019+/= \n");
        if (at != std::string::npos)
            file.insert(at, "<table:shapes><draw:frame draw:name=\"Broken\" svg:width=\"1cm\" svg:height=\"1cm\">"
                            "<draw:image><office:binary-data>" + data +
                                "</office:binary-data></draw:image></draw:frame></table:shapes>");
        return "a picture of broken base64";
    }
    case 6: {
        static const char* const parents[] = {"office:document ", "office:spreadsheet", "table:table ",
                                              "table:table-row", "table:table-cell ", "text:p"};
        const size_t at = InsideAnElement(random, file, parents[random.Below(6)]);
        if (at != std::string::npos) {
            file.insert(at, std::string("<x:thing xmlns:x=\"") + kUnknownSpace + "\" x:what=\"kept\">kept</x:thing>");
            keptSpace = true;
        }
        return "an element of an unknown namespace";
    }
    case 7: {
        const std::string number = random.OneIn(2) ? std::to_string(random.Below(100000)) : random.Number();
        const size_t at = InsideAnElement(random, file, "text:p");
        if (at != std::string::npos) file.insert(at, "<text:s text:c=\"" + number + "\"/>");
        return "text:s text:c=\"" + number + "\"";
    }
    default: {
        static const char* const doctypes[] = {
            "<!DOCTYPE office:document [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>",
            "<!DOCTYPE office:document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>",
            "<!DOCTYPE office:document SYSTEM \"http://127.0.0.1:9/nothing.dtd\">",
        };
        const size_t root = file.find("<office:document");
        if (root != std::string::npos) file.insert(root, doctypes[random.Below(3)]);
        const size_t at = InsideAnElement(random, file, "text:p");
        if (at != std::string::npos) file.insert(at, random.OneIn(2) ? "&d;" : "&x;");
        return "entity declarations";
    }
    }
}

// The names of the files in a folder.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const CFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &entry));
    if (!find) return names;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(entry.cFileName);
    } while (FindNextFileA(find.Get(), &entry));
    return names;
}

// Where the independent reader expects the saved files, when it runs this test.
std::string SaveFolder() {
    const char* folder = std::getenv("EXCELHOST_RANDOM_DIR");
    return folder ? std::string("Z:") + folder : std::string();
}

using ExcelHostRandomFile = ExcelHostTest;

TEST_F(ExcelHostRandomFile, MutatedFilesOpenAndSaveAsXmlOrFailWithAnAutomationError) {
    std::map<std::string, std::string> seeds;
    for (const char* name : kSeedFiles) seeds[name] = ReadFileText(std::string(PENWELL_SOURCE_DIR) + name);
    CTempFile folder("case.fods");
    const std::string out = SaveFolder().empty() ? folder.Folder() + "\\saved" : SaveFolder();
    CreateDirectoryA(out.c_str(), nullptr);
    const Obj books = m_app.Object(kWorkbooks);
    CRandomInput random(22);
    int opened = 0, refused = 0;
    const int cases = CRandomInput::Cases(150);
    for (int round = 0; round < cases; ++round) {
        auto seed = seeds.begin();
        std::advance(seed, random.Below(seeds.size()));
        std::string file = seed->second;
        bool keptSpace = false;
        std::string how = seed->first + ": ";
        for (size_t n = 1 + random.Below(2); n > 0; --n) how += MutateMarkup(random, file, keptSpace) + "; ";
        const bool bytes = random.OneIn(3);
        if (bytes) {
            file = random.Mutate(file);
            how += "bytes changed";
        }
        SCOPED_TRACE(random.Trace(round) + ", " + how);
        WriteFileText(folder.Path(), file);
        const std::string saved = out + "\\random-" + std::to_string(round) + ".fods";
        try {
            const Obj book = books.Object(kOpen, {CVariant(folder.Path())});
            // What a fill does first: find a tag, write a cell.
            const Obj sheet = book.Object(kActiveSheet);
            if (!sheet.IsNothing()) {
                sheet.Object(kUsedRange).Call(kFind, {CVariant(std::string("[["))});
                sheet.Object(kRange, {CVariant(std::string("B2"))}).Put(kValue, CVariant(std::string("filled")));
            }
            book.CallNamed(L"SaveAs", {CVariant(saved)});
            book.CallNamed(L"Close", {CVariant::FromBool(false)});
            ++opened;
            const std::string text = ReadFileText(saved);
            EXPECT_EQ(0u, text.find("<?xml")) << text.substr(0, 200);
            if (keptSpace && !bytes) EXPECT_NE(std::string::npos, text.find(kUnknownSpace));
        } catch (const COleDispatchException& e) {
            ++refused;
            EXPECT_NE(std::string::npos, e.m_strDescription.find("'case.fods'")) << e.m_strDescription;
        } catch (const CException& e) {
            ADD_FAILURE() << "not an automation error: " << e.GetErrorMessage();
        }
        EXPECT_EQ(file, ReadFileText(folder.Path()));
        EXPECT_EQ(0, books.Call(kCount).ToLong()) << "the host no more answers, or kept a workbook";
        if (HasFailure()) break;
    }
    // Nothing else written: the case's own file beside the saved ones, the
    // seeds as they were.
    EXPECT_EQ(std::vector<std::string>{"case.fods"}, FilesIn(folder.Folder()));
    EXPECT_EQ(static_cast<size_t>(opened), FilesIn(out).size());
    for (const auto& seed : seeds) EXPECT_EQ(seed.second, ReadFileText(std::string(PENWELL_SOURCE_DIR) + seed.first));
    // Both kinds of case came up.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace excelhost_test
