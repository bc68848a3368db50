#include "outside/excelhost/OdfText.h"

#include <cstdlib>
#include "outside/excelhost/FileFault.h"

namespace {

// As many as a cell of the real host holds characters.
constexpr long kMaxSpaces = 32767;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What a paragraph's markup reads as. A space of the markup is held back
// until something follows it, so that spaces at the start and the end of
// the paragraph, and all but the first of a run, go.
class CReader {
public:
    void Read(IXMLDOMNode* node) {
        for (const CXmlNode& child : xml::Nodes(node)) {
            if (!xml::IsElement(child.Get())) {
                Characters(xml::CharacterData(child.Get()));
                continue;
            }
            const std::string name = xml::Name(child.Get());
            if (name == "text:s") {
                const long count = std::strtol(xml::Attr(child.Get(), "text:c").c_str(), nullptr, 10);
                if (count > kMaxSpaces)
                    throw CFileFault("it repeats a space more than " + std::to_string(kMaxSpaces) + " times");
                Put(std::string(count < 1 ? 1 : count, ' '));
            } else if (name == "text:tab") {
                Put("\t");
            } else if (name == "text:line-break") {
                Put("\n");
            } else if (name != "text:note-body" && name != "text:ruby-text" && name != "office:annotation" &&
                       name.compare(0, 5, "draw:") != 0) {
                // Spans, links and the like: their text is the paragraph's.
                Read(child.Get());
            }
        }
    }
    const std::string& Result() const { return m_text; }

private:
    void Characters(const std::string& data) {
        for (const char c : data) {
            if (IsSpace(c)) {
                m_spaceHeld = m_spaceHeld || m_afterContent;
            } else {
                Put(std::string(1, c));
            }
        }
    }
    // Content, after a held space if there is one. The spaces, tabs and
    // line breaks of elements hold no space back.
    void Put(const std::string& content) {
        if (m_spaceHeld) m_text += ' ';
        m_spaceHeld = false;
        m_afterContent = true;
        m_text += content;
    }

    std::string m_text;
    bool m_afterContent = false;
    bool m_spaceHeld = false;
};

CXmlNode Spaces(IXMLDOMDocument* doc, size_t count) {
    CXmlNode spaces = xml::NewElement(doc, "text:s");
    if (count > 1) xml::SetAttr(spaces.Get(), "text:c", std::to_string(count));
    return spaces;
}

}  // namespace

namespace odftext {

std::string ParagraphText(IXMLDOMNode* paragraph) {
    CReader reader;
    reader.Read(paragraph);
    return reader.Result();
}

std::string Text(IXMLDOMNode* container) {
    std::string text;
    bool first = true;
    for (const CXmlNode& child : xml::Elements(container)) {
        if (xml::Name(child.Get()) != "text:p") continue;
        if (!first) text += '\n';
        text += ParagraphText(child.Get());
        first = false;
    }
    return text;
}

void AppendText(IXMLDOMDocument* doc, IXMLDOMNode* paragraph, const std::string& text) {
    std::string characters;
    auto flush = [&] {
        if (!characters.empty()) xml::Append(paragraph, xml::NewText(doc, characters).Get());
        characters.clear();
    };
    // A space of the markup stands only where the reader keeps it: alone,
    // after a character of the markup and before more content.
    bool afterCharacter = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ') {
            const size_t end = text.find_first_not_of(' ', i);
            size_t count = (end == std::string::npos ? text.size() : end) - i;
            if (afterCharacter && end != std::string::npos) {
                characters += ' ';
                --count;
            }
            flush();
            if (count > 0) xml::Append(paragraph, Spaces(doc, count).Get());
            i += (end == std::string::npos ? text.size() : end) - i;
            afterCharacter = false;
            continue;
        }
        if (c == '\t' || c == '\n') {
            flush();
            xml::Append(paragraph, xml::NewElement(doc, c == '\t' ? "text:tab" : "text:line-break").Get());
            afterCharacter = false;
        } else {
            characters += c;
            afterCharacter = true;
        }
        ++i;
    }
    flush();
}

std::string LineFeeds(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return out;
}

}  // namespace odftext
