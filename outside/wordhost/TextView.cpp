/*
 * Flattens a tree of RTF nodes into the text a reader sees, remembering for each character the
 * nodes or bytes that wrote it. CBuilder walks the children in order, goes down into groups that
 * are not hidden, and hands text, symbols and hex escapes to a method of their own. Characters are
 * appended through Emit, which extends the text and the character list together, so one index
 * serves both. The view points into the tree and owns none of it.
 */
#include "outside/wordhost/TextView.h"

#include <windows.h>

namespace {

// Destinations whose text is not shown: tables, document data, pictures,
// field codes and what newer readers replace by something of their own.
const char* const kHiddenDestinations[] = {
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "listtable", "listoverridetable", "revtbl",
    "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
    "fldinst", "filetbl", "pgdsctbl", "pntext", "listtext", "pntxta", "pntxtb", "nonshppict", "objdata",
    "objclass", "objname", "bkmkstart", "bkmkend", "template", "private", "userprops", "docvar",
};

struct CWordChar {
    const char* word;
    wchar_t ch;
};
const CWordChar kWordChars[] = {
    {"par", L'\n'}, {"sect", L'\n'}, {"line", L'\v'}, {"tab", L'\t'}, {"cell", L'\a'}, {"nestcell", L'\a'},
    {"page", L'\f'}, {"emdash", 0x2014}, {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002},
    {"qmspace", 0x2005}, {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
    {"rdblquote", 0x201D},
};

// The first child alone decides. A leading \* hides the group whatever word follows it, and a
// group that opens with text or with another group is shown.
bool IsHidden(const CRtfNode& group) {
    if (group.children.empty()) return false;
    const CRtfNode& first = *group.children[0];
    if (first.kind == CRtfNode::Kind::Symbol && first.name == "*") return true;
    if (first.kind != CRtfNode::Kind::Word) return false;
    for (const char* hidden : kHiddenDestinations)
        if (first.name == hidden) return true;
    return false;
}

// The character must be a hex digit: the last line takes whatever is left as an upper-case letter.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Two digits, high one first: \'e9 gives 14 * 16 + 9 = 233.
unsigned char HexByte(const CRtfNode& hex) { return static_cast<unsigned char>(HexValue(hex.name[0]) * 16 + HexValue(hex.name[1])); }

class CBuilder {
public:
    CBuilder(CTextView& view, unsigned codePage) : m_view(view), m_codePage(codePage) {}

    // Depth is bounded by the reader's limit on nesting.
    void Group(CRtfNode& group, int uc) {
        if (IsHidden(group)) return;
        int skip = 0;
        for (size_t i = 0; i < group.children.size(); ++i) {
            CRtfNode& node = *group.children[i];
            if (node.kind == CRtfNode::Kind::Group) {
                // A nested group ends the fallback too, even when the group turns out to be
                // hidden.
                skip = 0;
                Group(node, uc);
                continue;
            }
            if (node.kind == CRtfNode::Kind::Text) {
                Text(group, node, uc, skip);
                continue;
            }
            // A control word, symbol or hex escape counts as one fallback character, whatever its
            // length. It is not acted on: a \par here makes no new line.
            if (skip > 0) {
                Skipped(group, node, 0, 0, true);
                --skip;
                continue;
            }
            switch (node.kind) {
            case CRtfNode::Kind::Word:
                if (node.name == "uc") {
                    // uc is this call's own copy, so a change reaches the later siblings and the
                    // groups inside them, and is undone when the group ends.
                    uc = node.value < 0 ? 0 : node.value;
                } else if (node.name == "u") {
                    // RTF writes the code as a signed 16-bit number, so values above 32767 arrive
                    // negative: -3913 + 65536 = 61623.
                    Emit(static_cast<wchar_t>(node.value < 0 ? node.value + 65536 : node.value), group, node, uc);
                    skip = uc;
                } else {
                    for (const CWordChar& wc : kWordChars)
                        if (node.name == wc.word) Emit(wc.ch, group, node, uc);
                }
                break;
            case CRtfNode::Kind::Symbol:
                Symbol(group, node, uc);
                break;
            case CRtfNode::Kind::Hex:
                // Hex may use up two children and returns the index of the last one, from which
                // the loop steps on.
                i = Hex(group, i, uc);
                break;
            default:
                break;
            }
        }
    }

private:
    // For a whole node begin and end stay 0 and mean nothing; for a piece of a text node they are
    // a half-open byte range.
    void Emit(wchar_t ch, CRtfNode& group, CRtfNode& node, int uc, bool whole = true, size_t begin = 0, size_t end = 0) {
        m_view.text += ch;
        CTextChar c;
        c.pieces.push_back({&group, &node, whole, begin, end});
        c.uc = uc;
        m_view.chars.push_back(std::move(c));
    }

    void Skipped(CRtfNode& group, CRtfNode& node, size_t begin, size_t end, bool whole) {
        if (!m_view.chars.empty()) m_view.chars.back().pieces.push_back({&group, &node, whole, begin, end});
    }

    wchar_t Decode(const char* bytes, int count) const {
        wchar_t ch = 0;
        // There is room for one UTF-16 unit; bytes that do not convert to exactly one become
        // U+FFFD, so every call still yields one character.
        if (MultiByteToWideChar(m_codePage, 0, bytes, count, &ch, 1) != 1) return 0xFFFD;
        return ch;
    }

    bool IsLead(unsigned char byte) const { return IsDBCSLeadByteEx(m_codePage, byte) != FALSE; }

    // skip is the caller's counter, passed by reference, because a fallback may begin in one node
    // and end in the next.
    void Text(CRtfNode& group, CRtfNode& node, int uc, int& skip) {
        const std::string& bytes = node.name;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            // Raw line ends in RTF source are only layout: they are not shown and do not use up
            // the fallback count.
            if (c == '\r' || c == '\n') continue;
            if (skip > 0) {
                Skipped(group, node, i, i + 1, false);
                --skip;
                continue;
            }
            // In code page 932 the bytes 82 A0 are one character, recorded with the range i to i +
            // 2. A lead byte that ends the node is decoded alone.
            const size_t width = IsLead(static_cast<unsigned char>(c)) && i + 1 < bytes.size() ? 2 : 1;
            const wchar_t ch = c == '\t' ? L'\t' : Decode(bytes.data() + i, static_cast<int>(width));
            Emit(ch, group, node, uc, false, i, i + width);
            i += width - 1;
        }
    }

    void Symbol(CRtfNode& group, CRtfNode& node, int uc) {
        // \~ is a no-break space, \_ a no-break hyphen, and a backslash before a line end means
        // the same as \par.
        switch (node.name[0]) {
        case '\\': case '{': case '}': Emit(static_cast<wchar_t>(node.name[0]), group, node, uc); break;
        case '~': Emit(0x00A0, group, node, uc); break;
        case '_': Emit(0x2011, group, node, uc); break;
        case '\r': case '\n': Emit(L'\n', group, node, uc); break;
        default: break;
        }
    }

    // A lead byte and the \'hh after it make one character.
    size_t Hex(CRtfNode& group, size_t i, int uc) {
        CRtfNode& node = *group.children[i];
        char bytes[2] = {static_cast<char>(HexByte(node)), 0};
        if (IsLead(static_cast<unsigned char>(bytes[0])) && i + 1 < group.children.size() &&
            group.children[i + 1]->kind == CRtfNode::Kind::Hex) {
            CRtfNode& trail = *group.children[i + 1];
            bytes[1] = static_cast<char>(HexByte(trail));
            Emit(Decode(bytes, 2), group, node, uc);
            // The second escape is recorded as well, so that whoever replaces the character finds
            // both nodes.
            m_view.chars.back().pieces.push_back({&group, &trail, true, 0, 0});
            return i + 1;
        }
        Emit(Decode(bytes, 1), group, node, uc);
        return i;
    }

    CTextView& m_view;
    unsigned m_codePage;
};

}  // namespace

unsigned DocumentCodePage(const CRtfNode& root) {
    // Looks only at the root's direct children and takes the first value that this system accepts
    // as a code page, since Decode passes it to Windows.
    for (const auto& child : root.children)
        if (child->IsWord("ansicpg") && child->value > 0 && IsValidCodePage(static_cast<UINT>(child->value)))
            return static_cast<unsigned>(child->value);
    return 1252;
}

CTextView BuildTextView(CRtfNode& root) {
    CTextView view;
    CBuilder(view, DocumentCodePage(root)).Group(root, 1);
    return view;
}
