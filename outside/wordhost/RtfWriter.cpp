/*
 * Walks the tree depth first and gathers its bytes in one string. Output goes through Put, which
 * knows from the two flags whether a control word still lacks an end and adds a blank if the next
 * bytes would be read as part of it. The bytes of \bin are the exception and are appended
 * directly.
 */
#include "outside/wordhost/RtfWriter.h"

namespace {

class CWriter {
public:
    std::string Write(const CRtfNode& root, const std::string& tail) {
        Node(root);
        Put(tail);
        // Moves the result out, so a writer serves one call.
        return std::move(m_out);
    }

private:
    // A word written without its space would run into letters, digits or a
    // space put after it by an edit: it gets its space then.
    void Put(const std::string& bytes) {
        if (bytes.empty()) return;
        if (m_openWord) {
            const char c = bytes[0];
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            const bool digit = c >= '0' && c <= '9';
            const bool sign = c == '-' && bytes.size() > 1 && bytes[1] >= '0' && bytes[1] <= '9';
            // After \b the text "old" would read as \bold, so a blank goes between. After \fs24 a
            // letter cannot join, but the digit 5 would make it \fs245. A space would be swallowed
            // as the word's end.
            const bool joins = digit || c == ' ' || (m_openWordBare && (letter || sign));
            if (joins) m_out += ' ';
            m_openWord = false;
        }
        m_out += bytes;
    }

    void Node(const CRtfNode& node) {
        switch (node.kind) {
        case CRtfNode::Kind::Group:
            Put("{");
            for (const auto& child : node.children) Node(*child);
            Put("}");
            break;
        case CRtfNode::Kind::Word:
            Put("\\" + node.name + node.param + (node.space ? " " : ""));
            // Set after Put, which clears the flag for the word before.
            m_openWord = !node.space;
            m_openWordBare = node.param.empty();
            if (node.name == "bin") {
                // Data goes out untouched, so the blank is decided here: \bin3 followed by the
                // bytes "1ab" would otherwise read as \bin31.
                if (m_openWord && !node.data.empty() && ((node.data[0] >= '0' && node.data[0] <= '9') || node.data[0] == ' ')) m_out += ' ';
                m_openWord = false;
                m_out += node.data;
            }
            break;
        case CRtfNode::Kind::Symbol:
            Put("\\" + node.name);
            break;
        case CRtfNode::Kind::Hex:
            Put("\\'" + node.name);
            break;
        case CRtfNode::Kind::Text:
            Put(node.name);
            break;
        }
    }

    std::string m_out;
    bool m_openWord = false;
    bool m_openWordBare = false;
};

}  // namespace

std::string WriteRtf(const CRtfNode& root, const std::string& tail) { return CWriter().Write(root, tail); }
