/*
 * Builds a flat OpenDocument spreadsheet by joining strings. Text goes from Paragraphs through
 * Spaced to Escape; cells are joined into rows, and File puts rows and shapes into the document.
 * FromCells drives all of this from a map of addresses, bridging gaps with repeated empty cells
 * and rows. Only cell and box text is escaped: markup and frame attributes go in as given, so
 * callers must pass them well formed.
 */
#include "tests/support/Fods.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace fods {

namespace {

// Enough for text between tags; quotes are left alone, so the result doesn't suit an attribute
// value.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// A line of text as a paragraph's markup: readers collapse white space,
// so a space stands alone between two characters, and every other space
// and every tab is an element of its own.
std::string Spaced(const std::string& line) {
    std::string xml;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '\t') {
            xml += "<text:tab/>";
            ++i;
            continue;
        }
        if (line[i] != ' ') {
            // At least one character lies before end, so the loop advances. Without a further
            // space or tab, end is npos, and substr takes the rest of the line.
            const size_t end = line.find_first_of(" \t", i);
            xml += Escape(line.substr(i, end - i));
            i = end == std::string::npos ? line.size() : end;
            continue;
        }
        size_t count = line.find_first_not_of(' ', i);
        count = (count == std::string::npos ? line.size() : count) - i;
        // A plain space survives only with a character other than a tab before the run and
        // something after it. "a   b" becomes a plain space and an element counting 2, while a
        // single leading space becomes an element.
        const bool between = i > 0 && line[i - 1] != '\t' && i + count < line.size();
        i += count;
        if (between) {
            xml += ' ';
            --count;
        }
        if (count > 0) xml += count == 1 ? "<text:s/>" : "<text:s text:c=\"" + std::to_string(count) + "\"/>";
    }
    return xml;
}

// A repeat attribute, left out for one.
std::string Repeated(const char* attribute, int count) {
    // Starts with a space because callers append it straight to the element's name.
    return count == 1 ? std::string() : std::string(" ") + attribute + "=\"" + std::to_string(count) + "\"";
}

// Row and column of an A1 address.
std::pair<long, long> CellOf(const std::string& address) {
    // The letters are base 26 digits with A as 1, in either case: "AB12" gives column 1 * 26 + 2 =
    // 28 and row 12. Rows and columns therefore count from 1, and a $ sign is not understood.
    long column = 0;
    size_t i = 0;
    for (; i < address.size() && isalpha(static_cast<unsigned char>(address[i])); ++i)
        column = column * 26 + (toupper(static_cast<unsigned char>(address[i])) - 'A' + 1);
    return {atol(address.c_str() + i), column};
}

}  // namespace

// Empty text gives no paragraph at all, and a line feed at the very end adds none; an empty line
// in between gives an empty paragraph.
std::string Paragraphs(const std::string& text) {
    std::string xml;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) xml += "<text:p>" + Spaced(line) + "</text:p>";
    return xml;
}

std::string TextCell(const std::string& text, int repeat) {
    return "<table:table-cell office:value-type=\"string\"" + Repeated("table:number-columns-repeated", repeat) + ">" +
           Paragraphs(text) + "</table:table-cell>";
}

std::string EmptyCells(int count) {
    return "<table:table-cell" + Repeated("table:number-columns-repeated", count) + "/>";
}

std::string Row(const std::string& cells, int repeat) {
    return "<table:table-row" + Repeated("table:number-rows-repeated", repeat) + ">" + cells + "</table:table-row>";
}

std::string TextBox(const std::string& frameAttributes, const std::string& text) {
    return "<draw:frame " + frameAttributes + "><draw:text-box>" + Paragraphs(text) + "</draw:text-box></draw:frame>";
}

// The header declares UTF-8 and nothing is converted here, so the text passed in must already be
// UTF-8.
std::string File(const std::string& rows, const std::string& shapes, Kind kind) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
           " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
           " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
           " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
           " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
           " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
           " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
           " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
           " office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet" +
           std::string(kind == Kind::Template ? "-template" : "") +
           "\">\n<office:automatic-styles/>\n<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">" +
           (shapes.empty() ? "" : "<table:shapes>" + shapes + "</table:shapes>") +
           "<table:table-column table:number-columns-repeated=\"1024\"/>" + rows +
           "</table:table></office:spreadsheet></office:body></office:document>\n";
}

std::string FromCells(const std::map<std::string, std::string>& cells, const std::vector<Box>& boxes) {
    // Cells carry no address in the markup, so their order sets their place. Numeric keys sort
    // them properly, where the address strings would put A10 before A2 and AA1 before B1.
    std::map<long, std::map<long, std::string>> rows;
    for (const auto& cell : cells) {
        const auto at = CellOf(cell.first);
        rows[at.first][at.second] = cell.second;
    }
    std::string rowsXml;
    long nextRow = 1;
    for (const auto& row : rows) {
        // With cells in rows 2 and 5, one blank row comes first, then row 2, then a blank row
        // repeated 5 - 3 = 2 times.
        if (row.first > nextRow) rowsXml += Row(EmptyCells(1), row.first - nextRow);
        std::string cellsXml;
        long nextColumn = 1;
        for (const auto& cell : row.second) {
            // Works like the row gap: a first cell in column C is preceded by 3 - 1 = 2 empty
            // ones. Nothing is added after the last cell.
            if (cell.first > nextColumn) cellsXml += EmptyCells(cell.first - nextColumn);
            cellsXml += TextCell(cell.second);
            nextColumn = cell.first + 1;
        }
        rowsXml += Row(cellsXml);
        nextRow = row.first + 1;
    }
    std::string shapes;
    for (const auto& box : boxes) {
        std::ostringstream place;
        place << "svg:x=\"" << box.x << "pt\" svg:y=\"" << box.y << "pt\" svg:width=\"" << box.width
              << "pt\" svg:height=\"" << box.height << "pt\"";
        shapes += TextBox(place.str(), box.text);
    }
    return File(rowsXml, shapes);
}

}  // namespace fods
