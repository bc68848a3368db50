/*
 * Parses RTF bytes into a tree of nodes in a single forward pass. Read handles the braces with a
 * stack of open groups and leaves everything else to Text and Control, which begin at m_at and
 * leave it just past what they took. Words, parameters, hex digits and text are kept as written,
 * so the tree can be turned back into the same bytes. Broken input ends the pass with a CRtfFault;
 * no partial tree is returned.
 */
#include "outside/wordhost/RtfReader.h"

#include <cctype>
#include <climits>
#include <vector>
#include "outside/wordhost/RtfFault.h"

namespace {

// RTF allows 32 letters in a control word.
constexpr size_t kMaxWordLetters = 32;

[[noreturn]] void Fail(const std::string& what, size_t at) {
    throw CRtfFault(what + " at byte " + std::to_string(at));
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

class CReader {
public:
    explicit CReader(const std::string& bytes) : m_in(bytes) {}

    CRtfParsed Read() {
        if (m_in.compare(0, 5, "{\\rtf") != 0) throw CRtfFault("not an RTF document: it does not begin with {\\rtf");
        CRtfParsed parsed;
        parsed.root = CRtfNode::Group();
        // The innermost open group is last, and the root counts as one level. The plain pointers
        // stay good while children grows, because growing moves the owning pointers and not the
        // nodes. openedAt runs in step with it and serves only the message about an unclosed
        // group.
        std::vector<CRtfNode*> open{parsed.root.get()};
        std::vector<size_t> openedAt{0};
        // Skips only the root's brace, so \rtf itself is read as an ordinary word and becomes the
        // root's first child.
        m_at = 1;
        while (!open.empty()) {
            if (m_at >= m_in.size()) Fail("the group opened at byte " + std::to_string(openedAt.back()) + " is never closed; the file ends", m_at);
            const char c = m_in[m_at];
            if (c == '{') {
                // Tested before the push: with 400 groups open, the root among them, the next
                // brace is refused.
                if (open.size() >= static_cast<size_t>(kMaxRtfDepth)) Fail("groups nested deeper than " + std::to_string(kMaxRtfDepth), m_at);
                auto group = CRtfNode::Group();
                // Taken before group is moved from, as group is null afterwards.
                CRtfNode* inner = group.get();
                open.back()->children.push_back(std::move(group));
                open.push_back(inner);
                openedAt.push_back(m_at++);
            } else if (c == '}') {
                // Popping the root empties the stack and ends the loop, with m_at just past the
                // closing brace.
                open.pop_back();
                openedAt.pop_back();
                ++m_at;
            } else if (c == '\\') {
                open.back()->children.push_back(Control());
            } else {
                open.back()->children.push_back(Text());
            }
        }
        parsed.tail = m_in.substr(m_at);
        for (size_t i = 0; i < parsed.tail.size(); ++i) {
            const char c = parsed.tail[i];
            if (c != '\r' && c != '\n' && c != ' ' && c != '\t' && c != '\0') Fail("text after the document's closing brace", m_at + i);
        }
        return parsed;
    }

private:
    // Runs to the next backslash or brace, so raw line ends stay inside the text. Read calls it
    // only on some other character, so the node is never empty.
    std::unique_ptr<CRtfNode> Text() {
        const size_t start = m_at;
        while (m_at < m_in.size() && m_in[m_at] != '\\' && m_in[m_at] != '{' && m_in[m_at] != '}') ++m_at;
        return CRtfNode::Text(m_in.substr(start, m_at - start));
    }

    std::unique_ptr<CRtfNode> Control() {
        const size_t start = m_at++;
        if (m_at >= m_in.size()) Fail("the file ends inside a control word", start);
        const char c = m_in[m_at];
        if (c == '\'') {
            if (m_at + 2 >= m_in.size()) Fail("a hex escape cut short by the file's end", start);
            if (!IsHexDigit(m_in[m_at + 1]) || !IsHexDigit(m_in[m_at + 2])) Fail("a hex escape without two hex digits", start);
            auto node = std::make_unique<CRtfNode>();
            node->kind = CRtfNode::Kind::Hex;
            node->name = m_in.substr(m_at + 1, 2);
            m_at += 3;
            return node;
        }
        // Escaped braces and backslashes end up here as symbols, so Read never counts them as
        // nesting.
        if (!IsLetter(c)) {
            ++m_at;
            return CRtfNode::Symbol(c);
        }
        const size_t letters = m_at;
        while (m_at < m_in.size() && IsLetter(m_in[m_at])) ++m_at;
        if (m_at - letters > kMaxWordLetters) Fail("a control word longer than 32 letters", start);
        auto node = CRtfNode::Word(m_in.substr(letters, m_at - letters));
        const size_t paramStart = m_at;
        // A minus belongs to the word only when a digit follows: \li-360 has the parameter -360,
        // while in \b-x the minus begins the text.
        if (m_at + 1 < m_in.size() && m_in[m_at] == '-' && IsDigit(m_in[m_at + 1])) ++m_at;
        while (m_at < m_in.size() && IsDigit(m_in[m_at])) {
            // The longest value allowed, -2147483648, has 11 characters. Stopping there also keeps
            // std::stoll within its range; ten digits that are too large are caught by the test
            // after it.
            if (m_at - paramStart >= 11) Fail("the parameter of \\" + node->name + " is beyond 32 bits", start);
            ++m_at;
        }
        if (m_at > paramStart) {
            node->param = m_in.substr(paramStart, m_at - paramStart);
            const long long value = std::stoll(node->param);
            if (value < INT_MIN || value > INT_MAX) Fail("the parameter of \\" + node->name + " is beyond 32 bits", start);
            node->value = static_cast<long>(value);
        }
        // Only one space ends the word. A second is text and stays for Text to read.
        if (m_at < m_in.size() && m_in[m_at] == ' ') {
            node->space = true;
            ++m_at;
        }
        // The bytes of \bin may hold braces and backslashes, so they are taken by count before
        // Read sees them. The negative test must precede the cast to unsigned; without a parameter
        // the count is 0.
        if (node->name == "bin") {
            if (node->value < 0) Fail("\\bin with a negative length", start);
            if (static_cast<unsigned long>(node->value) > m_in.size() - m_at)
                Fail("\\bin" + node->param + " claims more bytes than the file has left", start);
            node->data = m_in.substr(m_at, node->value);
            m_at += node->value;
        }
        return node;
    }

    // A reference, so the bytes must outlive the reader.
    const std::string& m_in;
    size_t m_at = 0;
};

}  // namespace

CRtfParsed ReadRtf(const std::string& bytes) { return CReader(bytes).Read(); }
