/*
 * Moves content between a cell's XML element and a CCell. ReadCell takes the number from the
 * attributes and the shown text from the paragraphs; WriteCell replaces both, so that the two stay
 * in step. A number has two texts: ValueText is exact and goes into the file, NumberText is
 * rounded and is for showing.
 */
#include "outside/excelhost/CellContent.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include "outside/excelhost/OdfText.h"

namespace {

bool IsNumberType(const std::string& type) {
    return type == "float" || type == "percentage" || type == "currency";
}

// The value, and the formula it came from, that new content replaces.
const char* const kValueAttributes[] = {"office:value",        "office:value-type", "calcext:value-type",
                                        "office:string-value", "office:date-value", "office:time-value",
                                        "office:boolean-value", "office:currency",  "table:formula"};

// The shortest text that reads back as the same number.
std::string ValueText(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

}  // namespace

bool ReadCell(IXMLDOMNode* element, CCell& cell) {
    const std::string type = xml::Attr(element, "office:value-type");
    // A value type or a paragraph is enough to count as content; a paragraph without a number type
    // reads as text.
    if (type.empty() && !xml::Child(element, "text:p")) return false;
    cell.number = IsNumberType(type);
    cell.value = cell.number ? std::atof(xml::Attr(element, "office:value").c_str()) : 0;
    cell.text = odftext::Text(element);
    if (cell.number && cell.text.empty()) cell.text = NumberText(cell.value);
    return true;
}

void WriteCell(IXMLDOMDocument* doc, IXMLDOMNode* element, const CCell* cell) {
    // The old paragraphs stay in the element until the new ones are in, because the first of them
    // marks the place.
    std::vector<CXmlNode> old;
    for (CXmlNode& child : xml::Elements(element)) {
        if (xml::Name(child.Get()) == "text:p") old.push_back(std::move(child));
    }
    if (cell) {
        // A paragraph a line, where the old ones stood.
        const std::string& text = cell->text;
        size_t start = 0;
        for (;;) {
            const size_t end = text.find('\n', start);
            CXmlNode paragraph = xml::NewElement(doc, "text:p");
            // The last line runs to the end of the text. Empty text still makes one empty
            // paragraph.
            odftext::AppendText(doc, paragraph.Get(), text.substr(start, end == std::string::npos ? end : end - start));
            xml::InsertBefore(element, paragraph.Get(), old.empty() ? nullptr : old.front().Get());
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    for (const CXmlNode& paragraph : old) xml::Remove(paragraph.Get());
    // All of them go, whatever the new content is, or an old formula or date would stand beside
    // the new value.
    for (const char* attribute : kValueAttributes) xml::RemoveAttr(element, attribute);
    if (!cell) return;
    xml::SetAttr(element, "office:value-type", cell->number ? "float" : "string");
    if (cell->number) xml::SetAttr(element, "office:value", ValueText(cell->value));
}

std::string NumberText(double value) {
    char text[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3, while ValueText keeps
    // 0.30000000000000004.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}
