/*
 * Reads a flat XML spreadsheet into cell texts by address, the contents of text boxes, and picture
 * positions and sizes in points. The scanner hands over one tag after another, and ReadFods keeps
 * its place in flags and counters: an opening tag prepares the state, the closing tag stores the
 * result. A self-closed tag has no closing tag, so its branch must do both parts at once. Rows and
 * columns count from 1 and are moved on by the repeat attributes, so one wrong step shifts every
 * later address.
 */
#include "tests/drivers/FodsReader.h"

#include <cstdlib>
#include "tests/support/TestFiles.h"

namespace {
// Stands before the first row: the first row tag raises it to 1.
const long kNoRow = 0;

std::string LettersOf(long column) {
    std::string letters;
    // Letters count from 1 to 26 with no zero, hence the column - 1. Column 28 gives 27 % 26 = 1,
    // "B", then 27 / 26 = 1, "A", so "AB".
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const size_t end = text.find(';', i);
        const std::string entity = text.substr(i + 1, end - i - 1);
        if (entity == "amp") out += '&';
        else if (entity == "lt") out += '<';
        else if (entity == "gt") out += '>';
        else if (entity == "quot") out += '"';
        else if (entity == "apos") out += '\'';
        else if (!entity.empty() && entity[0] == '#') out += static_cast<char>(atoi(entity.c_str() + 1));
        // Lands on the semicolon, and the loop's own step moves past it.
        i = end;
    }
    return out;
}

// A minimal reader of the elements the tests look at.
class CXmlScanner {
public:
    explicit CXmlScanner(const std::string& text) : m_text(text) {}

    // The next tag from the current place: its name (with "/" first for an
    // end tag), its attributes text, whether it closes itself.
    bool NextTag(std::string& name, std::string& attributes, bool& empty, std::string& textBefore) {
        const size_t open = m_text.find('<', m_pos);
        // Text after the last tag is not handed out.
        if (open == std::string::npos) return false;
        textBefore = m_text.substr(m_pos, open - m_pos);
        // The tag ends at the first ">", so attribute values must have theirs written as "&gt;".
        const size_t close = m_text.find('>', open);
        std::string inside = m_text.substr(open + 1, close - open - 1);
        m_pos = close + 1;
        empty = !inside.empty() && inside.back() == '/';
        // Taking the slash off lets "text:p/" be named "text:p", the same as its opening form. The
        // slash of an end tag stands in front and stays.
        if (empty) inside.pop_back();
        const size_t space = inside.find_first_of(" \t\r\n");
        name = inside.substr(0, space);
        // Keeps the blank in front of the first attribute, which Attribute needs for its search.
        attributes = space == std::string::npos ? std::string() : inside.substr(space);
        return true;
    }

private:
    // Held by reference, so the text must outlive the scanner.
    const std::string& m_text;
    size_t m_pos = 0;
};

std::string Attribute(const std::string& attributes, const std::string& name) {
    // The leading blank makes the whole name match, and not the tail of a longer one. The 3 added
    // below covers that blank, the equals sign and the opening quote.
    const size_t at = attributes.find(" " + name + "=\"");
    if (at == std::string::npos) return std::string();
    const size_t start = at + name.size() + 3;
    return Unescape(attributes.substr(start, attributes.find('"', start) - start));
}

long RepeatOf(const std::string& attributes, const char* name) {
    const std::string value = Attribute(attributes, name);
    // A missing repeat attribute means the element stands once.
    return value.empty() ? 1 : atol(value.c_str());
}

double PointsOf(const std::string& length) {
    const double number = atof(length.c_str());
    // An inch has 72 points, so "2.54cm" and "1in" both give 72. A length in none of these three
    // units is returned as its bare number.
    if (length.find("in") != std::string::npos) return number * 72;
    if (length.find("cm") != std::string::npos) return number * 72 / 2.54;
    if (length.find("mm") != std::string::npos) return number * 72 / 25.4;
    return number;
}
}  // namespace

FodsContents ReadFods(const std::string& path) {
    const std::string text = ReadFileText(path);
    FodsContents contents;
    CXmlScanner scanner(text);
    std::string name, attributes, before;
    bool empty = false;
    long row = kNoRow, column = 0, columnRepeat = 1, rowRepeat = 1;
    std::string cellText, frameText, paragraph;
    int paragraphs = 0;
    bool inCell = false, inTextBox = false, inParagraph = false, inImage = false;
    FodsPicture picture{};
    std::string frameAttributes;
    while (scanner.NextTag(name, attributes, empty, before)) {
        // Done ahead of looking at the tag, so text broken up by inner tags is gathered piece by
        // piece, and the last piece is in before the paragraph closes.
        if (inParagraph) paragraph += Unescape(before);
        if (name == "table:table-row") {
            rowRepeat = RepeatOf(attributes, "table:number-rows-repeated");
            column = 0;
            ++row;
            if (empty) row += rowRepeat - 1;
        } else if (name == "/table:table-row") {
            // While a row is open, the counter names the first of its repeats. Row 3 repeated four
            // times ends at 3 + 3 = 6, and the next one is 7.
            row += rowRepeat - 1;
        } else if (name == "table:table-cell" || name == "table:covered-table-cell") {
            columnRepeat = RepeatOf(attributes, "table:number-columns-repeated");
            ++column;
            cellText.clear();
            paragraphs = 0;
            inCell = !empty;
            if (empty) column += columnRepeat - 1;
        } else if (name == "/table:table-cell" || name == "/table:covered-table-cell") {
            // A cell without text gets no entry. Otherwise each repeat gets its own: column 2
            // repeated three times fills B, C and D, and the counter then moves on to 4.
            if (!cellText.empty())
                for (long i = 0; i < columnRepeat; ++i) contents.cells[LettersOf(column + i) + std::to_string(row)] = cellText;
            column += columnRepeat - 1;
            inCell = false;
        } else if (name == "text:p") {
            paragraph.clear();
            inParagraph = !empty;
            // An empty paragraph still counts as a line, though no closing tag will follow to add
            // it.
            if (empty && (inCell || inTextBox)) {
                std::string& target = inTextBox ? frameText : cellText;
                if (paragraphs++) target += '\n';
            }
        } else if (name == "/text:p") {
            inParagraph = false;
            std::string& target = inTextBox ? frameText : cellText;
            if (inCell || inTextBox) {
                // The count decides and not whether the text is empty, so a blank first line is
                // kept as a leading line break before the second.
                if (paragraphs++) target += '\n';
                target += paragraph;
            }
        } else if (name == "text:line-break") {
            paragraph += '\n';
        } else if (name == "text:s") {
            // XML readers fold runs of blanks, so the format stores them as a count, which is one
            // when not given.
            paragraph.append(RepeatOf(attributes, "text:c"), ' ');
        } else if (name == "text:tab") {
            paragraph += '\t';
        } else if (name == "draw:frame") {
            // Position and size stand on the frame and not on the image inside it, so they are
            // kept until the image tag comes.
            frameAttributes = attributes;
        } else if (name == "draw:text-box") {
            inTextBox = true;
            frameText.clear();
            paragraphs = 0;
        } else if (name == "/draw:text-box") {
            inTextBox = false;
            contents.textBoxes.push_back(frameText);
        } else if (name == "draw:image") {
            picture = {PointsOf(Attribute(frameAttributes, "svg:x")), PointsOf(Attribute(frameAttributes, "svg:y")),
                       PointsOf(Attribute(frameAttributes, "svg:width")),
                       PointsOf(Attribute(frameAttributes, "svg:height")), false};
            inImage = !empty;
            if (empty) contents.pictures.push_back(picture);
        } else if (name == "office:binary-data" && inImage) {
            // Image data shows up as a tag inside the image, which is why an open image is stored
            // at its closing tag, while a self-closed one is stored at once as not embedded.
            picture.embedded = true;
        } else if (name == "/draw:image") {
            inImage = false;
            contents.pictures.push_back(picture);
        }
    }
    return contents;
}
