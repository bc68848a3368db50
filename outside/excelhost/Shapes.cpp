/*
 * Works on the text boxes and pictures of a sheet straight in the XML of its document. The objects
 * keep no values of their own: place, text and border style are read from the frame element when
 * asked for and written back to it, and each setter also marks the sheet as changed. The
 * collections look the frames up afresh on each call, so an index holds only until a frame is
 * added or deleted. Script calls reach the methods through the dispatch map of each class.
 */
#include "outside/excelhost/Shapes.h"

#include <algorithm>
#include "outside/excelhost/Length.h"
#include "outside/excelhost/OdfText.h"
#include "outside/excelhost/PictureFile.h"
#include "outside/excelhost/Workbook.h"

namespace {

constexpr long xlNone = -4142;
constexpr long xlContinuous = 1;

// The host's text of a text box, as its paragraphs and the kind of each
// line break between its lines: a paragraph's end, or a soft line break.
struct CBoxText {
    // One entry in softBreaks stands for each '\n' of the whole text, in order: paragraphs "a\nb"
    // and "c" give {true, false}.
    std::vector<CXmlNode> paragraphs;
    std::vector<bool> softBreaks;
};

CBoxText BoxText(IXMLDOMNode* box) {
    CBoxText text;
    for (CXmlNode& child : xml::Elements(box)) {
        if (xml::Name(child.Get()) != "text:p") continue;
        // The break that ends the previous paragraph is noted before this paragraph's own soft
        // breaks, which keeps the entries in text order.
        if (!text.paragraphs.empty()) text.softBreaks.push_back(false);
        const std::string line = odftext::ParagraphText(child.Get());
        text.softBreaks.insert(text.softBreaks.end(), std::count(line.begin(), line.end(), '\n'), true);
        text.paragraphs.push_back(std::move(child));
    }
    return text;
}

}  // namespace

long FrameIndex(const CVariant& index, size_t count, const char* collection) {
    const long i = index.ToLong();
    // Item takes 1 off the result to index its vector, so 0 has to be refused along with negative
    // numbers. With no frames, every index fails.
    if (i < 1 || static_cast<size_t>(i) > count)
        HostError(std::string("Unable to get the ") + collection + " property of the Worksheet class");
    return i;
}

CVariant CFrameObject::Length(const char* attribute) {
    return CVariant::FromDouble(Points(xml::Attr(m_frame.Get(), attribute)));
}

void CFrameObject::SetLength(const char* attribute, const char* member, bool size, const CVariant& value) {
    const double points = value.ToDouble();
    std::string length;
    // Both checks stand ahead of the write, so a refused value does not reach the attribute. A
    // negative Left or Top passes, a negative Width or Height does not.
    if (!PointsText(points, length) || (size && points < 0))
        HostError(std::string("Unable to set the ") + member + " property");
    xml::SetAttr(m_frame.Get(), attribute, length);
    m_sheet->MarkChanged();
}

CVariant CFrameObject::Delete(const CDispArgs&) {
    // Later frames of the same kind move down by one index, because Count and Item list the
    // sheet's frames anew.
    xml::Remove(m_frame.Get());
    m_sheet->MarkChanged();
    return CVariant::FromBool(true);
}

CVariant CTextBox::Text() { return CVariant(odftext::Text(xml::Child(m_frame.Get(), "draw:text-box").Get())); }

void CTextBox::SetText(const CVariant& value) {
    // Marked ahead of the comparison below, so setting the same text also counts as a change.
    m_sheet->MarkChanged();
    // The comparison and the splitting loop know only '\n' as a line break.
    const std::string text = odftext::LineFeeds(value.ToString());
    const CXmlNode box = xml::Child(m_frame.Get(), "draw:text-box");
    // An equal text stops here because the rewrite below replaces all of the box's children, and
    // with them any formatting inside the paragraphs.
    if (text == odftext::Text(box.Get())) return;
    // Each line break is of the kind the box had in its place (past the
    // last one, of the last one's kind), and each paragraph keeps the
    // attributes of the one in its place: a text that the fill shortened
    // keeps its paragraphs' styles and soft line breaks.
    const CBoxText old = BoxText(box.Get());
    IXMLDOMDocument* doc = m_sheet->Doc();
    auto newParagraph = [&](size_t index) {
        if (old.paragraphs.empty()) return xml::NewElement(doc, "text:p");
        // A shallow clone, so the old content does not come along under the new text. Paragraphs
        // beyond the old count are modelled on the last old one.
        return xml::Clone(old.paragraphs[std::min(index, old.paragraphs.size() - 1)].Get(), false);
    };
    // The old paragraphs stay usable as models after this, since the list in old still holds them.
    xml::RemoveChildren(box.Get());
    // Starting with one paragraph means that an empty text still leaves an empty paragraph in the
    // box.
    std::vector<std::string> paragraphs(1);
    size_t breaks = 0;
    for (const char c : text) {
        if (c != '\n') {
            paragraphs.back() += c;
            continue;
        }
        // With old breaks {true, false}, the text "w\nx\ny\nz" gives the paragraphs "w\nx", "y"
        // and "z": the third break has no counterpart and follows the last one. A box that had no
        // breaks gets a new paragraph for each.
        const bool soft = breaks < old.softBreaks.size() ? old.softBreaks[breaks]
                                                         : !old.softBreaks.empty() && old.softBreaks.back();
        ++breaks;
        if (soft)
            paragraphs.back() += '\n';
        else
            paragraphs.emplace_back();
    }
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const CXmlNode paragraph = newParagraph(i);
        odftext::AppendText(doc, paragraph.Get(), paragraphs[i]);
        xml::Append(box.Get(), paragraph.Get());
    }
}

const CDispatchMap& CTextBox::GetDispatchMap() const {
    static const CDispatchMap map{
        DispProperty(L"Text", 0x8A, &CTextBox::Text, &CTextBox::SetText),
        DispProperty(L"Left", 0x7F, &CTextBox::Left, &CTextBox::SetLeft),
        DispProperty(L"Top", 0x7E, &CTextBox::Top, &CTextBox::SetTop),
        DispProperty(L"Width", 0x7A, &CTextBox::Width, &CTextBox::SetWidth),
        DispProperty(L"Height", 0x7B, &CTextBox::Height, &CTextBox::SetHeight),
        DispMember(L"Delete", 0x75, &CTextBox::Delete),
    };
    return map;
}

const CDispatchMap& CTextBoxes::GetDispatchMap() const {
    static const CDispatchMap map{
        DispProperty(L"Count", 0x76, &CTextBoxes::Count),
        DispMember(L"Item", 0xAA, &CTextBoxes::ItemMember),
    };
    return map;
}

// The border works on the same frame element as the picture, so a style set through it shows on
// the sheet.
CVariant CPicture::Border() { return NewHostObject<CBorder>(m_sheet.Copy(), m_frame.Copy())->AsVariant(); }

const CDispatchMap& CPicture::GetDispatchMap() const {
    static const CDispatchMap map{
        DispProperty(L"Left", 0x7F, &CPicture::Left, &CPicture::SetLeft),
        DispProperty(L"Top", 0x7E, &CPicture::Top, &CPicture::SetTop),
        DispProperty(L"Width", 0x7A, &CPicture::Width, &CPicture::SetWidth),
        DispProperty(L"Height", 0x7B, &CPicture::Height, &CPicture::SetHeight),
        DispProperty(L"Border", 0x80, &CPicture::Border),
        DispMember(L"Delete", 0x75, &CPicture::Delete),
    };
    return map;
}

CVariant CBorder::LineStyle() {
    // Only the name of the style counts: a frame with another style, or with none, reads as
    // xlContinuous.
    return CVariant(xml::Attr(m_frame.Get(), "draw:style-name") == kNoBorderStyle ? xlNone : xlContinuous);
}

void CBorder::SetLineStyle(const CVariant& value) {
    // Any value but xlNone draws the one border style, so a 5 written here reads back as 1.
    const bool none = value.ToLong() == xlNone;
    const char* style = none ? kNoBorderStyle : kBorderStyle;
    // The book gets the style before the frame refers to it by name.
    m_sheet->Book().EnsureGraphicStyle(style, !none);
    xml::SetAttr(m_frame.Get(), "draw:style-name", style);
    m_sheet->MarkChanged();
}

const CDispatchMap& CBorder::GetDispatchMap() const {
    static const CDispatchMap map{
        DispProperty(L"LineStyle", 0x77, &CBorder::LineStyle, &CBorder::SetLineStyle),
    };
    return map;
}

CVariant CPictures::Insert(const CDispArgs& args) {
    const std::string path = args[0].ToString();
    CPictureFile file;
    // The file is read before any element is made, so a failure leaves the document as it was.
    if ((args.Has(1) && args[1].ToLong() == -1) || !ReadPictureFile(path, file))
        HostError("Unable to get the Insert property of the Pictures class");
    IXMLDOMDocument* doc = m_sheet->Doc();
    CXmlNode frame = xml::NewElement(doc, "draw:frame");
    // The new frame is not on the sheet yet, hence the 1 added: with two pictures there, it
    // becomes "Picture 3".
    xml::SetAttr(frame.Get(), "draw:name", "Picture " + std::to_string(m_sheet->Frames(CPicture::kContent).size() + 1));
    // Pictures come in with a thin line round them, as in the real host.
    m_sheet->Book().EnsureGraphicStyle(kBorderStyle, true);
    xml::SetAttr(frame.Get(), "draw:style-name", kBorderStyle);
    // At the cell the user works in, as in the real host.
    double left = 0, top = 0;
    m_sheet->ActiveCellPlace(left, top);
    const struct {
        const char* attribute;
        double points;
    } place[] = {{"svg:x", left}, {"svg:y", top}, {"svg:width", file.width}, {"svg:height", file.height}};
    for (const auto& length : place) {
        std::string text;
        PointsText(length.points, text);
        xml::SetAttr(frame.Get(), length.attribute, text);
    }
    CXmlNode image = xml::NewElement(doc, "draw:image");
    // The bytes go into the document itself as Base64 text, so the picture does not depend on the
    // file at path afterwards.
    CXmlNode data = xml::NewElement(doc, "office:binary-data");
    xml::Append(data.Get(), xml::NewText(doc, Base64(file.bytes)).Get());
    xml::Append(image.Get(), data.Get());
    xml::Append(frame.Get(), image.Get());
    // Attached only when complete, with its style, place and data.
    xml::Append(m_sheet->Shapes().Get(), frame.Get());
    m_sheet->MarkChanged();
    return NewHostObject<CPicture>(m_sheet.Copy(), std::move(frame))->AsVariant();
}

const CDispatchMap& CPictures::GetDispatchMap() const {
    static const CDispatchMap map{
        DispMember(L"Insert", 0xFC, &CPictures::Insert),
        DispProperty(L"Count", 0x76, &CPictures::Count),
        DispMember(L"Item", 0xAA, &CPictures::ItemMember),
    };
    return map;
}
