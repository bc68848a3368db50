#include "outside/excelhost/Shapes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "outside/excelhost/PictureFile.h"
#include "outside/excelhost/Workbook.h"

namespace {

constexpr long xlNone = -4142;
constexpr long xlContinuous = 1;

// A length of the file ("2.54cm", "1in", "72pt") in points.
double Points(const std::string& text) {
    char* unit = nullptr;
    const double value = std::strtod(text.c_str(), &unit);
    static const struct {
        const char* unit;
        double points;
    } units[] = {{"pt", 1}, {"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4}, {"pc", 12}, {"px", 0.75}};
    for (const auto& u : units) {
        if (std::strcmp(unit, u.unit) == 0) return value * u.points;
    }
    return value;
}

std::string PointsText(double points) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4gpt", points);
    return text;
}

}  // namespace

long FrameIndex(const CVariant& index, size_t count, const char* collection) {
    const long i = index.ToLong();
    if (i < 1 || static_cast<size_t>(i) > count)
        HostError(std::string("Unable to get the ") + collection + " property of the Worksheet class");
    return i;
}

CVariant CFrameObject::Length(const char* attribute) {
    return CVariant::FromDouble(Points(xml::Attr(m_frame.Get(), attribute)));
}

void CFrameObject::SetLength(const char* attribute, const CVariant& value) {
    xml::SetAttr(m_frame.Get(), attribute, PointsText(value.ToDouble()));
    m_sheet->MarkChanged();
}

CVariant CFrameObject::Delete(const CDispArgs&) {
    xml::Remove(m_frame.Get());
    m_sheet->MarkChanged();
    return CVariant::FromBool(true);
}

CVariant CTextBox::Text() {
    std::string text;
    const CXmlNode box = xml::Child(m_frame.Get(), "draw:text-box");
    bool first = true;
    for (const CXmlNode& child : xml::Elements(box.Get())) {
        if (xml::Name(child.Get()) != "text:p") continue;
        if (!first) text += '\n';
        text += xml::Text(child.Get());
        first = false;
    }
    return CVariant(text);
}

void CTextBox::SetText(const CVariant& value) {
    const std::string text = value.ToString();
    const CXmlNode box = xml::Child(m_frame.Get(), "draw:text-box");
    const CXmlNode first = xml::Child(box.Get(), "text:p");
    const std::string style = first ? xml::Attr(first.Get(), "text:style-name") : std::string();
    xml::RemoveChildren(box.Get());
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of("\r\n", start);
        CXmlNode paragraph = xml::NewElement(m_sheet->Doc(), "text:p");
        if (!style.empty()) xml::SetAttr(paragraph.Get(), "text:style-name", style);
        xml::Append(paragraph.Get(), xml::NewText(m_sheet->Doc(), text.substr(start, end - start)).Get());
        xml::Append(box.Get(), paragraph.Get());
        if (end == std::string::npos) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    m_sheet->MarkChanged();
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
    return CVariant(xml::Attr(m_frame.Get(), "draw:style-name") == kNoBorderStyle ? xlNone : xlContinuous);
}

void CBorder::SetLineStyle(const CVariant& value) {
    const bool none = value.ToLong() == xlNone;
    const char* style = none ? kNoBorderStyle : kBorderStyle;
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
    if ((args.Has(1) && args[1].ToLong() == -1) || !ReadPictureFile(path, file))
        HostError("Unable to get the Insert property of the Pictures class");
    IXMLDOMDocument* doc = m_sheet->Doc();
    CXmlNode frame = xml::NewElement(doc, "draw:frame");
    xml::SetAttr(frame.Get(), "draw:name", "Picture " + std::to_string(m_sheet->Frames(CPicture::kContent).size() + 1));
    // Pictures come in with a thin line round them, as in the real host.
    m_sheet->Book().EnsureGraphicStyle(kBorderStyle, true);
    xml::SetAttr(frame.Get(), "draw:style-name", kBorderStyle);
    xml::SetAttr(frame.Get(), "svg:x", PointsText(0));
    xml::SetAttr(frame.Get(), "svg:y", PointsText(0));
    xml::SetAttr(frame.Get(), "svg:width", PointsText(file.width));
    xml::SetAttr(frame.Get(), "svg:height", PointsText(file.height));
    CXmlNode image = xml::NewElement(doc, "draw:image");
    CXmlNode data = xml::NewElement(doc, "office:binary-data");
    xml::Append(data.Get(), xml::NewText(doc, Base64(file.bytes)).Get());
    xml::Append(image.Get(), data.Get());
    xml::Append(frame.Get(), image.Get());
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
