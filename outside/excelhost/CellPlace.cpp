#include "outside/excelhost/CellPlace.h"

#include <string>
#include "outside/excelhost/Length.h"

namespace {

// The sizes columns and rows have when their style gives none (0.889in, 0.178in).
constexpr double kColumnWidth = 64.008;
constexpr double kRowHeight = 12.816;

// A property of the file's style of that name and family, automatic or
// common; empty when there is none.
std::string StyleProperty(IXMLDOMDocument* doc, const std::string& name, const char* family, const char* properties,
                          const char* attribute) {
    const CXmlNode root = xml::Root(doc);
    for (const char* holder : {"office:automatic-styles", "office:styles"}) {
        const CXmlNode styles = name.empty() ? CXmlNode() : xml::Child(root.Get(), holder);
        if (!styles) continue;
        for (const CXmlNode& style : xml::Elements(styles.Get())) {
            if (xml::Name(style.Get()) != "style:style" || xml::Attr(style.Get(), "style:name") != name ||
                xml::Attr(style.Get(), "style:family") != family)
                continue;
            const CXmlNode found = xml::Child(style.Get(), properties);
            return found ? xml::Attr(found.Get(), attribute) : std::string();
        }
    }
    return std::string();
}

// The size of the places before the given one, a run's element giving the
// size of each of its places.
template <class SizeOf>
double Extent(const std::vector<CRun>& runs, long before, double defaultSize, SizeOf sizeOf) {
    double extent = 0;
    long counted = 1;
    for (const CRun& run : runs) {
        if (run.first >= before) break;
        const long count = (run.End() < before ? run.End() : before) - run.first;
        extent += count * sizeOf(run.node.Get());
        counted = run.first + count;
    }
    return extent + (before - counted) * defaultSize;
}

double Size(const std::string& length, double defaultSize) { return length.empty() ? defaultSize : Points(length); }

}  // namespace

double CellLeft(IXMLDOMDocument* doc, const CTableTree& table, long col) {
    return Extent(table.Columns(), col, kColumnWidth, [&](IXMLDOMNode* column) {
        if (xml::Attr(column, "table:visibility") == "collapse") return 0.0;
        return Size(StyleProperty(doc, xml::Attr(column, "table:style-name"), "table-column",
                                  "style:table-column-properties", "style:column-width"),
                    kColumnWidth);
    });
}

double CellTop(IXMLDOMDocument* doc, const CTableTree& table, long row) {
    return Extent(table.Rows(), row, kRowHeight, [&](IXMLDOMNode* rowNode) {
        const std::string visibility = xml::Attr(rowNode, "table:visibility");
        if (visibility == "collapse" || visibility == "filter") return 0.0;
        return Size(StyleProperty(doc, xml::Attr(rowNode, "table:style-name"), "table-row",
                                  "style:table-row-properties", "style:row-height"),
                    kRowHeight);
    });
}
