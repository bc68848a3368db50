#include "outside/wordhost/RtfEscape.h"

#include <windows.h>

namespace {

constexpr int kMaxFallbacks = 8;

class CEscaper {
public:
    CEscaper(unsigned codePage, int uc) : m_codePage(codePage), m_uc(uc) {}

    void Put(const wchar_t* units, int count, RtfBreak breaks) {
        const wchar_t ch = units[0];
        if (ch == L'\n') return Word(breaks == RtfBreak::Paragraph ? "par" : "line");
        if (ch == L'\t') return Word("tab");
        if (ch == L'\\' || ch == L'{' || ch == L'}') {
            Flush();
            m_nodes.push_back(CRtfNode::Symbol(static_cast<char>(ch)));
            return;
        }
        if (ch >= 0x20 && ch < 0x7F) {
            m_text += static_cast<char>(ch);
            return;
        }
        char bytes[8];
        BOOL defaulted = FALSE;
        const int n = WideCharToMultiByte(m_codePage, WC_NO_BEST_FIT_CHARS, units, count, bytes, sizeof bytes, nullptr,
                                          m_codePage == CP_UTF8 ? nullptr : &defaulted);
        if (n > 0 && !defaulted) {
            Flush();
            // A character of a double-byte code page gives two of these, one for each byte.
            for (int i = 0; i < n; ++i) m_nodes.push_back(CRtfNode::Hex(static_cast<unsigned char>(bytes[i])));
            return;
        }
        for (int i = 0; i < count; ++i) {
            Flush();
            // \u takes a signed 16-bit number.
            auto u = CRtfNode::Word("u", units[i] > 32767 ? static_cast<long>(units[i]) - 65536 : units[i]);
            if (m_uc <= kMaxFallbacks) {
                m_nodes.push_back(std::move(u));
                // The flush above emptied m_text, so nothing is lost. The marks stay there, and
                // ASCII that follows joins them in the same text node.
                m_text.assign(static_cast<size_t>(m_uc), '?');
                continue;
            }
            // A document's \uc may be any number: past a few, the character
            // gets a group of its own with one fallback.
            auto group = CRtfNode::Group();
            group->children.push_back(CRtfNode::Word("uc", 1));
            group->children.push_back(std::move(u));
            group->children.push_back(CRtfNode::Text("?"));
            m_nodes.push_back(std::move(group));
        }
    }

    CRtfNodes Take() {
        Flush();
        return std::move(m_nodes);
    }

private:
    void Word(const char* word) {
        Flush();
        m_nodes.push_back(CRtfNode::Word(word));
    }

    void Flush() {
        if (m_text.empty()) return;
        m_nodes.push_back(CRtfNode::Text(m_text));
        m_text.clear();
    }

    unsigned m_codePage;
    int m_uc;
    std::string m_text;
    CRtfNodes m_nodes;
};

}  // namespace

CRtfNodes EscapeText(const std::wstring& text, unsigned codePage, int uc, RtfBreak breaks) {
    CEscaper escaper(codePage, uc);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            // The LF that follows writes the break, so "\r\n" gives one break; a CR alone gives
            // one too.
            if (i + 1 < text.size() && text[i + 1] == L'\n') continue;
            const wchar_t lineEnd = L'\n';
            escaper.Put(&lineEnd, 1, breaks);
            continue;
        }
        // Both halves must reach the converter together, or a character outside the 16-bit range
        // could not be matched in the code page. An unpaired half goes alone.
        const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        escaper.Put(text.data() + i, pair ? 2 : 1, breaks);
        if (pair) ++i;
    }
    return escaper.Take();
}
