/*
 * Holds an RTF document as a node tree and edits it by positions in its visible text.
 * BuildTextView maps each visible character to the pieces of the tree that write it, and Replace,
 * Insert and the paragraph edits all end in Edit, which works on those pieces. The view is built
 * anew for each call, so a position taken before an edit may point elsewhere after it. The tail
 * the reader returned is kept aside and written back after the tree.
 */
#include "outside/wordhost/RtfDocument.h"

#include <algorithm>
#include <map>
#include "outside/wordhost/RtfFault.h"
#include "outside/wordhost/RtfReader.h"
#include "outside/wordhost/RtfWriter.h"
#include "outside/wordhost/TextView.h"
#include "outside/wordhost/WholeFile.h"

namespace {

// Far past any letter a fill template is; a file beyond it is refused
// rather than read whole into memory.
constexpr unsigned long long kMaxDocumentBytes = 256LL * 1024 * 1024;

// Looked up by address every time, because insertions and erasures shift the indexes while the
// nodes themselves stay where they are.
size_t IndexOf(const CRtfNode& group, const CRtfNode* node) {
    for (size_t i = 0; i < group.children.size(); ++i)
        if (group.children[i].get() == node) return i;
    throw CRtfFault("a place in the text no longer in its group");
}

// Edits leave text nodes emptied; the reader never makes empty ones.
void DropEmptyText(CRtfNode& group) {
    auto& children = group.children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const std::unique_ptr<CRtfNode>& n) { return n->kind == CRtfNode::Kind::Text && n->name.empty(); }),
                   children.end());
    for (auto& child : children)
        if (child->kind == CRtfNode::Kind::Group) DropEmptyText(*child);
}

bool EndsParagraph(wchar_t ch) { return ch == L'\n' || ch == L'\a'; }

}  // namespace

CRtfDocument CRtfDocument::FromBytes(const std::string& bytes) {
    CRtfParsed parsed = ReadRtf(bytes);
    CRtfDocument document;
    document.m_root = std::move(parsed.root);
    document.m_tail = std::move(parsed.tail);
    return document;
}

CRtfDocument CRtfDocument::FromFile(const std::string& path) {
    // Read outside the try, so the path is put in front of parsing faults and not of faults from
    // the read itself.
    const std::string bytes = ReadWholeFile(path, kMaxDocumentBytes);
    try {
        return FromBytes(bytes);
    } catch (const CRtfFault& fault) {
        throw CRtfFault(path + ": " + fault.what());
    }
}

std::string CRtfDocument::Bytes() const { return WriteRtf(*m_root, m_tail); }

void CRtfDocument::SaveAs(const std::string& path) const { WriteWholeFile(path, Bytes()); }

unsigned CRtfDocument::CodePage() const { return DocumentCodePage(*m_root); }

std::wstring CRtfDocument::Text() const { return BuildTextView(*m_root).text; }

size_t CRtfDocument::Find(const std::wstring& what, size_t from) const {
    // wstring::find would report an empty string as found at from; here it counts as not found.
    if (what.empty()) return std::wstring::npos;
    return Text().find(what, from);
}

CRtfNodes CRtfDocument::Escape(size_t at, const std::wstring& text, RtfBreak breaks) const {
    const CTextView view = BuildTextView(*m_root);
    const int uc = at < view.chars.size() ? view.chars[at].uc : 1;
    return EscapeText(text, CodePage(), uc, breaks);
}

void CRtfDocument::Replace(size_t begin, size_t end, const std::wstring& text, RtfBreak breaks) {
    Edit(begin, end, Escape(begin, text, breaks));
}

void CRtfDocument::Insert(size_t at, CRtfNodes nodes) { Edit(at, at, std::move(nodes)); }

void CRtfDocument::Edit(size_t begin, size_t end, CRtfNodes nodes) {
    CTextView view = BuildTextView(*m_root);
    // Checked before the tree is touched, so a bad range leaves the document as it was.
    if (begin > end || end > view.chars.size()) throw CRtfFault("a range past the document's text");
    // Here end equals begin, so there is nothing to remove, and no character whose place could be
    // used.
    if (begin == view.chars.size()) {
        for (auto& node : nodes) m_root->children.push_back(std::move(node));
        return;
    }
    const CTextPiece place = view.chars[begin].pieces[0];
    // A marker holds the place while the old characters go.
    auto marker = CRtfNode::Text("");
    CRtfNode* markerNode = marker.get();
    place.group->children.insert(place.group->children.begin() + IndexOf(*place.group, place.node), std::move(marker));

    std::map<CRtfNode*, std::vector<std::pair<size_t, size_t>>> ranges;
    std::vector<CTextPiece> wholes;
    for (size_t i = begin; i < end; ++i)
        for (const CTextPiece& piece : view.chars[i].pieces) {
            if (piece.whole)
                wholes.push_back(piece);
            else
                ranges[piece.node].emplace_back(piece.begin, piece.end);
        }
    // Spans go from the last to the first, so erasing one does not move the offsets of those still
    // to come.
    for (auto& [node, spans] : ranges) {
        std::sort(spans.begin(), spans.end());
        for (auto span = spans.rbegin(); span != spans.rend(); ++span) node->name.erase(span->first, span->second - span->first);
    }
    // These characters are written by a node of their own, which goes as a whole. The index is
    // looked up each time because the erasure before may have shifted it.
    for (const CTextPiece& piece : wholes) piece.group->children.erase(piece.group->children.begin() + IndexOf(*piece.group, piece.node));

    auto& siblings = place.group->children;
    size_t at = IndexOf(*place.group, markerNode);
    // Replacing "bc" in a node "abcd" with X: the erasure left "ad" and place.begin is 1, so "a"
    // moves to a new node before the marker and "d" stays after it. X then takes the marker's
    // slot, giving "a", X, "d".
    if (!place.whole && place.begin > 0) {
        // What came before the first character in its text node stays before.
        const std::string before = place.node->name.substr(0, place.begin);
        place.node->name.erase(0, place.begin);
        siblings.insert(siblings.begin() + at, CRtfNode::Text(before));
        ++at;
    }
    siblings.erase(siblings.begin() + at);
    siblings.insert(siblings.begin() + at, std::make_move_iterator(nodes.begin()), std::make_move_iterator(nodes.end()));
    // Runs last, since the marker is itself an empty text node and would be dropped if this came
    // earlier.
    DropEmptyText(*m_root);
}

void CRtfDocument::RemoveParagraph(size_t at) {
    const std::wstring text = Text();
    if (at >= text.size()) throw CRtfFault("a paragraph past the document's text");
    // In "ab\ncd\nef" position 4 gives begin 3 and end 6, which leaves "ab\nef". A position on the
    // mark itself belongs to the paragraph it ends.
    size_t begin = at;
    while (begin > 0 && !EndsParagraph(text[begin - 1])) --begin;
    size_t end = at;
    while (end < text.size() && !EndsParagraph(text[end])) ++end;
    // A cell's end stays: only its text goes.
    if (end < text.size() && text[end] == L'\n') ++end;
    Replace(begin, end, L"");
}

void CRtfDocument::SplitParagraph(size_t at) { Replace(at, at, L"\n", RtfBreak::Paragraph); }
