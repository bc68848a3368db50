/*
 * Scans a text once from front to back for faults in its XML form and returns the first as a
 * phrase for a message, or an empty string. XmlFault turns UTF-16 into UTF-8 and hands it to
 * CChecker, whose Fault loop passes each '<' to Markup and other characters to Characters. They
 * share the position m_at, which moves only forward, the stack of open elements and the flag that
 * the root has closed. A step that reports no fault has moved m_at, so the loop ends.
 */
#include "outside/excelhost/XmlCheck.h"

#include <windows.h>
#include <cstring>
#include <vector>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A NUL ends a name too, since strchr also finds the terminator of its list. The caller then meets
// an unexpected character and reports a fault.
bool EndsName(char c) { return IsSpace(c) || std::strchr("/>=<\"'&", c) != nullptr; }

bool IsDigit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Keeps a reference to the text, which must outlive it. Nothing resets the state, so one object
// serves one call of Fault.
class CChecker {
public:
    explicit CChecker(const std::string& text) : m_text(text) {}

    std::string Fault() {
        if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0) m_at = 3;
        SkipSpace();
        if (m_at == m_text.size()) return "it is empty";
        if (m_text[m_at] != '<') return "it is not XML";
        while (m_at < m_text.size()) {
            const std::string fault = m_text[m_at] == '<' ? Markup() : Characters();
            if (!fault.empty()) return fault;
        }
        if (!m_open.empty()) return "it ends inside the element " + m_open.back();
        // Reached with nothing open and no root seen, as with a text of comments alone.
        if (!m_rootDone) return "it is not XML";
        return std::string();
    }

private:
    void SkipSpace() {
        while (m_at < m_text.size() && IsSpace(m_text[m_at])) ++m_at;
    }
    // compare raises when m_at is past the size, so m_at may equal the size but must not exceed
    // it.
    bool At(const char* token) const { return m_text.compare(m_at, std::strlen(token), token) == 0; }
    std::string Name() {
        const size_t start = m_at;
        while (m_at < m_text.size() && !EndsName(m_text[m_at])) ++m_at;
        return m_text.substr(start, m_at - start);
    }
    std::string EndsInside(const std::string& what) const {
        return "it ends inside " + what + (m_open.empty() ? "" : " in the element " + m_open.back());
    }
    // Past the token that closes a construct, or false when there is none.
    bool SkipPast(const char* end) {
        const size_t found = m_text.find(end, m_at);
        if (found == std::string::npos) return false;
        m_at = found + std::strlen(end);
        return true;
    }

    // A reference at m_at ('&'): a character or one of the five the format
    // predefines; nothing else can be defined without a document type.
    bool Reference() {
        // The cap keeps a stray '&' from pairing with a distant ';': up to 11 characters may stand
        // between them. For "&#x41;" the distance is 5, name is "#x41" and digits are checked from
        // index 2; for "&#65;" they are checked from index 1. "&#;" and "&#x;" have no digits and
        // fail.
        const size_t end = m_text.find(';', m_at);
        if (end == std::string::npos || end - m_at > 12) return false;
        const std::string name = m_text.substr(m_at + 1, end - m_at - 1);
        m_at = end + 1;
        if (name == "lt" || name == "gt" || name == "amp" || name == "quot" || name == "apos") return true;
        if (name.size() < 2 || name[0] != '#') return false;
        const bool hex = name[1] == 'x';
        if (name.size() == (hex ? 2u : 1u)) return false;
        for (size_t i = hex ? 2 : 1; i < name.size(); ++i) {
            if (!IsDigit(name[i], hex)) return false;
        }
        return true;
    }

    std::string Characters() {
        while (m_at < m_text.size() && m_text[m_at] != '<') {
            const char c = m_text[m_at];
            // Outside the root only white space may stand; whether the root is done picks the
            // message.
            if (m_open.empty() && !IsSpace(c))
                return m_rootDone ? "there is more after its end" : "it is not XML";
            if (c == '&') {
                if (!Reference()) return "it refers to an entity it does not define";
            } else {
                ++m_at;
            }
        }
        return std::string();
    }

    std::string Markup() {
        // The longer tokens must be tested before the bare "<!", which begins three of them.
        // Comments and processing instructions, the XML declaration among them, may stand outside
        // the root, but CDATA is content and needs an open element.
        if (At("<?")) return SkipPast("?>") ? std::string() : EndsInside("a processing instruction");
        if (At("<!--")) return SkipPast("-->") ? std::string() : EndsInside("a comment");
        if (At("<![CDATA[")) {
            if (m_open.empty()) return "it is not XML";
            return SkipPast("]]>") ? std::string() : EndsInside("a CDATA section");
        }
        if (At("<!DOCTYPE")) return "it declares a document type, which the host does not read";
        if (At("<!")) return "it is not XML";
        return At("</") ? EndTag() : StartTag();
    }

    std::string EndTag() {
        m_at += 2;
        const std::string name = Name();
        SkipSpace();
        if (m_at == m_text.size()) return EndsInside("an end tag");
        if (m_text[m_at] != '>' || name.empty()) return "it has a broken end tag </" + name;
        ++m_at;
        if (m_open.empty()) return "it closes the element " + name + ", which is not open";
        // Elements close in reverse order: in "<a><b></a>" the top of the stack is b, so a cannot
        // close yet.
        if (m_open.back() != name)
            return "the element " + m_open.back() + " is not closed before </" + name + ">";
        m_open.pop_back();
        if (m_open.empty()) m_rootDone = true;
        return std::string();
    }

    std::string StartTag() {
        ++m_at;
        const std::string name = Name();
        if (name.empty()) return m_at == m_text.size() ? EndsInside("a tag") : "it has a '<' that starts no element";
        if (m_open.empty() && m_rootDone) return "there is more after its end";
        for (;;) {
            SkipSpace();
            if (m_at == m_text.size()) return EndsInside("the tag <" + name);
            if (At("/>")) {
                m_at += 2;
                // An empty element is not pushed, so it does not count towards the depth, and as
                // the root it has no end tag to set the flag.
                if (m_open.empty()) m_rootDone = true;
                return std::string();
            }
            if (m_text[m_at] == '>') {
                ++m_at;
                if (m_open.size() == kMaxXmlDepth)
                    return "its elements nest more than " + std::to_string(kMaxXmlDepth) + " deep";
                m_open.push_back(name);
                return std::string();
            }
            const std::string fault = Attribute(name);
            if (!fault.empty()) return fault;
        }
    }

    std::string Attribute(const std::string& element) {
        const std::string name = Name();
        SkipSpace();
        if (m_at == m_text.size()) return EndsInside("the tag <" + element);
        if (name.empty() || m_text[m_at] != '=') return "the tag <" + element + " has a broken attribute";
        ++m_at;
        SkipSpace();
        if (m_at == m_text.size()) return EndsInside("the tag <" + element);
        // The value runs to the same quote it began with, so the other kind may stand inside, as
        // in a="it's".
        const char quote = m_text[m_at];
        if (quote != '"' && quote != '\'') return "the tag <" + element + " has an attribute without quotes";
        ++m_at;
        while (m_at < m_text.size() && m_text[m_at] != quote) {
            if (m_text[m_at] == '<') return "the tag <" + element + " has a '<' in an attribute";
            if (m_text[m_at] == '&') {
                if (!Reference()) return "it refers to an entity it does not define";
            } else {
                ++m_at;
            }
        }
        if (m_at == m_text.size()) return EndsInside("the tag <" + element);
        ++m_at;
        return std::string();
    }

    const std::string& m_text;
    size_t m_at = 0;
    std::vector<std::string> m_open;
    bool m_rootDone = false;
};

}  // namespace

std::string XmlFault(const std::string& text) {
    // UTF-16, which the DOM parser also reads, checked as UTF-8.
    const bool little = text.compare(0, 2, "\xFF\xFE") == 0, big = text.compare(0, 2, "\xFE\xFF") == 0;
    if (!little && !big) return CChecker(text).Fault();
    std::wstring wide;
    for (size_t i = 2; i + 1 < text.size(); i += 2) {
        const unsigned char first = text[i], second = text[i + 1];
        // After FF FE the bytes 3C 00 make 0x003C, '<'; after FE FF the same character is 00 3C.
        wide += static_cast<wchar_t>(little ? first | second << 8 : first << 8 | second);
    }
    // One UTF-16 unit needs at most three bytes, and a surrogate pair takes four for its two
    // units, so one call has room enough. With nothing after the byte order mark the conversion is
    // skipped and the text is reported as empty.
    std::string utf8(wide.size() * 3, '\0');
    const int n = wide.empty() ? 0
                               : WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0],
                                                     static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(n > 0 ? n : 0);
    return CChecker(utf8).Fault();
}
